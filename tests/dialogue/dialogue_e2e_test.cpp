// A whole event on the headless engine, driven as a player would through the automation
// driver: a page, a choice, the chosen script with its end section, and the fade that applies it.
#include "dialogue/dialogue_automation.hpp"
#include "dialogue/event_character_modal_controller.hpp"
#include "dialogue_fixture.hpp"
#include "engine/automation/driver.hpp"
#include "frame/fade_contorller.hpp"

#include <sstream>

using kigyo::test::DialogueTest;

class DialogueEndToEndTest : public DialogueTest {};

TEST_F(DialogueEndToEndTest, AScriptWithAChoiceAndAnEndSectionPlaysToTheFade) {
    // The fixture registers the layouts of the dialogue windows but not the fade's, and its asset
    // root points at the test fixtures. The layout is therefore read by its full path.
    eng::ScreenRegistry::registerLayout(
        FadeContorller::SceneName,
        eng::files::readAll(std::filesystem::path(KIGYO_TEST_ASSETS) / "Screens/Fade.json").value());
    eng::ScreenRegistry::registerController<FadeContorller>(FadeContorller::SceneName);
    auto* player = PlayerManager::GetInstance();
    player->Mystatus.Mydata.Money = 2000;

    std::ostringstream out;
    eng::Driver driver(out);
    DialogueAutomation::Register(driver);
    // The value -1 tells a fade callback that did not run apart from one that found the wrong
    // amount.
    int moneyBehindCurtain = -1;
    bool over = false;
    // `over` is set as soon as the fade has been asked for, so the event counts as over once the
    // fade flag is down as well.
    driver.addWaitCondition("event over", [&] { return over && !FadeContorller::drawFadeFlg; });

    EventModalController::Load(
        "SpeechText/Test/Choice",
        [&] {
            // This runs behind the closed curtain and records the wallet at that moment. It finds
            // 3000 and not the 2000 from the start, so the event's end actions have to run before
            // this callback.
            FadeContorller::Load([&] { moneyBehindCurtain = player->Mystatus.Mydata.Money; },
                                 FadeContorller::High);
            over = true;
        },
        "Y員", EventCharacterModalController::PEOPLE_NUM::All);

    // A failing command leaves its reason in `why`, which the assertion then prints.
    std::string why;
    ASSERT_TRUE(driver.execute("advance", why)) << why;
    ASSERT_TRUE(driver.execute("tap 話を聞く", why)) << why;
    ASSERT_TRUE(driver.execute("advance", why)) << why;
    // The output holds the two pages that were advanced, one line each. The choice between them
    // leaves no line.
    EXPECT_EQ(out.str(), "> Y員: Y員様、どちらになさいますか。\n"
                         "> Y員: かしこまりました。\n");
    EXPECT_EQ(moneyBehindCurtain, 3000) << "the script's money is in the wallet behind the curtain";
    EXPECT_FALSE(EventCharacterModalController::ThisActive);
    EXPECT_TRUE(manager->EndEventActionQueue.empty());
    EXPECT_FALSE(driver.waitingForPlayer() && driver.currentPage());
}
