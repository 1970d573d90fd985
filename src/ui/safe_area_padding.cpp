#include "ui/safe_area_padding.hpp"

#include "engine/core/backend.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/object.hpp"

void SafeAreaPadding::awake() {
    Apply(eng::Engine::current().backend().safeArea(), {eng::kCanvasWidth, eng::kCanvasHeight});
}

void SafeAreaPadding::Apply(const eng::Rect& safeArea, eng::Vec2 screen) {
    if (safeArea.width >= screen.x && safeArea.height >= screen.y) return;
    auto& rect = object().rect();
    if (rect.anchorMin.x != rect.anchorMax.x && rect.anchorMin.y != rect.anchorMax.y) return;
    // Canvas y grows downwards: a bar anchored in the upper half goes below the safe top edge.
    const float y = rect.anchorMin.y < 0.5f ? safeArea.y / screen.y : safeArea.bottom() / screen.y;
    rect.anchorMin.y = y;
    rect.anchorMax.y = y;
}
