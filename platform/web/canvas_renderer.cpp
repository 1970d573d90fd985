/*
 * Records a frame as a flat list of floats and one text buffer, then hands both to the page if
 * they differ from the last frame drawn. Drawing calls belong between beginFrame, which empties
 * the buffers, and endFrame; each writes its code and then its operands in a fixed order.
 */
#include "platform/web/canvas_renderer.hpp"

#include <emscripten.h>

namespace eng::web {

namespace {

// Operation codes of the list; the page's drawFrame reads the same numbers.
enum Op : int { Clear = 0, FillRect = 1, Sprite = 2, Text = 3, Triangles = 4, PushClip = 5, PopClip = 6 };

} // namespace

// clang-format off
EM_JS(void, kigyo_draw_frame, (const float* ops, int count, const char* texts), {
    Module.kigyoPage.drawFrame(HEAPF32.subarray(ops >> 2, (ops >> 2) + count), texts);
});
// clang-format on

void CanvasRenderer::rect(const Rect& r) {
    ops_.insert(ops_.end(), {r.x, r.y, r.width, r.height});
}

void CanvasRenderer::color(Color c) {
    ops_.insert(ops_.end(), {c.r, c.g, c.b, c.a});
}

// A text is its offset and length in bytes within the frame's texts.
void CanvasRenderer::text(std::string_view s) {
    // The offset is taken before appending: "ab" and then "c" record 0, 2 and 2, 1.
    ops_.push_back(float(texts_.size()));
    ops_.push_back(float(s.size()));
    texts_ += s;
}

void CanvasRenderer::beginFrame(Color clear) {
    ops_.clear();
    texts_.clear();
    ops_.push_back(Clear);
    color(clear);
}

void CanvasRenderer::fillRect(const Rect& r, Color c) {
    ops_.push_back(FillRect);
    rect(r);
    color(c);
}

void CanvasRenderer::drawSprite(const Rect& r, std::string_view sprite, Color c) {
    ops_.push_back(Sprite);
    rect(r);
    color(c);
    text(sprite);
}

void CanvasRenderer::drawText(const TextRun& run) {
    ops_.push_back(Text);
    ops_.insert(ops_.end(), {run.position.x, run.position.y, run.fontSize});
    color(run.color);
    text(run.text);
}

void CanvasRenderer::drawTriangles(std::span<const Vertex2> vertices) {
    ops_.push_back(Triangles);
    // The triangle count comes first, then six numbers per vertex. Vertices that do not fill a
    // triangle are left out: four give a count of 1.
    ops_.push_back(float(vertices.size() / 3));
    for (std::size_t i = 0; i + 2 < vertices.size(); i += 3)
        for (std::size_t k = 0; k < 3; ++k) {
            const Vertex2& v = vertices[i + k];
            ops_.insert(ops_.end(), {v.position.x, v.position.y});
            color(v.color);
        }
}

void CanvasRenderer::pushClip(const Rect& r) {
    ops_.push_back(PushClip);
    rect(r);
}

void CanvasRenderer::popClip() {
    ops_.push_back(PopClip);
}

void CanvasRenderer::endFrame() {
    if (!redraw_ && ops_ == lastOps_ && texts_ == lastTexts_) return;
    redraw_ = false;
    texts_.push_back('\0');
    kigyo_draw_frame(ops_.data(), int(ops_.size()), texts_.c_str());
    // Removed again so that the saved text compares equal to the next frame's, which has no
    // terminator.
    texts_.pop_back();
    // Swapping saves the drawn frame and lets beginFrame reuse the older buffers.
    ops_.swap(lastOps_);
    texts_.swap(lastTexts_);
    ++framesDrawn_;
}

} // namespace eng::web
