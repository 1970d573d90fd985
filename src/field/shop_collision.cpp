/*
 * Runs a shop visit as a chain of windows, each opened from a callback of the one before:
 * greeting, menu, item screen, then the menu again until the player goes outside.
 * EventCharacterModalController::survivalFlg spans the visit: it is raised before the greeting and
 * lowered before the farewell.
 */
#include "field/shop_collision.hpp"

#include "calendar/day_canvas_manager.hpp"
#include "dialogue/choice_modal_controller.hpp"
#include "dialogue/event_modal_controller.hpp"
#include "dialogue/event_text_file.hpp"
#include "item_screens/item_scroll_controller.hpp"
#include "items/item_manager.hpp"

namespace {
using PEOPLE = EventCharacterModalController::PEOPLE_NUM;
using SHOP = EventTextFile::SHOP_STATE;

// A purchase can be returned only within its half-day: a new one starts a new record.
void openItems(ItemScrollController::ITEM_SCROLL_STATE state) {
    // Skipped when either manager is absent; the item screen opens all the same.
    if (ItemManager::Instance && DayCanvasManager::Instance)
        ItemManager::Instance->ResetItemPurchaseDict(DayCanvasManager::Instance->NowTime());
    ItemScrollController::Load(
        state, [] { ShopCollision::ShopMenu(); }, ItemScrollController::USE_TARGET_STATE::Player);
}
} // namespace

void ShopCollision::RequestEnterEvent(eng::Object&) {
    EventCharacterModalController::survivalFlg = true;
    EventModalController::Load(
        EventTextFile::GetTextPath(SHOP::SHOP_START), [] { ShopMenu(); }, CharaName, PEOPLE::All);
}

void ShopCollision::ShopMenu() {
    ChoiceModalController::ChoiceTable menu;
    menu.insert(BuyLabel, [] { openItems(ItemScrollController::Shop); });
    menu.insert(ReturnLabel, [] { openItems(ItemScrollController::CoolingOff); });
    menu.insert(OutsideLabel, [] {
        EventCharacterModalController::survivalFlg = false;
        // The empty callback ends the chain: no menu follows the farewell.
        EventModalController::Load(EventTextFile::GetTextPath(SHOP::SHOP_END), {}, CharaName, PEOPLE::All);
    });
    ChoiceModalController::Load(std::move(menu), PEOPLE::All);
}
