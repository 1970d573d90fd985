// The whole game in a real window (under a virtual X server in the test run): screenshots of the
// splash, the title, a dialog and the town must show the images, the map, the Japanese text and
// the people's name tags, not a blank or one-colour image.
#ifdef KIGYO_HAVE_SDL
#include "app/game_automation.hpp"
#include "app/game_boot.hpp"
#include "characters/player_manager.hpp"
#include "engine/automation/driver.hpp"
#include "engine/base/log.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/object.hpp"
#include "engine/scene3d/camera.hpp"
#include "engine/ui/font_metrics.hpp"
#include "engine/ui/input.hpp"
#include "engine/ui/screens.hpp"
#include "engine/ui/textures.hpp"
#include "engine/ui/widgets/button.hpp"
#include "engine/ui/widgets/input_field.hpp"
#include "events/result_scene_controller.hpp"
#include "field/create_non_player.hpp"
#include "field/non_player_chara.hpp"
#include "field/touch_game_panel.hpp"
#include "platform/sdl/can_open_window.hpp"
#include "platform/sdl/sdl_backend.hpp"
#include "platform/sdl/sdl_driver.hpp"
#include "saves/game_carry.hpp"
#include "start/name_input_modal_controller.hpp"
#include "support/game_test.hpp"
#include "support/image_checks.hpp"
#include "support/window_opening.hpp"

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <memory>
#include <sstream>
#include <string>
#include <thread>

#include <SDL.h>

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
    // Opens the game in a software-rendered window with the driver attached; false (the test then
    // skips) without a display.
    bool openGame() {
        if (!eng::sdl::canOpenWindow()) return false;
        eng::sdl::WindowOptions options;
        options.renderer = eng::sdl::RendererKind::Software;
        std::unique_ptr<eng::sdl::SdlBackend> backend = kigyo::test::openWindowPatiently(options);
        EXPECT_TRUE(backend) << (eng::Log::entries().empty() ? std::string("no reason logged")
                                                             : eng::Log::entries().back().text);
        if (!backend) return false;
        window = backend.get();
        eng::Engine::current().init(std::move(backend));
        eng::Textures::addSearchRoot(KIGYO_GENERATED_ASSETS);
        GameBoot::Start();
        GameAutomation::Register(driver);
        eng::sdl::attachScreenshot(driver, *window);
        return true;
    }
    // A new player, the tutorial declined, through the first morning to the free half-day.
    void reachTheTown() {
        run(driver, {"set-pref tutorial 3", "frames 50", "tap-screen", "idle", "tap スタート", "idle",
                     "tap 決定", "idle", "tap はい", "idle", "tap いいえ", "idle", "advance"});
    }
    // Writes the window to `name` in the data folder (and, when KIGYO_SHOTS names a folder, there
    // too, for the documentation) and returns what was captured.
    RgbaImage shot(const char* name) {
        std::string why;
        EXPECT_TRUE(driver.execute("screenshot " + (dataDir() / name).string(), why)) << why;
        if (const char* docs = std::getenv("KIGYO_SHOTS")) {
            EXPECT_TRUE(driver.execute("screenshot " + (std::filesystem::path(docs) / name).string(), why))
                << why;
        }
        return window->lastCapture();
    }

    std::ostringstream out;
    eng::Driver driver{out};
    eng::sdl::SdlBackend* window = nullptr;
};

TEST_F(WindowGameTest, ADialogAndTheTownAreDrawnWithTheirJapaneseText) {
    if (!openGame()) GTEST_SKIP() << "no display to open a window on";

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

// The first row of the centre column from `from` whose pixel `is` says, or -1; and how many rows
// of it say so.
int firstRow(const RgbaImage& img, int from, bool (*is)(kigyo::test::Rgb)) {
    for (int y = from; y < img.height; ++y)
        if (is(pixel(img, img.width / 2, y))) return y;
    return -1;
}
int rowsWhere(const RgbaImage& img, int from, bool (*is)(kigyo::test::Rgb)) {
    int n = 0;
    for (int y = from; y < img.height; ++y)
        n += is(pixel(img, img.width / 2, y));
    return n;
}
bool rowGreen(kigyo::test::Rgb p) {
    return p.g > 220 && p.r > 130 && p.r < 190 && p.b < 130;
}
bool buttonNavy(kigyo::test::Rgb p) {
    return std::abs(p.r - 0x2B) < 12 && std::abs(p.g - 0x3A) < 12 && std::abs(p.b - 0x55) < 12;
}

TEST_F(WindowGameTest, TheGoalsAndTheResultReadFromTheTopDown) {
    if (!openGame()) GTEST_SKIP() << "no display to open a window on";
    reachTheTown();
    run(driver, {"tap 目標", "idle"});
    // Heading at the top, the first (green, advice) row under it, the close button at the bottom.
    const RgbaImage goals = shot("goals.png");
    ASSERT_GT(goals.width, 0);
    const int h = goals.height;
    const int firstGoal = firstRow(goals, 0, rowGreen);
    ASSERT_GE(firstGoal, 0) << "no goal row";
    EXPECT_LT(firstGoal, h / 4) << "the rows start at the top";
    const auto paper = pixel(goals, goals.width / 2, firstGoal - 8);
    EXPECT_GT(inkShare(goals, goals.width / 3, firstGoal - h / 12, goals.width * 2 / 3, firstGoal - 4, paper),
              0.02)
        << "the heading stands above the rows";
    EXPECT_GT(rowsWhere(goals, h * 3 / 4, buttonNavy), h / 30) << "the close button is at the bottom";
    EXPECT_EQ(rowsWhere(goals, 0, buttonNavy), rowsWhere(goals, h * 3 / 4, buttonNavy)) << "and only there";

    // The result, reached as a player in deep debt does (the save says so): the half-day is
    // spent at the mahjong parlour and the debt ends the game. The heading at the top, each
    // caption in a left column and its value in a right one, the button to the title at the bottom.
    run(driver, {"tap 閉じる"});
    CharacterData& me = PlayerManager::GetInstance()->Mystatus.Mydata;
    me.Debt = -600000;
    me.Money = 0;
    PlayerManager::GetInstance()->SavePlayerData();
    run(driver, {"enter Casino"});
    for (int i = 0; i < 10 && !eng::Screens::root(ResultSceneController::SceneName); ++i)
        run(driver, {"advance"});
    run(driver, {"expect ×1000"});
    const RgbaImage result = shot("result.png");
    ASSERT_GT(result.width, 0);
    const int w = result.width;
    const auto back = pixel(result, 4, result.height / 2);
    EXPECT_GT(inkShare(result, w / 3, 0, w * 2 / 3, result.height / 10, back), 0.02)
        << "no heading at the top";
    EXPECT_GT(rowsWhere(result, result.height * 3 / 4, buttonNavy), result.height / 30)
        << "no button at the bottom";
    // The seven rows from 220 reference units down, 120 apart (the score 160 after the six).
    for (int row = 0; row < 7; ++row) {
        const int top = (220 + 120 * row + (row == 6 ? 40 : 0)) * result.height / 1920;
        const int bottom = top + 100 * result.height / 1920;
        EXPECT_GT(inkShare(result, w * 55 / 540, top, w * 110 / 540, bottom, back), 0.02)
            << "caption, row " << row;
        EXPECT_GT(inkShare(result, w * 430 / 540, top, w * 485 / 540, bottom, back), 0.02)
            << "value, row " << row;
    }
}

TEST_F(WindowGameTest, TheTownsPeopleCarryReadableNameTags) {
    if (!openGame()) GTEST_SKIP() << "no display to open a window on";
    reachTheTown();
    run(driver, {"frames 5"});
    ASSERT_TRUE(CreateNonPlayer::nonplayer);
    const auto people = CreateNonPlayer::nonplayer->ShownFigures();
    ASSERT_FALSE(people.empty()) << "nobody in town on the first Tuesday morning";
    const RgbaImage town = shot("people.png");
    ASSERT_GT(town.width, 0);
    const eng::Camera& camera = *eng::Camera::main();
    const eng::SceneDrawing scene = eng::buildScene(camera);
    const float sx = float(town.width) / eng::kCanvasWidth, sy = float(town.height) / eng::kCanvasHeight;
    int inView = 0;
    for (const NonPlayerChara* person : people) {
        const auto tag = std::find_if(scene.labels.begin(), scene.labels.end(),
                                      [&](const eng::SceneLabel& l) { return l.run.text == person->Name(); });
        ASSERT_NE(tag, scene.labels.end()) << person->Name() << " has no name tag";
        const eng::Rect& r = tag->plate;
        const eng::Rect& view = camera.viewport;
        if (r.x < view.x || r.y < view.y + camera.labelTop || r.x + r.width > view.x + view.width ||
            r.y + r.height > view.y + view.height)
            continue; // off the picture
        ++inView;
        const int x0 = int(r.x * sx), y0 = int(r.y * sy), x1 = int((r.x + r.width) * sx),
                  y1 = int((r.y + r.height) * sy);
        // The sign's own colour at its edge; the name's glyphs stand out from it.
        const auto sign = pixel(town, x0 + 1, y0 + 1);
        const double glyphs = inkShare(town, x0, y0, x1, y1, sign);
        EXPECT_GT(glyphs, 0.04) << person->Name() << ": no writing on the sign";
        EXPECT_LT(glyphs, 0.6) << person->Name() << ": a block, not glyphs";
    }
    EXPECT_GT(inView, 0) << "no name tag in the picture";
}

TEST_F(WindowGameTest, TheAvatarBehindABuildingShowsThroughIt) {
    if (!openGame()) GTEST_SKIP() << "no display to open a window on";
    // North of the home, which then stands between the avatar and the camera to the south.
    reachTheTown();
    run(driver, {"walk -13 11", "frames 15"});
    const RgbaImage behind = shot("behind.png");
    ASSERT_GT(behind.width, 0);
    const eng::Object* avatar = TouchGamePanel::FindAvatar();
    ASSERT_TRUE(avatar);
    // A point on the suit, below the head.
    const auto at = eng::Camera::main()->worldToCanvas(avatar->position() + eng::Vec3{0, -0.45f, 0});
    ASSERT_TRUE(at);
    // The home is orange (red above blue); through it the navy suit makes the pixel bluish.
    const auto p = pixel(behind, int(at->x * float(behind.width) / eng::kCanvasWidth),
                         int(at->y * float(behind.height) / eng::kCanvasHeight));
    EXPECT_GT(p.b, p.r) << "the suit does not show through the home: " << p.r << "," << p.g << "," << p.b;
}

// The name entry cleared shows 決定 greyed; a name with an emoji shows the emoji drawn by the
// fallback font (ink where the glyph is), the caret after it, and 決定 in its own colour.
TEST_F(WindowGameTest, TheNameEntryDrawsAnEmojiTheCaretAndAGreyedButton) {
    if (!openGame()) GTEST_SKIP() << "no display to open a window on";
    run(driver, {"set-pref tutorial 3", "frames 50", "tap-screen", "idle", "tap スタート", "idle"});
    NameInputModalController* entry = NameInputModalController::Current();
    ASSERT_NE(entry, nullptr);
    eng::Input::key(eng::Key::Backspace);
    eng::Input::key(eng::Key::Backspace);
    run(driver, {"frames 2"});
    const RgbaImage empty = shot("name-entry-empty.png");
    ASSERT_GT(empty.width, 0);
    const float s = float(empty.width) / eng::kCanvasWidth;
    const eng::Rect button = entry->nextButton->object().canvasRect();
    const auto face = [&](const RgbaImage& img) {
        return pixel(img, int((button.x + 20) * s), int((button.y + 20) * s));
    };
    EXPECT_GT(face(empty).r, 140) << "決定 is greyed while the name is empty";

    run(driver, {"type K井\U0001F600", "frames 2"});
    const RgbaImage named = shot("name-entry-emoji.png");
    EXPECT_TRUE(buttonNavy(face(named))) << "決定 is drawn enabled again";
    const eng::Rect field = entry->inputField->object().canvasRect();
    const eng::FontMetrics& metrics = eng::Engine::current().fontMetrics();
    const float x0 = field.x + eng::InputField::kTextInset, size = entry->inputField->fontSize();
    const float k = metrics.advance(U'K', size) + metrics.advance(U'井', size),
                smile = metrics.advance(U'\U0001F600', size);
    const auto paper = pixel(named, int((field.x + 4) * s), int((field.y + 4) * s));
    EXPECT_GT(inkShare(named, int((x0 + k) * s), int(field.y * s), int((x0 + k + smile) * s),
                       int(field.bottom() * s), paper),
              0.05)
        << "nothing drawn where the emoji is";
    // The caret: a navy bar just after the name, in the middle of the field.
    const int caretX = int((x0 + k + smile + 4) * s), middle = int((field.y + field.height / 2) * s);
    EXPECT_TRUE(buttonNavy(pixel(named, caretX, middle))) << "no caret after the name";

    // No gives the field back with its caret, and typing goes on where it stood.
    run(driver, {"tap 決定", "idle", "expect K井\U0001F600でよろしいですか？", "tap いいえ", "idle",
                 "type 太", "frames 2"});
    const RgbaImage again = shot("name-entry-again.png");
    const float more = metrics.advance(U'太', size);
    EXPECT_TRUE(buttonNavy(pixel(again, int((x0 + k + smile + more + 4) * s), middle)))
        << "no caret after the longer name";
}

TEST_F(WindowGameTest, AGameFileDroppedOnTheWindowIsImportedAfterAQuestion) {
    if (!openGame()) GTEST_SKIP() << "no display to open a window on";
    reachTheTown();
    auto& me = PlayerManager::GetInstance()->Mystatus.Mydata;
    me.Money = 5555;
    PlayerManager::GetInstance()->SavePlayerData();
    const std::filesystem::path file = dataDir() / "elsewhere.kigyo";
    std::ofstream(file, std::ios::binary) << GameCarry::Pack();
    me.Money = 1;
    PlayerManager::GetInstance()->SavePlayerData();

    SDL_Event drop{};
    drop.type = SDL_DROPFILE;
    drop.drop.file = SDL_strdup(file.c_str());
    ASSERT_EQ(SDL_PushEvent(&drop), 1);
    run(driver, {"frames 2", "idle", "expect 置き換わります", "tap はい", "idle",
                 "expect ゲームを読み込みました。", "advance", "idle"});
    EXPECT_EQ(PlayerManager::GetInstance()->Mystatus.Mydata.Money, 5555);
}

} // namespace
#endif
