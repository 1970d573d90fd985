/*
 * Makes the people on the map and runs the events that start when the player touches them.
 * SetStatus puts a person on a figure; contact leads to RequestCheckEvent, which sends members to
 * the company event, ordinary people to the field menu and other story characters to the story
 * data. Choices that take time move the calendar, play a script and finish in EndEventProcess
 * behind a fade. hitEnterFlg keeps a second contact out meanwhile, and callbacks hold handles
 * because a figure may vanish before a window answers.
 */
#include "field/non_player_chara.hpp"

#include "calendar/day_canvas_controller.hpp"
#include "calendar/day_canvas_manager.hpp"
#include "characters/character_manager.hpp"
#include "characters/player_manager.hpp"
#include "dialogue/dialog_box_controller.hpp"
#include "dialogue/event_modal_controller.hpp"
#include "engine/base/log.hpp"
#include "engine/base/random.hpp"
#include "engine/core/object.hpp"
#include "engine/core/world.hpp"
#include "engine/scene3d/camera.hpp"
#include "engine/scene3d/physics.hpp"
#include "events/confirm_event_manager.hpp"
#include "events/main_story_manager.hpp"
#include "events/story_conditions.hpp"
#include "events/story_data_base.hpp"
#include "field/building_visit.hpp"
#include "field/create_non_player.hpp"
#include "field/tag_layer_list.hpp"
#include "frame/fade_contorller.hpp"
#include "frame/frame_hooks.hpp"

#include <utility>

namespace {
using PEOPLE_NUM = EventCharacterModalController::PEOPLE_NUM;
using FIELD = EventTextFile::FIELDCHARACTER_STATE;
using COMPANY = EventTextFile::COMPANYCHARACTER_STATE;

template <class T>
std::string path(T state) {
    return StoryDataBase::GetPath(state);
}

bool afternoon() {
    return StoryConditions::HalfDay() == DayData::PM;
}

// Strictly more is needed: a player with exactly DrinkingMoney is offered no drink.
bool moneyForDrinks() {
    return StoryConditions::PlayerMoney() > NonPlayerChara::DrinkingMoney;
}

// Runs `fn` on the figure if it is still there when a window answers.
template <class F>
eng::Action onFigure(NonPlayerChara* figure, F fn) {
    // The figure reaches `fn` as an argument, so the lambdas passed in need not capture `this`.
    return [self = eng::Handle<NonPlayerChara>(figure), fn = std::move(fn)] {
        if (NonPlayerChara* f = self.get()) fn(*f);
    };
}
} // namespace

// Makes a figure with no person on it yet. It stays inactive until SetStatus fills and shows it.
NonPlayerChara& NonPlayerChara::CreateFigure(eng::Object& parent, eng::Vec3 position, int slot) {
    eng::Object& o = eng::World::create("NonPlayer" + std::to_string(slot), &parent);
    o.setLayer(static_cast<int>(TagLayerList::LayersState::Character));
    // The figure is centred on its object, so the object is raised by half the height: for a
    // ground y of 0 it stands at 0.8 and the feet touch 0.
    o.transform().localPosition = {position.x, position.y + FigureModel::Height * 0.5f, position.z};
    // Added before NonPlayerChara, whose awake looks for this collider and gives up when there is
    // none.
    auto* body = o.addComponent<eng::BoxCollider>();
    body->size = {FigureModel::Width, FigureModel::Height, FigureModel::Width};
    auto* chara = o.addComponent<NonPlayerChara>();
    // A provisional colour; SetStatus replaces it through Dress.
    chara->figure = FigureModel::Build(o, FigureModel::ColorFor(""));
    eng::Object& bubble = eng::World::create("Bubble", &o);
    // 0.6 to the side and 0.88 up: at the edge of the figure's width and just over the top of the
    // head, which is at 0.8.
    bubble.transform().localPosition = {FigureModel::Width * 0.5f, FigureModel::Height * 0.55f, 0};
    auto* mesh = bubble.addComponent<eng::MeshBox>();
    mesh->size = {0.5f, 0.35f, 0.1f};
    chara->bubble = eng::Handle<eng::Object>(&bubble);
    bubble.setActive(false);
    o.setActive(false);
    return *chara;
}

void NonPlayerChara::awake() {
    auto* body = object().getComponent<eng::BoxCollider>();
    if (!body) return;
    // The listener outlives no figure's trust in `this`: it holds a handle, so a contact reported
    // after the figure is gone does nothing.
    body->onContactBegin.addListener([self = eng::Handle<NonPlayerChara>(this)](eng::Object& other) {
        NonPlayerChara* figure = self.get();
        if (figure && other.compareTag(TagLayerList::GetName(TagLayerList::Player)))
            figure->RequestCheckEvent();
    });
}

// The status must be stored before CheckBubble, which decides from it whether the bubble shows and
// in which colour.
void NonPlayerChara::SetStatus(const CharacterStatus& status) {
    object().setActive(true);
    myStatus = status;
    object().setName(Name());
    FigureModel::Dress(figure, Name());
    CheckBubble();
}

void NonPlayerChara::Hide() {
    object().setActive(false);
}

// Either reason is enough: dissatisfaction at or above the limit, whoever the person is, or a
// story character whose Role is 0 or less.
bool NonPlayerChara::BubbleShown() const {
    return myStatus.Mydata.Dissatisfaction >= DissatisfiedValue ||
           (MainStoryData::HasSubCharacter(Name()) && myStatus.Mydata.Role <= 0);
}

// The story colour wins when both reasons hold, so a dissatisfied story character with Role 0
// still gets StoryBubble.
eng::Color NonPlayerChara::BubbleColor() const {
    // A story character not yet in the company calls for attention rather than complaint.
    return MainStoryData::HasSubCharacter(Name()) && myStatus.Mydata.Role <= 0 ? StoryBubble
                                                                               : DissatisfiedBubble;
}

void NonPlayerChara::CheckBubble() {
    eng::Object* b = bubble.get();
    if (!b) return;
    b->setActive(BubbleShown());
    if (auto* mesh = b->getComponent<eng::MeshBox>()) mesh->color = BubbleColor();
}

void NonPlayerChara::RequestCheckEvent() {
    // Contact is ignored while this figure's event is starting or running, while the figure is
    // hidden, and while BuildingVisit reports busy.
    if (hitEnterFlg || !object().activeInHierarchy() || BuildingVisit::Busy()) return;
    eng::Log::info("InEvent:" + object().name());
    EventCharacterModalController::survivalFlg = true;
    // Raised before any window loads. Greet lowers it when the greeting ends, EndEventProcess
    // behind its fade, and the story branch below at once.
    hitEnterFlg = true;
    FrameHooks::CallResetFieldTouch();
    if (IsMember()) {
        RefreshMenuCache();
        RequestCompanyEvent();
    } else if (!MainStoryData::HasSubCharacter(Name())) {
        RefreshMenuCache();
        RequestFieldEvent();
    } else {
        // The story data takes over from here and this figure opens no menu of its own, so the
        // flag is released even if there was no manager to ask.
        if (MainStoryManager::Instance && MainStoryManager::Instance->StoryData)
            MainStoryManager::Instance->StoryData->RequestStoryEvent(Name());
        hitEnterFlg = false;
    }
}

// Empties the kept menu so that the next request builds it again. It survives only in the
// afternoon, when the player lacks the money and no drink is on it. With enough money it is
// rebuilt at every contact, which also draws the answer to a drink anew.
void NonPlayerChara::RefreshMenuCache() {
    // A kept menu offering a drink the player can no longer pay for is built again.
    const bool unaffordable = choiceEventDict.contains(DrinkChoice) && !moneyForDrinks();
    if (!afternoon() || moneyForDrinks() || unaffordable) choiceEventDict = {};
}

// The choices are read from the figure when the greeting ends, so callers fill choiceEventDict
// first. The flag falls before the menu opens, since a choice such as PlayNothing never reaches
// EndEventProcess.
void NonPlayerChara::Greet(const std::string& greeting) {
    EventModalController::Load(greeting,
                               onFigure(this,
                                        [](NonPlayerChara& f) {
                                            f.hitEnterFlg = false;
                                            ChoiceModalController::Load(f.choiceEventDict, PEOPLE_NUM::All);
                                        }),
                               Name(), PEOPLE_NUM::All);
}

void NonPlayerChara::PlayNothing(const std::string& script) {
    // No time passes: only the person's answer, and the character layer closes.
    choiceEventDict.insert(NothingChoice, onFigure(this, [script](NonPlayerChara& f) {
                               // This path skips EndEventProcess, so it has to lower the flag
                               // raised by RequestCheckEvent itself.
                               EventCharacterModalController::survivalFlg = false;
                               EventModalController::Load(
                                   script, [] { EventCharacterModalController::Unload(true); }, f.Name(),
                                   PEOPLE_NUM::All);
                           }));
}

void NonPlayerChara::RequestFieldEvent() {
    if (choiceEventDict.empty()) {
        AddRequestEvent(TalkChoice, path(FIELD::FIELDCHARACTER_TALK));
        // The answer is drawn while the menu is built, not when the drink is chosen: a draw below
        // 3 means yes.
        if (afternoon() && moneyForDrinks())
            AddRequestEvent(DrinkChoice, path(eng::Random::range(0, 4) < 3 ? FIELD::FIELDCHARACTER_DRINKYES
                                                                           : FIELD::FIELDCHARACTER_DRINKNO));
        PlayNothing(path(FIELD::FIELDCHARACTER_NO));
    }
    Greet(path(FIELD::FIELDCHARACTER));
}

// At DissatisfiedValue or above the complaint replaces greeting and menu. It goes through
// RequestEvent, so it spends the half-day, and hitEnterFlg stays up until the end fade.
void NonPlayerChara::RequestCompanyEvent() {
    if (myStatus.Mydata.Dissatisfaction >= DissatisfiedValue) {
        RequestEvent(path(EventTextFile::DISSATISFACTION_STATE::DISSATISFACTION));
        return;
    }
    DefaultCompanyEvent();
}

void NonPlayerChara::DefaultCompanyEvent() {
    if (choiceEventDict.empty()) {
        AddRequestEvent(DutiesChoice, path(COMPANY::COMPANYCHARACTER_DUTIES));
        AddRequestEvent(TalkChoice, path(COMPANY::COMPANYCHARACTER_TALK));
        // A meal needs the same afternoon and money as a drink. Both pass a text, which a dialog
        // shows after the script.
        if (afternoon() && moneyForDrinks()) {
            AddRequestEvent(MealChoice, path(COMPANY::COMPANYCHARACTER_EAT), MealText);
            AddRequestEvent(DrinkChoice, path(COMPANY::COMPANYCHARACTER_DRINK), DrinkText);
        }
        choiceEventDict.insert(MahjongChoice, onFigure(this, [](NonPlayerChara& f) { f.RequestMahjong(); }));
        PlayNothing(path(COMPANY::COMPANYCHARACTER_NONE));
    }
    Greet(path(COMPANY::COMPANYCHARACTER));
}

// The level raises only the upper end of the draw: a levelPar of 0.25 draws between 0 and 0.75, so
// a low result stays possible at any level.
float NonPlayerChara::CalcPar(float levelPar) {
    const float par = eng::Random::range(0.0f, levelPar + 0.5f);
    eng::Log::info("MahjongPar:" + std::to_string(par));
    return par;
}

void NonPlayerChara::RequestMahjong() {
    const int level = StoryConditions::PlayerLevel(AbilityNumber::MahjongPower);
    // Level 0 gives 0 and level 17 gives 0.5, so CalcPar's upper end runs from 0.5 to 1 between
    // them.
    const float p = static_cast<float>(level) / 17.0f * 0.5f;
    // Both results are settled by separate draws before the player chooses, so winning may turn
    // out well and losing badly, or the reverse.
    const bool winGood = CalcPar(p) > MahjongPercentage;
    const bool loseGood = CalcPar(p) > MahjongPercentage;
    // Taken now, so that the effects reach the person who was invited even if the figure is given
    // another status later.
    const std::string name = Name();
    ChoiceModalController::ChoiceTable choice;
    // A good win passes 2 Charisma to the player, a bad one -1 Favorite to the member; a good loss
    // passes 2 Charisma to the member, and a bad loss has no effect.
    choice.insert(WinChoice, onFigure(this, [winGood, name](NonPlayerChara& f) {
                      if (winGood)
                          f.EndMahjongEvent(path(COMPANY::COMPANYCHARACTER_MAHJONG_WIN), [] {
                              // Stored at once, as the member's changes are.
                              PlayerManager* me = PlayerManager::GetInstance();
                              me->UpdateAbility(AbilityNumber::Charisma, 2);
                              me->SavePlayerData();
                          });
                      else
                          f.EndMahjongEvent(path(COMPANY::COMPANYCHARACTER_MAHJONG_WIN_BAD), [name] {
                              CharacterManager::GetInstance()->UpdateAbility(name, AbilityNumber::Favorite,
                                                                             -1);
                          });
                  }));
    choice.insert(LoseChoice, onFigure(this, [loseGood, name](NonPlayerChara& f) {
                      if (loseGood)
                          f.EndMahjongEvent(path(COMPANY::COMPANYCHARACTER_MAHJONG_LOSE), [name] {
                              CharacterManager::GetInstance()->UpdateAbility(name, AbilityNumber::Charisma,
                                                                             2);
                          });
                      else
                          f.EndMahjongEvent(path(COMPANY::COMPANYCHARACTER_MAHJONG_LOSE_BAD), {});
                  }));
    // The table is local, so it moves into the callback, which may run after this function has
    // returned.
    EventModalController::Load(
        path(COMPANY::COMPANYCHARACTER_MAHJONG),
        [choice = std::move(choice)] { ChoiceModalController::Load(choice, PEOPLE_NUM::All); }, name,
        PEOPLE_NUM::All);
}

// The effect comes before the calendar moves and the result script plays. An empty one is skipped.
void NonPlayerChara::EndMahjongEvent(const std::string& state, eng::Action effect) {
    if (effect) effect();
    RequestEvent(state);
}

void NonPlayerChara::AddRequestEvent(const std::string& choice, const std::string& state,
                                     const std::string& dialogText) {
    // The texts are captured by value, because the choice is answered after the caller's strings
    // are gone.
    choiceEventDict.insert(choice, onFigure(this, [state, dialogText](NonPlayerChara& f) {
                               if (dialogText.empty())
                                   f.RequestEvent(state);
                               else
                                   f.RequestDialogEvent(state, dialogText);
                           }));
}

void NonPlayerChara::RequestEvent(const std::string& state) {
    RequestDialogEvent(state, {});
}

void NonPlayerChara::RequestDialogEvent(const std::string& state, const std::string& dialogText) {
    // The half-day on the calendar alone: the people stay until the end fade.
    if (DayCanvasManager::Instance && DayCanvasManager::Instance->Controller)
        DayCanvasManager::Instance->Controller->NextTime();
    // Events that take time all pass here, the complaint included, so each makes this call once.
    CharacterManager::GetInstance()->DissatisfactionHalved(Name());
    EventModalController::Load(state,
                               onFigure(this,
                                        [dialogText](NonPlayerChara& f) {
                                            // Without a text the event ends right after the
                                            // script; with one, the dialog's answer ends it.
                                            // Either way EndEventProcess is called once.
                                            if (dialogText.empty()) {
                                                f.EndEventProcess();
                                                return;
                                            }
                                            DialogBoxController::Load(
                                                dialogText,
                                                onFigure(&f, [](NonPlayerChara& g) { g.EndEventProcess(); }));
                                        }),
                               Name(), PEOPLE_NUM::All);
}

// Puts the map back in order behind the fade, where the new set of people and the new time text
// can appear together.
void NonPlayerChara::EndEventProcess() {
    FadeContorller::Load(
        [self = eng::Handle<NonPlayerChara>(this)] {
            // Only this line needs the figure; the shared flag and the windows are reset even if
            // it is gone.
            if (NonPlayerChara* f = self.get()) f->hitEnterFlg = false;
            EventCharacterModalController::survivalFlg = false;
            EventCharacterModalController::Unload(true);
            CreateNonPlayer::Init();
            if (DayCanvasManager::Instance) DayCanvasManager::Instance->DrawText();
            // Passes false, where the home's half-day passes true: here RequestDialogEvent has
            // already moved the calendar.
            if (ConfirmEventManager::Instance) ConfirmEventManager::Instance->RequestCheckEvent(false);
        },
        FadeContorller::Normal);
}
