#pragma once
// eng::Renderer on an SDL_Renderer: the 1080 x 1920 canvas letterboxed into the window, black
// bars around it, text from the run cache, triangles through SDL_RenderGeometry. A screenshot
// is read from the finished frame before it is presented.
//
// A frame is recorded first and drawn at endFrame. A frame that records exactly what the last
// drawn one did, into a window of the same size, is neither drawn nor presented: an idle screen
// costs no pixel work. The window asks for a redraw when it is uncovered or resized.
#include "engine/io/png.hpp"
#include "engine/ui/letterbox.hpp"
#include "engine/ui/renderer.hpp"
#include "platform/sdl/sdl_text.hpp"
#include "platform/sdl/sdl_textures.hpp"

#include <SDL_blendmode.h>

#include <cstdint>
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
    void drawSprite(const Rect& rect, std::string_view sprite, Color color) override;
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
    // Frames ended, and of those the ones actually drawn and presented.
    long frames() const { return frames_; }
    long framesDrawn() const { return drawn_; }
    // Textures made by the renderer are gone (device reset): forget them and draw again.
    void texturesLost();
    // The next frame is drawn even if it equals the last one.
    void redrawNext() { redraw_ = true; }

private:
    struct Command {
        enum class Kind : std::uint8_t { Fill, Sprite, Text, Triangles, PushClip, PopClip };
        Kind kind = Kind::Fill;
        Rect rect;
        Color color;
        std::string text; // the run's text or the sprite's name
        float fontSize = 0;
        std::size_t first = 0, count = 0; // the triangles' vertices in Frame::vertices
        bool operator==(const Command&) const = default;
    };
    struct Frame {
        int width = 0, height = 0; // output pixels
        Color clear;
        std::vector<Command> commands;
        std::vector<Vertex2> vertices;
        bool operator==(const Frame&) const = default;
    };

    void draw(const Frame& frame);
    void fillNow(const Rect& rect, Color color);
    void spriteNow(const Rect& rect, const std::string& sprite, Color color);
    void textNow(const Command& run);
    void trianglesNow(std::span<const Vertex2> vertices);
    void blendFor(bool opaque);
    void pushClipNow(const Rect& rect);
    void popClipNow();
    void applyClip();
    void capture();

    SDL_Window* window_;
    SDL_Renderer* renderer_;
    const FontMetrics& metrics_;
    TextCache texts_;
    SpriteTextures sprites_;
    Letterbox letterbox_;
    Frame frame_; // being recorded
    Frame shown_; // the last one drawn
    bool hasShown_ = false;
    bool redraw_ = true;
    std::vector<Rect> clips_; // in window pixels
    bool clippedOut_ = false;
    SDL_BlendMode drawBlend_ = SDL_BLENDMODE_BLEND;
    bool capturePending_ = false;
    std::optional<std::filesystem::path> captureFile_;
    RgbaImage capture_;
    bool captureWritten_ = false;
    std::string captureError_;
    long frames_ = 0;
    long drawn_ = 0;
};

} // namespace eng::sdl
