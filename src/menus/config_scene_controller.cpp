/*
 * Finds the widgets of the screen's object tree by path, attaches the components that work them
 * and ties the buttons to those components. Loaded wires everything once; later showings come in
 * through onEnable and closings through onDisable. Showing pauses the other screens and switches
 * the field camera off, and hiding stores the settings and undoes both. The settings side goes
 * through events_ and the slot side through saves_, which both stay null when the panel is not
 * found.
 */
#include "menus/config_scene_controller.hpp"

#include "dialogue/dialogue_hooks.hpp"
#include "engine/core/object.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/widgets/button.hpp"
#include "engine/ui/widgets/image.hpp"
#include "engine/ui/widgets/slider.hpp"
#include "engine/ui/widgets/text.hpp"
#include "engine/ui/widgets/toggle.hpp"
#include "menus/config_events.hpp"
#include "saves/game_carry_dialogs.hpp"
#include "saves/save_data_button.hpp"
#include "saves/save_data_controller.hpp"
#include "saves/save_ticket.hpp"
#include "ui/preparation_advertisement_panel.hpp"
#include "ui/switch_sort_view.hpp"

#include <string>

namespace {
// The result is null both when the path leads nowhere and when the object there has no T, so
// callers need one test for both cases.
template <class T>
T* widget(eng::Object& root, const std::string& path) {
    eng::Object* o = root.findChild(path);
    return o ? o->getComponent<T>() : nullptr;
}

// A missing button is skipped without a message. The handler is added to those already on the
// button, so wiring the same path twice would run it twice per click.
void onClick(eng::Object& root, const std::string& path, std::function<void()> fn) {
    if (auto* b = widget<eng::Button>(root, path)) b->onClick.addListener(std::move(fn));
}
} // namespace

void ConfigSceneController::Loaded() {
    Wire();
    // Set after Wire, so an onEnable that arrives earlier does nothing and the first Shown already
    // finds events_ and forcus filled in.
    loaded_ = true;
    Shown();
}

void ConfigSceneController::Wire() {
    eng::Object& root = object();
    // Looked up before the panel test below, so the object is still hidden on showing when the
    // panel is missing.
    forcus = root.findChild("Canvas/Forcus");
    const std::string settings = "Canvas/Panel/Settings/";
    const std::string slots = "Canvas/Panel/Slots/";

    eng::Object* panel = root.findChild("Canvas/Panel");
    // Leaving here keeps events_ and saves_ null. Shown and onDisable therefore test events_,
    // while the listeners that use the two pointers are only added further down.
    if (!panel) return;
    events_ = panel->addComponent<ConfigEvents>();
    events_->bgmSlider = widget<eng::Slider>(root, settings + "BgmSlider");
    events_->seSlider = widget<eng::Slider>(root, settings + "SeSlider");
    events_->textReadSpeedSlider = widget<eng::Slider>(root, settings + "SpeedSlider");
    events_->morningRow = root.findChild(settings + "Morning");
    events_->morning = widget<eng::Toggle>(root, settings + "Morning/Toggle");
    onClick(root, settings + "DeleteButton", [this] { events_->RequestDelete(); });
    onClick(root, settings + "Carry/ExportButton", [] { GameCarryDialogs::RequestExport(); });
    // The screen closes (storing its settings) before the imported ones are put in place.
    onClick(root, settings + "Carry/ImportButton", [self = eng::Handle<eng::Object>(&root)] {
        // The handle is resolved when the callback runs, not when the button is clicked, so a
        // screen that has gone by then is simply skipped.
        GameCarryDialogs::RequestImport([self] {
            if (eng::Object* o = self.get()) o->setActive(false);
        });
    });

    auto* switchSort = panel->addComponent<SwitchSortView>();
    switchSort->view = root.findChild("Canvas/Panel/Settings");
    switchSort->sort = root.findChild("Canvas/Panel/Slots");

    saves_ = panel->addComponent<SaveDataController>();
    // The settings and slot panels are switched by this one component; SwitchConfOrSave on saves_
    // is what the buttons below call for it.
    saves_->switchSort = switchSort;
    saves_->backgroundImage = panel->getComponent<eng::Image>();
    saves_->explain = widget<eng::Text>(root, slots + "Explain");
    saves_->failedText = widget<eng::Text>(root, slots + "Failed");
    saves_->saveRemaining = widget<eng::Text>(root, slots + "Remaining");
    saves_->loadButton = widget<eng::Button>(root, slots + "Actions/LoadButton");
    saves_->ticketButton = widget<eng::Button>(root, slots + "TicketButton");
    eng::Object* actions = root.findChild(slots + "Actions");
    if (actions) {
        auto* buttons = actions->addComponent<SaveDataButton>();
        buttons->save = saves_;
        onClick(root, slots + "Actions/SaveButton", [buttons] { buttons->SaveButtonAction(); });
        onClick(root, slots + "Actions/LoadButton", [buttons] { buttons->LoadButtonAction(); });
        // Hidden until a slot is picked, so saving and loading cannot be clicked before ForcusData
        // has named a slot.
        actions->setActive(false);
    }
    const eng::Handle<eng::Object> actionsHandle(actions);
    // The index is captured by value, which gives each button its own slot: "Slot0" passes 0,
    // "Slot1" passes 1. Capturing it by reference would leave the listeners with a dead loop
    // variable.
    for (int i = 0; i < SaveData::SlotCount; ++i)
        onClick(root, slots + "Slot" + std::to_string(i), [this, i, actionsHandle] {
            // The slot is chosen first and the buttons acting on it appear afterwards.
            saves_->ForcusData(i);
            if (eng::Object* a = actionsHandle.get()) a->setActive(true);
        });
    // Both buttons call the same toggle: this one leaves the settings for the slots, BackButton
    // returns.
    onClick(root, settings + "SlotsButton", [this] { saves_->SwitchConfOrSave(); });
    onClick(root, slots + "BackButton", [this] { saves_->SwitchConfOrSave(); });

    if (eng::Object* waiting = root.findChild("Canvas/Waiting")) {
        auto* prep = waiting->addComponent<PreparationAdvertisementPanel>();
        prep->canvas = waiting->getComponent<eng::Canvas>();
        prep->text = widget<eng::Text>(*waiting, "Text");
        waiting->setActive(false);
        saves_->waitingPanel = waiting;
    }
    // Closing only hides the screen; the storing and resuming follow from onDisable, and the
    // wiring stays for the next showing.
    onClick(root, "Canvas/Panel/CloseButton", [self = &root] { self->setActive(false); });
}

void ConfigSceneController::onEnable() {
    // The first showing is handled by Loaded, once the screen is complete.
    if (loaded_) Shown();
}

void ConfigSceneController::onDisable() {
    if (events_) events_->Store();
    SceneController::SwitchUpdate(true, nullptr);
    DialogueHooks::CallFieldCameraActive(true);
}

// Counterpart of onDisable: each switch set to false here is set to true there, so a new one added
// here needs its reverse in onDisable.
void ConfigSceneController::Shown() {
    SceneController::SwitchUpdate(false, this);
    if (forcus) forcus->setActive(false);
    DialogueHooks::CallFieldCameraActive(false);
    if (events_) events_->Shown();
}
