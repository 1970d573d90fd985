// The settings panel: what the sliders show on a fresh install, what hiding the screen stores,
// and the morning toggle that only a salaried player sees.
#include "characters/player_manager.hpp"
#include "engine/core/object.hpp"
#include "engine/core/world.hpp"
#include "engine/io/prefs.hpp"
#include "engine/ui/widgets/slider.hpp"
#include "engine/ui/widgets/toggle.hpp"
#include "events/confirm_event_manager.hpp"
#include "menus/config_events.hpp"
#include "support/driven_game.hpp"

namespace {

// Starts with an employed player, which the morning row needs in order to be shown.
class ConfigScreenTest : public kigyo::test::DrivenGameTest {
protected:
    void SetUp() override {
        DrivenGameTest::SetUp();
        playToTheTown();
    }
    // Gives null when the settings button cannot be tapped or no component is found, so callers
    // assert the result before using it.
    ConfigEvents* open() {
        if (!run({"tap 設定", "idle"})) return nullptr;
        return eng::World::findComponent<ConfigEvents>();
    }
};

TEST_F(ConfigScreenTest, FreshSlidersAndWhatHidingStores) {
    ConfigEvents* events = open();
    ASSERT_NE(events, nullptr);
    EXPECT_FLOAT_EQ(events->bgmSlider->value(), 1);
    EXPECT_FLOAT_EQ(events->seSlider->value(), 1);
    EXPECT_FLOAT_EQ(events->textReadSpeedSlider->value(), 0.05f);
    EXPECT_FLOAT_EQ(events->textReadSpeedSlider->maxValue(), ConfigEvents::ReadSpeedMax);

    struct Case {
        float slider;
        float stored;
    };
    // The slider runs opposite to the stored delay: stored is ReadSpeedMax minus the slider, so
    // with a maximum of 0.1 a slider at 0.07 stores 0.03.
    for (const Case& c : {Case{ConfigEvents::ReadSpeedMax, 0.0f}, Case{0.0f, 0.1f}, Case{0.07f, 0.03f}}) {
        events->bgmSlider->setValue(0.25f);
        events->seSlider->setValue(0.5f);
        events->textReadSpeedSlider->setValue(c.slider);
        ASSERT_TRUE(run({"tap 閉じる", "idle"}));
        // The subtraction is inexact in floats, hence the tolerance; the default of -1 makes a key
        // that was never written fail.
        EXPECT_NEAR(eng::Prefs::getFloat("ReadSpeed", -1), c.stored, 1e-6) << c.slider;
        EXPECT_FLOAT_EQ(eng::Prefs::getFloat("BgmVolume", -1), 0.25f);
        EXPECT_FLOAT_EQ(eng::Prefs::getFloat("SeVolume", -1), 0.5f);
        ASSERT_EQ(open(), events) << "loaded once, shown again";
    }
}

TEST_F(ConfigScreenTest, TheMorningToggleIsForASalariedPlayerOnly) {
    ConfigEvents* events = open();
    ASSERT_NE(events, nullptr);
    ASSERT_TRUE(events->morningRow->activeSelf());
    events->morning->setIsOn(true);
    // Checked while the panel is still open: the toggle takes effect and is stored at once.
    EXPECT_TRUE(ConfirmEventManager::Instance->MorningWorkSkipFlg);
    EXPECT_EQ(eng::Prefs::getInt("Morning", -1), 1);

    ASSERT_TRUE(run({"tap 閉じる", "idle"}));
    // The role changes while the panel is hidden, so showing the same component again must decide
    // afresh whether the row is visible.
    PlayerManager::GetInstance()->SetRole(PlayerManager::PresidentRole);
    ASSERT_EQ(open(), events);
    EXPECT_FALSE(events->morningRow->activeSelf()) << "a company's president has no morning work";
}

} // namespace
