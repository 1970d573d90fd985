/*
 * Holds the storage of the dialogue hooks, which start out empty and are emptied again on a reset.
 */
#include "dialogue/dialogue_hooks.hpp"

#include "engine/core/statics.hpp"

std::function<void(const DayDate&, int)> DialogueHooks::OpenResult;
std::function<void(bool)> DialogueHooks::FieldCameraActive;
std::function<void(bool)> DialogueHooks::MapControlsActive;
std::function<void(bool)> DialogueHooks::EventModalShown;
std::function<bool()> DialogueHooks::GameEnding;
std::function<bool()> DialogueHooks::OnTownMap;

namespace {
// Drops callbacks into owners that may be gone; CallOnTownMap then answers true and CallGameEnding
// false.
eng::OnReset reset{[] {
    DialogueHooks::OpenResult = {};
    DialogueHooks::FieldCameraActive = {};
    DialogueHooks::MapControlsActive = {};
    DialogueHooks::EventModalShown = {};
    DialogueHooks::GameEnding = {};
    DialogueHooks::OnTownMap = {};
}};
} // namespace
