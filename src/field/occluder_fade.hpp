#pragma once
// Keeps the avatar in sight: whatever stands between the map camera and the avatar (a building,
// a tree) fades to translucent while it does, and back to solid once it no longer hides it.
// On the camera object; the choice itself is a plain function, so it is tested alone.
#include "engine/base/geometry.hpp"
#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"

#include <cstddef>
#include <vector>

namespace eng {
class Object;
}

class OccluderFade : public eng::Component {
public:
    // How solid a hiding object is drawn, and how fast it fades (alpha per second).
    static constexpr float FadedAlpha = 0.35f;
    static constexpr float FadeSpeed = 4.0f;

    struct Box {
        eng::Vec3 min, max;
    };
    // The boxes that the sight lines from `eye` to any of `targets` pass through (strictly
    // before reaching the target), in the order given.
    static std::vector<std::size_t> Hiding(eng::Vec3 eye, const std::vector<eng::Vec3>& targets,
                                           const std::vector<Box>& boxes);

    void update(float dt) override;

private:
    eng::Handle<eng::Object> avatar_;
};
