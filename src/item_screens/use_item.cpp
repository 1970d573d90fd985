/*
 * Builds the buttons for using held items and applies the effects to the player or to one
 * employee. Medicines and gifts show a message first and take effect when it is dismissed. Study
 * books and lasting books close the screen through unloadAction and take effect in the callback
 * given to UseItemBook::Play. Each path calls consume before applying its effect, so nothing is
 * gained without a unit being used up.
 */
#include "item_screens/use_item.hpp"

#include "characters/character_manager.hpp"
#include "characters/player_manager.hpp"
#include "engine/core/object.hpp"
#include "events/confirm_event_manager.hpp"
#include "goals/purpose_button.hpp"
#include "item_screens/use_item_book.hpp"
#include "items/item_manager.hpp"

#include <algorithm>

namespace {
using D = ItemName::DISPOSABLE_STATE;

// Runs the turn checks after a half-day spent reading.
void spendHalfDay() {
    if (ConfirmEventManager::Instance) ConfirmEventManager::Instance->RequestCheckEvent(true);
}

// Uses up one unit; false when none is left to use (nothing then happens).
bool consume(const ItemName& item) {
    ItemManager* m = ItemManager::Instance;
    if (!m || m->ItemData.GetItemNum(item) <= 0) return false;
    m->UseItem(item);
    return true;
}

void recheckGoals() {
    if (PurposeButton::Instance) PurposeButton::Instance->RequestCheck();
}
} // namespace

// `chara` matters only for an employee target; it is kept as a copy taken when the screen opens.
UseItem::UseItem(USE_TARGET_STATE target, CharacterData chara)
    : targetState(target), characterData(std::move(chara)),
      eventPeople(target == USE_TARGET_STATE::Player ? PEOPLE_NUM::User : PEOPLE_NUM::All) {}

// Matches the item's state name against the ability names. Lasting items are ruled out first,
// because their state names can match an ability as well. Favorite and LiquorPower parse as
// abilities but do not count as study.
std::optional<AbilityNumber> UseItem::StudyAbility(const ItemName& item) {
    if (!item.IsDisposable() || !ItemName::ParseDisposable(item.State)) return std::nullopt;
    const auto ability = ParseAbilityNumber(item.State);
    if (!ability || *ability == AbilityNumber::Favorite || *ability == AbilityNumber::LiquorPower)
        return std::nullopt;
    return ability;
}

// An employee can be given study books only; the player sees every held item whose state is known.
bool UseItem::Listed(const ItemName& item, USE_TARGET_STATE target) {
    if (!item.StateValue()) return false;
    return target == USE_TARGET_STATE::Player || StudyAbility(item).has_value();
}

std::vector<ItemScrollBase::Entry> UseItem::CreateItem(const eng::Json& buttonTemplate,
                                                       eng::Object& container) {
    std::vector<Entry> entries;
    const ItemManager* m = Items();
    if (!m) return entries;
    for (const auto& [item, count] : m->ItemData.ItemList) {
        if (count <= 0 || !Listed(item, targetState)) continue;
        eng::Object* button = CreateButton(
            buttonTemplate, container, ItemData::GetItemName(item).value_or(""), Format(RemainFormat, count));
        if (!button) break;
        eng::Action action;
        // A copy for the actions to capture: `item` refers into the inventory list, which can
        // change while the button exists.
        const ItemName name = item;
        // The order runs from lasting book to study book to medicine, and whatever is left counts
        // as a gift. For an employee target Listed lets only study books through, so the other
        // three branches act on the player alone.
        if (item.IsPersistence())
            action = [this, name] { UsePersistence(name); };
        else if (StudyAbility(item))
            action = [this, name] { UseStudyBook(name); };
        else if (item.State == ItemName::StateName(D::Physical) ||
                 item.State == ItemName::StateName(D::Mental))
            action = [this, name, button] { UseMedicine(name, button); };
        else
            action = [this, name, button] { UseGift(name, button); };
        entries.push_back({item, button, m->GetText(item), std::move(action), GetPossessionItenNum(item)});
    }
    return entries;
}

// Prefers the employee's live record, found by name, and falls back on the copy held here when
// there is none.
int UseItem::TargetAbility(AbilityNumber ability) const {
    const auto i = static_cast<std::size_t>(ToIndex(ability));
    if (targetState == USE_TARGET_STATE::Player)
        return PlayerManager::GetInstance()->Mystatus.Mydata.Ability[i];
    if (const CharacterStatus* c = CharacterManager::GetInstance()->Find(characterData.Name))
        return c->Mydata.Ability[i];
    return characterData.Ability[i];
}

std::string UseItem::TargetName() const {
    return targetState == USE_TARGET_STATE::Player ? PlayerManager::GetInstance()->Mystatus.Mydata.Name
                                                   : characterData.Name;
}

void UseItem::UseMedicine(const ItemName& item, eng::Object* button) {
    if (!TakePress()) return;
    const bool physical = item.State == ItemName::StateName(D::Physical);
    const CharacterData& me = PlayerManager::GetInstance()->Mystatus.Mydata;
    const int h = physical ? me.Physicalhelth : me.Mentalhelth;
    // The two health values count downwards to recovery, so 0 means there is nothing to heal. The
    // item is then kept.
    if (h == 0) {
        ShowDialog(NoRecoveryText);
        return;
    }
    const int v = std::max(Items()->GetValue(item), 0);
    // Shows the change in advance, stopping at 0: a value of 30 with a medicine of 50 reads "30 →
    // 0". Nothing has been applied yet; that waits for the dismissal.
    const std::string text = std::string(UseDisposableItemText[std::size_t(*item.StateValue())]) + "\n" +
                             std::to_string(h) + " → " + std::to_string(std::max(h - v, 0));
    ShowDialog(text, [this, item, button, physical, v, owner = screen] {
        if (!consume(item)) return;
        PlayerManager* p = PlayerManager::GetInstance();
        // The change is negative because recovery lowers the value; the other of the two gets 0.
        p->UpdateState(physical ? -v : 0, physical ? 0 : -v);
        p->SavePlayerData();
        recheckGoals();
        // The effect applies even if the screen has gone, but UpdateButton needs this builder,
        // which dies with the screen.
        if (owner.get()) UpdateButton(item, button);
    });
}

// Reached for items that are neither books nor medicines. `*item.StateValue()` relies on Listed
// having dropped items without a state value.
void UseItem::UseGift(const ItemName& item, eng::Object* button) {
    if (!TakePress()) return;
    const auto state = static_cast<D>(*item.StateValue());
    const int v = std::max(Items()->GetValue(item), 0);
    ShowDialog(UseDisposableItemText[std::size_t(state)], [this, item, button, state, v, owner = screen] {
        if (!consume(item)) return;
        PlayerManager* p = PlayerManager::GetInstance();
        using A = AbilityNumber;
        switch (state) {
        case D::NotForSale_AdaEndorset:
            p->UpdateAbility(A::Technique, v);
            p->UpdateAbility(A::Sales, v);
            break;
        case D::NotForSale_IkawaBook:
            p->UpdateAbility(A::Leadership, v);
            // The cast drops the fraction: with v = 10, Leadership gets 10 and Charisma 2.
            p->UpdateAbility(A::Charisma, int(double(v) * 0.25));
            break;
        case D::NotForSale_IchiBook:
            p->UpdateAbility(A::Technique, v);
            p->UpdateAbility(A::Leadership, v);
            break;
        // Other gifts change no ability, but the unit is still used up.
        default:
            break;
        }
        p->SavePlayerData();
        if (owner.get()) UpdateButton(item, button);
    });
}

void UseItem::UseStudyBook(const ItemName& item) {
    if (!TakePress()) return;
    // Dereferenced without a test, because CreateItem gives this action only to items for which
    // StudyAbility found an ability.
    const AbilityNumber ability = *StudyAbility(item);
    // Refuses once the ability is at AbilityMax or above, before the screen closes, so neither the
    // book nor the half-day is spent.
    if (TargetAbility(ability) > CharacterData::AbilityMax - 1) {
        ShowDialog(TargetName() + NotNeededText);
        return;
    }
    const int v = std::max(Items()->GetValue(item), 0);
    const USE_TARGET_STATE target = targetState;
    const std::string employee = characterData.Name;
    // The scene is given the book's name for the player, but the employee's name for an employee.
    const std::string name =
        target == USE_TARGET_STATE::Player ? ItemData::GetItemName(item).value_or("") : employee;
    const std::string message = UseDisposableItemText[std::size_t(*item.StateValue())];
    const PEOPLE_NUM people = eventPeople;
    if (unloadAction) unloadAction();
    // The screen is closing: the scene keeps only values.
    UseItemBook::Play(target, name, people, message, [item, ability, v, target, employee] {
        if (!consume(item)) return;
        if (target == USE_TARGET_STATE::Player) {
            PlayerManager* p = PlayerManager::GetInstance();
            p->UpdateAbility(ability, v);
            p->SavePlayerData();
        } else {
            CharacterManager::GetInstance()->UpdateAbility(employee, ability, v);
        }
        spendHalfDay();
    });
}

// Like UseStudyBook, this copies what the scene needs before unloadAction, and the callback
// captures no `this`. Its effects go to the player's own record; Listed offers no lasting book for
// an employee.
void UseItem::UsePersistence(const ItemName& item) {
    if (!TakePress()) return;
    const auto state = static_cast<ItemName::PERSISTENCE_STATE>(*item.StateValue());
    const std::string name = ItemData::GetItemName(item).value_or("");
    const PEOPLE_NUM people = eventPeople;
    const USE_TARGET_STATE target = targetState;
    if (unloadAction) unloadAction();
    UseItemBook::Play(target, name, people, UsePersistenceItemText[std::size_t(state)], [item, state] {
        if (!consume(item)) return;
        ItemManager::SetUserPersistenceItem(state);
        spendHalfDay();
        // The Dissatisfaction book matches no ability: its effect is the owned key.
        if (const auto ability = ParseAbilityNumber(item.State)) {
            PlayerManager* p = PlayerManager::GetInstance();
            p->UpdateAbility(*ability, 0);
            p->SavePlayerData();
        }
    });
}

// Rewrites the remaining count, or hides the button once none is left. finishAction depends on the
// whole inventory being empty, not on the visible buttons.
void UseItem::UpdateButton(const ItemName& item, eng::Object* button) {
    const ItemManager* m = Items();
    if (!m || !button) return;
    if (const int left = m->ItemData.GetItemNum(item); left > 0) {
        SetNum(*button, Format(RemainFormat, left));
        return;
    }
    button->setActive(false);
    ClearInfomation();
    if (m->ItemData.ItemList.empty() && finishAction) finishAction();
}
