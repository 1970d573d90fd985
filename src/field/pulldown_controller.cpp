/*
 * Builds the action menu from the player's current state, shows or hides it, and runs what its
 * entries start. Initialize turns the labels into buttons, and SetActionAuto picks each button's
 * action by comparing its label text. The activities are chains of callbacks: a script plays, a
 * fade follows, and money, role, rank and time change only inside the fade's callback. Values
 * needed later in a chain are captured by value, since the method that began it has long returned.
 * Initialize must run after awake, which finds the object that holds the buttons.
 */
#include "field/pulldown_controller.hpp"

#include "calendar/day_canvas_manager.hpp"
#include "characters/character_manager.hpp"
#include "characters/player_manager.hpp"
#include "company/dispatch_manager.hpp"
#include "dialogue/choice_modal_controller.hpp"
#include "dialogue/dialog_box_controller.hpp"
#include "dialogue/event_character_modal_controller.hpp"
#include "dialogue/event_modal_controller.hpp"
#include "dialogue/event_text_file.hpp"
#include "engine/core/object.hpp"
#include "engine/core/statics.hpp"
#include "engine/core/world.hpp"
#include "engine/ui/screens.hpp"
#include "engine/ui/widgets/button.hpp"
#include "events/confirm_event_manager.hpp"
#include "field/company_data_pull_down.hpp"
#include "field/pulldowns_button.hpp"
#include "frame/diagnostics_switch.hpp"
#include "frame/fade_contorller.hpp"
#include "frame/frame_hooks.hpp"
#include "frame/scene_manager.hpp"
#include "frame/sound_manager.hpp"
#include "goals/purpose_controller.hpp"
#include "persistence/money_utility.hpp"

#include <cmath>
#include <sstream>

PulldownController* PulldownController::Instance = nullptr;

namespace {
// The static pointer outlives the object it names, so a reset has to clear it.
eng::OnReset reset{[] { PulldownController::Instance = nullptr; }};

using PEOPLE = EventCharacterModalController::PEOPLE_NUM;

void playButtonSound() {
    if (SoundManager::Instance) SoundManager::Instance->RequestSE(SoundManager::SE::Button);
}

// Part-time work and quitting pass true; the end of a sale passes false. Without a manager the
// checks are skipped.
void runChecks(bool timeFlg) {
    if (ConfirmEventManager::Instance) ConfirmEventManager::Instance->RequestCheckEvent(timeFlg);
}

void nextTime() {
    if (DayCanvasManager::Instance) DayCanvasManager::Instance->NextTime({});
}

// An absent or empty calendar counts as not afternoon, so part-time work stays on offer. The empty
// test also guards the index after it.
bool isAfternoon() {
    if (!DayCanvasManager::Instance) return false;
    const DayDate now = DayCanvasManager::Instance->NowTime();
    return !now.empty() && now[DayData::Time].Num == DayData::PM;
}
} // namespace

void PulldownController::awake() {
    Instance = this;
    // Captures nothing and looks the menu up when called, so the hook stays harmless after this
    // object is destroyed.
    PurposeController::FoldActionMenu = [] {
        if (!Instance) return;
        Instance->DontLook();
        Instance->CompanyPullDontLook();
    };
    viewRect = &object();
    content = object().findChild("Content");
    // Without a "Content" child the entries hang directly below this object, and Initialize then
    // destroys all of its children on a rebuild.
    if (!content) content = &object();
    DontLook();
}

void PulldownController::onDestroy() {
    // awake overwrites Instance unconditionally, so an older menu destroyed after a newer one woke
    // must not clear the newer one's registration.
    if (Instance == this) Instance = nullptr;
}

// Joins the labels into one comma-separated string and splits it again. With Daydata filled,
// AditionalEvent "X" and diagnostics off, the result is 営業, アイテム, X, 電話帳, ステータス.
std::vector<std::string> PulldownController::EntryLabels() {
    PlayerManager* player = PlayerManager::GetInstance();
    std::string joined = player->Mystatus.Mydata.Daydata.empty() ? "" : "営業,";
    joined += "アイテム";
    // May be empty, which leaves two commas in a row; the split drops the empty piece. A value
    // that itself contains commas becomes several entries.
    joined += "," + player->AditionalEvent + ",";
    for (std::size_t i = 0; i < buttonName.size(); ++i)
        joined += (i ? "," : "") + buttonName[i];
    if (DiagnosticsSwitch::Enabled()) joined += std::string(",") + DataEditorLabel;
    std::vector<std::string> labels;
    std::stringstream in(joined);
    for (std::string piece; std::getline(in, piece, ',');)
        if (!piece.empty()) labels.push_back(piece);
    return labels;
}

void PulldownController::Initialize(ViewList* list) {
    // The old entries go first. The loop walks a copy of the child list, because destroying
    // children may change the list it came from.
    buttonList.clear();
    if (content)
        for (eng::Object* child : std::vector<eng::Object*>(content->children()))
            child->destroy();
    for (const std::string& label : EntryLabels()) {
        PulldownsButton* entry = PulldownsButton::Create(*content, label);
        const int index = int(buttonList.size());
        eng::RectTransform& r = entry->object().rect();
        // Hangs from the top edge and spans the full width. The canvas's y points down, so index 0
        // is the top entry and index 2 sits 200 below the edge.
        r.anchorMin = {0, 0};
        r.anchorMax = {1, 0};
        r.pivot = {0.5f, 0};
        r.size = {0, float(prefsize)};
        r.anchoredPosition = {0, float(index * prefsize)};
        entry->button->onClick.addListener([this] { DontLook(); });
        buttonList.emplace_back(entry);
    }
    if (viewRect) viewRect->rect().size.y = float(buttonList.size() * prefsize);
    SetActionAuto(list ? list : myparent);
}

// Listeners add up, so this must run once per freshly built set of buttons; a second run would
// start each action twice. The view actions keep the raw list pointer, so the list has to outlive
// the buttons.
void PulldownController::SetActionAuto(ViewList* list) {
    myparent = list;
    for (const auto& handle : buttonList) {
        PulldownsButton* entry = handle.get();
        if (!entry || !entry->button) continue;
        entry->button->onClick.addListener(playButtonSound);
        const std::string label = entry->button->label();
        eng::Action action;
        if (label == "営業")
            action = [this] { RequestSales(); };
        else if (label == "バイト")
            action = [this] { RequestPartTime(); };
        else if (label == PlayerManager::QuitLabel)
            action = [this] { RequestRetirement(); };
        else if (list && label == "アイテム")
            action = [list] { OpenView(ItemListView, list); };
        else if (list && label == "電話帳")
            action = [list] { OpenView(PhonebookView, list); };
        else if (list && label == "ステータス")
            action = [list] { OpenView(StatusView, list); };
        else if (list && label == DataEditorLabel)
            action = [list] { OpenView(DataEditorView, list); };
        // A label without a match, or a view label while there is no list, gets no action; its
        // button still closes the menu and plays the sound.
        if (action) entry->button->onClick.addListener(action);
    }
}

void PulldownController::OpenView(const std::string& name, ViewList* list) {
    if (PulldownController::Instance) PulldownController::Instance->DontLook();
    // Reuse goes by object name, and handles whose view is gone are passed over, so such a view is
    // loaded anew. `list` must not be null.
    for (const auto& view : *list)
        if (eng::Object* o = view.get(); o && o->name() == name) {
            o->setActive(true);
            return;
        }
    if (!eng::ScreenRegistry::known(name) || !SceneManager::Instance) {
        DialogBoxController::LoadNotReady(name);
        return;
    }
    // The new view is found by tag, while the search above goes by object name. Both have to equal
    // `name`, or the next call loads a second copy.
    SceneManager::Instance->Load({name, SceneData::Add, [name, list] {
                                      for (eng::Object* o : eng::World::findWithTag(name)) {
                                          list->emplace_back(o);
                                          break;
                                      }
                                  }});
}

void PulldownController::PlaceMenu(float x, float y) {
    // Stored before the viewRect test, so CheckLook reports the last placement even when there is
    // nothing to move.
    menuX_ = x;
    menuY_ = y;
    if (!viewRect) return;
    // The bar's coordinates point upwards; the canvas's point down.
    viewRect->rect().anchoredPosition = {x, -y};
    // The sign of y doubles as the visibility flag: HiddenY is negative and switches the menu off,
    // and CheckLook reads the same sign.
    viewRect->setActive(y >= 0);
}

void PulldownController::Look(bool looked, float x, float y) {
    if (looked) {
        DontLook();
        return;
    }
    // Half the menu's height is added so that a longer menu sits higher. With five entries and y =
    // 0 this gives 125 + 250 = 375.
    PlaceMenu(x, y + 125 + float(buttonList.size()) * prefsize * 0.5f);
}

void PulldownController::DontLook() {
    PlaceMenu(0, HiddenY);
}

bool PulldownController::CheckLook() const {
    return menuY_ >= 0;
}

void PulldownController::CompanyPullDontLook() {
    if (companyPull) companyPull->DontLook();
}

// Each Technique level adds a fifteenth of the base pay, rounded to whole thousands. Level 7 at
// 8000 gives 11.73, so 12000; level 4 gives 10.13, so 10000.
int PulldownController::PartTimePay(int techniqueLevel, int basePay) {
    const float amount = (float(techniqueLevel) / 15.0f + 1.0f) * float(basePay) * 0.001f;
    // nearbyint in the default rounding mode takes halves to even.
    return int(std::nearbyint(amount)) * 1000;
}

void PulldownController::RequestPartTime() {
    if (isAfternoon()) {
        DialogBoxController::Load("仕事がないみたいだ...");
        return;
    }
    ChoiceModalController::ChoiceTable table;
    for (const PartTimeJob& job : PartTimeJobs)
        table.insert(job.label, [this, job] { StartPartTime(job); });
    // Backing out only closes the event window; no pay and no time passes.
    table.insert(PartTimeCancel, [] { EventCharacterModalController::Unload(false); });
    ChoiceModalController::Load(std::move(table), PEOPLE::All);
}

void PulldownController::StartPartTime(PartTimeJob job) {
    EventCharacterModalController::survivalFlg = true;
    const std::string path =
        EventTextFile::GetTextPath(EventTextFile::UNEMPLOYEE_STATE::PLAYERWORK_UNEMPLOYEE_PARTEND);
    EventModalController::Load(
        path,
        [job] {
            // The pay is worked out once, when the script ends, and handed on by value, so the sum
            // announced is the sum credited.
            PlayerManager* player = PlayerManager::GetInstance();
            const int technique = player->Mystatus.Level[static_cast<std::size_t>(AbilityNumber::Technique)];
            const int pay = PartTimePay(technique, job.basePay);
            DialogBoxController::Load(MoneyUtility::SplitMoney(pay) + "円稼いだ！", [pay, job] {
                FadeContorller::Load(
                    [pay, job] {
                        EventCharacterModalController::Unload(true);
                        PlayerManager* p = PlayerManager::GetInstance();
                        p->WalletUpdate(pay);
                        p->UpdateState(job.physic, 0);
                        FrameHooks::CallResetFieldTouch();
                        nextTime();
                        runChecks(true);
                        // Saved last, so the pay and the new state are already in place when the
                        // data is written.
                        p->SavePlayerData();
                    },
                    FadeContorller::Normal);
            });
        },
        "", PEOPLE::User);
}

void PulldownController::RequestRetirement() {
    const std::string path = EventTextFile::GetTextPath(EventTextFile::WORKING_STATE::RETIREMENT);
    EventModalController::Load(
        path,
        [this] {
            FadeContorller::Load(
                [this] {
                    EventCharacterModalController::Unload(false);
                    FrameHooks::CallResetFieldTouch();
                    PlayerManager* player = PlayerManager::GetInstance();
                    // Only the first character bearing the boss's name loses favour, and that
                    // change is saved separately from the player's data.
                    for (CharacterStatus& c : CharacterManager::GetInstance()->CharacterStatuses)
                        if (c.Mydata.Name == player->GetBossName()) {
                            c.UpdateAbility(AbilityNumber::Favorite, -9999, false);
                            CharacterManager::GetInstance()->Save();
                            break;
                        }
                    player->SetRole(0);
                    player->SavePlayerData();
                    // The entries depend on the player's state, so they are rebuilt after the role
                    // changes. Passing null keeps the list of opened views.
                    Initialize(nullptr);
                    // A word that it happened before the half-day goes on.
                    DialogBoxController::Load(QuitDoneText, [] { runChecks(true); });
                },
                FadeContorller::Normal);
        },
        "", PEOPLE::All);
}

void PulldownController::RequestSales() {
    PlayerManager* player = PlayerManager::GetInstance();
    const int rank = DispatchManager::GetBusinessStrRankToStateRank(player->DispatchRank);
    const int next = rank + 1;
    if (rank >= DispatchManager::Five) {
        DialogBoxController::Load("これ以上取引出来そうな\n営業先は無さそうだ...。");
        return;
    }
    const int sales = player->Mystatus.Level[static_cast<std::size_t>(AbilityNumber::Sales)];
    const int technique = player->Mystatus.Level[static_cast<std::size_t>(AbilityNumber::Technique)];
    // Decided before the script starts and carried through the chain, so the half-day passing
    // later cannot change the outcome. Without a DispatchManager the attempt fails.
    const bool success =
        DispatchManager::Instance && DispatchManager::Instance->IsNextBusinessCondition(sales, technique);
    // The return above for rank Five and beyond keeps `next` from passing Five.
    const std::string business = DispatchManager::BusinessName[std::size_t(next)];
    EventModalController::Load(
        EventTextFile::GetTextPath(EventTextFile::TRANSACTION_STATE::TRANSACTION_START),
        [this, success, business, next] {
            FadeContorller::Load(
                [this, success, business, next] {
                    // Spent on success and failure alike; only the rank depends on the outcome.
                    nextTime();
                    if (success) {
                        if (DispatchManager::Instance) DispatchManager::Instance->UpdateArray();
                        PlayerManager::GetInstance()->UpdateDispatchRank(
                            DispatchManager::GetBusinessRankToStr(next));
                    }
                    const auto script = success ? EventTextFile::TRANSACTION_STATE::TRANSACTION_SUCCESS
                                                : EventTextFile::TRANSACTION_STATE::TRANSACTION_FAILED;
                    EventModalController::Load(
                        EventTextFile::GetTextPath(script),
                        [this, success, business] {
                            if (success)
                                DialogBoxController::Load(business + "に社員を派遣\nできるようになった！",
                                                          [this] { EndProcess(); });
                            else
                                EndProcess();
                        },
                        business + "の社長", PEOPLE::All);
                },
                FadeContorller::Normal);
        },
        business, PEOPLE::User);
}

// RequestSales has already moved the time on, so this only redraws the calendar text and does not
// call nextTime again.
void PulldownController::EndProcess() {
    FadeContorller::Load(
        [] {
            EventCharacterModalController::Unload(false);
            if (DayCanvasManager::Instance) DayCanvasManager::Instance->DrawText();
            runChecks(false);
        },
        FadeContorller::Normal);
}
