/*
 * Turns pointer input on the map into a walking avatar that the camera follows. Presses and drags
 * leave a canvas point in Pos, CheckWorldPos casts it onto the ground, and SetWalkTarget stores
 * the target in WorldPos with its distance as the budget that update spends step by step. A zero
 * Pos means no pointer to query and a zero WorldPos means no target. Bind fills the empty handles
 * to avatar, model, animator and camera before they are used.
 */
#include "field/touch_game_panel.hpp"

#include "dialogue/dialogue_hooks.hpp"
#include "dialogue/event_character_modal_controller.hpp"
#include "engine/core/object.hpp"
#include "engine/core/statics.hpp"
#include "engine/core/world.hpp"
#include "engine/scene3d/camera.hpp"
#include "engine/scene3d/math3d.hpp"
#include "engine/scene3d/physics.hpp"
#include "engine/ui/widgets/tap_panel.hpp"
#include "field/building_move_manager.hpp"
#include "field/point_to_destination.hpp"
#include "field/pulldown_controller.hpp"
#include "field/tag_layer_list.hpp"
#include "field/walk_animator.hpp"
#include "frame/frame_hooks.hpp"
#include "frame/scene_manager.hpp"

TouchGamePanel* TouchGamePanel::Instance = nullptr;

namespace {
eng::OnReset reset{[] { TouchGamePanel::Instance = nullptr; }};

constexpr int kGroundLayer = static_cast<int>(TagLayerList::LayersState::Field);

// Faces the model towards a point, staying upright.
void faceTowards(eng::Object& model, eng::Vec3 point) {
    eng::Vec3 d = point - model.position();
    d.y = 0;
    // With the point straight above or below, no heading is left once y is dropped, so the model
    // keeps the one it has.
    if (d.length() < 1e-4f) return;
    model.transform().localEulerAngles = eng::math3d::lookRotation(d);
}
} // namespace

eng::Object* TouchGamePanel::FindAvatar() {
    for (eng::Object* o : eng::World::findWithTag(TagLayerList::GetName(TagLayerList::Player)))
        if (o->name() == AvatarName) return o;
    return nullptr;
}

void TouchGamePanel::awake() {
    if (!Instance) Instance = this;
    if (auto* panel = object().getComponent<eng::TapPanel>()) {
        // The listeners hold a Handle instead of a bare pointer, so they do nothing once the
        // component is gone.
        eng::Handle<TouchGamePanel> self(this);
        panel->onPress.addListener([self](eng::Vec2 p) {
            if (auto* s = self.get()) s->OnPress(p);
        });
        panel->onDrag.addListener([self](eng::Vec2 p) {
            if (auto* s = self.get()) s->OnDrag(p);
        });
        panel->onRelease.addListener([self](eng::Vec2) {
            if (auto* s = self.get()) s->OnRelease();
        });
    }
    FrameHooks::ResetFieldTouch = [] {
        if (Instance) Instance->ResetEvent();
    };
    DialogueHooks::FieldCameraActive = [](bool show) { CameraActive(show); };
}

void TouchGamePanel::onDestroy() {
    if (Instance == this) Instance = nullptr;
}

void TouchGamePanel::Bind() {
    if (!targetObject) targetObject = FindAvatar();
    eng::Object* avatar = targetObject.get();
    if (avatar && !targetChild) {
        eng::Object* model = avatar->findChild("Model");
        if (!model && !avatar->children().empty()) model = avatar->children().front();
        targetChild = model;
    }
    if (eng::Object* model = targetChild.get(); model && !animator)
        animator = model->getComponent<WalkAnimator>();
    if (!gamesceneCamera) gamesceneCamera = eng::Camera::main();
}

void TouchGamePanel::start() {
    Bind();
    // The first frame places the camera at a fixed 15, whatever CameraDistance says.
    if (eng::Camera* camera = gamesceneCamera.get(); camera && targetObject) {
        camera->follow(targetObject->position(), {0, 15.0f, 15.0f});
    }
}

void TouchGamePanel::OnPress(eng::Vec2 position) {
    touched = true;
    Pos = position;
    // A quick tap is pressed and released between two frames: the press point is the target
    // at once, so that the release cannot come before any query.
    Bind();
    CheckWorldPos(position);
    if (PulldownController::Instance) {
        PulldownController::Instance->DontLook();
        PulldownController::Instance->CompanyPullDontLook();
    }
    if (BuildingMoveManager::Instance) BuildingMoveManager::Instance->RequestHiddenPullDownButton();
}

void TouchGamePanel::OnDrag(eng::Vec2 position) {
    // Only stores the point: however many drags arrive in a frame, the next update queries just
    // the last one.
    if (touched) Pos = position;
}

void TouchGamePanel::OnRelease() {
    touched = false;
    // Ends the queries in update but leaves WorldPos, so the avatar walks on to the last target
    // after the release.
    Pos = {};
}

void TouchGamePanel::CheckWorldPos(eng::Vec2 screenPoint) {
    eng::Camera* camera = gamesceneCamera.get();
    if (!camera) return;
    const eng::Ray ray = camera->screenPointToRay(screenPoint);
    const auto hit = eng::Physics::raycast(ray, rayRange, eng::Physics::layerMask(kGroundLayer));
    if (hit) SetWalkTarget(hit->point);
    beforePos = screenPoint;
}

void TouchGamePanel::SetWalkTarget(eng::Vec3 worldPoint) {
    eng::Object* avatar = targetObject.get();
    if (!avatar) return;
    const eng::Vec3 at = avatar->position();
    // Taking the avatar's own height keeps the walk level, so the height of the hit point adds
    // nothing to the distance.
    WorldPos = {worldPoint.x, at.y, worldPoint.z};
    distance = (WorldPos - at).length();
}

void TouchGamePanel::update(float dt) {
    Bind();
    if (!(Pos == eng::Vec2{})) CheckWorldPos(Pos);

    eng::Camera* camera = gamesceneCamera.get();
    if (!camera) return;
    if (!SceneManager::Instance || SceneManager::Instance->IsLoading()) return;
    eng::Object* avatar = targetObject.get();
    if (!avatar) return;

    int walk = 0;
    const eng::Vec3 d = WorldPos - avatar->position();
    // The budget ends a walk that is blocked: a target 5 units away gives 5, spent at 10 per
    // second, so after 0.5 s the avatar gives up even if it has not moved. A pointer held over the
    // ground measures it anew each frame.
    if (d.length() > StopDistance && !(WorldPos == eng::Vec3{}) && distance > 0) {
        const eng::Vec3 step = eng::math3d::normalized(d) * (dt * WalkSpeed);
        if (auto* body = avatar->getComponent<eng::BoxCollider>())
            eng::Physics::move(*body, step);
        else
            avatar->setPosition(avatar->position() + step);
        distance -= dt * WalkSpeed;
        if (eng::Object* model = targetChild.get()) faceTowards(*model, WorldPos);
        // The length before this step is above StopDistance, so the cast gives at least 1: 1.5
        // becomes 1 and the walk animation still runs.
        walk = static_cast<int>(d.length());
    }
    if (WalkAnimator* a = animator.get()) a->SetInteger("walk", walk);
    if (PointToDestination::Instance) PointToDestination::Instance->Point(avatar->position());

    // (0, 1, 1) times the default 15 gives (0, 15, 15), the offset start uses, so the view does
    // not jump after the first frame.
    const eng::Vec3 offset = (eng::Vec3{0, 1, 0} + eng::Vec3{0, 0, 1}) * CameraDistance;
    camera->follow(avatar->position(), offset);
}

void TouchGamePanel::ResetEvent() {
    touched = false;
    Pos = {};
    // distance keeps its value, but the zero target alone stops update from walking. With touched
    // false, later drags are ignored until a new press.
    WorldPos = {};
    if (WalkAnimator* a = animator.get()) a->SetInteger("walk", 0);
}

void TouchGamePanel::ResetPlayerPosition() {
    Bind();
    eng::Object* avatar = targetObject.get();
    if (!avatar) return;
    const eng::Vec3 at = avatar->position();
    avatar->setPosition({0, at.y, 0});
    if (eng::Object* model = targetChild.get()) model->transform().localEulerAngles = {};
}

void TouchGamePanel::CameraActive(bool show) {
    // Only showing is held back; hiding goes through while the window is open too.
    if (show && EventCharacterModalController::ThisActive) return;
    if (!Instance) return;
    Instance->Bind();
    if (eng::Camera* camera = Instance->gamesceneCamera.get()) camera->object().setActive(show);
}

void TouchGamePanel::PlaceAvatar(eng::Vec3 position) {
    eng::Object* avatar = FindAvatar();
    if (!avatar) return;
    avatar->setPosition(position);
    avatar->transform().localEulerAngles = {};
    if (eng::Object* model = avatar->findChild("Model")) model->transform().localEulerAngles = {};
}
