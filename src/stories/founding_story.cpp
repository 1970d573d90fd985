/*
 * Plays the founding as a stack of step actions: each step picks its script through nextStory,
 * shows it with PlayStep and, once it has ended, calls PlayAction for the step now on top. A step
 * skips its successor by popping it first. bossFriendly is set at the question and read again at
 * the boss report. EndFounding changes and saves the player's role and date, and Finish restores
 * the daily flow and runs the caller's callback.
 */
#include "stories/founding_story.hpp"

#include "calendar/day_canvas_manager.hpp"
#include "characters/character_data_controller.hpp"
#include "characters/character_manager.hpp"
#include "characters/player_manager.hpp"
#include "characters/story_cast.hpp"
#include "company/dispatch_manager.hpp"
#include "dialogue/dialog_box_controller.hpp"
#include "dialogue/event_modal_controller.hpp"
#include "engine/base/log.hpp"
#include "engine/io/assets.hpp"
#include "events/confirm_event_manager.hpp"
#include "events/confirm_player_work.hpp"
#include "field/pulldown_controller.hpp"
#include "frame/fade_contorller.hpp"
#include "frame/prefs_utility.hpp"

#include <utility>

namespace {
using PEOPLE_NUM = EventCharacterModalController::PEOPLE_NUM;
using FOUNDING = EventTextFile::FOUNDINGSTORY_STATE;

CharacterData& me() {
    return PlayerManager::GetInstance()->Mystatus.Mydata;
}

void behindCurtain(eng::Action action) {
    FadeContorller::Load(std::move(action), FadeContorller::Normal);
}
} // namespace

FoundingStory::FoundingStory(MainStoryData& owner) {
    Initalize(owner);
    InitalizeFoundingEvent();
}

void FoundingStory::InitalizeFoundingEvent() {
    // A count of six means that no step has been taken yet. Any other count is thrown away and
    // rebuilt, which also puts nextStory back to the question.
    if (static_cast<int>(stackAction.size()) == FoundingStoryNum) return;
    stackAction = {};
    nextStory = FOUNDING::FOUNDINGSTAND;
    // The last action pushed is the first to run, so the steps are pushed in reverse.
    stackAction.push([this] { EndFounding(); });
    stackAction.push([this] { BossReportFounding(); });
    stackAction.push([this] { FriendReportFounding(); });
    stackAction.push([this] { PlayFounding(); });
    stackAction.push([this] { WarningFounding(); });
    stackAction.push([this] { QuestionFounding(); });
}

void FoundingStory::RequestEvent(eng::Action act) {
    InitalizeFoundingEvent();
    // This replaces the callback of an abandoned attempt, which is then never called.
    finishAction = std::move(act);
    PlayAction();
}

bool FoundingStory::IsEndStory() const {
    // EndFounding writes this date before the closing scene plays, so the story already counts as
    // ended during that scene.
    return !me().Daydata.empty();
}

bool FoundingStory::CheckNotWarningFounding() {
    // This return leaves bossFriendly untouched. For a player without work that has no effect,
    // since FriendReportFounding removes the boss report that would read it.
    if (me().Role != static_cast<int>(RoleState::Employee)) return true;
    bossFriendly =
        ConfirmPlayerWork::CheckBossDrinkingEvent() != EventTextFile::BOSSDRINKING_STATE::BOSSDRINKINGFIRST;
    return bossFriendly;
}

void FoundingStory::PlayStep(const char* characterName, PEOPLE_NUM people, eng::Action then) {
    // The path comes from nextStory, so a step has to set it before calling this.
    EventModalController::Load(GetPath(nextStory), std::move(then), characterName, people);
}

void FoundingStory::QuestionFounding() {
    // Stopping at the question ends its script with no continuation: nothing changes.
    PlayStep("", PEOPLE_NUM::User, [this] {
        // The check runs only after the question's script has ended, and it also sets
        // bossFriendly. When a warning is due, it follows directly, without the curtain or the
        // unload.
        if (!CheckNotWarningFounding()) {
            PlayAction();
            return;
        }
        behindCurtain([this] {
            EventCharacterModalController::Unload(true);
            // The question has already left the stack, so this removes WarningFounding and
            // PlayFounding comes next. Popping after PlayAction would remove a later step instead.
            PopAction(); // no warning
            PlayAction();
        });
    });
}

void FoundingStory::WarningFounding() {
    nextStory = FOUNDING::FOUNDINGWARNING;
    PlayStep("", PEOPLE_NUM::All, [this] {
        behindCurtain([this] {
            EventCharacterModalController::Unload(true);
            PlayAction();
        });
    });
}

void FoundingStory::PlayFounding() {
    EventCharacterModalController::survivalFlg = true;
    nextStory = FOUNDING::FOUNDINGPLAY;
    // Unlike the warning and the two reports, this step goes on without calling Unload.
    PlayStep(StoryCast::Clerk, PEOPLE_NUM::All, [this] { behindCurtain([this] { PlayAction(); }); });
}

void FoundingStory::FriendReportFounding() {
    // Read once and captured, so the script chosen here and the pop after it rest on the same
    // answer.
    const bool unemployed = me().Role == static_cast<int>(RoleState::Non);
    nextStory = unemployed ? FOUNDING::FOUNDINGFRIEND_UNEMPLOYED : FOUNDING::FOUNDINGFRIEND_EMPLOYED;
    PlayStep(StoryCast::Yhisa, PEOPLE_NUM::All, [this, unemployed] {
        behindCurtain([this, unemployed] {
            // BossReportFounding is on top at this point; removing it leaves EndFounding as the
            // next step.
            if (unemployed) PopAction(); // no boss to report to
            EventCharacterModalController::Unload(true);
            PlayAction();
        });
    });
}

void FoundingStory::BossReportFounding() {
    nextStory = bossFriendly ? FOUNDING::FOUNDINGBOSSFRIENDLY : FOUNDING::FOUNDINGBOSSHATE;
    EventCharacterModalController::survivalFlg = true;
    PlayStep(PlayerManager::BossName, PEOPLE_NUM::All, [this] {
        behindCurtain([this] {
            EventCharacterModalController::Unload(true);
            PlayAction();
        });
    });
}

void FoundingStory::EndFounding() {
    EventCharacterModalController::survivalFlg = true;
    DayCanvasManager* calendar = DayCanvasManager::Instance;
    // The company is founded in an afternoon, and the first turn as president is the next morning.
    if (calendar && calendar->NowTime()[DayData::Time].Num == DayData::AM) calendar->NextTime({});
    PlayerManager* player = PlayerManager::GetInstance();
    player->SetRole(PlayerManager::PresidentRole);
    // The date is taken between the two time steps, so the founding is dated to the ceremony and
    // not to the following morning. Without a calendar the initial date is stored, which still has
    // to be non-empty for IsEndStory to see the end.
    player->Mystatus.Mydata.Daydata = calendar ? calendar->NowTime() : DayCanvasManager::GetDayDataInit();
    player->SavePlayerData();
    if (calendar) {
        calendar->NextTime({});
        calendar->DrawText();
    }
    // One lookup decides the script, the people shown and whether introductions follow, so the
    // three cannot disagree.
    const bool ibe = CharacterManager::GetInstance()->Find(StoryCast::Ibe) != nullptr;
    nextStory = ibe ? FOUNDING::FOUNDINGEND_IBESPEACH : FOUNDING::FOUNDINGEND;
    PlayStep(StoryCast::Ibe, ibe ? PEOPLE_NUM::All : PEOPLE_NUM::User, [this, ibe] {
        if (ibe)
            ShowAdded(AddIntroducedPeople(), 0);
        else
            Finish();
    });
}

std::vector<std::string> FoundingStory::AddIntroducedPeople() {
    CharacterManager* roster = CharacterManager::GetInstance();
    std::vector<std::string> added;
    for (const char* data : IntroducedData) {
        const std::string path = std::string("Data/") + data;
        const auto text = eng::Assets::loadText(path);
        // A file that cannot be loaded and one that cannot be parsed both end up as an empty
        // optional. Such a record is logged and skipped, and the others are still added.
        auto status = text ? CharacterDataController::GetCharacters(*text) : std::nullopt;
        if (!status) {
            eng::Log::error("キャラクターデータが読み込めません: " + path);
            continue;
        }
        // Names address characters: someone already in the roster is not added a second time.
        if (roster->Find(status->Mydata.Name)) continue;
        status->Mydata.Role = static_cast<int>(RoleState::Non);
        // The name is copied before the next line moves the whole record into the roster.
        added.push_back(status->Mydata.Name);
        roster->CharacterStatuses.push_back(std::move(*status));
    }
    return added;
}

void FoundingStory::ShowAdded(std::vector<std::string> names, std::size_t index) {
    // Each closed dialog calls this again with the next index: two names give calls with 0, 1 and
    // 2, and the last one ends here. An empty list ends here at once.
    if (index >= names.size()) {
        // The roster is saved after the caller's callback has run.
        finishAction = [callback = std::move(finishAction)] {
            // The wrapper owns the original callback, moved out of finishAction before being
            // stored there. Changes the callback makes to the roster are therefore included in the
            // save.
            if (callback) callback();
            CharacterManager::GetInstance()->Save();
        };
        Finish();
        return;
    }
    // The text is built before the closure below takes `names` away.
    const std::string text = names[index] + AddedToPhonebookText;
    DialogBoxController::Load(
        text, [this, names = std::move(names), index]() mutable { ShowAdded(std::move(names), index + 1); });
}

void FoundingStory::Finish() {
    behindCurtain([this] {
        CharacterManager::GetInstance()->DissatisfactionReset();
        EventCharacterModalController::Unload(true);
        if (ConfirmEventManager::Instance) ConfirmEventManager::Instance->MorningWorkSkipFlg = false;
        PrefsUtility::SetInt(PrefsKey::Morning, 0);
        if (PulldownController::Instance) PulldownController::Instance->Initialize(nullptr);
        if (DispatchManager::Instance) DispatchManager::Instance->SetEnabled(true);
        // The callback is moved out and the member emptied before the call, so a callback that
        // requests the story again can set a new one without losing it here.
        eng::Action callback = std::move(finishAction);
        finishAction = {};
        if (callback) callback();
        // The event check comes last, when the flags, the pulldown and the dispatches are set and
        // the callback has run.
        if (ConfirmEventManager::Instance) ConfirmEventManager::Instance->RequestCheckEvent(false);
    });
}

void FoundingStory::Register() {
    // Only a factory is registered. Each call creates a new story, whose constructor fills the
    // stack.
    MainStoryData::RegisterStory(MainStoryData::Founding,
                                 [](MainStoryData& owner) { return std::make_unique<FoundingStory>(owner); });
}
