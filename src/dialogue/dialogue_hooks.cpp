#include "dialogue/dialogue_hooks.hpp"

#include "engine/core/statics.hpp"

std::function<void(const DayDate&, int)> DialogueHooks::OpenResult;
std::function<void()> DialogueHooks::ResetFieldTouch;
std::function<void(bool)> DialogueHooks::FieldCameraActive;

namespace {
eng::OnReset reset{[] {
    DialogueHooks::OpenResult = {};
    DialogueHooks::ResetFieldTouch = {};
    DialogueHooks::FieldCameraActive = {};
}};
} // namespace
