// The tutorial arc on the running game: the clerk's topics unlocking one by one, buildings that
// only the avatar can walk into, and a reopened game resuming at its first unfinished chapter.
#include "characters/player_manager.hpp"
#include "dialogue/choice_modal_controller.hpp"
#include "dialogue/event_character_modal_controller.hpp"
#include "dialogue/event_modal_controller.hpp"
#include "engine/core/object.hpp"
#include "engine/core/world.hpp"
#include "engine/io/prefs.hpp"
#include "engine/ui/widgets/button.hpp"
#include "events/main_story_manager.hpp"
#include "field/field_collision.hpp"
#include "field/field_manager.hpp"
#include "field/point_to_destination.hpp"
#include "stories/tutorial_story.hpp"
#include "support/driven_game.hpp"

#include <string>
#include <vector>

namespace {

class TutorialStoryTest : public kigyo::test::DrivenGameTest {
protected:
    // Each test boots from the progress it is reopened at.
    void startGame() override {}
    // From boot to the tutorial's first wait: a new player on a first install (stored progress
    // 0) or a named player reopening a game at `progress`.
    void Boot(int progress) {
        if (progress > 0) {
            eng::Prefs::setInt("tutorial", progress);
            PlayerManager::GetInstance()->Mystatus.Mydata.Name = "K井";
            PlayerManager::GetInstance()->SavePlayerData();
        }
        DrivenGameTest::startGame();
        run({"idle", "tap スタート", "idle"});
        if (progress == 0) run({"tap 決定", "idle", "tap はい", "idle", "advance", "idle"});
    }
    static std::vector<std::string> offeredTopics() {
        std::vector<std::string> labels;
        if (ChoiceModalController* choice = ChoiceModalController::Current())
            for (eng::Button* b : choice->Buttons())
                labels.push_back(b->label());
        return labels;
    }
    static FieldCollision* building(const std::string& name) {
        for (const auto& handle : FieldManager::Instance->ChildObj)
            if (eng::Object* o = handle.get(); o && o->name() == name)
                return o->getComponent<FieldCollision>();
        return nullptr;
    }
    // Reopened at `progress`: the chapter now waiting is armed, the other building is closed and
    // the morning is not played again.
    void expectResumesAt(int progress, const char* open, const char* closed, const char* firstText) {
        Boot(progress);
        ASSERT_TRUE(MainStoryManager::Instance);
        const auto* tutorial = dynamic_cast<const TutorialStory*>(
            MainStoryManager::Instance->StoryData->storyData[MainStoryData::Tutorial].get());
        ASSERT_NE(tutorial, nullptr);
        EXPECT_TRUE(tutorial->stackAction.size() == static_cast<std::size_t>(2 - progress))
            << "the waiting chapter was taken off the stack";
        std::string why;
        EXPECT_FALSE(driver.execute(std::string("enter ") + closed, why));
        run({std::string("enter ") + open, "idle", std::string("expect ") + firstText});
        EXPECT_EQ(out.str().find("ある朝。"), std::string::npos);
    }
};

TEST_F(TutorialStoryTest, TheClerkOffersOneMoreTopicPerNewTopicHeard) {
    Boot(0);
    run({"enter GovernmentOffice", "advance"});
    const std::vector<std::string> all(TutorialStory::GovernmentOfficeEventText.begin(),
                                       TutorialStory::GovernmentOfficeEventText.end());
    const auto first = [&all](std::size_t n) {
        return std::vector<std::string>(all.begin(), all.begin() + n);
    };
    EXPECT_EQ(offeredTopics(), first(1));
    // Each pick: the topic heard and the topics offered afterwards; a repeat unlocks nothing.
    const std::pair<const char*, std::size_t> picks[] = {
        {"起業について", 2},     {"起業について", 2},   {"起業のメリット", 3}, {"起業について", 3},
        {"起業のデメリット", 4}, {"起業のメリット", 4}, {"起業の目安", 5},     {"起業の目安", 5}};
    for (const auto& [topic, offered] : picks) {
        run({std::string("tap ") + topic, "advance"});
        EXPECT_EQ(offeredTopics(), first(offered)) << "after " << topic;
    }
    EXPECT_EQ(eng::Prefs::getInt("tutorial", -1), 1) << "the topics complete no chapter";
}

TEST_F(TutorialStoryTest, OnlyTheAvatarWalksIntoTheCityHallOrTheBar) {
    Boot(0);
    eng::Object& crate = eng::World::create("Crate");
    ASSERT_NE(PointToDestination::Instance, nullptr);
    building("GovernmentOffice")->OnContactBegin(crate);
    driver.stepFrames(30);
    EXPECT_FALSE(EventCharacterModalController::ThisActive) << "no clerk for a crate";
    ASSERT_NE(PointToDestination::Instance, nullptr);
    EXPECT_TRUE(PointToDestination::Instance->object().activeSelf()) << "the arrow still guides";
    EXPECT_EQ(PointToDestination::Instance->Tutorial, 1);

    run({"enter GovernmentOffice", "advance"});
    for (const char* topic : TutorialStory::GovernmentOfficeEventText)
        run({std::string("tap ") + topic, "advance"});
    run({"idle"});
    ASSERT_NE(PointToDestination::Instance, nullptr);
    EXPECT_EQ(PointToDestination::Instance->Tutorial, 2) << "now pointing at the bar";

    building("Bar")->OnContactBegin(crate);
    driver.stepFrames(30);
    EXPECT_FALSE(EventCharacterModalController::ThisActive) << "no friend for a crate";
    EXPECT_EQ(eng::Prefs::getInt("tutorial", -1), 2);
    EXPECT_EQ(PointToDestination::Instance, nullptr) << "the arrow is retired all the same";
    run({"enter Bar", "idle", "expect 懐かしい顔"});
}

TEST_F(TutorialStoryTest, AGameReopenedAfterTheMorningResumesAtTheCityHall) {
    expectResumesAt(1, "GovernmentOffice", "Bar", "役所の総合窓口");
}

TEST_F(TutorialStoryTest, AGameReopenedAfterTheCityHallResumesAtTheBar) {
    expectResumesAt(2, "Bar", "GovernmentOffice", "懐かしい顔");
}

} // namespace
