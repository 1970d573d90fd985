#pragma once
// The dialogue windows on the headless engine: the screen stack, the event store on a game
// object, this repository's window layouts and the test scripts under fixtures/SpeechText.
#include "app/game_boot.hpp"
#include "characters/player_manager.hpp"
#include "dialogue/event_modal_controller.hpp"
#include "dialogue/event_modal_manager.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/world.hpp"
#include "engine/io/assets.hpp"
#include "engine/io/files.hpp"
#include "engine/ui/screens.hpp"
#include "frame/scene_manager.hpp"
#include "support/game_test.hpp"
#include "support/stepping.hpp"

#include <functional>
#include <string>

namespace kigyo::test {

class DialogueTest : public GameTest {
protected:
    static constexpr const char* kPlayer = "K井";

    void SetUp() override {
        GameTest::SetUp();
        for (const char* screen : {"EventModal", "EventModalLog", "EventCharacterModal", "ChoiceModal",
                                   "ButtonModal", "DialogBox"})
            eng::ScreenRegistry::registerLayout(
                screen, eng::files::readAll(std::filesystem::path(KIGYO_TEST_ASSETS) / "Screens" /
                                            (std::string(screen) + ".json"))
                            .value());
        eng::Assets::setRoot(KIGYO_TEST_FIXTURES);
        // The whole game's registration, so the hooks the windows call are filled in as in play.
        GameBoot::RegisterScreens();
        eng::World::create("Root").addComponent<SceneManager>();
        manager = eng::World::create("Game").addComponent<EventModalManager>();
        PlayerManager::GetInstance()->Mystatus.Mydata.Name = kPlayer;
    }

    static void step(int frames = 1) { kigyo::test::stepFrames(frames); }
    static bool stepUntil(const std::function<bool()>& done, int limit = 900) {
        return kigyo::test::stepUntil(done, limit);
    }
    // Taps every page that waits until `done` holds.
    static bool tapUntil(const std::function<bool()>& done, int limit = 3000) {
        return kigyo::test::tapPagesUntil(done, limit);
    }
    static bool pageWaiting() {
        EventModalController* modal = EventModalController::Current();
        return modal && modal->WaitingForTap();
    }
    static bool loaded(const char* screen) { return eng::Screens::isLoaded(screen); }

    EventModalManager* manager = nullptr;
};

} // namespace kigyo::test
