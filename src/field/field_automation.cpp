/*
 * Lets the driver enter a building or walk the avatar by text command, through the field's own
 * collision and touch code. Register ties the commands to Enter and Walk, which return an empty
 * string on success and otherwise the reason for failure. Walk steps the engine itself, so it does
 * not return until the walk has ended or been given up.
 */
#include "field/field_automation.hpp"

#include "engine/automation/driver.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/object.hpp"
#include "engine/scene3d/math3d.hpp"
#include "field/field_collision.hpp"
#include "field/field_manager.hpp"
#include "field/touch_game_panel.hpp"
#include "field/walk_animator.hpp"

#include <cmath>
#include <stdexcept>

std::string FieldAutomation::Enter(const std::string& building) {
    if (!FieldManager::Instance || !TouchGamePanel::Instance) return "not available: no field is shown";
    eng::Object* avatar = TouchGamePanel::FindAvatar();
    if (!avatar) return "not available: the field has no avatar";
    // The first live building of this name decides the result. An empty EnterAction, as set while
    // the tutorial runs, counts as closed.
    for (const auto& handle : FieldManager::Instance->ChildObj) {
        eng::Object* o = handle.get();
        if (!o || o->name() != building) continue;
        auto* collision = o->getComponent<FieldCollision>();
        if (!collision || !collision->collisionBase || !collision->collisionBase->EnterAction)
            return building + " cannot be entered now";
        collision->OnContactBegin(*avatar);
        return "";
    }
    return "no building " + building + " on this field";
}

std::string FieldAutomation::Walk(float x, float z) {
    if (!std::isfinite(x) || !std::isfinite(z)) return "walk needs two numbers, X and Z";
    TouchGamePanel* panel = TouchGamePanel::Instance;
    if (!panel || !TouchGamePanel::FindAvatar()) return "not available: no field is shown";
    panel->ResetEvent();
    panel->targetObject = TouchGamePanel::FindAvatar();
    panel->SetWalkTarget({x, 0, z});
    // A step can destroy the panel, so it is fetched again through the handle after each one.
    eng::Handle<TouchGamePanel> self(panel);
    for (int frame = 0; frame < MaxWalkFrames && !eng::Engine::current().quitRequested(); ++frame) {
        eng::Engine::current().step();
        TouchGamePanel* p = self.get();
        if (!p) return ""; // the field changed under the walk (a building was entered)
        eng::Object* avatar = p->targetObject.get();
        if (!avatar) return "";
        const bool idle = p->WorldPos == eng::Vec3{} || p->distance <= 0 ||
                          (p->WorldPos - avatar->position()).length() <= TouchGamePanel::StopDistance;
        if (idle) return "";
    }
    return "the avatar did not stop walking";
}

void FieldAutomation::Register(eng::Driver& driver) {
    driver.setHook("enter", [](const std::vector<std::string>& args) -> std::string {
        if (args.empty() || args[0].empty()) return "enter needs a building";
        return Enter(args[0]);
    });
    driver.setHook("walk", [](const std::vector<std::string>& args) -> std::string {
        if (args.size() != 2) return "walk needs two numbers, X and Z";
        try {
            // stof throws on text that is no number or is out of range, and the catch answers with
            // the usage message. "nan" and "inf" do parse; Walk turns those away.
            return Walk(std::stof(args[0]), std::stof(args[1]));
        } catch (const std::exception&) {
            return "walk needs two numbers, X and Z";
        }
    });
}
