/*
 * Writes the player's record into the text fields of the status screen and handles repaying the
 * debt. Initalize can be called again at any time: it binds the widgets on the first call and then
 * copies the current values. RequestRepay checks the money, asks, changes the record and calls
 * Initalize to show the result. buttonPushFlg blocks further taps from the first one until the
 * last dialog is released.
 */
#include "menus/player_status_view.hpp"

#include "calendar/day_canvas_manager.hpp"
#include "characters/character_status.hpp"
#include "characters/player_manager.hpp"
#include "dialogue/button_modal_controller.hpp"
#include "dialogue/dialog_box_controller.hpp"
#include "engine/core/object.hpp"
#include "engine/ui/widgets/button.hpp"
#include "engine/ui/widgets/text.hpp"
#include "persistence/money_utility.hpp"

#include <algorithm>
#include <cstdlib>
#include <string>

namespace {
// The position is the link to the widgets: entry i is written to ability[i], which Bind finds
// under "Ability" plus i. Reordering this list moves the values to other labels.
constexpr std::array<AbilityNumber, 6> kShown{AbilityNumber::Technique,    AbilityNumber::Charisma,
                                              AbilityNumber::Sales,        AbilityNumber::Leadership,
                                              AbilityNumber::MahjongPower, AbilityNumber::LiquorPower};

std::string red(int value, bool on) {
    const std::string text = std::to_string(value);
    return on ? "<color=#FF0000>" + text + "</color>" : text;
}

void set(eng::Text* text, const std::string& value) {
    if (text) text->setText(value);
}
} // namespace

// Without a bonus 14 is plain and 15 is red. With one, the colour depends on the base: if
// BonusLevel is 2, level 16 shows a plain 14 and level 17 a red 15, each with the mark. The mark
// is fixed text, so it has to be changed together with BonusLevel. Its size is 20 below the
// field's, 40 for a font of 60.
std::string PlayerStatusView::LevelText(int level, bool bonus, int fontSize) {
    if (!bonus) return red(level, level > maxlevel - 1);
    const int base = level - CharacterStatus::BonusLevel;
    return red(base, base > maxlevel - 1) + "<size=" + std::to_string(fontSize - 20) +
           "><color=#FFFF00>+2</color></size>";
}

void PlayerStatusView::Bind() {
    // Initalize calls this each time; without the guard the repay button would gain another
    // listener on every showing.
    if (bound_) return;
    bound_ = true;
    const auto text = [this](const std::string& name) -> eng::Text* {
        eng::Object* o = object().findChild(name);
        return o ? o->getComponent<eng::Text>() : nullptr;
    };
    playerName = text("PlayerName");
    state = text("State/Value");
    physical = text("Physical/Value");
    mental = text("Mental/Value");
    money = text("Money/Value");
    down = text("Down/Value");
    debtTextObj = object().findChild("Debt");
    debt = text("Debt/Value");
    for (std::size_t i = 0; i < ability.size(); ++i)
        ability[i] = text("Ability" + std::to_string(i) + "/Value");
    if (eng::Object* o = object().findChild("DebtButton")) debtButton = o->getComponent<eng::Button>();
    if (debtButton) {
        eng::Handle<PlayerStatusView> self(this);
        debtButton->onClick.addListener([self] {
            if (PlayerStatusView* v = self.get()) v->RequestRepay();
        });
    }
}

void PlayerStatusView::Initalize() {
    Bind();
    const CharacterStatus& me = PlayerManager::GetInstance()->Mystatus;
    const CharacterData& d = me.Mydata;
    for (std::size_t i = 0; i < kShown.size(); ++i)
        if (eng::Text* t = ability[i])
            t->setText(LevelText(me.LevelOf(kShown[i]), CharacterStatus::StoredBonus(kShown[i]),
                                 int(t->fontSize())));
    set(playerName, d.Name + "のステータス");
    set(physical, std::to_string(d.Physicalhelth));
    set(mental, std::to_string(d.Mentalhelth));
    set(money, MoneyUtility::SplitMoney(d.Money) + "円");
    set(state, workStatus[std::size_t(std::clamp(d.Role, 0, 2))]);
    set(down, std::to_string(d.Down));
    // A debt of either sign counts; at exactly 0 both the debt row and the button disappear.
    const bool inDebt = d.Debt != 0;
    set(debt, MoneyUtility::SplitMoney(d.Debt) + "円");
    if (debtTextObj) debtTextObj->setActive(inDebt);
    if (debtButton) debtButton->object().setActive(inDebt);
}

void PlayerStatusView::RequestRepay() {
    if (buttonPushFlg) return;
    buttonPushFlg = true;
    eng::Handle<PlayerStatusView> self(this);
    // Each dialog opened below must be given this callback, or the flag stays set and the button
    // no longer reacts. The handle lets it run after the view is gone.
    const auto release = [self] {
        if (PlayerStatusView* v = self.get()) v->buttonPushFlg = false;
    };
    const CharacterData& d = PlayerManager::GetInstance()->Mystatus.Mydata;
    // The debt is compared by size, whatever its sign, and money equal to it is enough. Widening
    // to 64 bits first keeps the absolute value of the lowest int from overflowing.
    if (std::int64_t{d.Money} < std::llabs(std::int64_t{d.Debt})) {
        DialogBoxController::Load(NoMoneyText, release);
        return;
    }
    ButtonModalController::Load(
        RepayQuestion,
        [self, release] {
            PlayerManager* p = PlayerManager::GetInstance();
            // Read when the question is answered, not when it is asked, and kept because the next
            // line clears the debt that the wallet change and the message still need.
            const int former = p->Mystatus.Mydata.Debt;
            p->Mystatus.Mydata.Debt = 0;
            p->WalletUpdate(former);
            // Comes after both changes to the record, so the new money is shown and the debt row
            // vanishes.
            if (PlayerStatusView* v = self.get()) v->Initalize();
            DialogBoxController::Load("<color=#FF0000>" + MoneyUtility::SplitMoney(former) + RepaidText,
                                      release);
            if (DayCanvasManager::Instance) DayCanvasManager::Instance->DrawText();
        },
        release);
}
