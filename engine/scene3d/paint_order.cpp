#include "engine/scene3d/paint_order.hpp"

#include <algorithm>
#include <numeric>

namespace eng {

namespace {

float along(Vec3 v, int axis) {
    return axis == 0 ? v.x : axis == 1 ? v.y : v.z;
}

// Faces that merely touch (a head on a body) count as apart.
constexpr float kTouch = 1e-4f;

} // namespace

bool canHide(const PaintBox& front, const PaintBox& back, Vec3 eye) {
    for (int k = 0; k < 3; ++k) {
        const float e = along(eye, k);
        if (along(back.hi, k) <= along(front.lo, k) + kTouch && e <= along(front.lo, k)) return false;
        if (along(back.lo, k) >= along(front.hi, k) - kTouch && e >= along(front.hi, k)) return false;
    }
    return true;
}

std::vector<std::size_t> paintOrder(std::span<const PaintBox> boxes, Vec3 eye) {
    const std::size_t n = boxes.size();
    // Farthest first, so that every choice below falls to the farthest box that may go next.
    std::vector<std::size_t> byDistance(n);
    std::iota(byDistance.begin(), byDistance.end(), std::size_t{0});
    std::stable_sort(byDistance.begin(), byDistance.end(),
                     [&](std::size_t a, std::size_t b) { return boxes[a].distance > boxes[b].distance; });

    // waiting[i]: how many boxes must be painted before box i (those it can hide one-sidedly).
    std::vector<std::vector<std::size_t>> hides(n);
    std::vector<std::size_t> waiting(n, 0);
    for (std::size_t a = 0; a < n; ++a)
        for (std::size_t b = a + 1; b < n; ++b) {
            const bool aHidesB = canHide(boxes[a], boxes[b], eye);
            const bool bHidesA = canHide(boxes[b], boxes[a], eye);
            if (aHidesB == bHidesA) continue;
            const std::size_t front = aHidesB ? a : b, back = aHidesB ? b : a;
            hides[back].push_back(front);
            ++waiting[front];
        }

    std::vector<std::size_t> order;
    order.reserve(n);
    std::vector<bool> painted(n, false);
    while (order.size() < n) {
        // The farthest box with nothing left behind it; should the boxes hide one another in a
        // ring, the farthest of them breaks it.
        std::size_t next = n;
        for (std::size_t i : byDistance)
            if (!painted[i] && waiting[i] == 0) {
                next = i;
                break;
            }
        if (next == n)
            for (std::size_t i : byDistance)
                if (!painted[i]) {
                    next = i;
                    break;
                }
        painted[next] = true;
        order.push_back(next);
        for (std::size_t front : hides[next])
            if (waiting[front] > 0) --waiting[front];
    }
    return order;
}

} // namespace eng
