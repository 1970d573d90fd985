/*
 * Records a frame's drawing calls as commands in canvas units and replays them through SDL when
 * the frame ends. beginFrame fixes the output size and letterbox, the draw calls append to frame_,
 * and endFrame compares the result with shown_ to decide whether to draw. Replay converts
 * positions to window pixels and keeps a clip stack and the current blend mode, which must agree
 * with what SDL was last told. A pending capture forces a replay and reads the pixels before they
 * are presented.
 */
#include "platform/sdl/sdl_renderer.hpp"

#include "engine/base/log.hpp"

#include <SDL.h>

#include <algorithm>
#include <cmath>

namespace eng::sdl {

namespace {

// Values outside 0 to 1 are clamped before rounding, so the cast cannot wrap: 1.2 gives 255, and
// 0.5 gives 127.5, rounded to 128.
Uint8 channel(float v) {
    return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

SDL_Color toSdl(Color c) {
    return {channel(c.r), channel(c.g), channel(c.b), channel(c.a)};
}

// Rectangles that do not meet give a size of zero, never a negative one: spans 0 to 10 and 20 to
// 30 give x0 = 20, x1 = 10 and width 0.
Rect intersect(const Rect& a, const Rect& b) {
    const float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
    const float x1 = std::min(a.right(), b.right()), y1 = std::min(a.bottom(), b.bottom());
    return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

} // namespace

// The font metrics are kept by reference and the two SDL pointers are stored as they are, so all
// three must outlive this object.
SdlRenderer::SdlRenderer(SDL_Window* window, SDL_Renderer* renderer, FontSet& fonts,
                         const FontMetrics& metrics)
    : window_(window), renderer_(renderer), metrics_(metrics), texts_(fonts) {}

// ---- Recording ----------------------------------------------------------------------------

void SdlRenderer::beginFrame(Color clear) {
    int w = 0, h = 0;
    // If the output size cannot be had, the window size stands in for it.
    if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0 || w <= 0 || h <= 0) {
        SDL_GetWindowSize(window_, &w, &h);
    }
    frame_.width = w;
    frame_.height = h;
    // The canvas is filled opaque anyway; fixing the alpha keeps frames that differ only in it
    // equal.
    frame_.clear = clear.withAlpha(1);
    frame_.commands.clear();
    frame_.vertices.clear();
    letterbox_ = Letterbox::fit(float(w), float(h));
}

// Invisible shapes are not recorded, so a change in one does not make the frame differ from the
// shown one.
void SdlRenderer::fillRect(const Rect& rect, Color color) {
    if (color.a <= 0) return;
    frame_.commands.push_back({Command::Kind::Fill, rect, color});
}

void SdlRenderer::drawSprite(const Rect& rect, std::string_view sprite, Color color) {
    if (color.a <= 0) return;
    frame_.commands.push_back({Command::Kind::Sprite, rect, color, std::string(sprite)});
}

void SdlRenderer::drawText(const TextRun& run) {
    if (run.text.empty() || run.color.a <= 0) return;
    // A run records a position with zero size; its extent comes from the rendered texture at
    // replay.
    frame_.commands.push_back(
        {Command::Kind::Text, Rect{run.position.x, run.position.y, 0, 0}, run.color, run.text, run.fontSize});
}

void SdlRenderer::drawTriangles(std::span<const Vertex2> vertices) {
    // Only whole triangles; a stray vertex or two at the end is ignored.
    const std::size_t n = vertices.size() - vertices.size() % 3;
    if (n == 0) return;
    Command c{Command::Kind::Triangles};
    // The command stores an offset and not a pointer, because the vertex list may reallocate as it
    // grows. Seven vertices passed in add six here, so the next batch starts six further on.
    c.first = frame_.vertices.size();
    c.count = n;
    frame_.vertices.insert(frame_.vertices.end(), vertices.begin(), vertices.begin() + std::ptrdiff_t(n));
    frame_.commands.push_back(std::move(c));
}

void SdlRenderer::pushClip(const Rect& rect) {
    frame_.commands.push_back({Command::Kind::PushClip, rect});
}

void SdlRenderer::popClip() {
    frame_.commands.push_back({Command::Kind::PopClip});
}

void SdlRenderer::endFrame() {
    ++frames_;
    const bool minimised = SDL_GetWindowFlags(window_) & SDL_WINDOW_MINIMIZED;
    // A minimised window skips drawing but not a requested capture, which needs freshly drawn
    // pixels.
    if (minimised && !capturePending_) return;
    // Equality covers the output size, the clear colour, each command and the vertices, so a
    // resize alone is enough to draw again.
    const bool unchanged = hasShown_ && !redraw_ && frame_ == shown_;
    if (unchanged && !capturePending_) return; // the window still shows this very frame
    draw(frame_);
    if (capturePending_) capture();
    SDL_RenderPresent(renderer_);
    texts_.endFrame();
    sprites_.endFrame();
    ++drawn_;
    // Swapping keeps the drawn frame for the next comparison without copying it, and the older
    // frame's buffers are reused after beginFrame clears them.
    std::swap(frame_, shown_);
    hasShown_ = true;
    redraw_ = false;
}

// Without the redraw flag an identical next frame would be skipped and the window would keep its
// lost content.
void SdlRenderer::texturesLost() {
    texts_.clear();
    sprites_.clear();
    redraw_ = true;
}

// A second request before the frame ends replaces the first one's file.
void SdlRenderer::requestCapture(std::optional<std::filesystem::path> file) {
    capturePending_ = true;
    captureFile_ = std::move(file);
}

// ---- Drawing ------------------------------------------------------------------------------

void SdlRenderer::draw(const Frame& frame) {
    const Rect canvas = letterbox_.toWindow(Rect{0, 0, kCanvasWidth, kCanvasHeight});
    // The canvas is the bottom of the stack, so each later clip is cut to it and nothing spills
    // onto the black bars.
    clips_.assign(1, canvas);
    clippedOut_ = false;
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    applyClip();
    const SDL_Color c = toSdl(frame.clear);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, 255);
    const SDL_FRect all{canvas.x, canvas.y, canvas.width, canvas.height};
    SDL_RenderFillRectF(renderer_, &all);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    // Must match the mode just set, because blendFor skips the SDL call when it believes the mode
    // is already right.
    drawBlend_ = SDL_BLENDMODE_BLEND;

    for (const Command& cmd : frame.commands) {
        switch (cmd.kind) {
        case Command::Kind::Fill:
            fillNow(cmd.rect, cmd.color);
            break;
        case Command::Kind::Sprite:
            spriteNow(cmd.rect, cmd.text, cmd.color);
            break;
        case Command::Kind::Text:
            textNow(cmd);
            break;
        case Command::Kind::Triangles:
            trianglesNow(std::span(frame.vertices).subspan(cmd.first, cmd.count));
            break;
        case Command::Kind::PushClip:
            pushClipNow(cmd.rect);
            break;
        case Command::Kind::PopClip:
            popClipNow();
            break;
        }
    }
}

// Call after each change to the stack. Edges are rounded separately, not the width: a clip from
// 10.4 to 20.6 covers pixels 10 to 21, which is 11 wide.
void SdlRenderer::applyClip() {
    const Rect& c = clips_.back();
    // Whole pixels that the clip covers at least half of, like the fills themselves.
    const int x0 = int(std::lround(c.x)), y0 = int(std::lround(c.y));
    const int x1 = int(std::lround(c.right())), y1 = int(std::lround(c.bottom()));
    clippedOut_ = x1 <= x0 || y1 <= y0;
    // SDL's previous clip stays set here, so each drawing step has to check clippedOut_ first.
    if (clippedOut_) return; // SDL treats an empty clip as no clip at all
    const SDL_Rect r{x0, y0, x1 - x0, y1 - y0};
    SDL_RenderSetClipRect(renderer_, &r);
}

void SdlRenderer::fillNow(const Rect& rect, Color color) {
    if (clippedOut_) return;
    const Rect p = letterbox_.toWindow(rect);
    const SDL_Color c = toSdl(color);
    SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
    // Tested after conversion to bytes, so an alpha of 0.999 (254.7, rounded to 255) counts as
    // opaque.
    blendFor(c.a == 255);
    const SDL_FRect r{p.x, p.y, p.width, p.height};
    SDL_RenderFillRectF(renderer_, &r);
}

// The image stretched over the rectangle and tinted; an image that cannot be loaded draws nothing
// (a block of its tint would hide what lies below).
void SdlRenderer::spriteNow(const Rect& rect, const std::string& sprite, Color color) {
    if (clippedOut_) return;
    const Rect p = letterbox_.toWindow(rect);
    SDL_Texture* texture = sprites_.get(renderer_, sprite, p.width, p.height);
    if (!texture) return;
    const SDL_Color c = toSdl(color);
    // Tint and alpha stay on the cached texture, so they are set at each use; otherwise a sprite
    // would show the colour of its previous draw.
    SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(texture, c.a);
    const SDL_FRect dst{p.x, p.y, p.width, p.height};
    SDL_RenderCopyF(renderer_, texture, nullptr, &dst);
}

void SdlRenderer::textNow(const Command& run) {
    if (clippedOut_) return;
    // Text is rendered at its final pixel size and copied unscaled: size 40 at scale 0.5 asks for
    // 20 pixels.
    const int pixels = int(std::lround(run.fontSize * letterbox_.scale));
    if (pixels < 2) return; // too small to read; not worth a texture
    const TextCache::Entry& e = texts_.get(renderer_, run.text, pixels);
    if (!e.texture) return;
    const SDL_Color c = toSdl(run.color);
    SDL_SetTextureColorMod(e.texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(e.texture, c.a);
    const Vec2 at = letterbox_.toWindow(Vec2{run.rect.x, run.rect.y});
    // Centred in the run's line box, which the layout made from the same font.
    const float box = metrics_.lineHeight(run.fontSize) * letterbox_.scale;
    // A texture 24 high in a box of 30 starts 3 pixels down. Rounding to whole pixels keeps the
    // glyphs from being resampled.
    const SDL_FRect dst{std::round(at.x), std::round(at.y + (box - float(e.height)) / 2), float(e.width),
                        float(e.height)};
    SDL_RenderCopyF(renderer_, e.texture, nullptr, &dst);
}

void SdlRenderer::trianglesNow(std::span<const Vertex2> vertices) {
    if (clippedOut_) return;
    std::vector<SDL_Vertex> v;
    v.reserve(vertices.size());
    bool opaque = true;
    for (const Vertex2& vertex : vertices) {
        const Vec2 p = letterbox_.toWindow(vertex.position);
        v.push_back({SDL_FPoint{p.x, p.y}, toSdl(vertex.color), SDL_FPoint{0, 0}});
        // A single translucent vertex makes the whole batch blend, since the mode applies to the
        // entire call.
        opaque = opaque && v.back().color.a == 255;
    }
    blendFor(opaque);
    SDL_RenderGeometry(renderer_, nullptr, v.data(), int(v.size()), nullptr, 0);
}

// Opaque shapes are copied rather than blended: the same pixels, and the software renderer
// fills them several times faster.
void SdlRenderer::blendFor(bool opaque) {
    const SDL_BlendMode mode = opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
    if (mode == drawBlend_) return;
    SDL_SetRenderDrawBlendMode(renderer_, mode);
    drawBlend_ = mode;
}

void SdlRenderer::pushClipNow(const Rect& rect) {
    // Clips are stored already cut to their parent, so nesting can only shrink the area and
    // popping restores the parent as it was.
    clips_.push_back(intersect(clips_.back(), letterbox_.toWindow(rect)));
    applyClip();
}

void SdlRenderer::popClipNow() {
    // The canvas entry is never popped, so a surplus popClip is harmless and applyClip still finds
    // a last element.
    if (clips_.size() > 1) clips_.pop_back();
    applyClip();
}

void SdlRenderer::capture() {
    // Cleared before anything can fail, so a failed capture is reported once and not tried again
    // at the next frame.
    capturePending_ = false;
    captureWritten_ = false;
    captureError_.clear();
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    capture_.width = w;
    capture_.height = h;
    // Four bytes a pixel: 540 x 960 needs 2,073,600 bytes, and a row is w * 4 bytes long.
    capture_.pixels.assign(std::size_t(w) * std::size_t(h) * 4, 0);
    SDL_RenderSetClipRect(renderer_, nullptr);
    // Read before presenting: after the swap the back buffer's content is undefined.
    if (w <= 0 || h <= 0 ||
        SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, capture_.pixels.data(), w * 4) !=
            0) {
        captureError_ = std::string("cannot read the frame: ") + SDL_GetError();
        capture_ = {};
    } else {
        // The fourth byte of each pixel is its alpha; setting it to 255 keeps the image opaque
        // whatever the renderer left there.
        for (std::size_t i = 3; i < capture_.pixels.size(); i += 4)
            capture_.pixels[i] = 255;
        if (captureFile_) {
            // When only the file fails, the pixels remain in capture_; a failed read empties it.
            captureWritten_ = writePng(*captureFile_, capture_);
            if (!captureWritten_) captureError_ = "cannot write " + captureFile_->string();
        }
    }
    if (!captureError_.empty()) Log::error("screenshot: " + captureError_);
    captureFile_.reset();
}

} // namespace eng::sdl
