/*
 * Stands in for a display and input devices: drawing calls become counters and recorded text runs,
 * and input comes from a queue. Text collects between beginFrame and endFrame, and readers see it
 * only once the frame has ended.
 */
#include "platform/headless/headless_backend.hpp"

namespace eng {

void HeadlessRenderer::beginFrame(Color) {
    texts_.clear();
}
void HeadlessRenderer::fillRect(const Rect&, Color) {
    ++counts_.rects;
}
void HeadlessRenderer::drawSprite(const Rect&, std::string_view, Color) {
    ++counts_.sprites;
}
void HeadlessRenderer::drawText(const TextRun& run) {
    ++counts_.texts;
    texts_.push_back(run);
}
void HeadlessRenderer::drawTriangles(std::span<const Vertex2> vertices) {
    counts_.triangles += long(vertices.size() / 3);
}
void HeadlessRenderer::endFrame() {
    ++counts_.frames;
    // The swap publishes this frame's runs; texts_ then holds the previous frame's, hence the
    // clear.
    lastTexts_.swap(texts_);
    texts_.clear();
}
void HeadlessRenderer::reset() {
    counts_ = {};
    texts_.clear();
    lastTexts_.clear();
}

void HeadlessInput::poll(std::vector<InputEvent>& out) {
    // Events are appended, so whatever out already holds stays in front.
    out.insert(out.end(), queue_.begin(), queue_.end());
    queue_.clear();
}

void HeadlessBackend::reset() {
    renderer_.reset();
    audio_.reset();
    input_.clear();
    clock_.setTargetFrameRate(30);
}

std::unique_ptr<Backend> makeHeadlessBackend(std::unique_ptr<System> system) {
    return std::make_unique<HeadlessBackend>(std::move(system));
}

} // namespace eng
