/*
 * Runs the item screen from request to closing. Load stores the request in statics and opens the
 * scene; Loaded takes it over, makes the builder for the requested state and wires one listener
 * per entry. OnPushButton then either selects an entry or runs its action. The screen ends through
 * Finish, which runs the caller's action, or through Close, which does not.
 */
#include "item_screens/item_scroll_controller.hpp"

#include "characters/player_manager.hpp"
#include "dialogue/dialog_box_controller.hpp"
#include "dialogue/dialogue_hooks.hpp"
#include "dialogue/dialogue_screens.hpp"
#include "engine/base/log.hpp"
#include "engine/core/object.hpp"
#include "engine/core/statics.hpp"
#include "engine/ui/widgets/button.hpp"
#include "engine/ui/widgets/image.hpp"
#include "engine/ui/widgets/text.hpp"
#include "frame/frame_hooks.hpp"
#include "frame/scene_manager.hpp"
#include "item_screens/cooling_off_item.hpp"
#include "item_screens/purchase_item.hpp"
#include "persistence/money_utility.hpp"

ItemScrollController::ITEM_SCROLL_STATE ItemScrollController::itemScrollState = ItemScrollController::House;
eng::Action ItemScrollController::finishAction;
ItemScrollController::USE_TARGET_STATE ItemScrollController::useItemTarget =
    ItemScrollController::USE_TARGET_STATE::Player;
CharacterData ItemScrollController::useCharacterData;

namespace {
eng::Handle<ItemScrollController> current;
// A request is on its way: a second one (a double tap) would open a second screen.
bool opening = false;

// Clears `opening` too: a reset falling between Load and Loaded would otherwise leave it true, and
// Load would refuse every later request.
eng::OnReset reset{[] {
    ItemScrollController::itemScrollState = ItemScrollController::House;
    ItemScrollController::finishAction = {};
    ItemScrollController::useItemTarget = ItemScrollController::USE_TARGET_STATE::Player;
    ItemScrollController::useCharacterData = {};
    current.reset();
    opening = false;
}};

void paint(eng::Object* button, eng::Color color) {
    if (!button) return;
    if (auto* image = button->getComponent<eng::Image>()) image->setColor(color);
}
} // namespace

// A request made while a screen is opening or open is dropped whole: neither `finish` nor
// `onLoaded` is kept. `chara` is copied, so the caller's object need not outlive the call.
void ItemScrollController::Load(ITEM_SCROLL_STATE state, eng::Action finish, USE_TARGET_STATE target,
                                eng::Action onLoaded, const CharacterData* chara) {
    if (opening || current.get() || !SceneManager::Instance) return;
    FrameHooks::CallResetFieldTouch();
    itemScrollState = state;
    finishAction = std::move(finish);
    useItemTarget = target;
    useCharacterData = chara ? *chara : CharacterData{};
    opening = true;
    DialogueScreens::Open(SceneName, std::move(onLoaded));
}

ItemScrollController* ItemScrollController::Current() {
    return current.get();
}

void ItemScrollController::onDestroy() {
    // Only the registered screen clears the handle, so a late destruction cannot unregister
    // another one.
    if (current.get() == this) current.reset();
}

// The callbacks hold a handle to the screen, not a bare pointer. Using gets two ways out:
// unloadAction closes without the caller's action, finishAction closes with it. Buying gets
// neither, as PurchaseItem calls none. A value outside the enum gives null, which Loaded reports
// as a wrong call.
std::unique_ptr<ItemScrollBase> ItemScrollController::MakeBuilder(ITEM_SCROLL_STATE state) {
    eng::Handle<ItemScrollController> self(this);
    switch (state) {
    case House: {
        auto use = std::make_unique<UseItem>(useItemTarget, useCharacterData);
        use->unloadAction = [self] {
            if (ItemScrollController* s = self.get()) s->Close();
        };
        use->finishAction = [self] {
            if (ItemScrollController* s = self.get()) s->Finish();
        };
        return use;
    }
    case Shop:
        return std::make_unique<PurchaseItem>();
    case CoolingOff: {
        auto returns = std::make_unique<CoolingOffItem>();
        returns->finishAction = [self] {
            if (ItemScrollController* s = self.get()) s->Finish();
        };
        return returns;
    }
    }
    return nullptr;
}

void ItemScrollController::Loaded() {
    // From here `current` takes over from `opening` in blocking a second Load.
    opening = false;
    current = this;
    // The action moves into this screen, so a later Load, which overwrites the static, cannot
    // change what this screen runs at its end.
    finish_ = std::move(finishAction);
    finishAction = {};
    // Above the character layer of an open shop visit, below the dialogs.
    SetCanvasSortOrder(SORT_ORDER::UI);
    DialogueHooks::CallFieldCameraActive(false);
    buttonNumber = -1;
    content = object().findChild("Canvas/Panel/Scroll");
    if (eng::Object* o = object().findChild("Canvas/Panel/Infomation/Text"))
        infomationText = o->getComponent<eng::Text>();
    if (eng::Object* o = object().findChild("Canvas/Panel/EndButton"))
        endButton = o->getComponent<eng::Button>();
    if (eng::Object* o = object().findChild("Canvas/Panel/Money")) moneyText = o->getComponent<eng::Text>();
    if (eng::Object* o = object().findChild("Canvas/Panel/Title"))
        if (auto* t = o->getComponent<eng::Text>()) t->setText(Titles[itemScrollState]);

    builder_ = MakeBuilder(itemScrollState);
    const auto buttonTemplate = DialogueScreens::Template(SceneName, ItemButtonTemplate);
    if (!builder_ || !content || !buttonTemplate) {
        eng::Log::error(WrongCallText);
        return;
    }
    // Must be set before the first press: with an empty handle, ShowDialog could not find the
    // builder again and presses would stay blocked.
    builder_->screen = eng::Handle<ItemScrollController>(this);
    entries_ = builder_->CreateItem(*buttonTemplate, *content);
    if (endButton) endButton->onClick.addListener([this] { Finish(); });
    if (entries_.empty()) {
        // A handle is needed because the end button already works and may have closed the screen
        // before this message is dismissed.
        eng::Handle<ItemScrollController> self(this);
        DialogBoxController::Load(NonItemDialogText[itemScrollState], [self] {
            if (ItemScrollController* s = self.get()) s->Finish();
        });
        return;
    }
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        eng::Object* button = entries_[i].button;
        // A null button is pushed as well, so that buttonList and entries_ keep the same indices.
        buttonList.push_back(button);
        if (auto* b = button ? button->getComponent<eng::Button>() : nullptr)
            b->onClick.addListener([this, i] { OnPushButton(int(i)); });
    }
    // buttonNumber is still -1, so this selects the first entry and does not act on it.
    OnPushButton(0);
}

// With entry 0 selected, pressing 2 repaints 0, colours 2 and shows its text; pressing 2 again
// runs its action. While nothing is selected (-1), entry 0 is the one repainted, which is
// harmless.
void ItemScrollController::OnPushButton(int index) {
    if (index < 0 || index >= int(entries_.size())) return;
    if (index == buttonNumber) {
        if (const eng::Action& act = entries_[std::size_t(index)].action) act();
        return;
    }
    paint(buttonList[std::size_t(buttonNumber < 0 ? 0 : buttonNumber)], ItemScrollBase::SelectColor);
    buttonNumber = index;
    paint(buttonList[std::size_t(index)], SelectedColor);
    ShowInfomation();
}

void ItemScrollController::ShowInfomation() {
    // The calendar strip with the money lies under the event layer during a visit.
    if (moneyText)
        moneyText->setText("所持金：" +
                           MoneyUtility::SplitMoney(PlayerManager::GetInstance()->Mystatus.Mydata.Money) +
                           "円");
    // The money above is refreshed even when no entry is selected. `extra` is called anew each
    // time, so a count changed by a trade shows at once.
    if (!infomationText || buttonNumber < 0 || buttonNumber >= int(entries_.size())) return;
    const auto& entry = entries_[std::size_t(buttonNumber)];
    infomationText->setText(entry.description + (entry.extra ? entry.extra() : std::string()));
}

void ItemScrollController::ClearInfomation() {
    if (infomationText) infomationText->setText("");
}

void ItemScrollController::Close() {
    if (closed_) return;
    closed_ = true;
    DialogueHooks::CallFieldCameraActive(true);
    DialogueScreens::Close(SceneName);
}

// The caller's action runs at most once: a second Finish, or one after Close, returns here. Close
// comes first because it turns the field camera on, and a window opened by the action may need to
// turn it off again.
void ItemScrollController::Finish() {
    if (closed_) return;
    Close();
    // The screen goes at the next frame; the caller's action may open the next window now.
    if (eng::Action act = std::move(finish_)) act();
}
