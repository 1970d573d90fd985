#include "field/bill_board.hpp"

#include "engine/camera.hpp"
#include "engine/math3d.hpp"
#include "engine/object.hpp"

void BillBoard::update(float) {
    eng::Camera* camera = eng::Camera::main();
    if (!camera) return;
    // Looking at the camera points the sprite's back at the viewer; mirror it round.
    const eng::Vec3 look = eng::math3d::lookRotation(camera->position() - object().position());
    object().transform().localEulerAngles = {-look.x, look.y + 180.0f, look.z};
}
