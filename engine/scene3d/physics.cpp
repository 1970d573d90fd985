/*
 * Answers ray queries, moves boxes against each other and announces new contacts, always from the
 * list of colliders the world returns at that moment. Physics::move works out how far the body
 * gets, shifts its object and then calls updateContacts, which a dynamic collider also runs from
 * its own update. The contact set shared by the whole program remembers which pairs have been
 * announced, so a pair fires again only after a check has found it apart.
 */
#include "engine/scene3d/physics.hpp"

#include "engine/core/object.hpp"
#include "engine/core/statics.hpp"
#include "engine/core/world.hpp"

#include <algorithm>
#include <cmath>
#include <set>
#include <utility>

namespace eng {

namespace {

// Pairs in contact, by object ids (ids are never reused, so stale pairs are harmless).
std::set<std::pair<std::uint64_t, std::uint64_t>> gContacts;
// The set has static lifetime, so this callback empties it as a whole; updateContacts removes
// pairs only one at a time.
OnReset reset{[] { gContacts.clear(); }};

float axis(Vec3 v, int a) {
    return a == 0 ? v.x : (a == 1 ? v.y : v.z);
}
void setAxis(Vec3& v, int a, float value) {
    (a == 0 ? v.x : (a == 1 ? v.y : v.z)) = value;
}

// The comparison is strict: [0, 1] and [1, 2] do not overlap. A body resting exactly on a floor
// can therefore still slide along it in Physics::move.
bool overlapsOn(Vec3 amin, Vec3 amax, Vec3 bmin, Vec3 bmax, int a) {
    return axis(amin, a) < axis(bmax, a) && axis(bmin, a) < axis(amax, a);
}

std::vector<BoxCollider*> activeColliders() {
    return World::findComponents<BoxCollider>();
}

// A box's world corners from one walk up its parents (worldMin and worldMax walk once each).
struct Bounds {
    Vec3 lo, hi;
};
// Only the object's position is used, so its scale does not change the box. A centre at y = 1 with
// size 2 spans 0 to 2.
Bounds boundsOf(const BoxCollider& box) {
    const Vec3 c = box.object().position() + box.center;
    return {c - box.size * 0.5f, c + box.size * 0.5f};
}

// Whether the body's corners, grown by the contact skin, overlap the other box.
bool touchingBounds(const Bounds& body, const BoxCollider& other) {
    // Physics::move leaves a stopped body flush with a face, where strict overlap fails; the skin
    // makes that count. With the body's edge at 1.00 and the other's at 1.03, 1.03 < 1.05 holds.
    constexpr float k = Physics::kContactSkin;
    const Vec3 skin{k, k, k};
    const Vec3 lo = body.lo - skin, hi = body.hi + skin;
    const Bounds o = boundsOf(other);
    for (int a = 0; a < 3; ++a)
        if (!overlapsOn(lo, hi, o.lo, o.hi, a)) return false;
    return true;
}

} // namespace

Vec3 BoxCollider::worldMin() const {
    const Vec3 c = object().position() + center;
    return c - size * 0.5f;
}

Vec3 BoxCollider::worldMax() const {
    const Vec3 c = object().position() + center;
    return c + size * 0.5f;
}

void BoxCollider::update(float) {
    if (dynamicBody) Physics::updateContacts(*this);
}

// Intersects the ray with the box's slab on each axis and keeps the common interval. For a box at
// x 2 to 3 and a ray from 0 along +x, the interval is 2 to 3 and the hit is at 2.
std::optional<RaycastHit> Physics::raycast(const Ray& ray, float maxDistance, int mask) {
    std::optional<RaycastHit> best;
    for (BoxCollider* box : activeColliders()) {
        if (!box->enabled() || !(mask & layerMask(box->object().layer()))) continue;
        const Vec3 lo = box->worldMin(), hi = box->worldMax();
        // Starting at 0 rejects boxes behind the origin and gives distance 0 from inside; starting
        // tFar at maxDistance rejects boxes entered beyond it.
        float tNear = 0.0f, tFar = maxDistance;
        bool miss = false;
        for (int a = 0; a < 3 && !miss; ++a) {
            const float o = axis(ray.origin, a), d = axis(ray.direction, a);
            // A ray parallel to the slab never crosses its faces, and dividing by d would blow up;
            // it misses unless the origin lies between them.
            if (std::fabs(d) < 1e-9f) {
                if (o < axis(lo, a) || o > axis(hi, a)) miss = true;
                continue;
            }
            float t0 = (axis(lo, a) - o) / d, t1 = (axis(hi, a) - o) / d;
            if (t0 > t1) std::swap(t0, t1);
            tNear = std::max(tNear, t0);
            tFar = std::min(tFar, t1);
            if (tNear > tFar) miss = true;
        }
        if (miss || (best && tNear >= best->distance)) continue;
        best = RaycastHit{ray.origin + ray.direction * tNear, tNear, &box->object()};
    }
    return best;
}

Vec3 Physics::move(BoxCollider& body, Vec3 delta) {
    const auto others = activeColliders();
    Vec3 moved{};
    Vec3 lo = body.worldMin(), hi = body.worldMax();
    // Horizontal axes first: walking along the ground is the common case.
    for (int a : {0, 2, 1}) {
        // d only shrinks towards zero, so the nearest obstacle wins whatever the list order. With
        // a gap of 0.5 and d = 2, the body moves 0.5.
        float d = axis(delta, a);
        if (d == 0.0f) continue;
        for (BoxCollider* other : others) {
            if (other == &body || !other->enabled() || &other->object() == &body.object()) continue;
            const auto [olo, ohi] = boundsOf(*other);
            bool across = true;
            for (int b = 0; b < 3; ++b)
                if (b != a && !overlapsOn(lo, hi, olo, ohi, b)) across = false;
            if (!across) continue;
            // Only boxes ahead stop the body; one it already sits in lets it out.
            if (d > 0) {
                const float gap = axis(olo, a) - axis(hi, a);
                // The tolerance accepts a face overlapped slightly through rounding, and the max
                // keeps that from pushing the body backwards.
                if (gap >= -1e-4f && gap < d) d = std::max(gap, 0.0f);
            } else {
                const float gap = axis(ohi, a) - axis(lo, a);
                if (gap <= 1e-4f && gap > d) d = std::min(gap, 0.0f);
            }
        }
        setAxis(moved, a, d);
        // The next axis must test the corners already moved on this one, or the body could cut
        // into a corner.
        setAxis(lo, a, axis(lo, a) + d);
        setAxis(hi, a, axis(hi, a) + d);
    }
    Object& o = body.object();
    o.setPosition(o.position() + moved);
    updateContacts(body);
    return moved;
}

bool Physics::touching(const BoxCollider& body, const BoxCollider& other) {
    return touchingBounds(boundsOf(body), other);
}

void Physics::updateContacts(BoxCollider& body) {
    if (!body.isActiveAndEnabled()) return;
    const Handle<BoxCollider> self(&body);
    // A listener may move the body: its corners are taken again after each contact.
    Bounds bounds = boundsOf(body);
    for (BoxCollider* other : activeColliders()) {
        if (!self.get()) return; // a listener destroyed the body
        if (other == &body || !other->enabled() || &other->object() == &body.object()) continue;
        const std::uint64_t a = body.object().id(), b = other->object().id();
        // Ordering the ids gives a pair one key whichever side is the body: 7 and 3 become (3, 7).
        const auto key = std::minmax(a, b);
        if (!touchingBounds(bounds, *other)) {
            gContacts.erase(key);
            continue;
        }
        // Inserted before the listeners run, so a listener that moves the body and re-enters here
        // does not announce the pair twice.
        if (!gContacts.insert(key).second) continue;
        const Handle<BoxCollider> peer(other);
        body.onContactBegin.invoke(other->object());
        if (BoxCollider* p = peer.get(); p && self.get()) p->onContactBegin.invoke(body.object());
        if (self.get()) bounds = boundsOf(body);
    }
}

} // namespace eng
