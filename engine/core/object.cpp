/*
 * Implements the object tree: who is whose parent, what is active, where things stand in the world
 * and on the canvas, and how components join. Transforms are stored relative to the parent, and
 * world or canvas values are worked out by walking the parent chain on each call. Changes that
 * affect activity compare the effective state before and after, then run the enable hooks across
 * the subtree and, when it became hidden, stop its routines. Destruction here only marks and
 * queues; the freeing comes at the end of the frame.
 */
#include "engine/core/object.hpp"

#include "engine/core/detail/engine_state.hpp"
#include "engine/ui/canvas.hpp"

#include <algorithm>
#include <cmath>

namespace eng {
using A = EngineAccess;
namespace {

constexpr float kDegToRad = 3.14159265358979f / 180.0f;

// Rotates v by Euler angles in degrees, applied Z, then X, then Y.
// Sine and cosine of an angle in radians. Most objects are not turned: for a zero angle these
// are the values sin and cos give (the zero keeps its sign), without calling them.
struct Turn {
    float sin, cos;
    explicit Turn(float radians)
        : sin(radians == 0.0f ? radians : std::sin(radians)),
          cos(radians == 0.0f ? 1.0f : std::cos(radians)) {}
};

// For example, (1, 0, 0) with angles (90, 0, 90) becomes (0, 1, 0) after Z and (0, 0, 1) after X,
// and the zero Y turn leaves it there.
Vec3 rotate(Vec3 v, Vec3 euler) {
    const Turn z(euler.z * kDegToRad), x(euler.x * kDegToRad), y(euler.y * kDegToRad);
    Vec3 a{v.x * z.cos - v.y * z.sin, v.x * z.sin + v.y * z.cos, v.z};
    Vec3 b{a.x, a.y * x.cos - a.z * x.sin, a.y * x.sin + a.z * x.cos};
    return {b.x * y.cos + b.z * y.sin, b.y, -b.x * y.sin + b.z * y.cos};
}

// Undoes rotate() by turning through the negated angles in the opposite order, Y, X, Z. Keeping
// the same order would not give the vector back when more than one axis is turned.
Vec3 unrotate(Vec3 v, Vec3 euler) {
    const Turn z(-euler.z * kDegToRad), x(-euler.x * kDegToRad), y(-euler.y * kDegToRad);
    Vec3 a{v.x * y.cos + v.z * y.sin, v.y, -v.x * y.sin + v.z * y.cos};
    Vec3 b{a.x, a.y * x.cos - a.z * x.sin, a.y * x.sin + a.z * x.cos};
    return {b.x * z.cos - b.y * z.sin, b.x * z.sin + b.y * z.cos, b.z};
}

Vec3 scaleBy(Vec3 v, Vec3 s) {
    return {v.x * s.x, v.y * s.y, v.z * s.z};
}

// Hiding stops the routines of everything in the subtree; showing does not restart them.
void stopRoutinesOf(Object& root) {
    detail::forSubtree(root, [&](Object& o) {
        if (o.destroyed()) return;
        for (const auto& c : o.components())
            if (!c->destroyed()) c->stopAllRoutines();
    });
}

} // namespace

Object::Object(Key, std::uint64_t id, std::string name)
    : id_(id), name_(std::move(name)), token_(std::make_shared<detail::LifeToken>()) {}

Object::~Object() {
    token_->alive = false;
}

bool Object::activeInHierarchy() const {
    for (const Object* o = this; o; o = o->parent_)
        if (!o->activeSelf_) return false;
    return true;
}

namespace {
// Runs onEnable/onDisable for every component under `root` whose enabled-and-active state no
// longer matches what it was told.
void syncEnableState(Object& root) {
    detail::forSubtree(root, [](Object& o) {
        // Goes by index and reads the size each time, because a hook may attach a component and
        // make the vector reallocate.
        for (std::size_t i = 0; i < o.components().size(); ++i) {
            Component& comp = *o.components()[i];
            if (comp.destroyed()) continue;
            bool now = comp.isActiveAndEnabled();
            if (now == A::enableNotified(comp)) continue;
            // Set before the hook runs, so a setEnabled() call inside the hook compares against
            // the state being delivered.
            A::enableNotified(comp) = now;
            if (now)
                detail::guarded("onEnable", comp, [&] { comp.onEnable(); });
            else
                detail::guarded("onDisable", comp, [&] { comp.onDisable(); });
        }
    });
}
} // namespace

void Object::setActive(bool active) {
    if (active == activeSelf_ || destroyed()) return;
    const bool was = activeInHierarchy();
    activeSelf_ = active;
    const bool now = activeInHierarchy();
    // Under a hidden ancestor the flag changes without any effect, so no hooks run.
    if (was == now) return;
    syncEnableState(*this);
    if (!now) stopRoutinesOf(*this);
}

// Refuses a parent that is this object or lies below it, since that would close a loop and the
// walks up the tree would not end. Null makes the object a root. The local transform is kept, so
// the world position may change.
bool Object::setParent(Object* parent) {
    for (Object* p = parent; p; p = p->parent_)
        if (p == this) return false;
    if (parent == parent_) return true;
    const bool was = activeInHierarchy();
    if (parent_) std::erase(parent_->children_, this);
    parent_ = parent;
    if (parent_) {
        parent_->children_.push_back(this);
        // The whole subtree takes the new parent's screen; an object that becomes a root keeps the
        // screen it had.
        screen_ = parent_->screen_;
        detail::forSubtree(*this, [&](Object& o) { o.screen_ = screen_; });
    }
    const bool now = activeInHierarchy();
    if (was != now && !destroyed()) {
        syncEnableState(*this);
        if (!now) stopRoutinesOf(*this);
    }
    return true;
}

int Object::siblingIndex() const {
    if (!parent_) return 0;
    auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
    return int(it - parent_->children_.begin());
}

void Object::setSiblingIndex(int index) {
    if (!parent_) return;
    auto& sib = parent_->children_;
    std::erase(sib, this);
    // Clamped after the removal, so the upper bound means last place: with three siblings, index 9
    // becomes 2, behind the two that remain.
    index = std::clamp(index, 0, int(sib.size()));
    sib.insert(sib.begin() + index, this);
}

// Takes the first living child with a matching name at each level. Empty parts are skipped, so
// "a//b" finds the same object as "a/b", and a path with no names gives null.
Object* Object::findChild(std::string_view path) const {
    const Object* cur = this;
    while (!path.empty()) {
        auto slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (part.empty()) continue;
        const Object* next = nullptr;
        for (Object* c : cur->children_)
            if (!c->destroyed() && c->name_ == part) {
                next = c;
                break;
            }
        if (!next) return nullptr;
        cur = next;
    }
    return cur == this ? nullptr : const_cast<Object*>(cur);
}

// Carries the point outwards through each parent's scale, rotation and offset, in that order. A
// local x of 1 under an unturned root at x 10 with scale 2 gives 12.
Vec3 Object::position() const {
    Vec3 p = transform_.localPosition;
    for (const Object* o = parent_; o; o = o->parent_)
        p = o->transform_.localPosition +
            rotate(scaleBy(p, o->transform_.localScale), o->transform_.localEulerAngles);
    return p;
}

void Object::setPosition(Vec3 world) {
    if (!parent_) {
        transform_.localPosition = world;
        return;
    }
    // Undo the parents from the root down.
    std::vector<const Object*> chain;
    for (const Object* o = parent_; o; o = o->parent_)
        chain.push_back(o);
    Vec3 p = world;
    // The chain starts at the nearest parent, so it is read backwards. Each step reverses
    // position(): 12 under that same root gives 12 - 10 = 2, then 2 / 2 = 1. An axis with zero
    // scale cannot be undone and becomes 0.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        const Transform& t = (*it)->transform_;
        p = unrotate(p - t.localPosition, t.localEulerAngles);
        p = {t.localScale.x != 0 ? p.x / t.localScale.x : 0, t.localScale.y != 0 ? p.y / t.localScale.y : 0,
             t.localScale.z != 0 ? p.z / t.localScale.z : 0};
    }
    transform_.localPosition = p;
}

// Applies the object's own turn first, then each parent's; scale plays no part.
Vec3 Object::forward() const {
    Vec3 f{0, 0, 1};
    for (const Object* o = this; o; o = o->parent_)
        f = rotate(f, o->transform_.localEulerAngles);
    return f;
}

Rect UiPlacement::drawn() const {
    Rect r{scale.x * layout.x + offset.x, scale.y * layout.y + offset.y, scale.x * layout.width,
           scale.y * layout.height};
    // A mirroring scale still gives a rectangle with a positive size.
    if (r.width < 0) r = {r.x + r.width, r.y, -r.width, r.height};
    if (r.height < 0) r = {r.x, r.y + r.height, r.width, -r.height};
    return r;
}

UiPlacement UiPlacement::child(const RectTransform& rect, Vec2 localScale) const {
    UiPlacement c;
    c.layout = rect.resolve(layout);
    // Own scale about the pivot, then the parents' mapping: p -> A(q + (p - q) * s).
    const Vec2 q{c.layout.x + rect.pivot.x * c.layout.width, c.layout.y + rect.pivot.y * c.layout.height};
    c.scale = {scale.x * localScale.x, scale.y * localScale.y};
    // Keeps the pivot still: with q.x 50, a local scale of 0.5 and an identity parent mapping, the
    // offset is 25, so 50 maps to 50 and 70 to 60.
    c.offset = {offset.x + scale.x * q.x * (1 - localScale.x), offset.y + scale.y * q.y * (1 - localScale.y)};
    return c;
}

UiPlacement Object::uiPlacement() const {
    // Canvases and roots fill the reference canvas.
    if (!parent_ || canvasComponent()) return {Rect{0, 0, kCanvasWidth, kCanvasHeight}};
    return parent_->uiPlacement().child(rect_, {transform_.localScale.x, transform_.localScale.y});
}

Rect Object::canvasRect() const {
    return uiPlacement().drawn();
}

Canvas* Object::canvasComponent() const {
    for (const auto& c : components_)
        if (!c->destroyed())
            if (Canvas* canvas = c->asCanvas()) return canvas;
    return nullptr;
}

// Takes ownership and registers the component in the world's lists before awake(), so those lists
// already hold it when the hook runs. The reference c stays valid because the vectors move only
// pointers.
void Object::attach(std::unique_ptr<Component> component) {
    Engine::Impl& e = detail::state();
    Component& c = *component;
    c.object_ = this;
    c.order_ = e.world.nextComponentOrder++;
    c.eligibleFrame_ = e.eligibleFrame();
    components_.push_back(std::move(component));
    e.world.components.push_back(&c);
    e.world.unstarted.push_back(&c);
    e.world.updating.push_back(&c);
    if (Canvas* canvas = c.asCanvas()) e.world.canvases.push_back(canvas);
    // On an object already destroyed the component is born dead: awake() still runs, but
    // onEnable() does not.
    if (destroyed()) c.token_->alive = false;
    detail::guarded("awake", c, [&] { c.awake(); });
    // awake() may itself have called setEnabled() and so delivered onEnable(); the flag prevents a
    // second call.
    if (!c.destroyed() && c.isActiveAndEnabled() && !c.enableNotified_) {
        c.enableNotified_ = true;
        detail::guarded("onEnable", c, [&] { c.onEnable(); });
    }
}

void Object::destroy() {
    if (destroyed()) return;
    detail::markDestroyed(*this);
    detail::state().world.destroyedObjects.push_back(this);
}

void Object::keepAcrossScreens() {
    // Detaching comes first because setParent(nullptr) leaves the screen name in place, to be
    // cleared below. Leaving a hidden parent can also run onEnable() hooks here.
    setParent(nullptr);
    detail::forSubtree(*this, [](Object& o) { o.screen_.clear(); });
}

} // namespace eng
