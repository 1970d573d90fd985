/*
 * Runs the phone book screen: awake finds the parts in the layout and wires the buttons, a showing
 * refills the list, and update keeps the page buttons in step with the scroll position. The list
 * picks its own people from the roster; the controller swaps the call area and the empty marker by
 * the number of entries. Parts missing from the layout stay null, and the methods skip them.
 * Closing only hides the object, so the same screen can be shown again.
 */
#include "company/phone_book_controller.hpp"

#include "company/character_focus.hpp"
#include "company/phone_character_button.hpp"
#include "company/phonebook_chara_list.hpp"
#include "company/search_panel.hpp"
#include "dialogue/dialogue_hooks.hpp"
#include "dialogue/dialogue_screens.hpp"
#include "engine/base/log.hpp"
#include "engine/core/object.hpp"
#include "engine/ui/layout.hpp"
#include "engine/ui/screens.hpp"
#include "engine/ui/widgets/button.hpp"
#include "engine/ui/widgets/image.hpp"
#include "engine/ui/widgets/scroll_list.hpp"
#include "frame/sound_manager.hpp"
#include "ui/layout_types.hpp"

#include <algorithm>
#include <utility>

namespace {

void playButtonSound() {
    if (SoundManager::Instance) SoundManager::Instance->RequestSE(SoundManager::SE::Button);
}

// How far the list can scroll beyond its view, and the view's height.
std::pair<float, float> scrollRange(const eng::ScrollList& list) {
    // Content shorter than the view gives a range of 0, not a negative one.
    const float view = list.screenRect().height;
    return {std::max(0.0f, list.contentHeight() - view), view};
}
} // namespace

void PhoneBookController::Register() {
    eng::ScreenRegistry::registerController<PhoneBookController>(Myname);
    LayoutTypes::Plain<PhonebookCharaList>("PhonebookCharaList");
    LayoutTypes::Plain<PhoneCharacterButton>("PhoneCharacterButton");
    SearchPanel::Register();
}

void PhoneBookController::awake() {
    list = object().getComponentInChildren<PhonebookCharaList>(true);
    details = object().findChild("Canvas/Panel/CallArea");
    nonData = object().findChild("Canvas/Panel/NoData");
    if (list) {
        // The panel is looked up by its CharacterFocus side but stored as a component, hence the
        // runtime cast.
        if (auto* panel = object().getComponentInChildren<CharacterFocus>(true))
            list->fEvent = dynamic_cast<eng::Component*>(panel);
        // The marker is shared: the list shows it by itself when a filter leaves no entry visible.
        list->nodata_text = nonData;
        // The template is moved into the list here, ahead of the fill in onEnable. A missing one
        // is logged and the rest of the screen is still wired.
        if (auto node = DialogueScreens::Template(Myname, ButtonTemplate))
            list->statusButton = std::move(*node);
        else
            eng::Log::error(std::string("Phonebook: no entry template ") + ButtonTemplate);
        SearchPanel::Attach(object(), *list);
    }
    if (list) scroll_ = list->object().getComponent<eng::ScrollList>();
    // Returns null when the path or its Button is missing, so a slot of pageButtons may be null
    // and update has to check it.
    const auto wire = [this](const char* path, eng::Action action) -> eng::Button* {
        eng::Object* o = object().findChild(path);
        auto* b = o ? o->getComponent<eng::Button>() : nullptr;
        if (b) b->onClick.addListener(std::move(action));
        return b;
    };
    pageButtons[0] = wire("Canvas/Panel/PageUp", [this] {
        playButtonSound();
        PageList(-1);
    });
    pageButtons[1] = wire("Canvas/Panel/PageDown", [this] {
        playButtonSound();
        PageList(1);
    });
    wire("Canvas/Panel/SwitchButton", [this] {
        playButtonSound();
        if (list) list->SwitchButtonState();
    });
    wire("Canvas/Panel/CloseButton", [this] {
        playButtonSound();
        Close();
    });
}

void PhoneBookController::Loaded() {
    SetCanvasSortOrder(SORT_ORDER::Other);
}

void PhoneBookController::onEnable() {
    // The list is filled first: the empty marker below depends on the number of entries.
    if (list) list->Open();
    if (scroll_) scroll_->setScrollPosition(0);
    ShowEmptyMarker();
    DialogueHooks::CallFieldCameraActive(false);
}

void PhoneBookController::onDisable() {
    RestartUpdate();
    DialogueHooks::CallFieldCameraActive(true);
}

void PhoneBookController::update(float) {
    if (!scroll_) return;
    const float range = scrollRange(*scroll_).first;
    const float at = scroll_->scrollPosition();
    // Index 0 is up and 1 is down, as in pageButtons. The scroll position is a fraction, 0 at the
    // top and 1 at the end; a list that fits its view closes both directions.
    const std::array<bool, 2> open{range > 0 && at > 0, range > 0 && at < 1};
    for (std::size_t i = 0; i < pageButtons.size(); ++i) {
        eng::Button* b = pageButtons[i];
        // Only a change goes further, so the button and its colour are not set anew on every
        // update.
        if (!b || b->interactable() == open[i]) continue;
        b->setInteractable(open[i]);
        // A page button that cannot be pressed is drawn faint.
        if (auto* image = b->object().getComponent<eng::Image>())
            image->setColor(image->color().withAlpha(open[i] ? 1 : 0.35f));
    }
}

void PhoneBookController::PageList(int direction) {
    if (!scroll_) return;
    const auto [range, view] = scrollRange(*scroll_);
    // Nothing to scroll, and the division below needs a range above 0.
    if (range <= 0) return;
    // One view is turned into a fraction of the range: content 1000 and view 400 leave a range of
    // 600, so a press moves by 400 / 600, about 0.67.
    scroll_->setScrollPosition(scroll_->scrollPosition() + float(direction) * view / range);
}

void PhoneBookController::Close() {
    object().setActive(false);
}

void PhoneBookController::Refresh() {
    // A hidden phone book can be skipped, because its next showing fills the list anyway. Unlike
    // onEnable, this does not itself go back to the top or to the first view.
    if (!object().activeSelf()) return;
    if (list) list->Initialize();
    ShowEmptyMarker();
    DialogueHooks::CallFieldCameraActive(false);
}

void PhoneBookController::ShowEmptyMarker() {
    // A missing list counts as empty, so the marker and the call area are never both switched on
    // here.
    const bool empty = !list || list->GetButtonNum() == 0;
    if (nonData) nonData->setActive(empty);
    if (details) details->setActive(!empty);
}
