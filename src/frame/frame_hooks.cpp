/*
 * Defines the hook as empty and empties it again when the statics reset.
 */
#include "frame/frame_hooks.hpp"

#include "engine/core/statics.hpp"

eng::Action FrameHooks::ResetFieldTouch;

namespace {
eng::OnReset reset{[] { FrameHooks::ResetFieldTouch = {}; }};
} // namespace
