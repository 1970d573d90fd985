// The choice, yes/no and message windows: layout of the answers, reuse of an open window,
// pausing the screens below, and when the continuations run.
#include "dialogue/button_modal_controller.hpp"
#include "dialogue/choice_modal_controller.hpp"
#include "dialogue/dialog_box_controller.hpp"
#include "dialogue/event_character_modal_controller.hpp"
#include "dialogue/speech_script.hpp"
#include "dialogue_fixture.hpp"
#include "engine/base/json.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/object.hpp"
#include "engine/ui/widgets/button.hpp"
#include "engine/ui/widgets/text.hpp"

#include <string>
#include <vector>

using kigyo::test::DialogueTest;
using Layer = EventCharacterModalController;
using People = Layer::PEOPLE_NUM;
using Table = ChoiceModalController::ChoiceTable;

namespace {

// A screen below the windows whose main routine counts frames while it is not paused.
class CountingController : public SceneController {
public:
    // Static so that the tests can read it without holding the controller; it outlives a test,
    // which is why SetUp sets it back to zero.
    static inline int ticks = 0;
    void Loaded() override { RequestCoroutine(Count()); }
    // Never returns by itself. The count rises before the first wait, so a positive value proves
    // that the routine has started, and the wait hands control back once per turn; without it the
    // loop would hang the test.
    eng::Routine Count() {
        for (;;) {
            ++ticks;
            co_await eng::nextFrame();
        }
    }
};

// Puts a counting screen under the windows, so that pausing can be observed from outside: the
// count stands still while a window holds the screens below.
class ModalWindowsTest : public DialogueTest {
protected:
    // The base set-up comes first, and layout and controller are registered before Load asks for
    // them by name. The final wait matters because a screen that had not started yet would look
    // just like a paused one.
    void SetUp() override {
        DialogueTest::SetUp();
        CountingController::ticks = 0;
        eng::ScreenRegistry::registerLayout("Below", R"({"tag":"GameController"})");
        eng::ScreenRegistry::registerController<CountingController>("Below");
        SceneManager::Instance->Load({"Below", SceneData::Add, {}});
        ASSERT_TRUE(stepUntil([] { return CountingController::ticks > 0; }));
    }
    // Whether the screen below moves on over a few frames.
    static bool belowRuns() {
        // Asking takes three frames of game time, so anything else in progress, such as a text
        // being revealed, moves on as well.
        const int before = CountingController::ticks;
        step(3);
        return CountingController::ticks > before;
    }
    // Answers are inserted in the order given, which is the order the tests use to index
    // Buttons(). An empty action is allowed and makes an answer that only closes the window.
    static Table table(std::vector<std::pair<std::string, eng::Action>> entries) {
        Table t;
        for (auto& [label, action] : entries)
            t.insert(label, action);
        return t;
    }
    // Needs a choice on screen, since Current() is used without a null check; wait for choiceShown
    // first.
    static std::vector<std::string> labels() {
        std::vector<std::string> out;
        for (eng::Button* b : ChoiceModalController::Current()->Buttons())
            out.push_back(b->label());
        return out;
    }
    static bool choiceShown() { return ChoiceModalController::Current() != nullptr; }
};

} // namespace

TEST_F(ModalWindowsTest, AnswersStandCentredWithTheLogButtonBelow) {
    // The answer template made 100 high, as in the rule's own example.
    eng::Json layout =
        eng::Json::parse(eng::ScreenRegistry::layoutText(ChoiceModalController::SceneName).value());
    // Only the answer template is resized. The edited layout is registered under the window's own
    // name before the loop loads any choice, so the positions below follow from the 100.7 height.
    for (auto& node : layout["children"])
        if (node["name"] == ChoiceModalController::ChoiceButtonTemplate) node["rect"]["size"] = {820, 100.7};
    eng::ScreenRegistry::registerLayout(ChoiceModalController::SceneName, layout.dump());

    struct Case {
        std::vector<std::string> answers;
        std::vector<float> positions;
        float logButton;
    };
    // With three answers the first stands at 100.7 and the next ones 100 lower each: 0.7, then
    // -99.3. The log button sits 250 under the last answer, so 0 gives -250 and -99.3 gives
    // -349.3.
    const std::vector<Case> cases = {
        {{"はい"}, {0}, -250},
        {{"A", "B", "C"}, {100.7f, 0.7f, -99.3f}, -349.3f},
    };
    for (const auto& c : cases) {
        Table t;
        for (const auto& a : c.answers)
            t.insert(a, {});
        Layer::Load(People::All, {});
        ASSERT_TRUE(stepUntil([] { return loaded(Layer::sceneName); }));
        // A filled back-log is what makes the log button visible; with an empty one it stays
        // hidden, as the next test shows.
        Layer::LogQueueData = {"T口", "どうする？"};
        ChoiceModalController::Load(t, People::All);
        ASSERT_TRUE(stepUntil(choiceShown));
        ChoiceModalController* choice = ChoiceModalController::Current();
        ASSERT_EQ(choice->Buttons().size(), c.answers.size());
        for (std::size_t i = 0; i < c.answers.size(); ++i) {
            EXPECT_EQ(choice->Buttons()[i]->label(), c.answers[i]);
            EXPECT_NEAR(ChoiceModalController::VerticalPosition(choice->Buttons()[i]->object()),
                        c.positions[i], 1e-3);
        }
        EXPECT_TRUE(choice->logButton->object().activeSelf());
        EXPECT_NEAR(ChoiceModalController::VerticalPosition(choice->logButton->object()), c.logButton, 1e-3);
        ASSERT_TRUE(choice->Buttons()[0]->click());
        // Both conditions are needed: no current controller and the scene gone from the loaded
        // ones. Otherwise the next case could meet the remains of this window.
        ASSERT_TRUE(stepUntil([] { return !choiceShown() && !loaded(ChoiceModalController::SceneName); }));
        // Answering leaves the character layer open, so it is closed by hand here to let the next
        // case start from nothing.
        Layer::Unload(true);
        ASSERT_TRUE(stepUntil([] { return !loaded(Layer::sceneName); }));
    }
}

// Follows one answer from click to close. The action and the log entries are checked straight
// after the click with no frame in between, so both must happen inside click() itself.
TEST_F(ModalWindowsTest, AnAnswerIsLoggedInRedAndRunsItsActionWhileTheScreensBelowWait) {
    int picked = 0;
    ChoiceModalController::Load(table({{"行く", [&] { ++picked; }}, {"やめる", {}}}), People::User);
    ASSERT_TRUE(stepUntil(choiceShown));
    EXPECT_TRUE(Layer::ThisActive) << "the choice opens the character layer";
    EXPECT_FALSE(ChoiceModalController::Current()->logButton->object().activeSelf())
        << "nothing to look back on yet";
    EXPECT_FALSE(belowRuns());
    ASSERT_TRUE(ChoiceModalController::Current()->Buttons()[0]->click());
    // Passes in two ways: the window is already gone as current, or it is still there and its
    // other button refuses the click. The null test has to come first.
    EXPECT_FALSE(ChoiceModalController::Current() && ChoiceModalController::Current()->Buttons()[1]->click())
        << "a second answer cannot be taken";
    EXPECT_EQ(picked, 1);
    const std::vector<std::string> log(Layer::LogQueueData.begin(), Layer::LogQueueData.end());
    // One answer adds two entries, the speaker's name and then the answer, each in its own colour
    // tags. The name goes through LiteralName so that markup in it is shown as text.
    EXPECT_EQ(log,
              (std::vector<std::string>{"<color=#FF0000>" + SpeechScript::LiteralName(kPlayer) + "</color>",
                                        "<color=#FF0000>行く</color>"}));
    ASSERT_TRUE(stepUntil([] { return !loaded(ChoiceModalController::SceneName); }));
    EXPECT_TRUE(belowRuns());
    EXPECT_TRUE(loaded(Layer::sceneName)) << "the choice never closes the layer itself";
}

// The first answer's action calls Load while its own window is still open. The window must then
// take the new table instead of closing, or the second question would vanish with it.
TEST_F(ModalWindowsTest, AChoiceAskedFromAnAnswerReusesTheOpenScreen) {
    std::vector<std::string> picked;
    ChoiceModalController::Load(
        table({{"バイト",
                [&] {
                    picked.push_back("バイト");
                    ChoiceModalController::Load(
                        table({{"普通のバイト", [&] { picked.push_back("普通"); }}, {"やめる", {}}}),
                        People::All);
                }}}),
        People::All);
    ASSERT_TRUE(stepUntil(choiceShown));
    // A handle rather than a plain pointer, because it can be tested after the object may have
    // been destroyed.
    const eng::Handle<ChoiceModalController> screen(ChoiceModalController::Current());
    ASSERT_TRUE(screen->Buttons()[0]->click());
    // Gives a pending close the chance to take effect before the handle is checked.
    step(2);
    ASSERT_TRUE(screen) << "the same screen shows the new question";
    EXPECT_EQ(labels(), (std::vector<std::string>{"普通のバイト", "やめる"}));
    EXPECT_FALSE(belowRuns());
    ASSERT_TRUE(screen->Buttons()[0]->click());
    EXPECT_EQ(picked, (std::vector<std::string>{"バイト", "普通"}));
    // Two entries per answer make four, so index 3 is the text of the second answer.
    EXPECT_EQ(Layer::LogQueueData.size(), 4u) << "both answers are in the back-log";
    EXPECT_EQ(Layer::LogQueueData[3], "<color=#FF0000>普通のバイト</color>");
    ASSERT_TRUE(stepUntil([] { return !loaded(ChoiceModalController::SceneName); }));
    EXPECT_TRUE(belowRuns());
}

TEST_F(ModalWindowsTest, YesNoWindowShowsDefaultLabelsAndReusesItsScreenForAFollowUpQuestion) {
    std::vector<std::string> answers;
    // Only the question and the yes action are passed here, which leaves the labels at their
    // defaults. The follow-up passes both actions and both labels, and is asked from inside the
    // yes action.
    ButtonModalController::Load("起業しますか？", [&] {
        answers.push_back("yes");
        ButtonModalController::Load(
            "本当に？", [&] { answers.push_back("really yes"); }, [&] { answers.push_back("really no"); },
            "する", "しない");
    });
    ASSERT_TRUE(stepUntil([] { return ButtonModalController::Current() != nullptr; }));
    const eng::Handle<ButtonModalController> screen(ButtonModalController::Current());
    EXPECT_EQ(screen->questionTmp->plainText(), "起業しますか？");
    EXPECT_EQ(screen->yesButton->label(), "はい");
    EXPECT_EQ(screen->noButton->label(), "いいえ");
    EXPECT_FALSE(belowRuns());

    ASSERT_TRUE(screen->yesButton->click());
    step(2);
    ASSERT_TRUE(screen);
    // Question and both labels must all be replaced on the reused screen; a label left over from
    // the first question would show up here.
    EXPECT_EQ(screen->questionTmp->plainText(), "本当に？");
    EXPECT_EQ(screen->yesButton->label(), "する");
    EXPECT_EQ(screen->noButton->label(), "しない");
    EXPECT_FALSE(belowRuns());

    ASSERT_TRUE(screen->noButton->click());
    // "really yes" must be absent: the no button runs just the action of the latest question.
    EXPECT_EQ(answers, (std::vector<std::string>{"yes", "really no"}));
    ASSERT_TRUE(stepUntil([] { return !loaded(ButtonModalController::SceneName); }));
    EXPECT_FALSE(ButtonModalController::drawButtonModalFlg);
    EXPECT_TRUE(belowRuns());
}

// The first tap completes the text and the second closes the box. The continuation records whether
// the box is still listed, because a continuation that loads another scene should not find the old
// box there.
TEST_F(ModalWindowsTest, DialogCompletesOnATapAndClosesBeforeItsContinuationRuns) {
    bool appeared = false;
    std::vector<bool> stillListed; // whether the box was still in the loaded list when the continuation ran
    DialogBoxController::Load(
        "9,000円勝った！",
        [&] {
            bool listed = false;
            for (const auto& s : SceneManager::Instance->sceneList)
                listed = listed || s.Name == DialogBoxController::SceneName;
            stillListed.push_back(listed);
        },
        [&] { appeared = true; });
    ASSERT_TRUE(stepUntil([] { return DialogBoxController::Current() != nullptr; }));
    EXPECT_TRUE(appeared);
    EXPECT_TRUE(belowRuns()) << "a message does not pause the screens below";
    DialogBoxController* box = DialogBoxController::Current();
    // Waits for the first letters, then makes sure the text is still partial; if it were already
    // whole, the tap below would close the box instead of completing it.
    ASSERT_TRUE(stepUntil([&] { return !box->ShownText().empty(); }));
    EXPECT_NE(box->ShownText(), "9,000円勝った！");
    box->Tap();
    ASSERT_TRUE(stepUntil([&] { return box->ShownText() == "9,000円勝った！"; }, 3));
    ASSERT_TRUE(stepUntil([&] { return box->WaitingForTap(); }, 3));
    // Ten more frames without a tap show that the box does not close by itself after a while.
    step(10);
    EXPECT_TRUE(stillListed.empty()) << "a whole message waits for the second tap";
    box->Tap();
    ASSERT_TRUE(stepUntil([&] { return !stillListed.empty(); }, 5));
    // A single false says two things: the continuation ran once, and the box had left the list by
    // then. The scene itself may finish unloading later, hence the wait that follows.
    EXPECT_EQ(stillListed, std::vector<bool>{false});
    ASSERT_TRUE(stepUntil([] { return !loaded(DialogBoxController::SceneName); }));
}

// The second Load comes before the first message has appeared, so it has to queue and must not
// replace the text or the continuation of the first.
TEST_F(ModalWindowsTest, MessagesAskedTogetherAreShownOneAfterAnotherWithTheirOwnContinuations) {
    std::vector<std::string> done;
    DialogBoxController::Load("利益", [&] { done.push_back("利益"); });
    DialogBoxController::Load("返済", [&] { done.push_back("返済"); });
    for (const char* text : {"利益", "返済"}) {
        ASSERT_TRUE(stepUntil([&] {
            // Fetched again on each poll, since between two messages there may be no box at all.
            // No tap hurries the text here; it reaches the waiting state by itself.
            DialogBoxController* box = DialogBoxController::Current();
            return box && box->WaitingForTap() && box->ShownText() == text;
        })) << text;
        DialogBoxController::Current()->Tap();
        step(2);
    }
    ASSERT_TRUE(stepUntil([&] { return done.size() == 2; }));
    EXPECT_EQ(done, (std::vector<std::string>{"利益", "返済"}));
}
