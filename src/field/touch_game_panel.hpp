#pragma once
// The map's full-screen input panel behind the user interface: a press or drag on the ground
// sets the walk target, and each frame the avatar walks straight towards it at 10 units per
// second within the travel budget measured at the last query; the camera follows.
#include "engine/base/geometry.hpp"
#include "engine/core/component.hpp"
#include "engine/core/handle.hpp"

namespace eng {
class Camera;
class Object;
} // namespace eng
class WalkAnimator;

class TouchGamePanel : public eng::Component {
public:
    static constexpr float WalkSpeed = 10.0f;
    static constexpr float StopDistance = 1.0f;
    static constexpr const char* AvatarName = "PlayerParent";

    static TouchGamePanel* Instance;

    float rayRange = 50.0f;
    eng::Vec2 Pos{};
    eng::Vec3 WorldPos{};
    bool touched = false;
    eng::Handle<eng::Object> targetObject;
    eng::Handle<eng::Object> targetChild;
    eng::Handle<WalkAnimator> animator;
    float CameraDistance = 15.0f;
    float distance = 0.0f;
    eng::Handle<eng::Camera> gamesceneCamera;
    eng::Vec2 beforePos{};

    void awake() override;
    void start() override;
    void update(float dt) override;
    void onDestroy() override;

    // Pointer input of the panel (from the eng::TapPanel on the same object).
    void OnPress(eng::Vec2 position);
    void OnDrag(eng::Vec2 position);
    void OnRelease();

    // Ground query: the walk target under a canvas point, if the ray meets the ground.
    void CheckWorldPos(eng::Vec2 screenPoint);
    // Aims the walk at a ground point directly (the driver's walk; level with the avatar).
    void SetWalkTarget(eng::Vec3 worldPoint);
    // Stops walking at once.
    void ResetEvent();
    // The avatar back at the centre of the map, facing +z.
    void ResetPlayerPosition();
    // Shows or hides the map camera (not shown while the character event window is open).
    static void CameraActive(bool show);
    // Puts the avatar of the map now shown at `position`, facing +z.
    static void PlaceAvatar(eng::Vec3 position);

    // The avatar root of the map now shown (the "PlayerParent" among objects tagged "Player").
    static eng::Object* FindAvatar();

private:
    void Bind();
};
