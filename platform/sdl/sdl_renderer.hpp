#pragma once
// eng::Renderer on an SDL_Renderer: the 1080 x 1920 canvas letterboxed into the window, black
// bars around it, text from the run cache, triangles through SDL_RenderGeometry. A screenshot
// is read from the finished frame before it is presented.
#include "engine/letterbox.hpp"
#include "engine/renderer.hpp"
#include "platform/sdl/png_writer.hpp"
#include "platform/sdl/sdl_text.hpp"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

struct SDL_Renderer;
struct SDL_Window;

namespace eng::sdl {

class SdlRenderer : public Renderer {
public:
    SdlRenderer(SDL_Window* window, SDL_Renderer* renderer, FontSet& fonts, const FontMetrics& metrics);

    void beginFrame(Color clear) override;
    void fillRect(const Rect& rect, Color color) override;
    void drawText(const TextRun& run) override;
    void drawTriangles(std::span<const Vertex2> vertices) override;
    void pushClip(const Rect& rect) override;
    void popClip() override;
    void endFrame() override;

    // The next endFrame keeps the frame's pixels (and writes them to `file` when given).
    void requestCapture(std::optional<std::filesystem::path> file);
    bool capturePending() const { return capturePending_; }
    // The pixels of the last captured frame (window size, opaque).
    const RgbaImage& lastCapture() const { return capture_; }
    // Whether the last capture's file was written; false with `captureError()` otherwise.
    bool captureWritten() const { return captureWritten_; }
    const std::string& captureError() const { return captureError_; }

    const Letterbox& letterbox() const { return letterbox_; }
    TextCache& textCache() { return texts_; }
    long framesDrawn() const { return frames_; }
    // Textures made by the renderer are gone (device reset): forget them.
    void texturesLost() { texts_.clear(); }

private:
    void applyClip();
    bool skipping() const { return skip_ || clippedOut_; }

    SDL_Window* window_;
    SDL_Renderer* renderer_;
    const FontMetrics& metrics_;
    TextCache texts_;
    Letterbox letterbox_;
    Rect canvasPixels_;
    std::vector<Rect> clips_; // in window pixels
    bool clippedOut_ = false;
    bool skip_ = false; // minimised and nothing to capture: draw nothing
    bool capturePending_ = false;
    std::optional<std::filesystem::path> captureFile_;
    RgbaImage capture_;
    bool captureWritten_ = false;
    std::string captureError_;
    long frames_ = 0;
};

} // namespace eng::sdl
