/*
 * Opens the one game window and owns everything that draws, listens and sounds through it. open
 * starts SDL video, creates window and renderer, then builds the fonts, metrics, renderer, input,
 * audio and clock on top. If a step fails, it returns nullptr and the destructor undoes what was
 * reached. Afterwards most methods simply forward to these parts, while screenshot drives the
 * engine through one frame. Engine code gets the parts as references, which are valid as long as
 * the backend lives.
 */
#include "platform/sdl/sdl_backend.hpp"

#include "engine/base/log.hpp"
#include "engine/core/engine.hpp"
#include "platform/posix/posix_system.hpp"
#include "platform/sdl/can_open_window.hpp"
#include "platform/sdl/paced_clock.hpp"
#include "platform/sdl/sdl_audio.hpp"
#include "platform/sdl/sdl_input.hpp"
#include "platform/sdl/sdl_lifetime.hpp"
#include "platform/sdl/sdl_renderer.hpp"
#include "platform/sdl/sdl_text.hpp"

#include <SDL.h>

#include <atomic>
#include <chrono>

namespace eng::sdl {

namespace {

// Held from open until the end of the destructor. The exchange tests and sets it in one step, so
// two calls cannot both succeed.
std::atomic<bool> gOpen{false};

// Runs before video starts and the renderer is created, since SDL reads such hints at those
// points. Hints last for the whole process, so the accelerated branch resets what an earlier
// software window may have set.
void setHints(RendererKind kind) {
    // Long input-method compositions come as SDL_TEXTEDITING_EXT instead of being cut off.
    SDL_SetHint(SDL_HINT_IME_SUPPORT_EXTENDED_TEXT, "1");
    SDL_SetHint(SDL_HINT_IME_SHOW_UI, "1");
    // Touch and mouse stay apart; each is translated once.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    if (kind == RendererKind::Software) {
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    } else {
        SDL_ResetHint(SDL_HINT_RENDER_DRIVER);
        SDL_ResetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION);
    }
}

} // namespace

// Matches the exact lower-case names; "Software" gives std::nullopt.
std::optional<RendererKind> parseRendererKind(std::string_view name) {
    if (name == "software") return RendererKind::Software;
    if (name == "accelerated") return RendererKind::Accelerated;
    return std::nullopt;
}

// Each field stays null or false until its step of open has succeeded, which tells the destructor
// what there is to undo.
struct SdlBackend::Sdl {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    bool videoStarted = false;
};

SdlBackend::SdlBackend() : sdl_(std::make_unique<Sdl>()), system_(makePosixSystem()) {}

std::unique_ptr<SdlBackend> SdlBackend::open(const WindowOptions& options) {
    const auto started = std::chrono::steady_clock::now();
    if (gOpen.exchange(true)) {
        Log::error("a game window is already open");
        return nullptr;
    }
    // Created only once gOpen is taken. The destructor clears the flag, so an object made before
    // the check would release the flag held by the window already open.
    std::unique_ptr<SdlBackend> b(new SdlBackend());
    setHints(options.renderer);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Log::error(std::string("cannot start the window system: ") + SDL_GetError());
        return nullptr; // the destructor clears gOpen
    }
    b->sdl_->videoStarted = true;
    if (!visibleVideoDriver() || SDL_GetNumVideoDisplays() < 1) {
        Log::error("no display to open a window on");
        return nullptr;
    }
    b->sdl_->window =
        SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                         options.width > 0 ? options.width : 540, options.height > 0 ? options.height : 960,
                         SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!b->sdl_->window) {
        Log::error(std::string("cannot open the window: ") + SDL_GetError());
        return nullptr;
    }
    // A quarter of the default 540 by 960 in each direction.
    SDL_SetWindowMinimumSize(b->sdl_->window, 135, 240);
    const Uint32 flags =
        options.renderer == RendererKind::Software ? SDL_RENDERER_SOFTWARE : SDL_RENDERER_ACCELERATED;
    b->sdl_->renderer = SDL_CreateRenderer(b->sdl_->window, -1, flags);
    // Only an accelerated request gets a second try; when software drawing itself fails, there is
    // nothing left to fall back to.
    if (!b->sdl_->renderer && options.renderer == RendererKind::Accelerated) {
        Log::warning(std::string("no accelerated renderer (") + SDL_GetError() + "); drawing in software");
        b->sdl_->renderer = SDL_CreateRenderer(b->sdl_->window, -1, SDL_RENDERER_SOFTWARE);
    }
    if (!b->sdl_->renderer) {
        Log::error(std::string("cannot draw in the window: ") + SDL_GetError());
        return nullptr;
    }
    // Built in order of need: the metrics refer to the fonts, and the renderer refers to both.
    b->fonts_ = std::make_unique<FontSet>();
    b->metrics_ = std::make_unique<SdlFontMetrics>(*b->fonts_);
    b->renderer_ =
        std::make_unique<SdlRenderer>(b->sdl_->window, b->sdl_->renderer, *b->fonts_, *b->metrics_);
    b->input_ = std::make_unique<SdlInput>(b->sdl_->window);
    // The callbacks hold a plain pointer to the renderer, so input must not deliver events after
    // renderer_ is gone.
    b->input_->onTexturesLost = [r = b->renderer_.get()] { r->texturesLost(); };
    b->input_->onRedrawNeeded = [r = b->renderer_.get()] { r->redrawNext(); };
    b->audio_ = std::make_unique<SdlAudioDevice>();
    b->clock_ = std::make_unique<PacedFrameClock>();
    SDL_StartTextInput();
    b->startSeconds_ = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    return b;
}

SdlBackend::~SdlBackend() {
    // Textures before their renderer, fonts before SDL_ttf stops, SDL itself last.
    renderer_.reset();
    input_.reset();
    metrics_.reset();
    fonts_.reset();
    audio_.reset();
    clock_.reset();
    // After a failed open some of these were never created, so each is checked. The SDL renderer
    // goes before the window it draws in.
    if (sdl_) {
        if (sdl_->renderer) SDL_DestroyRenderer(sdl_->renderer);
        if (sdl_->window) SDL_DestroyWindow(sdl_->window);
        if (sdl_->videoStarted) {
            SDL_StopTextInput();
            SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        }
        quitSdlIfUnused();
    }
    // Cleared last, so a new open cannot begin while this window is still being taken down.
    gOpen = false;
}

Renderer& SdlBackend::renderer() {
    return *renderer_;
}
FontMetrics& SdlBackend::fontMetrics() {
    return *metrics_;
}
AudioDevice& SdlBackend::audio() {
    return *audio_;
}
InputSource& SdlBackend::input() {
    return *input_;
}
FrameClock& SdlBackend::clock() {
    return *clock_;
}
System& SdlBackend::system() {
    return *system_;
}
Vec2 SdlBackend::screenSize() const {
    int w = 0, h = 0;
    // The output size is in pixels and can exceed the window size on a high-density display: a 540
    // by 960 window at double scale gives 1080 by 1920. The window size serves only when SDL
    // cannot tell.
    if (SDL_GetRendererOutputSize(sdl_->renderer, &w, &h) != 0) SDL_GetWindowSize(sdl_->window, &w, &h);
    return {float(w), float(h)};
}

// Returns sound, input and frame rate to their starting state while the window stays open; 30 is
// also the clock's own default.
void SdlBackend::reset() {
    audio_->reset();
    input_->reset();
    clock_->setTargetFrameRate(30);
}

// Only files the request with the renderer; a frame has to be drawn before there is a picture.
void SdlBackend::requestScreenshot(std::optional<std::filesystem::path> file) {
    renderer_->requestCapture(std::move(file));
}

// Takes the picture at once by running one engine step, and returns an empty string on success or
// the reason for failure. Inside a frame it refuses, because the step would start a second frame
// within the first.
std::string SdlBackend::screenshot(const std::filesystem::path& file) {
    Engine& engine = Engine::current();
    if (engine.inFrame()) return "a screenshot cannot be taken inside a frame";
    // The step draws on the engine's current backend, so with another one running this window's
    // request would go unanswered.
    if (!engine.hasBackend() || &engine.backend() != this) return "the window is not the running backend";
    requestScreenshot(file);
    engine.step();
    if (renderer_->capturePending()) return "the frame was not drawn";
    return renderer_->captureWritten() ? "" : renderer_->captureError();
}

const RgbaImage& SdlBackend::lastCapture() const {
    return renderer_->lastCapture();
}

// Empty when SDL gives no information or no name.
std::string SdlBackend::rendererName() const {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(sdl_->renderer, &info) != 0 || !info.name) return "";
    return info.name;
}

// Asks the renderer actually in use, so it is also true when an accelerated request fell back to
// software.
bool SdlBackend::softwareRenderer() const {
    SDL_RendererInfo info;
    return SDL_GetRendererInfo(sdl_->renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
}

bool SdlBackend::hasFont() const {
    return fonts_->available();
}
// Empty when no font was found, so callers need not check hasFont first.
std::string SdlBackend::fontFile() const {
    return fonts_->file() ? fonts_->file()->path : "";
}
bool SdlBackend::japaneseFont() const {
    return fonts_->file() && fonts_->file()->japanese;
}
long SdlBackend::textRenders() const {
    return renderer_->textCache().renders();
}
std::size_t SdlBackend::textCacheEntries() const {
    return renderer_->textCache().size();
}
long SdlBackend::framesDrawn() const {
    return renderer_->framesDrawn();
}

void SdlBackend::setPacing(bool on) {
    clock_->setPacing(on);
}

void SdlBackend::resizeWindow(int width, int height) {
    SDL_SetWindowSize(sdl_->window, width, height);
}

} // namespace eng::sdl
