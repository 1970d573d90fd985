#include "ui/bill_board.hpp"

#include "engine/core/object.hpp"
#include "engine/scene3d/camera.hpp"
#include "engine/scene3d/math3d.hpp"

void BillBoard::update(float) {
    eng::Camera* camera = eng::Camera::main();
    if (!camera) return;
    // Looking at the camera points the sprite's back at the viewer; mirror it round.
    const eng::Vec3 look = eng::math3d::lookRotation(camera->position() - object().position());
    object().transform().localEulerAngles = {-look.x, look.y + 180.0f, look.z};
}
