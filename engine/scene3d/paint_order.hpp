#pragma once
// The order to paint axis-aligned boxes in so that the nearer ones cover the farther ones.
// Sorting faces by the distance of their middles fails for big faces: a tall wall's middle can
// be nearer the eye than a person standing in front of it.
#include "engine/base/geometry.hpp"

#include <cstddef>
#include <span>
#include <vector>

namespace eng {

struct PaintBox {
    Vec3 lo, hi;    // world corners
    float distance; // from the eye to the middle: settles what the boxes alone do not
};

// Whether `front` can hide part of `back` from `eye`: no plane between them has the eye on
// `back`'s side. Boxes that overlap can each hide the other.
bool canHide(const PaintBox& front, const PaintBox& back, Vec3 eye);

// Indices of `boxes`, back to front: each box comes after every box it can hide that cannot hide
// it; otherwise the farther comes first.
std::vector<std::size_t> paintOrder(std::span<const PaintBox> boxes, Vec3 eye);

} // namespace eng
