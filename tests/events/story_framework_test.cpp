// The story framework: the arc registry, the chapter stack rebuilt from stored progress, the
// moves between chapters and the side characters' scene operations, driven by small arcs.
#include "characters/character_manager.hpp"
#include "characters/player_manager.hpp"
#include "dialogue/dialogue_fixture.hpp"
#include "engine/base/log.hpp"
#include "engine/io/prefs.hpp"
#include "engine/ui/widgets/button.hpp"
#include "events/character_story_base.hpp"
#include "events/confirm_event_manager.hpp"
#include "events/main_story_data.hpp"
#include "events/main_story_manager.hpp"
#include "events/story_data_base.hpp"
#include "frame/fade_contorller.hpp"
#include "support/game_test.hpp"

#include <memory>
#include <string>
#include <vector>

namespace {

using STORY = MainStoryData::STORY_STATE;

// An arc of `total` chapters; chapter i records i in `played` when it runs.
class ThreeStepStory : public StoryDataBase {
public:
    // Takes `played` by reference and keeps it inside every chapter, so the vector must outlive
    // the arc.
    ThreeStepStory(MainStoryData& owner, STORY state, int total, std::vector<int>& played) {
        // The owner has to be known before SetStackAction, which cuts the stack down by the
        // progress already stored.
        Initalize(owner);
        std::deque<eng::Action> queue;
        // Filled from the last chapter to the first, because the back of the queue is the top of
        // the stack. With three chapters the order is 2, 1, 0, and chapter 0 runs first; with
        // progress 1 stored, chapter 0 is dropped and 1 is on top.
        for (int i = total - 1; i >= 0; --i)
            queue.push_back([&played, i] { played.push_back(i); });
        SetStackAction(state, total, std::move(queue));
    }
    // Present on the map at progress 1 only, so a test can see that the current progress is passed
    // in.
    bool IsCheckRequestEvent(int storyProgress) const override { return storyProgress == 1; }
};

class StoryFrameworkTest : public kigyo::test::GameTest {
protected:
    // Belongs to the fixture and not to an arc, so it still tells what ran after an arc is gone.
    std::vector<int> played;
    // Not owners: the arcs belong to the MainStoryData that built them and these pointers dangle
    // once it is destroyed. The tests use only their number.
    std::vector<ThreeStepStory*> created;

    // Registers a test arc of `total` chapters for `state`.
    void registerArc(STORY state, int total) {
        // The factory runs while a MainStoryData is being built, so an arc must be registered
        // before that. State and total are copied because the call comes after this function has
        // returned.
        MainStoryData::RegisterStory(state, [this, state, total](MainStoryData& owner) {
            auto arc = std::make_unique<ThreeStepStory>(owner, state, total, played);
            // Noted before the move, which leaves `arc` empty.
            created.push_back(arc.get());
            return std::unique_ptr<StoryDataBase>(std::move(arc));
        });
    }
    // Null if the arc has no object, for instance because it has ended. The pointer is valid only
    // as long as `data` lives.
    static StoryDataBase* arc(MainStoryData& data, STORY state) { return data.storyData[state].get(); }
};

TEST_F(StoryFrameworkTest, TheStackStartsAtTheFirstChapterNotYetCompleted) {
    struct Case {
        int stored;
        std::size_t stackSize;
        std::vector<int> firstPlayed; // empty: the arc has no object
    };
    // With three chapters, progress 3 means finished; 7 shows that a stored value beyond the end
    // is treated the same way.
    const Case cases[] = {{0, 3, {0}}, {1, 2, {1}}, {2, 1, {2}}, {3, 0, {}}, {7, 0, {}}};
    registerArc(MainStoryData::Tutorial, 3);
    for (const Case& c : cases) {
        // Progress is read when MainStoryData is built, so it has to be stored first.
        eng::Prefs::setInt("tutorial", c.stored);
        played.clear();
        MainStoryData data;
        EXPECT_EQ(data.Story[MainStoryData::Tutorial], c.stored);
        StoryDataBase* tutorial = arc(data, MainStoryData::Tutorial);
        if (c.firstPlayed.empty()) {
            EXPECT_EQ(tutorial, nullptr) << c.stored;
            EXPECT_FALSE(data.storyEventDict.contains(MainStoryData::Tutorial));
            EXPECT_TRUE(data.IsEndStory(MainStoryData::Tutorial));
            continue;
        }
        ASSERT_NE(tutorial, nullptr) << c.stored;
        EXPECT_EQ(tutorial->stackAction.size(), c.stackSize) << c.stored;
        // A request runs just the top chapter, so one number is recorded although more chapters
        // may wait.
        data.RequestStoryEvent(MainStoryData::Tutorial, {});
        EXPECT_EQ(played, c.firstPlayed) << c.stored;
    }
}

// Running a chapter takes it off the stack, so the stack and the stored progress move separately.
// This test follows both and then rebuilds the stack from the store alone.
TEST_F(StoryFrameworkTest, ChapterMovesStoreProgressAndAReloadResumesThere) {
    registerArc(MainStoryData::Ibe, 3);
    {
        MainStoryData data;
        StoryDataBase* ibe = arc(data, MainStoryData::Ibe);
        ASSERT_NE(ibe, nullptr);
        ibe->PlayAction(); // chapter 0
        // A count of 0 still completes one chapter: the progress goes from 0 to 1, and chapter 1
        // plays at once.
        ibe->NextAction(MainStoryData::Ibe, 0);
        EXPECT_EQ(played, (std::vector<int>{0, 1}));
        EXPECT_EQ(eng::Prefs::getInt("isobe"), 1) << "stored at once";
        // Takes chapter 2 off the stack unplayed and raises the progress from 1 to 2. The live
        // stack is empty now, but progress 2 of 3 is not the end.
        ibe->SkipAction(MainStoryData::Ibe); // chapter 2 completed without playing
        EXPECT_EQ(eng::Prefs::getInt("isobe"), 2);
        EXPECT_TRUE(ibe->stackAction.empty());
        ibe->PlayAction(); // an empty stack does nothing
        EXPECT_EQ(played.size(), 2u);
    }
    played.clear();
    // Built from the stored 2, so the stack holds chapter 2 again, and that is what the next
    // request plays.
    MainStoryData reloaded;
    ASSERT_NE(arc(reloaded, MainStoryData::Ibe), nullptr);
    EXPECT_EQ(arc(reloaded, MainStoryData::Ibe)->stackAction.size(), 1u);
    reloaded.RequestStoryEvent(MainStoryData::Ibe, {});
    EXPECT_EQ(played, std::vector<int>{2});
}

// The count changes the progress, not the number of chapters played. After the pop, the count of 2
// raises the progress by 3, yet only chapter 1 runs, being the next on the stack.
TEST_F(StoryFrameworkTest, NextActionCompletesCountPlusOneChaptersAndPopLeavesProgress) {
    registerArc(MainStoryData::Ichi, 4);
    MainStoryData data;
    StoryDataBase* ichi = arc(data, MainStoryData::Ichi);
    ASSERT_NE(ichi, nullptr);
    // Drops chapter 0 without playing it and without touching the progress.
    ichi->PopAction();
    EXPECT_EQ(data.Story[MainStoryData::Ichi], 0);
    ichi->NextAction(MainStoryData::Ichi, 2);
    EXPECT_EQ(data.Story[MainStoryData::Ichi], 3);
    EXPECT_EQ(eng::Prefs::getInt("ijichi"), 3);
    EXPECT_EQ(played, std::vector<int>{1});
    // Plays the next chapter, 2, and leaves the progress at 3.
    ichi->NextActionNonUpdate();
    EXPECT_EQ(played, (std::vector<int>{1, 2}));
    EXPECT_EQ(data.Story[MainStoryData::Ichi], 3);
}

TEST_F(StoryFrameworkTest, RequestsByStateAndByNameReachOnlyArcsWithAnObject) {
    registerArc(MainStoryData::Ichi, 4);
    registerArc(MainStoryData::Ada, 4);
    // All four chapters are done, so this arc gets no object although it is registered.
    eng::Prefs::setInt("ijichi", 4);
    MainStoryData data;
    EXPECT_EQ(arc(data, MainStoryData::Ichi), nullptr);
    EXPECT_TRUE(data.IsEndStory(MainStoryData::Ichi));
    // A request for an arc without an object ends in a logged warning and plays nothing.
    data.RequestStoryEvent(MainStoryData::Ichi, {});
    EXPECT_TRUE(
        eng::Log::contains("ストーリー入ってないよ。\n終了済みかバグだよ。  Ichi", eng::LogLevel::Warning));
    EXPECT_TRUE(played.empty());

    data.RequestStoryEvent("A田");
    EXPECT_EQ(played, std::vector<int>{0}) << "A田 is the Ada arc";
    // An unknown name must be reported too, and must not fall through to some arc; the count of
    // played chapters stays at 1.
    data.RequestStoryEvent("Q山");
    EXPECT_TRUE(eng::Log::contains("その名前のサブキャラクターは存在しません"));
    EXPECT_EQ(played.size(), 1u);
}

TEST_F(StoryFrameworkTest, PresenceOnTheMapAsksTheArcWithItsProgress) {
    registerArc(MainStoryData::Yhisa, 3);
    eng::Prefs::setInt("yoshihisa", 1);
    MainStoryData data;
    EXPECT_TRUE(data.IsCheckRequestSubCharacterEvent(MainStoryData::Yhisa));
    // The amount is added, not set: 1 + 1 = 2, and the test arc is present only at 1.
    data.UpdateSaveData(MainStoryData::Yhisa, 1);
    EXPECT_FALSE(data.IsCheckRequestSubCharacterEvent(MainStoryData::Yhisa));
    EXPECT_FALSE(data.IsCheckRequestSubCharacterEvent(MainStoryData::Ibe)) << "no object, never present";
    EXPECT_FALSE(data.IsEndStory(MainStoryData::Yhisa)) << "the base arc never ends by itself";
}

TEST_F(StoryFrameworkTest, AFounderGetsNoFoundingArc) {
    registerArc(MainStoryData::Founding, 1);
    // A date that is not empty marks the player as a founder. It must be in place before the story
    // data is built, since the decision falls there.
    PlayerManager::GetInstance()->Mystatus.Mydata.Daydata = DayDate(5);
    MainStoryData data;
    EXPECT_EQ(arc(data, MainStoryData::Founding), nullptr);
    EXPECT_TRUE(data.IsEndStory(MainStoryData::Founding));
    // The factory was not even called, so no founding arc was built and thrown away.
    EXPECT_TRUE(created.empty());
}

// Adding the component sets the shared Instance and builds the story data with its arcs. Once the
// object is destroyed, Instance must be null again, so that nobody reaches a dead manager through
// it.
TEST_F(StoryFrameworkTest, TheManagerOwnsTheRegistryWhileItLives) {
    registerArc(MainStoryData::Ikawa, 3);
    {
        eng::Object& game = eng::World::create("Game");
        MainStoryManager* manager = game.addComponent<MainStoryManager>();
        ASSERT_EQ(MainStoryManager::Instance, manager);
        ASSERT_NE(manager->StoryData, nullptr);
        EXPECT_EQ(created.size(), 1u);
        // The arc exists but stands at progress 0, and the test arc is present only at 1.
        EXPECT_FALSE(manager->IsCheckRequestSubCharacterStory(MainStoryData::Ikawa));
        game.destroy();
    }
    // One frame is run after destroy() before Instance is checked, which gives the engine time to
    // remove the object.
    eng::Engine::current().run(1);
    EXPECT_EQ(MainStoryManager::Instance, nullptr);
}

// A side character's arc: Ibe with one talk chapter and one joining chapter.
class IbeTestStory : public CharacterStoryBase {
public:
    // Stacks no chapters of its own: the tests call the scene operations directly. The state
    // decides which progress those operations raise, and the name says who appears and joins.
    explicit IbeTestStory(MainStoryData& owner) {
        ThisState = MainStoryData::Ibe;
        ThisName = "I部";
        Initalize(owner);
    }
};

// Adds to the dialogue fixture what a chapter's end needs: the fade screen and the manager that
// takes over the turn.
class CharacterStoryTest : public kigyo::test::DialogueTest {
protected:
    void SetUp() override {
        DialogueTest::SetUp();
        // The layout is read from the test assets; value() throws if the file cannot be read, so
        // the setup fails there and not later in a fade.
        eng::ScreenRegistry::registerLayout(
            FadeContorller::SceneName,
            eng::files::readAll(std::filesystem::path(KIGYO_TEST_ASSETS) / "Screens" / "Fade.json").value());
        eng::ScreenRegistry::registerController<FadeContorller>(FadeContorller::SceneName);
        // Put on the "Game" object that must already exist, which is one reason for running the
        // base setup first.
        checks = eng::World::find("Game")->addComponent<ConfirmEventManager>();
    }
    // Taps every message that waits until `done` holds.
    static bool tapDialogUntil(const std::function<bool()>& done, int limit = 3000) {
        // The condition is tested before every step, and the box is fetched anew each time because
        // a tap may have closed it. The limit ends the wait if the condition never comes true.
        for (int i = 0; i < limit && !done(); ++i) {
            if (DialogBoxController* box = DialogBoxController::Current(); box && box->WaitingForTap())
                box->Tap();
            step();
        }
        return done();
    }
    ConfirmEventManager* checks = nullptr;
};

// Completion has an order: the script plays to its end, then the callback runs and the progress
// rises, and the turn passes on once the fade is over.
TEST_F(CharacterStoryTest, ATalkChapterPlaysItsScriptThenCompletesBehindTheCurtain) {
    MainStoryData data;
    IbeTestStory ibe(data);
    bool ended = false;
    ibe.TalkEvent(EventTextFile::IBESTORY_STATE::IBESTORY_MEET, [&ended] { ended = true; });
    ASSERT_TRUE(stepUntil(pageWaiting));
    EXPECT_EQ(EventModalController::characterName, "I部");
    EXPECT_EQ(data.Story[MainStoryData::Ibe], 0) << "nothing completes before the script is over";
    ASSERT_TRUE(tapUntil([&ended] { return ended; }));
    EXPECT_EQ(data.Story[MainStoryData::Ibe], 1);
    EXPECT_EQ(eng::Prefs::getInt("isobe"), 1);
    // Both conditions are awaited together, because the turn may be handed over while the curtain
    // is still drawn.
    EXPECT_TRUE(stepUntil([this] { return checks->PlayerTurn && !FadeContorller::drawFadeFlg; }))
        << "the chapter hands the half-day to the turn checks";
}

TEST_F(CharacterStoryTest, ADialogChapterCompletesOnlyAfterItsMessage) {
    MainStoryData data;
    IbeTestStory ibe(data);
    // A counter and not a flag, so a callback that ran twice would be noticed.
    int ended = 0;
    ibe.DialogTalkEvent(EventTextFile::IBESTORY_STATE::IBESTORY_MEET, "I部の電話番号を手に入れた",
                        [&ended] { ++ended; });
    // Script pages and the message box are separate screens: tapUntil goes through the pages until
    // a box exists, and tapDialogUntil later closes the box.
    ASSERT_TRUE(tapUntil([] { return DialogBoxController::Current() != nullptr; }));
    // The whole text has to be shown before it can be compared, so this waits until the box asks
    // for a tap.
    ASSERT_TRUE(stepUntil([] { return DialogBoxController::Current()->WaitingForTap(); }));
    EXPECT_EQ(DialogBoxController::Current()->ShownText(), "I部の電話番号を手に入れた");
    EXPECT_EQ(data.Story[MainStoryData::Ibe], 0);
    ASSERT_TRUE(tapDialogUntil([&data] { return data.Story[MainStoryData::Ibe] == 1; }));
    EXPECT_EQ(ended, 1);
}

TEST_F(CharacterStoryTest, AChoiceChapterLeavesProgressToTheAnswer) {
    MainStoryData data;
    IbeTestStory ibe(data);
    std::string picked;
    ChoiceModalController::ChoiceTable answers;
    // The order of insertion is the order of the buttons, so index 1 below is the second answer,
    // 断る.
    answers.insert("誘う", [&picked] { picked = "誘う"; });
    answers.insert("断る", [&picked] { picked = "断る"; });
    ibe.TalkChoiceEvent(EventTextFile::IBESTORY_STATE::IBESTORY_MEET, answers);
    ASSERT_TRUE(tapUntil([] { return ChoiceModalController::Current() != nullptr; }));
    // The choice screen may exist before its buttons do; indexing them earlier could reach past
    // the end.
    ASSERT_TRUE(stepUntil([] { return ChoiceModalController::Current()->Buttons().size() == 2; }));
    ChoiceModalController::Current()->Buttons()[1]->click();
    ASSERT_TRUE(stepUntil([&picked] { return !picked.empty(); }));
    EXPECT_EQ(picked, "断る");
    EXPECT_EQ(data.Story[MainStoryData::Ibe], 0) << "the answer's action decides the chapter's end";
}

// The member enters the roster only when the message is closed, and the progress rises with it.
// Joining again is accepted but adds no second entry, and a record that cannot be read is refused.
TEST_F(CharacterStoryTest, JoiningAddsTheMemberFromItsRecordOnce) {
    MainStoryData data;
    IbeTestStory ibe(data);
    // The path names the record that supplies the member's abilities; the 14 checked below comes
    // from there.
    ibe.JoiningEventEndProcess("story/IbeData.json");
    ASSERT_TRUE(stepUntil([] { return DialogBoxController::Current() != nullptr; }));
    EXPECT_EQ(DialogBoxController::dialogText, "I部が社員になりました！");
    EXPECT_EQ(CharacterManager::GetInstance()->Find("I部"), nullptr) << "not before the message is closed";

    ASSERT_TRUE(tapDialogUntil([&data] { return data.Story[MainStoryData::Ibe] == 1; }));
    const CharacterStatus* member = CharacterManager::GetInstance()->Find("I部");
    ASSERT_NE(member, nullptr);
    EXPECT_EQ(member->Mydata.Role, static_cast<int>(RoleState::Employee));
    EXPECT_EQ(member->Mydata.Ability[0], 14);

    // Someone already known under the name joins instead of being doubled.
    EXPECT_TRUE(ibe.JoinCompany("story/IbeData.json"));
    // Counted by hand because Find would return one entry and hide a double.
    int named = 0;
    for (const CharacterStatus& c : CharacterManager::GetInstance()->CharacterStatuses)
        named += c.Mydata.Name == "I部";
    EXPECT_EQ(named, 1);

    // Two different failures, a file that holds no valid record and a file that does not exist;
    // both return false, and the failure is logged as an error.
    EXPECT_FALSE(ibe.JoinCompany("story/NotARecord.json"));
    EXPECT_FALSE(ibe.JoinCompany("story/Missing.json"));
    EXPECT_TRUE(eng::Log::contains("社員データが読み込めません", eng::LogLevel::Error));
}

// The enum values become their own spelled names, so renaming a member of either enum changes the
// text that identifies the item.
TEST_F(CharacterStoryTest, ItemRewardsAreNamedByTheirMemberNames) {
    const ItemName name = CharacterStoryBase::GetItemName(ItemName::ITEM_TYPE::Disposable,
                                                          ItemName::DISPOSABLE_STATE::NotForSale_IkawaBook);
    EXPECT_EQ(name.Itemtype, "Disposable");
    EXPECT_EQ(name.State, "NotForSale_IkawaBook");
}

} // namespace
