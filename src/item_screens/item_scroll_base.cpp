/*
 * Supplies what the item builders share: making and relabelling buttons, guarding against
 * overlapping presses, and the steps that follow a trade. An action takes the press with
 * TakePress, does its work and ends in ShowDialog, whose callback frees the press again. Callbacks
 * reach the screen and its builder through the `screen` handle, so they do nothing once the screen
 * is gone.
 */
#include "item_screens/item_scroll_base.hpp"

#include "calendar/day_canvas_manager.hpp"
#include "dialogue/dialog_box_controller.hpp"
#include "dialogue/dialogue_screens.hpp"
#include "engine/core/object.hpp"
#include "engine/ui/widgets/button.hpp"
#include "engine/ui/widgets/image.hpp"
#include "engine/ui/widgets/text.hpp"
#include "goals/purpose_button.hpp"
#include "item_screens/item_scroll_controller.hpp"
#include "items/item_manager.hpp"
#include "persistence/money_utility.hpp"

namespace {
void setChildText(eng::Object& button, const char* child, const std::string& text) {
    if (eng::Object* o = button.findChild(child))
        if (auto* t = o->getComponent<eng::Text>()) t->setText(text);
}
} // namespace

std::function<std::string()> ItemScrollBase::GetPossessionItenNum(const ItemName&) {
    return [] { return std::string(); };
}

// Returns null when the template yields no object. A missing "ItemName" or "Num" child is skipped.
eng::Object* ItemScrollBase::CreateButton(const eng::Json& buttonTemplate, eng::Object& container,
                                          const std::string& name, const std::string& num) {
    eng::Object* button = DialogueScreens::Instantiate(buttonTemplate, &container);
    if (!button) return nullptr;
    setChildText(*button, "ItemName", name);
    setChildText(*button, "Num", num);
    return button;
}

void ItemScrollBase::SetNum(eng::Object& button, const std::string& num) {
    setChildText(button, "Num", num);
}

// Replaces only the first "{0}", which is three characters long; a format without it comes back
// unchanged. "{0}個" with 12 gives "12個".
std::string ItemScrollBase::Format(const std::string& format, int value) {
    std::string out = format;
    if (const auto at = out.find("{0}"); at != std::string::npos) out.replace(at, 3, std::to_string(value));
    return out;
}

std::string ItemScrollBase::PriceText(int price) {
    return MoneyUtility::SplitMoney(price) + "円";
}

ItemManager* ItemScrollBase::Items() {
    return ItemManager::Instance;
}

void ItemScrollBase::ShowDialog(std::string text, eng::Action dismissed) {
    dialogLoadedFlg = true;
    // The builder dies with the screen; the dialog may outlive neither.
    eng::Handle<ItemScrollController> owner = screen;
    // The last callback runs when the dialog has appeared, the one before it on dismissal. It
    // looks the builder up again through the screen instead of capturing `this`.
    DialogBoxController::Load(std::move(text), std::move(dismissed), [owner] {
        if (ItemScrollController* s = owner.get())
            if (ItemScrollBase* b = s->Builder()) b->dialogLoadedFlg = false;
    });
}

bool ItemScrollBase::TakePress() {
    if (dialogLoadedFlg) return false;
    dialogLoadedFlg = true;
    return true;
}

void ItemScrollBase::RefreshInfomation() const {
    if (ItemScrollController* s = screen.get()) s->ShowInfomation();
}

void ItemScrollBase::ClearInfomation() const {
    if (ItemScrollController* s = screen.get()) s->ClearInfomation();
}

// Call it after money and inventory have changed, because the redraws here read the current
// values. The button is disabled before the message opens, since presses are let in again while
// that message is still up. `whenGone` is skipped if the screen has died, so it may use the
// builder.
void ItemScrollBase::Traded(const ItemName& item, eng::Object* button, bool gone, const char* suffix,
                            eng::Action whenGone) {
    if (DayCanvasManager::Instance) DayCanvasManager::Instance->DrawText();
    RefreshInfomation();
    if (gone) DisableButton(button);
    if (PurposeButton::Instance) PurposeButton::Instance->RequestCheck();
    eng::Handle<eng::Object> shown(button);
    ShowDialog(ItemData::GetItemName(item).value_or("") + suffix,
               [gone, shown, owner = screen, whenGone = std::move(whenGone)] {
                   if (!gone || !owner.get()) return;
                   if (eng::Object* b = shown.get()) b->setActive(false);
                   if (whenGone) whenGone();
               });
}

void ItemScrollBase::DisableButton(eng::Object* button) {
    if (!button) return;
    if (auto* b = button->getComponent<eng::Button>()) b->setInteractable(false);
    if (auto* image = button->getComponent<eng::Image>()) image->setColor(SelectColor);
}
