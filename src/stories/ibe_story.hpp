#pragma once
// I部's recruiting arc: an outing, then two questions whose right answers are shuffled among
// wrong ones. A wrong answer sends the arc back to its first chapter; the last right answer
// makes I部 a company member.
#include "dialogue/choice_modal_controller.hpp"
#include "dialogue/event_text_file.hpp"
#include "events/character_story_base.hpp"

#include <string>
#include <utility>
#include <vector>

class IbeStory : public CharacterStoryBase {
public:
    static constexpr int IbeStoryNum = 3;
    // Technique + Sales + Leadership levels the last chapter waits for.
    static constexpr int IbeEndStatusValue = 8;
    static constexpr const char* IbeDataPath = "Data/IbeData";
    static constexpr const char* IbeFirstMeetKey = "IbeFirstMeet";
    static constexpr const char* MyName = "I部";

    // The outing has happened once: the next meeting is the re-meeting.
    bool reMeetFlg = false;

    explicit IbeStory(MainStoryData& owner);
    static void Register();

    bool IsEndStory() const override;
    bool IsCheckRequestEvent(int progress) const override;

    void MeetingChapter();
    void PersuasionChapter();
    void SolicitationChapter();
    // The answers in a random order: each step takes one of those left.
    static ChoiceModalController::ChoiceTable
    CreateChoice(std::vector<std::pair<std::string, eng::Action>> answers);
    void FailedEvent();

private:
    void PushChapters();
    void Outing(const std::string& place, AbilityNumber ability, int value);
};
