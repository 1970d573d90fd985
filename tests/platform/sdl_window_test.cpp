// The desktop window backend on a real display (Xvfb in `make test`); skipped without one.
// Draws Japanese text and a rectangle and reads the pixels back, maps pointer and touch input
// through the letterbox before and after a resize, translates keyboard and input-method events,
// and checks that idle frames reuse their text. Start time, peak memory and CPU per idle frame
// are printed for both renderers.
#ifdef KIGYO_HAVE_SDL
#include "engine/base/log.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/object.hpp"
#include "engine/core/world.hpp"
#include "engine/io/files.hpp"
#include "engine/io/process_usage.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/widgets/text.hpp"
#include "platform/headless/headless_backend.hpp"
#include "platform/sdl/can_open_window.hpp"
#include "platform/sdl/sdl_backend.hpp"
#include "platform/sdl/sdl_input.hpp"
#include "support/game_test.hpp"
#include "support/image_checks.hpp"
#include "support/window_opening.hpp"

#include <SDL.h>
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>

namespace {

using eng::Color;
using eng::InputEvent;
using eng::Rect;
using eng::RgbaImage;
using eng::Vec2;
using eng::sdl::RendererKind;
using eng::sdl::SdlBackend;
using kigyo::test::colours;
using kigyo::test::inkShare;
using kigyo::test::pixel;
using kigyo::test::Rgb;

// Linux: the process's resident memory now and at its peak (KiB); the peak can be reset.
long statusKilobytes(const char* field) {
    std::ifstream in("/proc/self/status");
    for (std::string line; std::getline(in, line);)
        if (line.rfind(field, 0) == 0) return std::stol(line.substr(std::strlen(field)));
    return -1;
}
void resetPeak() {
    std::ofstream("/proc/self/clear_refs") << "5";
}

std::string lastLogLine() {
    const auto& entries = eng::Log::entries();
    return entries.empty() ? "" : entries.back().text;
}

// Graphics drivers loaded for a window are unloaded when it closes, and the memory they still
// referenced from their own globals then looks leaked. Keeping every loaded library in memory
// until exit lets the leak checker see those references.
void keepLoadedLibraries() {
    std::ifstream maps("/proc/self/maps");
    std::set<std::string> seen;
    for (std::string line; std::getline(maps, line);) {
        const auto slash = line.find('/');
        if (slash == std::string::npos) continue;
        const std::string path = line.substr(slash);
        if (path.find(".so") != std::string::npos && seen.insert(path).second)
            (void)dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD);
    }
}

const char* kindName(RendererKind k) {
    return k == RendererKind::Software ? "software" : "accelerated";
}

// A window of `kind` made the engine's backend, showing one label that fills a canvas; the
// window is null when it did not open.
struct LabelledWindow {
    SdlBackend* window = nullptr;
    eng::Text* text = nullptr;
};
LabelledWindow openWithLabel(RendererKind kind, const std::string& shown, Color colour) {
    auto backend = kigyo::test::openWindowPatiently({kind});
    if (!backend) return {};
    SdlBackend* window = backend.get();
    eng::Engine::current().init(std::move(backend));
    eng::Object& canvas = eng::World::create("Canvas");
    canvas.addComponent<eng::Canvas>();
    eng::Object& label = eng::World::create("Label", &canvas);
    label.rect().stretch();
    auto* text = label.addComponent<eng::Text>();
    text->setText(shown);
    text->setColor(colour);
    return {window, text};
}

class SdlWindowTest : public kigyo::test::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        if (!eng::sdl::canOpenWindow()) GTEST_SKIP() << "no display to open a window on";
    }
    void TearDown() override {
        close();
        GameTest::TearDown();
    }
    // Closes the window, whether the test or the engine holds it.
    void close() {
        keepLoadedLibraries();
        eng::Engine::current().init(eng::makeHeadlessBackend());
        window_.reset();
    }
    // A window that does not open ends the test with the reason (the exception fails it).
    SdlBackend& open(RendererKind kind = RendererKind::Software) {
        window_ = kigyo::test::openWindowPatiently({kind});
        if (!window_) throw std::runtime_error("the window did not open: " + lastLogLine());
        return *window_;
    }
    // Drops whatever the window system has queued (shown, exposed, focus) before a test feeds
    // its own events.
    void drain() {
        std::vector<InputEvent> ignored;
        SDL_PumpEvents();
        window_->input().poll(ignored);
    }
    std::vector<InputEvent> pollAfter(const std::vector<SDL_Event>& events) {
        drain();
        for (auto e : events)
            SDL_PushEvent(&e);
        std::vector<InputEvent> out;
        window_->input().poll(out);
        return out;
    }
    std::unique_ptr<SdlBackend> window_;
};

TEST(SdlCanOpenWindow, AgreesWithTheDisplayBeingThere) {
    const char* display = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    if ((!display || !*display) && (!wayland || !*wayland)) {
        EXPECT_FALSE(eng::sdl::canOpenWindow());
    } else if (eng::sdl::canOpenWindow()) {
        // It leaves SDL as it found it: a window can still be opened afterwards.
        auto w = kigyo::test::openWindowPatiently({});
        EXPECT_TRUE(w) << lastLogLine();
        keepLoadedLibraries();
    }
}

TEST(SdlRendererKind, ParsesTheCommandLineValues) {
    EXPECT_EQ(eng::sdl::parseRendererKind("software"), RendererKind::Software);
    EXPECT_EQ(eng::sdl::parseRendererKind("accelerated"), RendererKind::Accelerated);
    EXPECT_EQ(eng::sdl::parseRendererKind("Software"), std::nullopt);
    EXPECT_EQ(eng::sdl::parseRendererKind(""), std::nullopt);
}

// For both renderers: Japanese text and a rectangle end up in the screenshot, in their
// places and colours, and the PNG is written.
TEST_F(SdlWindowTest, BothRenderersDrawTextAndRectangleIntoTheScreenshot) {
    for (RendererKind kind : {RendererKind::Software, RendererKind::Accelerated}) {
        SCOPED_TRACE(kindName(kind));
        resetPeak();
        const long before = statusKilobytes("VmRSS:");
        const auto t0 = std::chrono::steady_clock::now();
        SdlBackend& w = open(kind);
        if (!window_) return;
        ASSERT_TRUE(w.hasFont()) << "no font: install fonts-ipafont-gothic";
        EXPECT_TRUE(w.japaneseFont())
            << "no Japanese font (got " << w.fontFile() << "): install fonts-ipafont-gothic";
        if (kind == RendererKind::Software) {
            EXPECT_TRUE(w.softwareRenderer());
        }

        auto& r = w.renderer();
        const auto file = dataDir() / (std::string("shot-") + kindName(kind) + ".png");
        r.beginFrame(Color::white());
        r.fillRect(Rect{100, 100, 400, 300}, Color{0.9f, 0.1f, 0.1f, 1});
        r.drawText({"起業して社長になる", Color::black(), 96, Vec2{100, 800}});
        w.requestScreenshot(file);
        r.endFrame();
        const double firstFrame =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();

        const RgbaImage& img = w.lastCapture();
        const Vec2 size = w.screenSize();
        ASSERT_EQ(img.width, int(size.x));
        ASSERT_EQ(img.height, int(size.y));
        EXPECT_GE(colours(img), 3u) << "blank or one colour";

        // Default window 540 x 960: canvas units are halved.
        const float s = float(img.width) / 1080.0f;
        const Rgb red = pixel(img, int(300 * s), int(250 * s));
        EXPECT_GT(red.r, 200);
        EXPECT_LT(red.g, 60);
        const Rgb outside = pixel(img, int(700 * s), int(250 * s));
        EXPECT_GT(outside.r + outside.g + outside.b, 700) << "the clear colour around the rectangle";

        const double ink = inkShare(img, int(100 * s), int(800 * s), int((100 + 9 * 96) * s),
                                    int((800 + 115) * s), {255, 255, 255});
        EXPECT_GT(ink, 0.08) << "the text region has too little ink";
        EXPECT_LT(ink, 0.9) << "the text region is one block, not glyphs";
        EXPECT_EQ(inkShare(img, int(100 * s), int(1100 * s), int(900 * s), int(1300 * s), {255, 255, 255}),
                  0.0)
            << "ink where nothing was drawn";

        auto png = eng::files::readAll(file);
        ASSERT_TRUE(png) << "the PNG was not written";
        EXPECT_EQ(png->substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));

        std::printf("[ measure  ] %s renderer (%s): window ready %.1f ms, first frame %.1f ms, "
                    "peak memory %ld KiB (+%ld KiB for the window)\n",
                    kindName(kind), w.rendererName().c_str(), w.startSeconds() * 1000, firstFrame * 1000,
                    statusKilobytes("VmHWM:"), statusKilobytes("VmHWM:") - before);
        close();
    }
}

// Triangles are drawn with their vertex colours (a stray vertex is ignored); clips nest and
// an empty clip hides everything.
TEST_F(SdlWindowTest, TrianglesAndNestedClipsLandWhereTheCanvasSays) {
    SdlBackend& w = open();
    if (!window_) return;
    auto& r = w.renderer();
    const Color green{0, 1, 0, 1}, blue{0, 0, 1, 1};
    r.beginFrame(Color::white());
    const eng::Vertex2 tri[] = {
        {{100, 100}, green}, {{900, 100}, green}, {{100, 900}, green}, {{1000, 1800}, blue}};
    r.drawTriangles(tri);
    r.pushClip(Rect{0, 1000, 540, 920});
    r.pushClip(Rect{0, 1400, 1080, 520}); // intersects to the lower left quarter
    r.fillRect(Rect{0, 0, 1080, 1920}, blue);
    r.pushClip(Rect{800, 0, 100, 100}); // no overlap with the clip above it
    r.fillRect(Rect{0, 0, 1080, 1920}, Color{1, 0, 0, 1});
    r.popClip();
    r.popClip();
    r.popClip();
    r.fillRect(Rect{1000, 1000, 80, 80}, blue); // clips are gone again
    w.requestScreenshot();
    r.endFrame();

    const RgbaImage& img = w.lastCapture();
    const float s = float(img.width) / 1080.0f;
    auto at = [&](float x, float y) { return pixel(img, int(x * s), int(y * s)); };
    struct Expect {
        float x, y;
        Rgb colour;
        const char* what;
    };
    for (Expect e : {Expect{200, 200, {0, 255, 0}, "inside the triangle"},
                     Expect{800, 800, {255, 255, 255}, "beyond its long edge"},
                     Expect{270, 1600, {0, 0, 255}, "inside both clips"},
                     Expect{270, 1200, {255, 255, 255}, "inside only the outer clip"},
                     Expect{800, 1600, {255, 255, 255}, "inside only the inner clip"},
                     Expect{850, 50, {255, 255, 255}, "under the empty clip"},
                     Expect{1040, 1040, {0, 0, 255}, "after the clips were popped"}}) {
        SCOPED_TRACE(e.what);
        const Rgb p = at(e.x, e.y);
        EXPECT_NEAR(p.r, e.colour.r, 8);
        EXPECT_NEAR(p.g, e.colour.g, 8);
        EXPECT_NEAR(p.b, e.colour.b, 8);
    }
}

// The engine's own drawing reaches the window: a Text widget shows up in `screenshot`.
TEST_F(SdlWindowTest, EngineFrameWithATextWidgetShowsInTheScreenshotFile) {
    const auto [window, text] = openWithLabel(
        RendererKind::Software, "<color=#FFFF00>現在の</color><size=120>バージョン</size>", Color::white());
    ASSERT_TRUE(window);
    SdlBackend& w = *window;
    text->setFontSize(80);
    eng::Engine::current().run(2);

    const auto file = dataDir() / "engine.png";
    EXPECT_EQ(w.screenshot(file), "");
    ASSERT_TRUE(eng::files::exists(file));
    const RgbaImage& img = w.lastCapture();
    // The top band holds the text; its colours come from the markup.
    const int band = int(img.height * 0.12f);
    EXPECT_GT(inkShare(img, 0, 0, img.width, band, {0, 0, 0}), 0.03);
    bool yellow = false, white = false;
    for (int y = 0; y < band; ++y)
        for (int x = 0; x < img.width; ++x) {
            const Rgb p = pixel(img, x, y);
            yellow |= p.r > 220 && p.g > 220 && p.b < 40;
            white |= p.r > 220 && p.g > 220 && p.b > 220;
        }
    EXPECT_TRUE(yellow) << "the coloured run";
    EXPECT_TRUE(white) << "the run in the widget's colour";
}

// The window is resizable; the canvas stays letterboxed and pointers land on canvas units.
TEST_F(SdlWindowTest, PointerMapsThroughTheLetterboxBeforeAndAfterResize) {
    SdlBackend& w = open();
    if (!window_) return;
    auto mouse = [](Uint32 type, int x, int y) {
        SDL_Event e{};
        e.type = type;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.which = 0;
        e.button.x = x;
        e.button.y = y;
        return e;
    };
    struct Case {
        int width, height; // window
        int x, y;          // press at this window point
        Vec2 canvas;       // expected canvas point
    };
    for (Case c : {Case{540, 960, 270, 480, {540, 960}}, Case{540, 960, 0, 0, {0, 0}},
                   // Landscape: bars left and right, scale 0.5, canvas 540 wide starting at x = 130.
                   Case{800, 960, 130, 0, {0, 0}}, Case{800, 960, 400, 960, {540, 1920}},
                   // Wide and short: bars at the sides, scale 0.25.
                   Case{1000, 480, 500, 240, {540, 960}}, Case{1000, 480, 365, 0, {0, 0}}}) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        w.resizeWindow(c.width, c.height);
        for (int i = 0; i < 50 && w.screenSize() != Vec2{float(c.width), float(c.height)}; ++i) {
            SDL_PumpEvents();
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        ASSERT_EQ(w.screenSize(), (Vec2{float(c.width), float(c.height)}));
        auto events = pollAfter({mouse(SDL_MOUSEBUTTONDOWN, c.x, c.y), mouse(SDL_MOUSEBUTTONUP, c.x, c.y)});
        ASSERT_EQ(events.size(), 2u);
        EXPECT_EQ(events[0].pointer.phase, eng::PointerPhase::Press);
        EXPECT_NEAR(events[0].pointer.position.x, c.canvas.x, 1.0);
        EXPECT_NEAR(events[0].pointer.position.y, c.canvas.y, 1.0);
        EXPECT_EQ(events[1].pointer.phase, eng::PointerPhase::Release);
    }

    // After the last resize a frame fills exactly the canvas; the bars stay black.
    auto& r = w.renderer();
    r.beginFrame(Color{0, 0, 1, 1});
    w.requestScreenshot();
    r.endFrame();
    const RgbaImage& img = w.lastCapture();
    ASSERT_EQ(img.width, 1000);
    const Rgb bar = pixel(img, 100, 240), inside = pixel(img, 500, 240);
    EXPECT_EQ(bar.r + bar.g + bar.b, 0);
    EXPECT_GT(inside.b, 240);
    EXPECT_LT(inside.r + inside.g, 20);
}

TEST_F(SdlWindowTest, TouchTextCompositionKeysFocusLossAndQuitBecomeInputEvents) {
    SdlBackend& w = open();
    if (!window_) return;
    (void)w;
    auto finger = [](Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x;
        e.tfinger.y = y;
        return e;
    };
    auto key = [](SDL_Keycode k) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = k;
        return e;
    };
    SDL_Event typed{};
    typed.type = SDL_TEXTINPUT;
    SDL_strlcpy(typed.text.text, "漢字", sizeof(typed.text.text));
    // Longer than SDL_TEXTEDITINGEVENT_TEXT_SIZE: arrives as the extended event, whole.
    const std::string longComposition = "きぎょうしてしゃちょうになりたいです";
    SDL_Event composing{};
    composing.type = SDL_TEXTEDITING_EXT;
    composing.editExt.text = SDL_strdup(longComposition.c_str());
    SDL_Event mouseDown{};
    mouseDown.type = SDL_MOUSEBUTTONDOWN;
    mouseDown.button.button = SDL_BUTTON_LEFT;
    mouseDown.button.x = 270;
    mouseDown.button.y = 240;
    SDL_Event focusLost{};
    focusLost.type = SDL_WINDOWEVENT;
    focusLost.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    SDL_Event quit{};
    quit.type = SDL_QUIT;

    auto ev = pollAfter({finger(SDL_FINGERDOWN, 7, 0.5f, 0.5f), finger(SDL_FINGERDOWN, 9, 0.25f, 0.25f),
                         finger(SDL_FINGERMOTION, 9, 0.5f, 0.25f), finger(SDL_FINGERUP, 7, 0.5f, 0.5f),
                         composing, key(SDLK_BACKSPACE), typed, key(SDLK_BACKSPACE), key(SDLK_RETURN),
                         mouseDown, focusLost, quit});
    using K = InputEvent::Kind;
    using P = eng::PointerPhase;
    ASSERT_EQ(ev.size(), 12u);
    EXPECT_EQ(ev[0].pointer.phase, P::Press);
    EXPECT_EQ(ev[0].pointer.pointer, 0);
    EXPECT_NEAR(ev[0].pointer.position.x, 540, 1);
    EXPECT_NEAR(ev[0].pointer.position.y, 960, 1);
    EXPECT_EQ(ev[1].pointer.pointer, 1) << "a second finger is another pointer";
    EXPECT_EQ(ev[2].pointer.phase, P::Drag);
    EXPECT_NEAR(ev[2].pointer.position.x, 540, 1);
    EXPECT_EQ(ev[3].pointer.phase, P::Release);
    EXPECT_EQ(ev[3].pointer.pointer, 0);
    EXPECT_EQ(ev[4].kind, K::Composition);
    EXPECT_EQ(ev[4].text, longComposition);
    // The Backspace during the composition belonged to the input method: nothing for it.
    EXPECT_EQ(ev[5].kind, K::Text);
    EXPECT_EQ(ev[5].text, "漢字");
    EXPECT_EQ(ev[6].kind, K::Key);
    EXPECT_EQ(ev[6].key, eng::Key::Backspace);
    EXPECT_EQ(ev[7].key, eng::Key::Enter);
    EXPECT_EQ(ev[8].pointer.phase, P::Press);
    // Focus lost: the held mouse and the finger still down are let go.
    std::set<int> released;
    for (int i : {9, 10}) {
        EXPECT_EQ(ev[std::size_t(i)].kind, K::Pointer);
        EXPECT_EQ(ev[std::size_t(i)].pointer.phase, P::Release);
        released.insert(ev[std::size_t(i)].pointer.pointer);
    }
    EXPECT_EQ(released, (std::set<int>{0, 1}));
    EXPECT_EQ(ev[11].kind, K::Quit);
}

// An idle frame draws the same texts again without rendering glyphs; texts not drawn for a
// while leave the cache. Pacing holds the frame rate. Prints CPU per idle frame.
// A frame that shows what the last drawn one showed is not drawn again, unless the window
// was uncovered or resized or a screenshot wants its pixels; any change is drawn at once.
TEST_F(SdlWindowTest, UnchangedFramesAreNotDrawnAgain) {
    for (RendererKind kind : {RendererKind::Software, RendererKind::Accelerated}) {
        SCOPED_TRACE(kindName(kind));
        const auto [window, text] = openWithLabel(kind, "所持金：100,000円", Color::black());
        ASSERT_TRUE(window);
        SdlBackend& w = *window;
        w.setPacing(false);
        // The window's own first events (shown, exposed) come when the X server gets to them,
        // late on a loaded machine: wait until ten frames in a row draw nothing.
        for (int tries = 0; tries < 100; ++tries) {
            SDL_PumpEvents();
            const long drawn = w.framesDrawn();
            eng::Engine::current().run(10);
            if (w.framesDrawn() == drawn) break;
            SDL_Delay(20);
        }
        const long idle = w.framesDrawn();
        eng::Engine::current().run(20);
        EXPECT_EQ(w.framesDrawn(), idle) << "idle frames were drawn again";

        const auto drawsOnce = [&](const char* why) {
            const long before = w.framesDrawn();
            eng::Engine::current().step();
            EXPECT_EQ(w.framesDrawn(), before + 1) << why;
            eng::Engine::current().run(3);
            EXPECT_EQ(w.framesDrawn(), before + 1) << "after " << why << " the frames are idle again";
        };
        text->setText("所持金：109,000円");
        drawsOnce("a changed text");
        text->setColor(Color{0.8f, 0, 0, 1});
        drawsOnce("a changed colour");

        SDL_Event exposed{};
        exposed.type = SDL_WINDOWEVENT;
        exposed.window.event = SDL_WINDOWEVENT_EXPOSED;
        std::vector<InputEvent> ignored;
        w.sdlInput().translate(exposed, ignored);
        drawsOnce("an uncovered window");

        // The screenshot of an idle frame still holds the picture.
        const long before = w.framesDrawn();
        EXPECT_EQ(w.screenshot(dataDir() / "idle.png"), "");
        EXPECT_EQ(w.framesDrawn(), before + 1);
        EXPECT_GE(colours(w.lastCapture()), 3u) << "the idle screenshot is blank";

        w.resizeWindow(600, 900);
        SDL_PumpEvents();
        const long beforeResize = w.framesDrawn();
        eng::Engine::current().run(3);
        EXPECT_GT(w.framesDrawn(), beforeResize) << "a resized window was not drawn again";
        close();
    }
}

TEST_F(SdlWindowTest, IdleFramesReuseRenderedTextAndArePaced) {
    for (RendererKind kind : {RendererKind::Software, RendererKind::Accelerated}) {
        SCOPED_TRACE(kindName(kind));
        const auto [window, text] =
            openWithLabel(kind, "社長室<color=#FF8800>の</color>予定\n月曜日 午前", Color::white());
        ASSERT_TRUE(window);
        SdlBackend& w = *window;
        eng::Engine::current().run(3);
        const long afterWarmUp = w.textRenders();
        EXPECT_GT(afterWarmUp, 0);

        const int frames = 30;
        const double cpu0 = eng::processUsage().cpuSeconds;
        const auto wall0 = std::chrono::steady_clock::now();
        eng::Engine::current().run(frames);
        const double cpu = eng::processUsage().cpuSeconds - cpu0;
        const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wall0).count();
        EXPECT_EQ(w.textRenders(), afterWarmUp) << "an idle frame rendered text again";
        EXPECT_GT(wall, (frames - 1) / 30.0 * 0.95) << "frames were not paced to 30 per second";
        std::printf("[ measure  ] %s renderer: %.2f ms CPU per idle frame (%d frames in %.2f s)\n",
                    kindName(kind), cpu / frames * 1000, frames, wall);

        text->setText("別の文");
        eng::Engine::current().run(1);
        EXPECT_GT(w.textRenders(), afterWarmUp) << "a changed text is rendered";

        // Text typed out character by character makes a new run every frame; the old ones
        // must not pile up.
        std::string typing;
        w.setPacing(false);
        for (int i = 0; i < 200; ++i) {
            typing += "字";
            text->setText(typing);
            eng::Engine::current().step();
        }
        EXPECT_LT(w.textCacheEntries(), 120u);
        close();
    }
}

} // namespace
#endif
