/*
 * Shows the frame rate and the process's memory in a text line that outlives screen changes.
 * SetShown builds the object tree from the layout below and attaches this component to its root;
 * update() then counts frames and rewrites the text once per interval. A single handle records the
 * live display and is what Shown() answers from.
 */
#include "diagnostics/performance_overlay.hpp"

#include "engine/core/engine.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/object.hpp"
#include "engine/core/statics.hpp"
#include "engine/io/process_usage.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/layout.hpp"
#include "engine/ui/widgets/text.hpp"

#include <cstdio>

namespace {
eng::Handle<PerformanceOverlay> current;
eng::OnReset reset{[] { current = {}; }};

// Input passes through: neither the text nor its backing catches a press.
const char* const kLayout = R"({
  "name": "PerformanceOverlay",
  "components": [ { "type": "Canvas" } ],
  "children": [
    { "name": "Back", "rect": { "anchor": [1, 0], "pivot": [1, 0], "size": [560, 64], "position": [-10, 176] },
      "components": [ { "type": "Image", "color": "#000000A0", "raycastTarget": false } ],
      "children": [
        { "name": "Line", "rect": { "stretch": true },
          "components": [ { "type": "Text", "text": "", "fontSize": 34, "color": "#7CFC00",
                            "alignment": "MiddleCenter", "rich": false } ] } ] } ] })";
} // namespace

bool PerformanceOverlay::Shown() {
    return current.get() != nullptr;
}

void PerformanceOverlay::SetShown(bool shown) {
    // Asking for the present state does nothing, so a second display is never built over the
    // first.
    if (shown == Shown()) return;
    if (!shown) {
        current.get()->object().destroy();
        current = {}; // gone for Shown() at once, not only at the frame's end
        return;
    }
    eng::Object& root = eng::Layout::instantiate(eng::Json::parse(kLayout), nullptr);
    root.keepAcrossScreens();
    if (auto* canvas = root.getComponent<eng::Canvas>()) canvas->setSortOrder(SortOrder);
    auto* overlay = root.addComponent<PerformanceOverlay>();
    if (eng::Object* line = root.findChild("Back/Line")) overlay->text_ = line->getComponent<eng::Text>();
    // Fills the line at once; the rate reads 0 until the first interval is over.
    if (overlay->text_) overlay->text_->setText(Line(0, eng::processUsage().residentKiB));
    current = eng::Handle<PerformanceOverlay>(overlay);
}

std::string PerformanceOverlay::Line(double framesPerSecond, long residentKiB) {
    char text[64];
    // The memory is divided by 1024, so 53555 KiB prints as 52.3 MiB.
    std::snprintf(text, sizeof text, "FPS %.1f  メモリ %.1f MiB", framesPerSecond,
                  double(residentKiB) / 1024.0);
    return text;
}

void PerformanceOverlay::update(float) {
    ++frames_;
    elapsed_ += eng::Engine::current().unscaledDeltaTime();
    if (elapsed_ < Interval) return;
    // Divides by the time really elapsed, not by Interval, because the last frame usually
    // overshoots: 16 frames in 0.512 s give 31.2.
    if (text_) text_->setText(Line(frames_ / elapsed_, eng::processUsage().residentKiB));
    frames_ = 0;
    elapsed_ = 0;
}

void PerformanceOverlay::onDestroy() {
    // After switching off and on again within a frame, the old component may be destroyed once the
    // new one is already recorded; the comparison keeps the new handle.
    if (current.get() == this) current = {};
}
