#pragma once
// The founding ceremony that makes the salaried player a company president: the question, a
// warning when the boss is not on good terms, the founding at the city hall, the reports to the
// friend and to the boss, and the closing scene, after which the company features switch on.
#include "dialogue/event_character_modal_controller.hpp"
#include "dialogue/event_text_file.hpp"
#include "engine/base/action.hpp"
#include "events/story_data_base.hpp"

#include <array>
#include <string>
#include <vector>

class FoundingStory : public StoryDataBase {
public:
    // Step actions on a full stack.
    static constexpr int FoundingStoryNum = 6;
    // The acquaintances I部 introduces at the founding, as record assets under "Data/".
    static constexpr std::array<const char*, 2> IntroducedData{"HdumeData", "MkamiData"};
    static constexpr const char* AddedToPhonebookText = "が\n電話帳に追加されました。";

    EventTextFile::FOUNDINGSTORY_STATE nextStory = EventTextFile::FOUNDINGSTORY_STATE::FOUNDINGSTAND;
    // The caller's completion callback of the current attempt.
    eng::Action finishAction;
    bool bossFriendly = false;

    explicit FoundingStory(MainStoryData& owner);
    // Makes this the arc MainStoryData creates for Founding.
    static void Register();

    // Every attempt starts from the question: an abandoned one left a partial stack.
    void RequestEvent(eng::Action act) override;
    // Ended once the player has a founding date.
    bool IsEndStory() const override;

    // Fills the stack (end … question, the question on top) unless it is already full.
    void InitalizeFoundingEvent();
    // True when the warning is skipped: not an employee, or a boss at least on good terms.
    bool CheckNotWarningFounding();

    void QuestionFounding();
    void WarningFounding();
    void PlayFounding();
    void FriendReportFounding();
    void BossReportFounding();
    void EndFounding();

private:
    void PlayStep(const char* characterName, EventCharacterModalController::PEOPLE_NUM people,
                  eng::Action then);
    // Adds the people I部 introduces to the roster; returns the names of those added.
    static std::vector<std::string> AddIntroducedPeople();
    void ShowAdded(std::vector<std::string> names, std::size_t index);
    void Finish();
};
