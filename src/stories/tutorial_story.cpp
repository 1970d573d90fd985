/*
 * Leads the player through three chapters taken from a stack: a morning scene, a visit to the city
 * hall and a visit to the bar. The two building chapters only install a collision handler and then
 * wait; the avatar's walk into the building starts the scene. Each chapter ends inside a fade,
 * where NextAction moves the arc on and the arrow, menus and character layer are set for what
 * follows. awaitedBuilding_ is set while a walk is awaited and cleared when it happens, which is
 * what WaitingForPlayer reports.
 */
#include "stories/tutorial_story.hpp"

#include "calendar/day_canvas_manager.hpp"
#include "characters/story_cast.hpp"
#include "dialogue/event_character_modal_controller.hpp"
#include "dialogue/event_modal_controller.hpp"
#include "engine/core/object.hpp"
#include "events/confirm_event_manager.hpp"
#include "events/main_story_manager.hpp"
#include "field/building_move_manager.hpp"
#include "field/field_collision.hpp"
#include "field/field_manager.hpp"
#include "field/point_to_destination.hpp"
#include "field/tag_layer_list.hpp"
#include "frame/fade_contorller.hpp"
#include "frame/prefs_utility.hpp"
#include "menus/menu_button_controller.hpp"

#include <algorithm>

namespace {
using PEOPLE_NUM = EventCharacterModalController::PEOPLE_NUM;
using TUTORIAL = EventTextFile::TUTORIALSTORY_STATE;
using TOPIC = EventTextFile::GOVERNMENTOFFICE_FOUNDING_STATE;

// The handler of the first building of that name on the shown field (none without a field).
FieldCollision* buildingHandler(const char* name) {
    // The search stops at the first building of that name: if it has no FieldCollision, or one
    // without a collisionBase, the result is null even when a later building shares the name.
    if (!FieldManager::Instance) return nullptr;
    for (const auto& handle : FieldManager::Instance->ChildObj) {
        eng::Object* building = handle.get();
        if (!building || building->name() != name) continue;
        auto* collision = building->getComponent<FieldCollision>();
        return collision && collision->collisionBase ? collision : nullptr;
    }
    return nullptr;
}

bool isPlayer(const eng::Object& other) {
    return other.compareTag(TagLayerList::GetName(TagLayerList::Player));
}

void showArrow(bool shown) {
    if (PointToDestination::Instance) PointToDestination::Instance->object().setActive(shown);
}

// Only sets the target and does not make a hidden arrow visible, so callers pair it with
// showArrow(true) where a scene has hidden the arrow.
void pointArrow(int destination) {
    if (PointToDestination::Instance) PointToDestination::Instance->SetTutorial(destination);
}

// The tutorial keeps the menu bar and the building list away until it hands the town over.
void hideMapMenus() {
    MenuButtonController::EventModalFlg = true;
    if (BuildingMoveManager::Instance) BuildingMoveManager::Instance->ChangeActive(false);
}
} // namespace

TutorialStory::TutorialStory(MainStoryData& owner) {
    Initalize(owner);
    // Listed last to first, so that MorningTutorial is on top of the stack and runs first.
    SetStackAction(
        MainStoryData::Tutorial, TutorialStoryNum,
        {[this] { BarTutorial(); }, [this] { GovernmentOfficeTutorial(); }, [this] { MorningTutorial(); }});
}

bool TutorialStory::WaitingForPlayer() {
    if (!MainStoryManager::Instance || !MainStoryManager::Instance->StoryData) return false;
    // The cast gives null both for an empty slot and for an arc of another type, and either counts
    // as not waiting. The two flags after it keep the answer false while a scene or a fade still
    // covers the town.
    const auto* tutorial = dynamic_cast<const TutorialStory*>(
        MainStoryManager::Instance->StoryData->storyData[MainStoryData::Tutorial].get());
    return tutorial && tutorial->awaitedBuilding_ && !EventCharacterModalController::ThisActive &&
           !FadeContorller::drawFadeFlg;
}

bool TutorialStory::IsEndStory() const {
    // Progress counts finished chapters, so 3 means that the morning, the office and the bar are
    // all done.
    return mainStoryData && mainStoryData->Story[MainStoryData::Tutorial] > 2;
}

void TutorialStory::MorningTutorial() {
    // Overwrites a reading speed stored earlier, so the tutorial begins at the default one.
    PrefsUtility::SetFloat(PrefsKey::ReadSpeed, ReadSpeech::DefaultReadSpeed);
    // Keeps the character layer up after the talk; Unload(true) inside the fade takes it down.
    EventCharacterModalController::survivalFlg = true;
    showArrow(false);
    EventModalController::Load(
        GetPath(TUTORIAL::TUTORIALMORNING),
        [this] {
            FadeContorller::Load(
                [this] {
                    EventCharacterModalController::Unload(true);
                    showArrow(true);
                    pointArrow(1);
                    hideMapMenus();
                    NextAction(MainStoryData::Tutorial, 0);
                },
                FadeContorller::Normal);
        },
        GuideName, PEOPLE_NUM::User);
}

void TutorialStory::GovernmentOfficeTutorial() {
    FieldCollision* office = buildingHandler("GovernmentOffice");
    // Kept as a handle because CloseGovernmentOffice needs the building much later and checks
    // there that it still exists.
    governmentOffice_ = office;
    governmentOfficeDict.clear();
    // Each topic passes the index of the entry it unlocks: hearing entry 0 passes 1, and hearing
    // entry 3 passes 4, the entry that closes the visit. The player therefore has to hear all four
    // topics before leaving.
    governmentOfficeDict.insert(GovernmentOfficeEventText[0],
                                [this] { Topic(TOPIC::GOVERNMENTOFFICE_FOUNDING_DESCRIPTION, 1); });
    governmentOfficeDict.insert(GovernmentOfficeEventText[1],
                                [this] { Topic(TOPIC::GOVERNMENTOFFICE_FOUNDING_MERIT, 2); });
    governmentOfficeDict.insert(GovernmentOfficeEventText[2],
                                [this] { Topic(TOPIC::GOVERNMENTOFFICE_FOUNDING_DEMERIT, 3); });
    governmentOfficeDict.insert(GovernmentOfficeEventText[3],
                                [this] { Topic(TOPIC::GOVERNMENTOFFICE_FOUNDING_INDICATION, 4); });
    governmentOfficeDict.insert(GovernmentOfficeEventText[4], [this] { CloseGovernmentOffice(); });
    // The topics are filled in before this return, so ShowTopicChoice has its table even when no
    // office is on the field. Only the wait for the walk is skipped.
    if (!office) return;
    awaitedBuilding_ = "GovernmentOffice";
    office->SetCollisionEnter([this](eng::Object& other) {
        // Only the avatar walks in, and not a second time while the clerk is talking.
        if (!isPlayer(other) || EventCharacterModalController::ThisActive) return;
        // Cleared as soon as the walk is accepted, so WaitingForPlayer stops reporting a move that
        // has been made.
        awaitedBuilding_ = nullptr;
        showArrow(false);
        EventModalController::Load(
            GetPath(TUTORIAL::TUTORIALGOVERMENTOFFICE_START),
            [this] {
                EventCharacterModalController::survivalFlg = true;
                ShowTopicChoice();
            },
            StoryCast::Clerk, PEOPLE_NUM::All);
    });
}

void TutorialStory::ShowTopicChoice() {
    ChoiceModalController::ChoiceTable table;
    // With governmentOfficeNum at 0 one entry is shown. At 4 the sum is 5, the size of the array,
    // and min keeps the loop inside it whatever the number.
    const int shown = std::min(governmentOfficeNum + 1, static_cast<int>(GovernmentOfficeEventText.size()));
    for (int i = 0; i < shown; ++i)
        if (const eng::Action* action = governmentOfficeDict.find(GovernmentOfficeEventText[i]))
            table.insert(GovernmentOfficeEventText[i], *action);
    ChoiceModalController::Load(std::move(table), PEOPLE_NUM::All);
}

void TutorialStory::Topic(EventTextFile::GOVERNMENTOFFICE_FOUNDING_STATE script, int number) {
    EventCharacterModalController::LogQueueData.clear();
    EventModalController::Load(
        GetPath(script),
        [this, number] {
            // Taking the larger number keeps topics unlocked when an earlier one is heard again:
            // at 3, replaying the first topic passes 1 and leaves 3.
            governmentOfficeNum = std::max(governmentOfficeNum, number);
            ShowTopicChoice();
        },
        StoryCast::Clerk, PEOPLE_NUM::All);
}

// Closes the visit behind a fade: the arc moves on, the calendar advances by one step and is
// redrawn, and the arrow turns to the next target.
void TutorialStory::CloseGovernmentOffice() {
    EventModalController::Load(
        GetPath(TUTORIAL::TUTORIALGOVERMENTOFFICE_END),
        [this] {
            FadeContorller::Load(
                [this] {
                    NextAction(MainStoryData::Tutorial, 0);
                    if (DayCanvasManager* calendar = DayCanvasManager::Instance) {
                        calendar->NextTime({});
                        calendar->DrawText();
                    }
                    showArrow(true);
                    pointArrow(2);
                    EventCharacterModalController::Unload(true);
                    hideMapMenus();
                    // Without the empty handler, walking into the office again would start the
                    // clerk's scene once more.
                    if (FieldCollision* office = governmentOffice_.get())
                        office->SetCollisionEnter(FieldCollisionBase::Enter{});
                },
                FadeContorller::Normal);
        },
        StoryCast::Clerk, PEOPLE_NUM::User);
}

void TutorialStory::BarTutorial() {
    FieldCollision* bar = buildingHandler("Bar");
    // Without a bar on the field no handler is installed and awaitedBuilding_ stays unset.
    if (!bar) return;
    awaitedBuilding_ = "Bar";
    bar->SetCollisionEnter([this](eng::Object& other) {
        pointArrow(3);
        if (!isPlayer(other) || EventCharacterModalController::ThisActive) return;
        awaitedBuilding_ = nullptr;
        EventCharacterModalController::survivalFlg = true;
        EventModalController::Load(
            GetPath(TUTORIAL::TUTORIALBAR_START),
            [this] {
                FadeContorller::Load(
                    [this] {
                        NextAction(MainStoryData::Tutorial, 0);
                        EventCharacterModalController::Unload(true);
                        // Comes after NextAction because other arcs, such as IbeStory and
                        // GiftStory, refuse their events until the tutorial counts as ended.
                        if (ConfirmEventManager::Instance)
                            ConfirmEventManager::Instance->RequestCheckEvent(true);
                        if (FieldManager::Instance) FieldManager::Instance->SetFieldCollision();
                        // As a game screen opened after the tutorial would show it.
                        if (BuildingMoveManager::Instance)
                            BuildingMoveManager::Instance->ChangeBuildingButtonActive(true);
                    },
                    FadeContorller::Normal);
            },
            StoryCast::Yhisa, PEOPLE_NUM::All);
    });
}

void TutorialStory::Register() {
    MainStoryData::RegisterStory(MainStoryData::Tutorial,
                                 [](MainStoryData& owner) { return std::make_unique<TutorialStory>(owner); });
}
