#include "field/occluder_fade.hpp"

#include "engine/core/backend.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/object.hpp"
#include "engine/core/world.hpp"
#include "engine/scene3d/camera.hpp"
#include "field/field_map.hpp"
#include "field/touch_game_panel.hpp"

#include <algorithm>
#include <map>

namespace {

// Whether the segment a→b crosses the box (slab test), short of b itself.
bool crosses(eng::Vec3 a, eng::Vec3 b, const OccluderFade::Box& box) {
    constexpr float kShortOfTarget = 0.98f;
    float t0 = 0, t1 = kShortOfTarget;
    const float from[3] = {a.x, a.y, a.z}, to[3] = {b.x, b.y, b.z};
    const float lo[3] = {box.min.x, box.min.y, box.min.z}, hi[3] = {box.max.x, box.max.y, box.max.z};
    for (int i = 0; i < 3; ++i) {
        const float d = to[i] - from[i];
        if (std::abs(d) < 1e-6f) {
            if (from[i] < lo[i] || from[i] > hi[i]) return false;
            continue;
        }
        float near = (lo[i] - from[i]) / d, far = (hi[i] - from[i]) / d;
        if (near > far) std::swap(near, far);
        t0 = std::max(t0, near);
        t1 = std::min(t1, far);
        if (t0 > t1) return false;
    }
    return true;
}

bool within(const eng::Object* o, const eng::Object* root) {
    for (; o; o = o->parent())
        if (o == root) return true;
    return false;
}

} // namespace

std::vector<std::size_t> OccluderFade::Hiding(eng::Vec3 eye, const std::vector<eng::Vec3>& targets,
                                              const std::vector<Box>& boxes) {
    std::vector<std::size_t> out;
    for (std::size_t i = 0; i < boxes.size(); ++i)
        if (std::any_of(targets.begin(), targets.end(),
                        [&](eng::Vec3 t) { return crosses(eye, t, boxes[i]); }))
            out.push_back(i);
    return out;
}

void OccluderFade::update(float dt) {
    // The fade is only for the eye: a backend that draws nothing (fast simulations) skips it.
    if (!eng::Engine::current().backend().draws()) return;
    auto* camera = object().getComponent<eng::Camera>();
    if (!avatar_) avatar_ = TouchGamePanel::FindAvatar();
    eng::Object* avatar = avatar_.get();
    if (!camera || !avatar) return;

    // What stands on the ground (not the ground and its paths), the avatar's own boxes aside.
    std::vector<eng::MeshBox*> meshes;
    std::vector<Box> boxes;
    for (eng::MeshBox* mesh : eng::World::findComponents<eng::MeshBox>()) {
        if (mesh->drawLayer < 0 || within(&mesh->object(), avatar)) continue;
        const eng::Vec3 c = mesh->object().position() + mesh->center, h = mesh->size * 0.5f;
        meshes.push_back(mesh);
        boxes.push_back({c - h, c + h});
    }
    const eng::Vec3 at = avatar->position();
    const float half = FieldMap::AvatarHeight * 0.5f;
    const std::vector<std::size_t> hiding =
        Hiding(camera->position(), {at + eng::Vec3{0, half, 0}, at}, boxes);
    // A tree or a building fades as one: every box of an object that hides the avatar.
    std::map<const eng::Object*, bool> faded;
    for (std::size_t i : hiding)
        faded[&meshes[i]->object()] = true;
    for (eng::MeshBox* mesh : meshes) {
        const float target = faded.count(&mesh->object()) ? FadedAlpha : 1.0f;
        float& a = mesh->color.a;
        a = a < target ? std::min(target, a + FadeSpeed * dt) : std::max(target, a - FadeSpeed * dt);
    }
}
