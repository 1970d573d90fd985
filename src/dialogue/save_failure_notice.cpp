#include "dialogue/save_failure_notice.hpp"

#include "dialogue/button_modal_controller.hpp"
#include "engine/core/statics.hpp"
#include "engine/io/staged_writes.hpp"

namespace {
// The question is up: later failures (every step of a full disk) do not stack more of it.
bool asking = false;
eng::OnReset reset{[] { asking = false; }};

void ask() {
    if (asking) return;
    asking = true;
    ButtonModalController::Load(
        SaveFailureNotice::Question,
        [] {
            asking = false;
            eng::StagedWrites::commit();
        },
        [] { asking = false; }, SaveFailureNotice::RetryText, SaveFailureNotice::LaterText);
}
} // namespace

void SaveFailureNotice::Register() {
    eng::StagedWrites::setFailureHandler([](const std::string&) { ask(); });
}
