#include "engine/core/object.hpp"

#include "engine/base/log.hpp"
#include "engine/core/detail/engine_state.hpp"
#include "engine/core/world.hpp"
#include "engine/ui/canvas.hpp"

#include <algorithm>
#include <cmath>
#include <unordered_set>

namespace eng {
using A = EngineAccess;
namespace {

constexpr float kDegToRad = 3.14159265358979f / 180.0f;

// Rotates v by Euler angles in degrees, applied Z, then X, then Y.
Vec3 rotate(Vec3 v, Vec3 euler) {
    const float z = euler.z * kDegToRad, x = euler.x * kDegToRad, y = euler.y * kDegToRad;
    Vec3 a{v.x * std::cos(z) - v.y * std::sin(z), v.x * std::sin(z) + v.y * std::cos(z), v.z};
    Vec3 b{a.x, a.y * std::cos(x) - a.z * std::sin(x), a.y * std::sin(x) + a.z * std::cos(x)};
    return {b.x * std::cos(y) + b.z * std::sin(y), b.y, -b.x * std::sin(y) + b.z * std::cos(y)};
}

Vec3 unrotate(Vec3 v, Vec3 euler) {
    const float z = -euler.z * kDegToRad, x = -euler.x * kDegToRad, y = -euler.y * kDegToRad;
    Vec3 a{v.x * std::cos(y) + v.z * std::sin(y), v.y, -v.x * std::sin(y) + v.z * std::cos(y)};
    Vec3 b{a.x, a.y * std::cos(x) - a.z * std::sin(x), a.y * std::sin(x) + a.z * std::cos(x)};
    return {b.x * std::cos(z) - b.y * std::sin(z), b.x * std::sin(z) + b.y * std::cos(z), b.z};
}

Vec3 scaleBy(Vec3 v, Vec3 s) {
    return {v.x * s.x, v.y * s.y, v.z * s.z};
}

// Hooks run inside these walks may add children or components, so walk by index.
void forSubtree(Object& o, const std::function<void(Object&)>& fn) {
    fn(o);
    for (std::size_t i = 0; i < o.children().size(); ++i)
        forSubtree(*o.children()[i], fn);
}

// Hiding stops the routines of everything in the subtree; showing does not restart them.
void stopRoutinesOf(Object& root) {
    forSubtree(root, [&](Object& o) {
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

namespace detail {
// Runs onEnable/onDisable for every component under `root` whose enabled-and-active state no
// longer matches what it was told.
void syncEnableState(Object& root) {
    forSubtree(root, [](Object& o) {
        for (std::size_t i = 0; i < o.components().size(); ++i) {
            Component& comp = *o.components()[i];
            if (comp.destroyed()) continue;
            bool now = comp.isActiveAndEnabled();
            if (now == A::enableNotified(comp)) continue;
            A::enableNotified(comp) = now;
            if (now)
                guarded("onEnable", comp, [&] { comp.onEnable(); });
            else
                guarded("onDisable", comp, [&] { comp.onDisable(); });
        }
    });
}
} // namespace detail

void Object::setActive(bool active) {
    if (active == activeSelf_ || destroyed()) return;
    const bool was = activeInHierarchy();
    activeSelf_ = active;
    const bool now = activeInHierarchy();
    if (was == now) return;
    detail::syncEnableState(*this);
    if (!now) stopRoutinesOf(*this);
}

bool Object::setParent(Object* parent) {
    for (Object* p = parent; p; p = p->parent_)
        if (p == this) return false;
    if (parent == parent_) return true;
    const bool was = activeInHierarchy();
    if (parent_) std::erase(parent_->children_, this);
    parent_ = parent;
    if (parent_) {
        parent_->children_.push_back(this);
        screen_ = parent_->screen_;
        forSubtree(*this, [&](Object& o) { o.screen_ = screen_; });
    }
    const bool now = activeInHierarchy();
    if (was != now && !destroyed()) {
        detail::syncEnableState(*this);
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
    index = std::clamp(index, 0, int(sib.size()));
    sib.insert(sib.begin() + index, this);
}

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
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        const Transform& t = (*it)->transform_;
        p = unrotate(p - t.localPosition, t.localEulerAngles);
        p = {t.localScale.x != 0 ? p.x / t.localScale.x : 0, t.localScale.y != 0 ? p.y / t.localScale.y : 0,
             t.localScale.z != 0 ? p.z / t.localScale.z : 0};
    }
    transform_.localPosition = p;
}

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

void Object::attach(std::unique_ptr<Component> component) {
    Engine::Impl& e = detail::state();
    Component& c = *component;
    c.object_ = this;
    c.order_ = e.world.nextComponentOrder++;
    c.eligibleFrame_ = e.eligibleFrame();
    components_.push_back(std::move(component));
    e.world.components.push_back(&c);
    if (Canvas* canvas = c.asCanvas()) e.world.canvases.push_back(canvas);
    if (destroyed()) c.token_->alive = false;
    detail::guarded("awake", c, [&] { c.awake(); });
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
    setParent(nullptr);
    forSubtree(*this, [](Object& o) { o.screen_.clear(); });
}

// --- Component ---------------------------------------------------------------------------

Component::Component() : token_(std::make_shared<detail::LifeToken>()) {}

Component::~Component() {
    token_->alive = false;
}

bool Component::isActiveAndEnabled() const {
    return enabled_ && !destroyed() && object_ && !object_->destroyed() && object_->activeInHierarchy();
}

void Component::setEnabled(bool on) {
    if (on == enabled_) return;
    enabled_ = on;
    if (destroyed()) return;
    bool now = isActiveAndEnabled();
    if (now == enableNotified_) return;
    enableNotified_ = now;
    if (now)
        detail::guarded("onEnable", *this, [&] { onEnable(); });
    else
        detail::guarded("onDisable", *this, [&] { onDisable(); });
}

void Component::destroy() {
    if (destroyed()) return;
    token_->alive = false;
    detail::killRoutinesOf(*this);
    detail::state().world.destroyedComponents.push_back(this);
}

// --- World -------------------------------------------------------------------------------

Object& World::create(std::string name, Object* parent) {
    Engine::Impl& e = detail::state();
    auto owned = std::make_unique<Object>(Object::Key{}, e.world.nextObjectId++, std::move(name));
    Object& o = *owned;
    e.world.objects.push_back(std::move(owned));
    if (parent) {
        o.parent_ = parent;
        parent->children_.push_back(&o);
        o.screen_ = parent->screen_;
        if (parent->destroyed()) detail::markDestroyed(o);
    }
    return o;
}

Object* World::find(std::string_view name) {
    for (const auto& o : detail::state().world.objects)
        if (!o->destroyed() && o->name() == name && o->activeInHierarchy()) return o.get();
    return nullptr;
}

std::vector<Object*> World::findWithTag(std::string_view tag) {
    std::vector<Object*> out;
    for (const auto& o : detail::state().world.objects)
        if (!o->destroyed() && o->tag() == tag && o->activeInHierarchy()) out.push_back(o.get());
    return out;
}

std::vector<Object*> World::roots() {
    std::vector<Object*> out;
    for (const auto& o : detail::state().world.objects)
        if (!o->destroyed() && !o->parent()) out.push_back(o.get());
    return out;
}

std::size_t World::objectCount() {
    std::size_t n = 0;
    for (const auto& o : detail::state().world.objects)
        if (!o->destroyed()) ++n;
    return n;
}

void World::forEachComponent(const std::function<bool(Component&)>& fn) {
    auto& comps = detail::state().world.components;
    for (std::size_t i = 0; i < comps.size(); ++i) {
        Component* c = comps[i];
        if (c->destroyed() || c->object().destroyed()) continue;
        if (!fn(*c)) return;
    }
}

// --- frame phases ------------------------------------------------------------------------

namespace detail {

void markDestroyed(Object& root) {
    forSubtree(root, [](Object& o) {
        if (!o.destroyed()) {
            A::token(o)->alive = false;
            for (const auto& c : o.components())
                killRoutinesOf(*c);
        }
    });
}

void runStarts(Engine::Impl& e) {
    auto& comps = e.world.components;
    const std::size_t n = comps.size();
    for (std::size_t i = 0; i < n; ++i) {
        Component* c = comps[i];
        if (A::started(*c) || A::eligibleFrame(*c) > e.frame || !c->isActiveAndEnabled()) continue;
        A::started(*c) = true;
        guarded("start", *c, [&] { c->start(); });
    }
}

void runUpdates(Engine::Impl& e, float dt) {
    auto& comps = e.world.components;
    const std::size_t n = comps.size();
    for (std::size_t i = 0; i < n; ++i) {
        Component* c = comps[i];
        if (!A::started(*c) || !c->isActiveAndEnabled()) continue;
        guarded("update", *c, [&] { c->update(dt); });
    }
}

namespace {
void retireComponent(Component& c) {
    if (A::enableNotified(c)) {
        A::enableNotified(c) = false;
        guarded("onDisable", c, [&] { c.onDisable(); });
    }
    guarded("onDestroy", c, [&] { c.onDestroy(); });
}
} // namespace

void finishDestroys(Engine::Impl& e) {
    auto& w = e.world;
    if (w.destroyedObjects.empty() && w.destroyedComponents.empty()) return;
    std::unordered_set<Object*> doneObjects;
    std::unordered_set<Component*> doneComps;
    std::vector<Component*> ownComps; // destroyed on their own, in order
    auto retire = [&](Component* c) {
        if (doneComps.insert(c).second) retireComponent(*c);
    };
    // Hooks may destroy more; keep going until nothing new arrives.
    while (!w.destroyedObjects.empty() || !w.destroyedComponents.empty()) {
        auto objects = std::move(w.destroyedObjects);
        auto comps = std::move(w.destroyedComponents);
        w.destroyedObjects.clear();
        w.destroyedComponents.clear();
        for (Component* c : comps) {
            retire(c);
            ownComps.push_back(c);
        }
        for (Object* root : objects)
            forSubtree(*root, [&](Object& o) {
                if (!doneObjects.insert(&o).second) return;
                for (std::size_t i = 0; i < o.components().size(); ++i)
                    retire(o.components()[i].get());
            });
    }
    // Routine frames may hold pointers into these objects: free them first.
    compactRoutines(e);
    std::erase_if(w.components, [&](Component* c) { return doneComps.count(c) > 0; });
    std::erase_if(w.canvases, [&](Canvas* c) { return doneComps.count(c) > 0; });
    // Components removed on their own leave their (surviving) object.
    for (Component* c : ownComps) {
        Object& o = c->object();
        if (!doneObjects.count(&o))
            std::erase_if(A::components(o),
                          [c](const std::unique_ptr<Component>& p) { return p.get() == c; });
    }
    for (Object* o : doneObjects)
        if (A::parent(*o) && !doneObjects.count(A::parent(*o))) std::erase(A::children(*A::parent(*o)), o);
    std::erase_if(w.objects,
                  [&](const std::unique_ptr<Object>& o) { return doneObjects.count(o.get()) > 0; });
}

void clearWorld(Engine::Impl& e) {
    auto& w = e.world;
    for (const auto& o : w.objects)
        A::token(*o)->alive = false;
    for (Component* c : w.components)
        A::token(*c)->alive = false;
    clearRoutines(e);
    w.components.clear();
    w.canvases.clear();
    w.destroyedObjects.clear();
    w.destroyedComponents.clear();
    // Children first is not needed: objects hold no ownership of each other.
    w.objects.clear();
    w.nextObjectId = 1;
    w.nextComponentOrder = 1;
    w.nextCanvasSerial = 1;
}

} // namespace detail

Canvas::Canvas() : serial_(detail::state().world.nextCanvasSerial++) {}

} // namespace eng
