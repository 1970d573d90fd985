/*
 * Flattens the active canvases into one back-to-front list of widgets, used both for drawing and
 * for finding what lies under a point. sortedCanvases fixes the canvas order, and collect walks
 * each tree with parents before children. drawFrame reads the list forwards, while raycastItems
 * and findButton read it backwards, so what is drawn last is found first. A UiSnapshot keeps one
 * such list for several queries; its items hold plain widget pointers, so it should not outlive
 * the widgets.
 */
#include "engine/ui/ui.hpp"

#include "engine/core/detail/engine_state.hpp"
#include "engine/core/world.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/detail/ui_walk.hpp"
#include "engine/ui/renderer.hpp"
#include "engine/ui/widgets/button.hpp"
#include "engine/ui/widgets/scroll_list.hpp"
#include "engine/ui/widgets/text.hpp"

#include <algorithm>

namespace eng {
namespace detail {
namespace {

// No value means unclipped, so rectangles that do not meet must give an empty one instead: x
// ranges 0..100 and 150..200 yield x0 = 150, x1 = 100 and a width of max(0, -50) = 0.
std::optional<Rect> intersect(const std::optional<Rect>& a, const Rect& b) {
    if (!a) return b;
    const float x0 = std::max(a->x, b.x), y0 = std::max(a->y, b.y);
    const float x1 = std::min(a->right(), b.right()), y1 = std::min(a->bottom(), b.bottom());
    return Rect{x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
}

// Appends the object's enabled widgets under `clip`, then its children under `childClip`. The two
// differ when the object has a scroll list, which limits its rows but not its own widgets.
void collect(Object& o, Canvas& canvas, const UiPlacement& parent, std::optional<Rect> clip,
             std::vector<UiItem>& out, bool top) {
    if (o.destroyed() || !o.activeSelf()) return;
    if (!top && o.canvasComponent()) return; // a canvas of its own, walked separately
    std::optional<Rect> childClip = clip;
    std::optional<Rect> listRect;
    for (const auto& c : o.components()) {
        Widget* w = c->asWidget();
        if (!w || w->destroyed() || !w->enabled()) continue;
        if (auto* list = w->asScrollList()) {
            // Must run before the child loop below, which reads the children's rects.
            list->relayout();
            listRect = list->screenRect();
            childClip = intersect(childClip, *listRect);
        }
    }
    const Vec2 scale{o.transform().localScale.x, o.transform().localScale.y};
    // A canvas object takes the full canvas placement as given; its own rect and scale are not
    // applied.
    const UiPlacement place = top ? parent : parent.child(o.rect(), scale);
    const Rect rect = place.drawn();
    for (const auto& c : o.components()) {
        Widget* w = c->asWidget();
        if (!w || w->destroyed() || !w->enabled()) continue;
        out.push_back({w, &canvas, clip, rect});
    }
    for (Object* child : o.children()) {
        // Rows scrolled out of a list are neither drawn nor hit: only the visible ones are walked.
        if (listRect && !listRect->overlaps(place.child(child->rect(), {1, 1}).drawn())) continue;
        collect(*child, canvas, place, childClip, out, false);
    }
}

} // namespace

std::vector<Canvas*> sortedCanvases() {
    std::vector<Canvas*> list;
    for (Canvas* c : state().world.canvases)
        if (c->isActiveAndEnabled()) list.push_back(c);
    std::stable_sort(list.begin(), list.end(), [](const Canvas* a, const Canvas* b) {
        // Equal sort orders fall back to the serial number, so the lower serial is drawn first.
        return a->sortOrder() != b->sortOrder() ? a->sortOrder() < b->sortOrder() : a->serial() < b->serial();
    });
    return list;
}

std::vector<UiItem> visibleItems() {
    std::vector<UiItem> out;
    for (Canvas* c : sortedCanvases())
        collect(c->object(), *c, UiPlacement{Rect{0, 0, kCanvasWidth, kCanvasHeight}}, std::nullopt, out,
                true);
    return out;
}

Widget* raycastItems(const std::vector<UiItem>& items, Vec2 p) {
    // An open drop-down list sits above everything of its canvas and catches the next press.
    for (auto it = items.rbegin(); it != items.rend(); ++it)
        if (it->widget->catchesEveryPress()) return it->widget;
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        Widget* w = it->widget;
        // Widgets that are not raycast targets let the press through to whatever lies beneath.
        if (!w->raycastTarget()) continue;
        if (it->clip && !it->clip->contains(p)) continue;
        if (w->hitTest(p, it->rect)) return w;
    }
    return nullptr;
}

// Climbs from the hit widget to the nearest object with an active pointer handler, so a press on a
// text inside a button reaches the button. The canvas object itself is still examined before the
// climb stops.
Widget* handlerFor(Widget* target) {
    if (!target) return nullptr;
    for (Object* o = &target->object(); o; o = o->parent()) {
        for (const auto& c : o->components()) {
            Widget* w = c->asWidget();
            if (w && w->handlesPointer() && w->isActiveAndEnabled()) return w;
        }
        if (o->canvasComponent()) break;
    }
    return nullptr;
}

void drawFrame(Engine::Impl& e) {
    Renderer& r = e.activeBackend().renderer();
    r.beginFrame(Color::black());
    for (const UiItem& item : visibleItems()) {
        const Rect& rect = item.rect;
        if (item.clip) {
            if (!item.clip->overlaps(rect)) continue;
            // collect has already intersected the clips of nested lists, so one push per item is
            // enough.
            r.pushClip(*item.clip);
        }
        guarded("draw", *item.widget, [&] { item.widget->draw(r, rect); });
        if (item.clip) r.popClip();
    }
    r.endFrame();
}

} // namespace detail

std::vector<Canvas*> Ui::canvases() {
    return detail::sortedCanvases();
}

void Ui::forEachVisibleWidget(const std::function<void(Widget&)>& fn) {
    UiSnapshot().forEachWidget(fn);
}

std::vector<Text*> Ui::visibleTexts() {
    return UiSnapshot().texts();
}

Button* Ui::findButton(std::string_view labelOrName) {
    const auto items = detail::visibleItems();
    for (auto it = items.rbegin(); it != items.rend(); ++it)
        if (auto* b = dynamic_cast<Button*>(it->widget))
            if (b->object().name() == labelOrName || b->label() == labelOrName) return b;
    return nullptr;
}

UiSnapshot::UiSnapshot() : items_(detail::visibleItems()) {}
UiSnapshot::~UiSnapshot() = default;

void UiSnapshot::forEachWidget(const std::function<void(Widget&)>& fn) const {
    for (const auto& item : items_)
        fn(*item.widget);
}

std::vector<Text*> UiSnapshot::texts() const {
    std::vector<Text*> out;
    for (const auto& item : items_)
        if (auto* t = dynamic_cast<Text*>(item.widget)) out.push_back(t);
    return out;
}

Widget* UiSnapshot::widgetAt(Vec2 p) const {
    // Only the topmost hit is considered: if neither it nor its ancestors handle the pointer, the
    // result is null even when a button lies underneath.
    return detail::handlerFor(detail::raycastItems(items_, p));
}

} // namespace eng
