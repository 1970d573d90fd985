#pragma once
// Small 3D helpers shared by the camera and the physics: dot and cross products, unit vectors,
// the rotation convention of eng::Transform (Euler degrees applied Z, then X, then Y) and the
// Euler angles that turn +z towards a direction.
#include "engine/base/geometry.hpp"

#include <cmath>

namespace eng::math3d {

inline constexpr float kPi = 3.14159265358979f;
inline constexpr float kDegToRad = kPi / 180.0f;

inline float dot(Vec3 a, Vec3 b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
inline Vec3 cross(Vec3 a, Vec3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
// The unit vector of v, or zero for a (near) zero vector.
inline Vec3 normalized(Vec3 v) {
    const float len = v.length();
    if (len < 1e-6f) return {};
    return v * (1.0f / len);
}
// Rotates v the way Transform's Euler angles do.
inline Vec3 rotate(Vec3 v, Vec3 eulerDegrees) {
    const float z = eulerDegrees.z * kDegToRad, x = eulerDegrees.x * kDegToRad,
                y = eulerDegrees.y * kDegToRad;
    const Vec3 a{v.x * std::cos(z) - v.y * std::sin(z), v.x * std::sin(z) + v.y * std::cos(z), v.z};
    const Vec3 b{a.x, a.y * std::cos(x) - a.z * std::sin(x), a.y * std::sin(x) + a.z * std::cos(x)};
    return {b.x * std::cos(y) + b.z * std::sin(y), b.y, -b.x * std::sin(y) + b.z * std::cos(y)};
}
// Euler angles (no roll) whose +z axis points along `direction`; zero for a zero direction.
inline Vec3 lookRotation(Vec3 direction) {
    const Vec3 d = normalized(direction);
    if (d == Vec3{}) return {};
    const float pitch = std::asin(std::fmax(-1.0f, std::fmin(1.0f, -d.y)));
    const float yaw = std::atan2(d.x, d.z);
    return {pitch / kDegToRad, yaw / kDegToRad, 0};
}

} // namespace eng::math3d
