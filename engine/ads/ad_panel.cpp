/*
 * Builds the advert panel from an embedded layout and runs its countdown. open() gives a new
 * AdPanel the time and the two callbacks; update() then counts down and reports completion, while
 * the close button leads to Close(), which reports closing and destroys the panel. The two reports
 * are independent: closing early gives closed without completed.
 */
#include "engine/ads/ad_panel.hpp"

#include "engine/base/json.hpp"
#include "engine/core/object.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/layout.hpp"
#include "engine/ui/widgets/button.hpp"
#include "engine/ui/widgets/text.hpp"

#include <cmath>
#include <string>

namespace eng {
namespace {
// open() finds Countdown and Close by name and skips whichever is missing, so a renamed node costs
// the text or the button without an error. The button's label repeats AdPanel::CloseLabel by hand.
const char* const kLayout = R"({
  "name": "AdPanel",
  "components": [ { "type": "Canvas" } ],
  "children": [
    { "name": "Back", "rect": { "stretch": true },
      "components": [ { "type": "Image", "color": "#101018" }, { "type": "TapPanel" } ] },
    { "name": "Title", "rect": { "anchor": [0.5, 0.4], "size": [1000, 200] },
      "components": [ { "type": "Text", "text": "動画広告（見本）", "fontSize": 80, "color": "#FFFFFF",
                        "alignment": "MiddleCenter" } ] },
    { "name": "Countdown", "rect": { "anchor": [0.5, 0.5], "size": [1000, 120] },
      "components": [ { "type": "Text", "text": "", "fontSize": 56, "color": "#DDDDDD",
                        "alignment": "MiddleCenter" } ] },
    { "name": "Close", "rect": { "anchor": [1, 0], "pivot": [1, 0], "size": [380, 120], "position": [-40, 80] },
      "components": [ { "type": "Image", "color": "#444455" },
                      { "type": "Button", "label": "広告を閉じる", "labelColor": "#FFFFFF" } ] }
  ] })";

// Rounds up, so 4.2 seconds left reads as 5 and the number 0 is never shown.
std::string countdownText(float remaining) {
    if (remaining <= 0) return "再生が終わりました";
    return "あと " + std::to_string(int(std::ceil(remaining))) + " 秒";
}
} // namespace

void AdPanel::open(float seconds, std::function<void()> completed, std::function<void()> closed) {
    Object& root = Layout::instantiate(Json::parse(kLayout), nullptr);
    root.keepAcrossScreens();
    if (Canvas* canvas = root.getComponent<Canvas>()) canvas->setSortOrder(SortOrder);
    AdPanel* panel = root.addComponent<AdPanel>();
    panel->remaining_ = seconds;
    panel->onCompleted_ = std::move(completed);
    panel->onClosed_ = std::move(closed);
    if (Object* t = root.findChild("Countdown")) panel->countdown_ = t->getComponent<Text>();
    if (panel->countdown_) panel->countdown_->setText(countdownText(seconds));
    if (Object* b = root.findChild("Close"))
        if (Button* close = b->getComponent<Button>())
            close->onClick.addListener([panel] { panel->Close(); });
}

void AdPanel::update(float dt) {
    if (completed_) return;
    remaining_ -= dt;
    if (countdown_) countdown_->setText(countdownText(remaining_));
    if (remaining_ > 0) return;
    // Set before the callback and checked first in update(), so completion is reported once.
    completed_ = true;
    if (onCompleted_) onCompleted_();
}

void AdPanel::Close() {
    // A second press on a panel already destroyed does nothing, so closed is reported once.
    if (object().destroyed()) return;
    if (onClosed_) onClosed_();
    object().destroy();
}

} // namespace eng
