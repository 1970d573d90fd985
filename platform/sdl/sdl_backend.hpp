#pragma once
// The desktop backend: an SDL2 window showing the 1080 x 1920 canvas letterboxed, mouse and touch
// as the pointer, keyboard text through SDL's text input with the input method's compositions,
// SDL_ttf text with the Japanese font found through fontconfig, SDL_mixer sound, and a frame
// clock that paces 30 frames a second. No SDL type appears in this header.
#include "engine/core/backend.hpp"
#include "engine/io/png.hpp"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace eng::sdl {

enum class RendererKind { Accelerated, Software };

// "software" or "accelerated" (the value of `--renderer`).
std::optional<RendererKind> parseRendererKind(std::string_view name);

struct WindowOptions {
    RendererKind renderer = RendererKind::Accelerated;
    int width = 540; // window size in screen points; portrait like the canvas
    int height = 960;
    std::string title = "kigyo";
};

class PacedFrameClock;
class SdlAudioDevice;
class SdlRenderer;
class SdlInput;
class FontSet;
class SdlFontMetrics;

class SdlBackend : public Backend {
public:
    // Starts SDL and opens the window; nullptr (with the reason logged) when it cannot.
    // Only one SdlBackend may be open at a time.
    static std::unique_ptr<SdlBackend> open(const WindowOptions& options = {});
    ~SdlBackend() override;
    SdlBackend(const SdlBackend&) = delete;
    SdlBackend& operator=(const SdlBackend&) = delete;

    Renderer& renderer() override;
    FontMetrics& fontMetrics() override;
    AudioDevice& audio() override;
    InputSource& input() override;
    FrameClock& clock() override;
    System& system() override;
    Vec2 screenSize() const override;
    void reset() override;

    // The finished frame at the next endFrame is kept (before it is presented) and, with a
    // file, written as PNG. See lastCapture().
    void requestScreenshot(std::optional<std::filesystem::path> file = std::nullopt);
    // Requests a screenshot, runs one frame of the current engine and returns "" when the
    // file was written, otherwise why not. For the driver's "screenshot FILE" command.
    std::string screenshot(const std::filesystem::path& file);
    const RgbaImage& lastCapture() const;

    // What actually runs: the SDL render driver ("software", "opengl", ...), whether text has a
    // font (and which).
    std::string rendererName() const;
    bool softwareRenderer() const;
    bool hasFont() const;
    std::string fontFile() const;
    bool japaneseFont() const;
    // Seconds from open() to a window ready to draw.
    double startSeconds() const { return startSeconds_; }
    // Text runs rendered into textures so far (stays still while idle frames reuse them).
    long textRenders() const;
    // Rendered runs kept for reuse now.
    std::size_t textCacheEntries() const;
    // Frames actually drawn and presented (an unchanged frame is not drawn again).
    long framesDrawn() const;
    // What the window's events reach (tests feed synthetic ones).
    SdlInput& sdlInput() { return *input_; }

    // Off: frames run as fast as they can (measurements, fast tests).
    void setPacing(bool on);

    // Resizes the window (tests; the player resizes with the mouse).
    void resizeWindow(int width, int height);

private:
    SdlBackend();
    struct Sdl;
    std::unique_ptr<Sdl> sdl_;
    std::unique_ptr<FontSet> fonts_;
    std::unique_ptr<SdlFontMetrics> metrics_;
    std::unique_ptr<SdlRenderer> renderer_;
    std::unique_ptr<SdlInput> input_;
    std::unique_ptr<SdlAudioDevice> audio_;
    std::unique_ptr<PacedFrameClock> clock_;
    std::unique_ptr<System> system_;
    double startSeconds_ = 0;
};

} // namespace eng::sdl
