#pragma once
// Solid boxes, ray queries and contact notifications for the 3D field.
//
// A BoxCollider is an axis-aligned box centred at its object's world position + `center`
// (the object's rotation is ignored). Physics::move moves a body box and stops it at the faces
// of every other active collider, axis by axis, so it slides along walls. Two colliders are in
// contact while the body, grown by kContactSkin, overlaps the other; the first moment of a
// contact fires onContactBegin on both (once per pair until they separate again).
#include "engine/base/geometry.hpp"
#include "engine/core/component.hpp"
#include "engine/ui/event.hpp"

#include <optional>

namespace eng {

class Object;

struct Ray {
    Vec3 origin;
    Vec3 direction; // unit length
};

struct RaycastHit {
    Vec3 point;
    float distance = 0;
    Object* object = nullptr;
};

class BoxCollider : public Component {
public:
    Vec3 center{};
    Vec3 size{1, 1, 1};
    // A moving body refreshes its contacts every frame (so a teleport is noticed too).
    bool dynamicBody = false;
    // The other object of a contact that has just begun.
    Event<Object&> onContactBegin;

    Vec3 worldMin() const;
    Vec3 worldMax() const;

    void update(float dt) override;
};

class Physics {
public:
    static constexpr float kContactSkin = 0.05f;

    static constexpr int layerMask(int layer) { return 1 << layer; }

    // The nearest active collider on a layer of `layerMask` that the ray enters within
    // `maxDistance` (a ray starting inside a box hits it at distance 0).
    static std::optional<RaycastHit> raycast(const Ray& ray, float maxDistance, int layerMask);

    // Moves the body's object by `delta` as far as the other colliders allow, then updates the
    // body's contacts. Returns the movement made.
    static Vec3 move(BoxCollider& body, Vec3 delta);

    // Fires onContactBegin for every pair with `body` that touches now and did not before, and
    // forgets the pairs that no longer touch.
    static void updateContacts(BoxCollider& body);

    static bool touching(const BoxCollider& body, const BoxCollider& other);
};

} // namespace eng
