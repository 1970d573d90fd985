/*
 * Drives the current engine frame by frame, testing the condition before each step, so one that
 * already holds costs no frame.
 */
#include "support/stepping.hpp"

#include "dialogue/event_modal_controller.hpp"
#include "engine/core/engine.hpp"

namespace kigyo::test {

void stepFrames(int frames) {
    eng::Engine::current().run(frames);
}

bool stepUntil(const std::function<bool()>& done, int limit) {
    for (int i = 0; i < limit && !done(); ++i)
        stepFrames();
    // done() is called again even after it has held, so it must be repeatable.
    return done();
}

bool tapPagesUntil(const std::function<bool()>& done, int limit) {
    for (int i = 0; i < limit && !done(); ++i) {
        // Current() can be null, and at most one page is tapped per frame.
        if (EventModalController* modal = EventModalController::Current(); modal && modal->WaitingForTap())
            modal->Tap();
        stepFrames();
    }
    return done();
}

} // namespace kigyo::test
