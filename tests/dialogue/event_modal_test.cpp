// The event window and the event store: chaining, the character layer, skipping, end actions.
#include "characters/character_manager.hpp"
#include "dialogue/choice_modal_controller.hpp"
#include "dialogue/dialogue_hooks.hpp"
#include "dialogue/event_character_modal_controller.hpp"
#include "dialogue/event_modal_log_controller.hpp"
#include "dialogue_fixture.hpp"
#include "engine/base/log.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/object.hpp"
#include "engine/ui/widgets/button.hpp"
#include "engine/ui/widgets/image.hpp"
#include "engine/ui/widgets/scroll_list.hpp"
#include "engine/ui/widgets/text.hpp"
#include "events/confirm_event_manager.hpp"
#include "field/field_manager.hpp"
#include "menus/menu_button_controller.hpp"

#include <algorithm>
#include <vector>

using kigyo::test::DialogueTest;
using Layer = EventCharacterModalController;
using People = Layer::PEOPLE_NUM;

namespace {

// Helpers for the two logs these tests look at: log() copies the layer's back-log into a vector so
// that it can be compared whole, and countLog() counts the engine log entries that contain a
// fragment.
class EventModalTest : public DialogueTest {
protected:
    static std::vector<std::string> log() { return {Layer::LogQueueData.begin(), Layer::LogQueueData.end()}; }
    static int countLog(const std::string& fragment) {
        return int(std::count_if(
            eng::Log::entries().begin(), eng::Log::entries().end(),
            [&](const eng::LogEntry& e) { return e.text.find(fragment) != std::string::npos; }));
    }
};

} // namespace

TEST_F(EventModalTest, PlaysPagesWithNamesPutInAndCallsTheContinuationOnce) {
    int finished = 0;
    EventModalController::Load(
        "SpeechText/Test/Basic", [&] { ++finished; }, "T口", People::User);
    ASSERT_TRUE(stepUntil(pageWaiting));
    EventModalController* modal = EventModalController::Current();
    EXPECT_EQ(modal->ShownSpeaker(), "T口");
    // K井 is the name the fixture's SetUp gives the player.
    EXPECT_EQ(modal->ShownText(), "おはよう、K井。\n今日も頼むぞ。");
    // Opened with the player's figure only, on the town background; T口 speaks, so his figure
    // comes up beside it, and the listening player is drawn dimmer.
    eng::Object* layer = eng::Screens::root(Layer::sceneName);
    ASSERT_NE(layer, nullptr);
    EXPECT_TRUE(layer->findChild("Canvas/PlayerObj")->activeSelf());
    EXPECT_TRUE(layer->findChild("Canvas/CharaObj")->activeSelf());
    const auto* chara = layer->findChild("Canvas/CharaObj")->getComponent<eng::Image>();
    const auto* player = layer->findChild("Canvas/PlayerObj")->getComponent<eng::Image>();
    EXPECT_EQ(chara->sprite(), "Texture/People/Taguchi");
    EXPECT_EQ(chara->color(), eng::Color::white());
    // White has a red part of 1.0, so any smaller value means that the figure is dimmed.
    EXPECT_LT(player->color().r, 1.0f);
    EXPECT_TRUE(layer->findChild("Canvas/FieldObj")->activeSelf());
    EXPECT_FALSE(layer->findChild("Canvas/CompanyObj")->activeSelf());

    ASSERT_TRUE(tapUntil([&] { return finished > 0; }));
    // The extra steps leave room for a wrongly repeated continuation to show up, and for the
    // window and its layer to close.
    step(5);
    EXPECT_EQ(finished, 1);
    EXPECT_FALSE(loaded(EventModalController::SceneName));
    EXPECT_FALSE(loaded(Layer::sceneName));
    EXPECT_FALSE(Layer::ThisActive);
    EXPECT_TRUE(Layer::LogQueueData.empty()) << "the back-log lives as long as the layer";
    EXPECT_FALSE(EventModalController::drawEventModal);
}

TEST_F(EventModalTest, TapDuringTypingShowsTheWholePageAndTheNextTapMovesOn) {
    EventModalController::Load("SpeechText/Test/Basic", {}, "T口");
    // Waits for the first typed characters and not for the end of the page, so that the tap below
    // falls into the typing.
    ASSERT_TRUE(stepUntil([] {
        return EventModalController::Current() && !EventModalController::Current()->ShownText().empty();
    }));
    EventModalController* modal = EventModalController::Current();
    // If the page were already complete here, the tap would move on to the next page and the test
    // would prove nothing about typing.
    EXPECT_LT(modal->ShownText().size(), std::string("おはよう、K井。\n今日も頼むぞ。").size());
    modal->Tap();
    // Typing on would take two frames a character; the tap shows the rest at the next step.
    ASSERT_TRUE(stepUntil([&] { return modal->ShownText() == "おはよう、K井。\n今日も頼むぞ。"; }, 3));
    ASSERT_TRUE(stepUntil([&] { return modal->WaitingForTap(); }, 3));
    modal->Tap();
    // The next page is typed out again from its start: 12 characters at two frames each, well
    // inside the limit of 200.
    ASSERT_TRUE(stepUntil([&] { return modal->ShownText() == "（書類の山が待っている）"; }, 200));
}

TEST_F(EventModalTest, AContinuationThatOpensAnEventPlaysItInTheSameWindowAndLayer) {
    int finished = 0;
    EventModalController::Load(
        "SpeechText/Test/Basic",
        [&] {
            EventModalController::Load(
                "SpeechText/Test/After", [&] { ++finished; }, "Y員");
        },
        "T口");
    ASSERT_TRUE(stepUntil(pageWaiting));
    // Handles are used because they turn false once their object is gone. A raw pointer could not
    // tell the old window from a new one at the same address.
    const eng::Handle<EventModalController> modal(EventModalController::Current());
    const eng::Handle<eng::Object> layer(eng::Screens::root(Layer::sceneName));

    ASSERT_TRUE(tapUntil([&] {
        return pageWaiting() && EventModalController::Current()->ShownText() == "かしこまりました。";
    }));
    ASSERT_TRUE(modal) << "the window was not closed between the two scripts";
    EXPECT_EQ(EventModalController::Current(), modal.get());
    EXPECT_TRUE(layer) << "the character layer was not reopened";
    EXPECT_EQ(modal->ShownSpeaker(), "Y員");
    // The back-log keeps an inserted name in the form LiteralName gives it, while the window's
    // shown text has the plain name. The expected entry is therefore built with the same function.
    const auto literal = [](const char* name) { return SpeechScript::LiteralName(name); };
    // The back-log alternates speaker and text, and a page without a speaker has an empty name. It
    // holds the pages of both scripts because the layer stayed open between them.
    EXPECT_EQ(log(), (std::vector<std::string>{"T口", "おはよう、" + literal(kPlayer) + "。\n今日も頼むぞ。",
                                               "", "（書類の山が待っている）", "Y員", "かしこまりました。"}));
    ASSERT_TRUE(tapUntil([&] { return finished == 1; }));
}

TEST_F(EventModalTest, SurvivalFlagDecidesWhetherTheLayerOutlivesTheEvent) {
    for (const bool survival : {true, false}) {
        // The flag has to be set before the event is loaded. The surviving case comes first and
        // ends with a forced close, which clears the flag and the layer, so the second pass starts
        // without a leftover layer.
        Layer::survivalFlg = survival;
        bool finished = false;
        EventModalController::Load(
            "SpeechText/Test/After", [&] { finished = true; }, "Y員");
        ASSERT_TRUE(tapUntil([&] { return finished; }));
        step(5);
        EXPECT_FALSE(loaded(EventModalController::SceneName)) << survival;
        EXPECT_EQ(loaded(Layer::sceneName), survival) << survival;
        EXPECT_EQ(Layer::ThisActive, survival) << survival;
        // Without survival the layer is already gone, so the rest of the pass applies to the kept
        // layer alone.
        if (!survival) continue;
        // One page makes two entries, the speaker and the text.
        EXPECT_EQ(Layer::LogQueueData.size(), 2u) << "the kept layer keeps its back-log";
        Layer::Unload(false);
        step(3);
        EXPECT_TRUE(loaded(Layer::sceneName)) << "only a forced close ends a surviving layer";
        Layer::Unload(true);
        step(3);
        EXPECT_FALSE(loaded(Layer::sceneName));
        EXPECT_FALSE(Layer::survivalFlg);
        EXPECT_TRUE(Layer::LogQueueData.empty());
    }
}

TEST_F(EventModalTest, NoneActionCallsNoContinuationAndClosesEvenASurvivingLayer) {
    // Survival is switched on to show that this kind of ending overrides it.
    Layer::survivalFlg = true;
    int finished = 0;
    EventModalController::Load(
        "SpeechText/Test/NoneAction", [&] { ++finished; }, "");
    ASSERT_TRUE(stepUntil(pageWaiting));
    // No continuation will report the end, so the test waits for the window to be gone and its
    // flag to be down.
    ASSERT_TRUE(tapUntil(
        [] { return !loaded(EventModalController::SceneName) && !EventModalController::drawEventModal; }));
    step(5);
    EXPECT_EQ(finished, 0);
    EXPECT_FALSE(loaded(Layer::sceneName));
    EXPECT_FALSE(Layer::survivalFlg);
    EXPECT_TRUE(manager->EndEventActionQueue.empty()) << "no save is queued";
}

TEST_F(EventModalTest, SkipLogsEveryRemainingPageAndLandsOnTheChoice) {
    EventModalController::Load("SpeechText/Test/Skip", {}, "T口");
    ASSERT_TRUE(stepUntil(pageWaiting));
    EventModalController* modal = EventModalController::Current();
    ASSERT_NE(modal->skipButton, nullptr);
    ASSERT_TRUE(modal->skipButton->click());
    // The click disables the button, so a second click cannot start the skipping again.
    EXPECT_FALSE(modal->skipButton->interactable());
    // No tap is given: skipping alone reaches the choice.
    ASSERT_TRUE(stepUntil([] { return ChoiceModalController::Current() != nullptr; }));
    // The first page was already on screen when the skip began, and it still appears once: three
    // pages give six entries with no repeat.
    EXPECT_EQ(log(),
              (std::vector<std::string>{"T口", "一枚目だ。", "T口", "二枚目だ。", "T口", "三枚目だ。"}));
    ASSERT_EQ(ChoiceModalController::Current()->Buttons().size(), 1u);
    EXPECT_EQ(ChoiceModalController::Current()->Buttons()[0]->label(), "戻る");
    EXPECT_FALSE(loaded(EventModalController::SceneName)) << "the event window gives way to the choice";
}

TEST_F(EventModalTest, EndActionsWaitForTheFadeAndRunOnceInOrder) {
    auto* player = PlayerManager::GetInstance();
    player->Mystatus.Mydata.Money = 10000;
    // The ability's starting value is remembered and not assumed, so the check below is for a rise
    // of 2.
    const int technique = player->Mystatus.Mydata.Ability[ToIndex(AbilityNumber::Technique)];
    bool finished = false;
    EventModalController::Load(
        "SpeechText/Test/Basic", [&] { finished = true; }, "T口");
    ASSERT_TRUE(tapUntil([&] { return finished; }));
    EXPECT_EQ(player->Mystatus.Mydata.Money, 10000) << "nothing changes before the fade";
    // The actions are queued by the time the continuation runs, but the money is still untouched.
    EXPECT_EQ(manager->EndEventActionQueue.size(), 3u); // money, ability, save

    std::vector<std::string> order;
    manager->AddEndEventAction([&] { order.push_back("one-shot"); });
    // No fade runs in this test, so the queue is worked off by hand. The script takes 5000 from
    // the wallet of 10000.
    manager->EndEventAction(); // what the fade calls behind the closed curtain
    EXPECT_EQ(player->Mystatus.Mydata.Money, 5000);
    EXPECT_EQ(player->Mystatus.Mydata.Ability[ToIndex(AbilityNumber::Technique)], technique + 2);
    // Four actions ran, but the one-shot added by the test brings no such log line, so the count
    // stays at the script's three.
    EXPECT_EQ(countLog("終了後処理"), 3);
    EXPECT_EQ(order, std::vector<std::string>{"one-shot"});
    EXPECT_TRUE(manager->EndEventActionQueue.empty());
    // A second call finds the queue empty. If the script's actions were still there, the money
    // would change again.
    manager->EndEventAction();
    EXPECT_EQ(order, std::vector<std::string>{"one-shot"}) << "a one-shot runs at one fade only";
    EXPECT_EQ(player->Mystatus.Mydata.Money, 5000);
}

TEST_F(EventModalTest, MoneyIsOnlyForThePlayer) {
    auto* player = PlayerManager::GetInstance();
    player->Mystatus.Mydata.Money = 10000;
    bool finished = false;
    EventModalController::Load(
        "SpeechText/Test/Money", [&] { finished = true; }, "T口");
    // Stepping is enough here: the event reaches its continuation without a tap.
    ASSERT_TRUE(stepUntil([&] { return finished; }));
    // Money changes wait in the queue until the fade, so the queue has to be run before the wallet
    // is checked.
    manager->EndEventAction();
    EXPECT_EQ(player->Mystatus.Mydata.Money, 5000);
}

TEST_F(EventModalTest, NextEventReadsTheNamedScriptInTheOpenWindowAndKeepsTheContinuation) {
    int finished = 0;
    EventModalController::Load(
        "SpeechText/Test/NextEvent", [&] { ++finished; }, "I部");
    ASSERT_TRUE(stepUntil(pageWaiting));
    const eng::Handle<EventModalController> modal(EventModalController::Current());
    ASSERT_TRUE(tapUntil([&] {
        return pageWaiting() && EventModalController::Current()->ShownText() == "かしこまりました。";
    }));
    // The handle is still set, so the window that opened the first script also plays the named
    // one.
    EXPECT_TRUE(modal);
    EXPECT_EQ(finished, 0) << "the continuation waits for the script read next";
    ASSERT_TRUE(tapUntil([&] { return finished > 0; }));
    // Some steps more would reveal a second call, such as one for each of the two scripts.
    step(3);
    EXPECT_EQ(finished, 1);
    // NextEvent's own lines before it are queued without a save; After's money and its save follow.
    EXPECT_EQ(manager->EndEventActionQueue.size(), 3u);
}

TEST_F(EventModalTest, BrokenScriptsEndTheEventAndSayWhere) {
    struct Case {
        const char* name;
        std::string path;
        const char* warning;
    };
    const std::vector<Case> cases = {
        {"missing script", "SpeechText/Test/Nowhere", "SpeechText/Test/Nowhere line 0"},
        {"name that is a path", "../Screens/EventModal", "line 0"},
    };
    for (const auto& c : cases) {
        eng::Log::clear();
        int finished = 0;
        EventModalController::Load(
            c.path, [&] { ++finished; }, "");
        // The continuation has to run even though nothing could be played, or whoever opened the
        // event would wait forever.
        ASSERT_TRUE(stepUntil([&] { return finished > 0; })) << c.name;
        step(3);
        // A broken script must not report its end twice, once for the fault and once for the
        // closing window.
        EXPECT_EQ(finished, 1) << c.name;
        EXPECT_TRUE(eng::Log::contains(c.warning, eng::LogLevel::Warning)) << c.name;
        EXPECT_FALSE(loaded(EventModalController::SceneName)) << c.name;
    }
}

TEST_F(EventModalTest, AChoiceTargetThatIsNoScriptIsReportedAndTheEventEnds) {
    int finished = 0;
    EventModalController::Load(
        "SpeechText/Test/BadTarget", [&] { ++finished; }, "Y員");
    ASSERT_TRUE(tapUntil([] { return ChoiceModalController::Current() != nullptr; }));
    // at(0) throws if the choice has no button, so the test fails there instead of reading past
    // the end.
    ASSERT_TRUE(ChoiceModalController::Current()->Buttons().at(0)->click());
    // The choice leads nowhere, yet the continuation still runs and the game goes on.
    ASSERT_TRUE(stepUntil([&] { return finished > 0; }));
    // The warning names the script that holds the choice and its line as well as the target, so
    // that the faulty line can be found.
    EXPECT_TRUE(eng::Log::contains("SpeechText/Test/BadTarget line 4: choice target SpeechText/Test/Nowhere",
                                   eng::LogLevel::Warning));
}

TEST_F(EventModalTest, GameOverOpensTheResultThroughItsHookAtTheFade) {
    std::vector<int> results;
    // SetUp fills in the game's own hooks through GameBoot::RegisterScreens, so the test's hook
    // has to be put in after that.
    DialogueHooks::OpenResult = [&](const DayDate&, int gameOver) { results.push_back(gameOver); };
    bool finished = false;
    EventModalController::Load(
        "SpeechText/Test/GameOver", [&] { finished = true; }, "");
    ASSERT_TRUE(tapUntil([&] { return finished; }));
    // The end of the event does not open the result yet. The call is queued and comes with
    // EndEventAction, like the money and the ability.
    EXPECT_TRUE(results.empty());
    manager->EndEventAction();
    EXPECT_EQ(results, std::vector<int>{1});
}

TEST_F(EventModalTest, BackLogListsPagesAndAnswersWithRowsSizedToTheirText) {
    // The back-log belongs to the character layer and is emptied when that closes, so the layer is
    // opened before the entries are put in.
    Layer::Load(People::All, {});
    ASSERT_TRUE(stepUntil([] { return loaded(Layer::sceneName); }));
    const std::string longSpeech(60, 'a'); // 30 em at the headless font: two lines of 950
    // The six strings are pairs of name and text and make three rows. The last pair carries colour
    // tags, as an answer of the player does.
    Layer::LogQueueData = {
        "T口", "短い", "Y員", longSpeech, "<color=#FF0000>K井</color>", "<color=#FF0000>はい</color>"};
    EventModalLogController::Load();
    ASSERT_TRUE(stepUntil([] { return loaded(EventModalLogController::SceneName); }));
    step();
    eng::Object* root = eng::Screens::root(EventModalLogController::SceneName);
    eng::Object* content = root->findChild("Canvas/Scroll");
    ASSERT_EQ(content->children().size(), 3u);
    std::vector<std::string> names;
    for (eng::Object* row : content->children()) {
        // plainText() leaves the colour tags out, so the third row reads K井.
        names.push_back(row->children()[0]->getComponent<eng::Text>()->plainText());
        const int lines = row->children()[1]->getComponent<eng::Text>()->lineCount();
        // A row is 50 high for the name and 50 for each line of text: 100 for a short speech, 150
        // for the long one with its two lines.
        EXPECT_FLOAT_EQ(row->rect().size.y, 50.0f * float(1 + lines));
    }
    EXPECT_EQ(names, (std::vector<std::string>{"T口", "Y員", "K井"}));
    EXPECT_GT(content->children()[1]->rect().size.y, content->children()[0]->rect().size.y);
    auto* list = content->getComponent<eng::ScrollList>();
    // The scroll position matters only when the rows are higher than the view, so a list that fits
    // passes without it.
    EXPECT_TRUE(list->contentSize() <= list->screenRect().height || list->scrollPosition() == 1.0f);
    ASSERT_TRUE(root->findChild("Canvas/FinishButton")->getComponent<eng::Button>()->click());
    ASSERT_TRUE(stepUntil([] { return !loaded(EventModalLogController::SceneName); }));
}

TEST_F(EventModalTest, EventStoreKeepsTheFirstForcedEventAndServesRequestsFirst) {
    using E = EventTextFile;
    // The first forced event is kept, and a second one set in the same turn does not replace it.
    // Reading it does not use it up either.
    manager->SetCompulsionEvent(E::WORKING_STATE::PAYDAY, People::User, "");
    manager->SetCompulsionEvent(E::BAR_STATE::BAR_NO, People::All, "Yヒサ"); // ignored: one per turn
    auto event = manager->GetCompulsionEvent();
    ASSERT_TRUE(event);
    EXPECT_EQ(manager->RequestPath(event->state), "SpeechText/PlayerWork/Working/PayDay")
        << "a stored identifier";
    EXPECT_TRUE(manager->GetCompulsionEvent()) << "the forced event stays until the turn clears it";

    // A request is served ahead of the forced event without removing it: the next read gives the
    // mental breakdown, and the one after that gives payday again.
    manager->StackData.RequestEvent =
        EventStackData::Event{E::WORKEVENT_STATE::PLAYERWORK_EVENT_MENTALDOWN, People::User, ""};
    EXPECT_EQ(E::GetTextPath(manager->GetCompulsionEvent()->state),
              "SpeechText/PlayerWork/WorkEvent/PlayerWork-Event-MentalDown");
    EXPECT_EQ(E::GetTextPath(manager->GetCompulsionEvent()->state), "SpeechText/PlayerWork/Working/PayDay")
        << "a request is served once";

    // Unlike SetCompulsionEvent, this call does replace a forced event that is already set, so the
    // end of the game comes before the payday still stored.
    manager->SetGameEndCompulsionEvent(E::GAMEOVER_STATE::GAMEOVER_DEBT, People::All, "");
    EXPECT_EQ(E::GetTextPath(manager->GetCompulsionEvent()->state),
              "SpeechText/EndEvent/GameOver/GameOver_Debt");

    CharacterStatus a, b;
    a.Mydata.Name = "A田";
    b.Mydata.Name = "I河";
    manager->SetCharaCompanyEvent(a, E::COMPANYCHARACTER_STATE::COMPANYCHARACTER_TALK);
    manager->SetCharaCompanyEvent(b, E::COMPANYCHARACTER_STATE::COMPANYCHARACTER_EAT);
    // Company events come back last in, first out: A田's was stored first, but I河's is returned
    // first. Each read removes one, so the third finds nothing.
    EXPECT_EQ(manager->GetCharaCompanyEvent()->status.Mydata.Name, "I河");
    EXPECT_EQ(manager->GetCharaCompanyEvent()->status.Mydata.Name, "A田");
    EXPECT_FALSE(manager->GetCharaCompanyEvent());

    // A number that is no enum value compiles, but it is reported as an error at run time.
    manager->SetCompulsionEvent(42, People::All, "");
    EXPECT_TRUE(eng::Log::contains("引数Tには列挙体enumを入れてください", eng::LogLevel::Error));
    EXPECT_EQ(manager->RequestPath(E::BAR_STATE::BAR_YES), "SpeechText/Building/Bar/Bar_yes");
}

TEST_F(EventModalTest, GameEndScriptsCannotBeSkipped) {
    for (const bool ending : {false, true}) {
        eng::Object& game = eng::World::create("Turns");
        // EndFlg has to be set before the event is loaded. Each pass makes its own manager and
        // destroys it at the end, so the flag of one pass does not reach the next.
        game.addComponent<ConfirmEventManager>()->EndFlg = ending;
        bool finished = false;
        EventModalController::Load(
            "SpeechText/Test/After", [&] { finished = true; }, "Y員");
        ASSERT_TRUE(stepUntil(pageWaiting));
        // The button is hidden altogether during an ending, not just disabled.
        EXPECT_EQ(EventModalController::Current()->skipButton->object().activeSelf(), !ending) << ending;
        ASSERT_TRUE(tapUntil([&] { return finished; }));
        game.destroy();
        // Gives the window and the destroyed object time to go before the next pass opens an
        // event.
        step(3);
    }
}

TEST_F(EventModalTest, TheLayerShowsTheCompanyFloorWhenThePlayerIsThere) {
    FieldManager* field = eng::World::create("Field").addComponent<FieldManager>();
    // The field is set before the layer loads, because the place behind the figures follows from
    // it.
    field->FieldNameState = FieldManager::CompanyField;
    // No event window is opened here to set the name, so the test sets the one from which the
    // layer picks its figure.
    EventModalController::characterName = "K部";
    Layer::Load(People::Chara, {});
    ASSERT_TRUE(stepUntil([] { return loaded(Layer::sceneName); }));
    step();
    eng::Object* layer = eng::Screens::root(Layer::sceneName);
    EXPECT_FALSE(layer->findChild("Canvas/FieldObj")->activeSelf());
    EXPECT_TRUE(layer->findChild("Canvas/CompanyObj")->activeSelf());
    // The layer was loaded with People::Chara, so the player's figure stays off.
    EXPECT_FALSE(layer->findChild("Canvas/PlayerObj")->activeSelf());
    EXPECT_TRUE(layer->findChild("Canvas/CharaObj")->activeSelf());
    EXPECT_EQ(layer->findChild("Canvas/CharaObj")->getComponent<eng::Image>()->sprite(),
              "Texture/People/Kbu");
    EXPECT_EQ(layer->findChild("Canvas/CompanyObj")->getComponent<eng::Image>()->sprite(),
              "Texture/Places/CompanyFloor");
    EXPECT_TRUE(MenuButtonController::EventModalFlg) << "the menu bar hides under the layer";
    Layer::Unload(true);
    // No step lies between the forced close and this check: the menu flag has to fall with the
    // call itself and not later, when the layer is gone.
    EXPECT_FALSE(MenuButtonController::EventModalFlg);
}
