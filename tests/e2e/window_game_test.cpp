// The whole game in a real window (under a virtual X server in the test run): screenshots of the
// splash, the title, a dialog and the town must show the images, the map and the Japanese text,
// not a blank or one-colour image.
#ifdef KIGYO_HAVE_SDL
#include "app/game_automation.hpp"
#include "app/game_boot.hpp"
#include "engine/automation/driver.hpp"
#include "engine/base/log.hpp"
#include "engine/core/engine.hpp"
#include "engine/ui/textures.hpp"
#include "platform/sdl/can_open_window.hpp"
#include "platform/sdl/sdl_backend.hpp"
#include "platform/sdl/sdl_driver.hpp"
#include "support/game_test.hpp"
#include "support/image_checks.hpp"

#include <chrono>
#include <initializer_list>
#include <memory>
#include <sstream>
#include <string>
#include <thread>

namespace {

using eng::RgbaImage;
using kigyo::test::colours;
using kigyo::test::inkShare;
using kigyo::test::pixel;

class WindowGameTest : public kigyo::test::GameTest {
protected:
    void run(eng::Driver& driver, std::initializer_list<std::string> lines) {
        for (const auto& line : lines) {
            std::string why;
            ASSERT_TRUE(driver.execute(line, why)) << line << ": " << why;
        }
    }
};

TEST_F(WindowGameTest, ADialogAndTheTownAreDrawnWithTheirJapaneseText) {
    if (!eng::sdl::canOpenWindow()) GTEST_SKIP() << "no display to open a window on";
    eng::sdl::WindowOptions options;
    options.renderer = eng::sdl::RendererKind::Software;
    // A virtual X server shared by the whole parallel test run now and then refuses a window for
    // a moment; the drawing is what this test is about, so opening is tried a few times.
    std::unique_ptr<eng::sdl::SdlBackend> backend;
    for (int attempt = 0; attempt < 5 && !backend; ++attempt) {
        if (attempt > 0) std::this_thread::sleep_for(std::chrono::milliseconds(300));
        backend = eng::sdl::SdlBackend::open(options);
    }
    ASSERT_TRUE(backend) << (eng::Log::entries().empty() ? std::string("no reason logged")
                                                         : eng::Log::entries().back().text);
    eng::sdl::SdlBackend* window = backend.get();
    eng::Engine::current().init(std::move(backend));
    eng::Textures::addSearchRoot(KIGYO_GENERATED_ASSETS);
    GameBoot::Start();
    std::ostringstream out;
    eng::Driver driver(out);
    GameAutomation::Register(driver);
    eng::sdl::attachScreenshot(driver, *window);

    const auto shot = [&](const char* name) {
        const std::string file = (dataDir() / name).string();
        std::string why;
        EXPECT_TRUE(driver.execute("screenshot " + file, why)) << why;
        return window->lastCapture();
    };

    // The splash's first logo, then the title with its emblem: the sun's orange and the ink band
    // behind the white title must be drawn from the images, not left as the paper colour.
    // The window's clock is real time, so frames stay paced: curtains and fades take their
    // seconds. The logo fades in; a tap skips the rest of the splash.
    run(driver, {"set-pref tutorial 3", "frames 50"});
    const RgbaImage logo = shot("splash.png");
    ASSERT_GT(logo.width, 0);
    EXPECT_GT(inkShare(logo, 0, logo.height / 3, logo.width, logo.height * 2 / 3, {0, 0, 0}), 0.02)
        << "no splash logo";
    run(driver, {"tap-screen", "idle", "expect 起業"});
    const RgbaImage titleShot = shot("title.png");
    ASSERT_GT(titleShot.width, 0);
    const int w = titleShot.width, h = titleShot.height;
    const auto cream = pixel(titleShot, 10, h / 2);
    EXPECT_GT(inkShare(titleShot, w / 4, h / 10, w * 3 / 4, h / 2, cream), 0.5)
        << "no emblem behind the title";
    int orange = 0;
    for (int y = h / 10; y < h / 2; y += 4)
        for (int x = w / 4; x < w * 3 / 4; x += 4) {
            const auto p = pixel(titleShot, x, y);
            orange += p.r > 200 && p.g > 60 && p.g < 200 && p.b < 110;
        }
    EXPECT_GT(orange, 50) << "no rising sun";

    // Name entry and the first morning's work scene.
    run(driver, {"tap スタート", "idle", "tap 決定", "idle", "tap はい", "idle", "tap いいえ", "idle",
                 "tap-screen", "idle", "expect よし、体の調子もいい。"});
    const RgbaImage dialog = shot("dialog.png");
    ASSERT_GT(dialog.width, 0);
    EXPECT_GE(colours(dialog), 3u) << "blank or one colour";
    // The text box is the light panel at the bottom; its lines must carry glyphs.
    const int boxTop = dialog.height * 83 / 100, boxBottom = dialog.height * 97 / 100;
    const auto paper = pixel(dialog, dialog.width - 20, boxBottom - 8);
    const double text = inkShare(dialog, 10, boxTop, dialog.width - 10, boxBottom, paper);
    EXPECT_GT(text, 0.01) << "no text in the box";
    EXPECT_LT(text, 0.5) << "the box is a block, not glyphs";

    // On to the player's free half-day in the town.
    run(driver, {"advance", "expect 所持金：100,000円"});
    const RgbaImage town = shot("town.png");
    const auto ground = pixel(town, town.width / 2, town.height * 70 / 100);
    EXPECT_GT(ground.g, ground.r) << "the ground is not drawn";
    EXPECT_GT(inkShare(town, town.width * 2 / 5, town.height * 2 / 5, town.width * 3 / 5, town.height * 3 / 5,
                       ground),
              0.05)
        << "no avatar in the middle of the map";
    const auto strip = pixel(town, town.width / 2, 4);
    EXPECT_GT(inkShare(town, 0, 0, town.width, town.height / 12, strip), 0.01)
        << "the calendar strip has no text";
    EXPECT_GE(colours(town), 6u);
}

} // namespace
#endif
