#pragma once
// eng::Object: a named node of the world with a tag, a layer, an active flag, a parent and
// children, a 3D transform, a 2D rectangle for the user interface, and components.
//
// Objects are created by World::create and owned by the world. destroy() hides the object (and
// its children) from every lookup at once and frees it at the end of the frame.
#include "engine/base/geometry.hpp"
#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace eng {

// Local position, rotation as Euler angles in degrees (applied Z, then X, then Y) and scale.
struct Transform {
    Vec3 localPosition;
    Vec3 localEulerAngles;
    Vec3 localScale{1, 1, 1};
};

// The usual anchor/pivot/size model in reference-canvas units (origin top-left, y down):
// the anchors span a box in the parent's rectangle (0,0 = its top-left, 1,1 = its bottom-right);
// the size is added to that box; the pivot (0..1 in the own rectangle) sits at the anchors'
// pivot point moved by anchoredPosition.
struct RectTransform {
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 size{100, 100};
    Vec2 anchoredPosition{0, 0};

    // The rectangle this describes inside a parent rectangle.
    Rect resolve(const Rect& parent) const {
        const float ax0 = parent.x + anchorMin.x * parent.width, ax1 = parent.x + anchorMax.x * parent.width;
        const float ay0 = parent.y + anchorMin.y * parent.height,
                    ay1 = parent.y + anchorMax.y * parent.height;
        const float w = (ax1 - ax0) + size.x, h = (ay1 - ay0) + size.y;
        const float px = ax0 + (ax1 - ax0) * pivot.x + anchoredPosition.x;
        const float py = ay0 + (ay1 - ay0) * pivot.y + anchoredPosition.y;
        return {px - pivot.x * w, py - pivot.y * h, w, h};
    }

    // Fills the parent: anchors 0..1, size and position 0 (the pivot then makes no difference).
    void stretch() {
        anchorMin = {0, 0};
        anchorMax = {1, 1};
        size = {0, 0};
        anchoredPosition = {0, 0};
    }
};

// Where a user-interface object lies: its layout rectangle (anchors and sizes alone) and the
// scaling that it and its parents apply around their pivots (x' = scale * x + offset). Layout
// ignores the scale, so a pulsing group neither re-wraps its texts nor moves its neighbours.
struct UiPlacement {
    Rect layout;
    Vec2 scale{1, 1};
    Vec2 offset{0, 0};

    // The rectangle as drawn and hit.
    Rect drawn() const;
    // A child's placement: its rectangle resolved in this layout, its own scale added.
    UiPlacement child(const RectTransform& rect, Vec2 localScale) const;
};

class Object {
public:
    ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    std::uint64_t id() const { return id_; }
    const std::string& name() const { return name_; }
    void setName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void setTag(std::string tag) { tag_ = std::move(tag); }
    bool compareTag(std::string_view tag) const { return tag_ == tag; }
    int layer() const { return layer_; }
    void setLayer(int layer) { layer_ = layer; }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const;
    // Showing runs onEnable of the subtree's enabled components; hiding runs onDisable and stops
    // their routines.
    void setActive(bool active);

    Object* parent() const { return parent_; }
    const std::vector<Object*>& children() const { return children_; }
    // Moves the object under `parent` (nullptr: a root), as its last child. The object joins the
    // new parent's screen. Refuses (returns false) to make an object its own ancestor.
    bool setParent(Object* parent);
    int siblingIndex() const;
    void setSiblingIndex(int index);
    // A descendant by relative path "A/B/C" (inactive ones included), or nullptr.
    Object* findChild(std::string_view path) const;

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    // World-space position through the parents' transforms.
    Vec3 position() const;
    void setPosition(Vec3 world);
    // World-space +z axis of the object.
    Vec3 forward() const;

    RectTransform& rect() { return rect_; }
    const RectTransform& rect() const { return rect_; }
    // The object's rectangle in reference-canvas units as drawn, through its parents (roots and
    // objects with a Canvas fill the canvas), scaled by the transforms' x and y scale.
    Rect canvasRect() const;
    UiPlacement uiPlacement() const;
    // The object's Canvas component, if it has one.
    Canvas* canvasComponent() const;

    // --- components -----------------------------------------------------------------------
    template <class T, class... Args>
    T* addComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>, "components derive from eng::Component");
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        T* raw = owned.get();
        attach(std::move(owned));
        return raw;
    }
    // The first live component of type T (or derived), or nullptr.
    template <class T>
    T* getComponent() const {
        for (const auto& c : components_)
            if (!c->destroyed())
                if (auto* t = dynamic_cast<T*>(c.get())) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> getComponents() const {
        std::vector<T*> out;
        for (const auto& c : components_)
            if (!c->destroyed())
                if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
        return out;
    }
    // Depth-first, this object first. Inactive objects are skipped unless includeInactive.
    template <class T>
    T* getComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy()) return nullptr;
        if (T* t = getComponent<T>()) return t;
        for (Object* child : children_)
            if (!child->destroyed())
                if (T* t = child->getComponentInChildren<T>(includeInactive)) return t;
        return nullptr;
    }
    template <class T>
    std::vector<T*> getComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> out;
        collectInChildren<T>(out, includeInactive);
        return out;
    }
    // This object or the nearest ancestor with a T.
    template <class T>
    T* getComponentInParent() const {
        for (const Object* o = this; o; o = o->parent_)
            if (T* t = o->getComponent<T>()) return t;
        return nullptr;
    }
    const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

    // --- lifetime -------------------------------------------------------------------------
    // Destroys the object and its children at the end of the frame; gone from lookups at once.
    void destroy();
    bool destroyed() const { return !token_->alive; }
    // The screen whose unload destroys this object ("" = none: lives until destroyed).
    const std::string& screen() const { return screen_; }
    // Detaches the object from its parent and from its screen, so screen changes keep it.
    void keepAcrossScreens();

    const std::shared_ptr<const detail::LifeToken> lifeToken() const { return token_; }

private:
    friend class World;
    friend class EngineAccess;
    struct Key {};

public:
    Object(Key, std::uint64_t id, std::string name);

private:
    void attach(std::unique_ptr<Component> component);
    template <class T>
    void collectInChildren(std::vector<T*>& out, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy()) return;
        for (T* t : getComponents<T>())
            out.push_back(t);
        for (Object* child : children_)
            if (!child->destroyed()) child->collectInChildren<T>(out, includeInactive);
    }

    std::uint64_t id_;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    Object* parent_ = nullptr;
    std::vector<Object*> children_;
    Transform transform_;
    RectTransform rect_;
    std::string screen_;
    std::vector<std::unique_ptr<Component>> components_;
    std::shared_ptr<detail::LifeToken> token_;
    bool freed_ = false; // taken by the end of frame's destroy pass, about to be freed
};

} // namespace eng
