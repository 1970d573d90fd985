/*
 * Tells the automation driver what the dialogue windows are doing. Register installs one page
 * source, which offers the text now waiting for a tap together with a callback that taps it, and
 * the conditions by which the driver waits or keeps stepping. All of them ask the windows'
 * Current() afresh at each call, so none depends on a window being open at registration.
 */
#include "dialogue/dialogue_automation.hpp"

#include "dialogue/button_modal_controller.hpp"
#include "dialogue/choice_modal_controller.hpp"
#include "dialogue/dialog_box_controller.hpp"
#include "dialogue/event_modal_controller.hpp"
#include "dialogue/event_modal_log_controller.hpp"
#include "engine/automation/driver.hpp"
#include "engine/core/handle.hpp"
#include "engine/ui/screens.hpp"

namespace {
bool backLogOpen() {
    return eng::Screens::root(EventModalLogController::SceneName) != nullptr;
}
} // namespace

void DialogueAutomation::Register(eng::Driver& driver) {
    driver.addPageSource([]() -> std::optional<eng::Driver::Page> {
        // A message box stands above the event window when both are up.
        if (DialogBoxController* box = DialogBoxController::Current(); box && box->WaitingForTap())
            return eng::Driver::Page{"", box->ShownText(), [h = eng::Handle<DialogBoxController>(box)] {
                                         // The handle is tested at tap time, since the window may
                                         // have closed after the page was handed out.
                                         if (h) h->Tap();
                                     }};
        // The back-log covers the page while it is open.
        if (EventModalController* modal = EventModalController::Current();
            modal && modal->WaitingForTap() && !backLogOpen())
            return eng::Driver::Page{modal->ShownSpeaker(), modal->ShownText(),
                                     [h = eng::Handle<EventModalController>(modal)] {
                                         if (h) h->Tap();
                                     }};
        return std::nullopt;
    });
    driver.addWaitCondition("choice", [] {
        ChoiceModalController* choice = ChoiceModalController::Current();
        // The window counts only once it has buttons; before that there is nothing to choose.
        return choice && !choice->Buttons().empty();
    });
    driver.addWaitCondition("back-log", backLogOpen);
    driver.addWaitCondition("yes/no", [] { return ButtonModalController::Current() != nullptr; });
    driver.addBusyCondition("speech", [] {
        EventModalController* modal = EventModalController::Current();
        // Busy while a page is typing and between pages. With no window up, the request flag
        // decides.
        if (modal) return !modal->WaitingForTap();
        return EventModalController::drawEventModal; // still opening
    });
    driver.addBusyCondition("message", [] {
        DialogBoxController* box = DialogBoxController::Current();
        return box && !box->WaitingForTap();
    });
}
