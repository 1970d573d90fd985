#pragma once
// The tutorial arc: a morning talk, the city hall clerk's topics on founding, then the bar,
// after which the town is handed over to the player.
#include "dialogue/choice_modal_controller.hpp"
#include "dialogue/event_text_file.hpp"
#include "engine/core/handle.hpp"
#include "events/story_data_base.hpp"

#include <array>

class FieldCollision;

class TutorialStory : public StoryDataBase {
public:
    enum TUTORIAL_STATE { Morning = 0, GovernmentOffice = 1, Bar = 2 };
    static constexpr int TutorialStoryNum = 3;

    // The clerk's topics in the order they unlock; the last one ends the visit.
    static constexpr std::array<const char*, 5> GovernmentOfficeEventText{
        "起業について", "起業のメリット", "起業のデメリット", "起業の目安", "他に聞くことはない"};
    static constexpr const char* GuideName = "チュートリアルパイセン";

    // How many topics are unlocked beyond the first; only lives as long as this object.
    int governmentOfficeNum = 0;
    ChoiceModalController::ChoiceTable governmentOfficeDict;

    explicit TutorialStory(MainStoryData& owner);
    // Makes this the arc MainStoryData creates for Tutorial.
    static void Register();

    bool IsEndStory() const override;

    void MorningTutorial();
    void GovernmentOfficeTutorial();
    void BarTutorial();

    // The topic choice: the first governmentOfficeNum + 1 topics.
    void ShowTopicChoice();

    // Whether the running game's tutorial waits for a walk into a building, with nothing else
    // on screen (the automation driver's notion of the player's move).
    static bool WaitingForPlayer();

private:
    void Topic(EventTextFile::GOVERNMENTOFFICE_FOUNDING_STATE script, int number);
    void CloseGovernmentOffice();

    eng::Handle<FieldCollision> governmentOffice_;
    // The building the tutorial waits for the avatar to walk into, or none.
    const char* awaitedBuilding_ = nullptr;
};
