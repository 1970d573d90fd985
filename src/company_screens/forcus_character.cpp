/*
 * Shows one member's record in a panel and, when the panel is editable, carries out the changes
 * made there. A showing first offers the press to the selection callback, then binds the child
 * widgets once, copies the member's live record into forcus and fills the texts and dropdowns from
 * that copy. Since forcus is only a copy, each action works through the roster or an event and the
 * panel reads the record again afterwards. The callbacks hold handles, so they do nothing to a
 * panel that has been destroyed in the meantime.
 */
#include "company_screens/forcus_character.hpp"

#include "characters/character_manager.hpp"
#include "characters/player_manager.hpp"
#include "company/organization.hpp"
#include "dialogue/dialog_box_controller.hpp"
#include "dialogue/dialogue_hooks.hpp"
#include "dialogue/event_modal_controller.hpp"
#include "dialogue/event_text_file.hpp"
#include "engine/base/log.hpp"
#include "engine/core/object.hpp"
#include "engine/ui/widgets/button.hpp"
#include "engine/ui/widgets/dropdown.hpp"
#include "engine/ui/widgets/text.hpp"
#include "events/confirm_event_manager.hpp"
#include "frame/fade_contorller.hpp"
#include "frame/sound_manager.hpp"
#include "item_screens/item_scroll_controller.hpp"

#include <algorithm>

namespace {
// The position here is the number in the widget path: Technique goes to Status0, Favorite to
// Status4. Reordering this array moves the values to other labels, and its length has to match
// status_.
constexpr std::array<AbilityNumber, 5> kShown{AbilityNumber::Technique, AbilityNumber::Charisma,
                                              AbilityNumber::Sales, AbilityNumber::Leadership,
                                              AbilityNumber::Favorite};

// Null when the child is missing or has no such component, so a layout may leave parts out and
// users of the result test it.
template <class T>
T* at(eng::Object& root, const std::string& path) {
    eng::Object* o = root.findChild(path);
    return o ? o->getComponent<T>() : nullptr;
}

// A missing object or one without a button is passed over silently.
void listen(eng::Object* o, std::function<void()> act) {
    if (auto* b = o ? o->getComponent<eng::Button>() : nullptr) b->onClick.addListener(std::move(act));
}
} // namespace

void ForcusCharacter::Bind() {
    // Binding twice would add every listener twice, and one press would then act twice.
    if (bound_) return;
    bound_ = true;
    eng::Object& self = object();
    for (std::size_t i = 0; i < status_.size(); ++i)
        status_[i] = at<eng::Text>(self, "Status" + std::to_string(i) + "/Value");
    myname_ = at<eng::Text>(self, "Name");
    personal_ = at<eng::Text>(self, "Personal");
    bossText_ = at<eng::Text>(self, "Boss/Value");
    roleText_ = at<eng::Text>(self, "Role/Value");
    bossDrop_ = at<eng::Dropdown>(self, "Boss/BossChoice");
    roleDrop_ = at<eng::Dropdown>(self, "Role/RoleChoice");
    apply_ = self.findChild("Apply");
    dismissal_ = self.findChild("Dismissal");
    itemUse_ = self.findChild("ItemUse");
    eng::Handle<ForcusCharacter> me(this);
    // Wraps a member function in a listener that looks the panel up through its handle at the time
    // of the press.
    const auto call = [me](void (ForcusCharacter::*op)()) {
        return [me, op] {
            if (ForcusCharacter* f = me.get()) (f->*op)();
        };
    };
    listen(apply_, call(&ForcusCharacter::SetRole));
    listen(dismissal_, call(&ForcusCharacter::Dismissal));
    listen(itemUse_, call(&ForcusCharacter::ItemUse));
    listen(self.findChild("Close"), [me] {
        if (ForcusCharacter* f = me.get()) f->object().setActive(false);
    });
}

void ForcusCharacter::start() {
    Bind();
}

void ForcusCharacter::onEnable() {
    // The layout enables the panel before its children exist; the first showing binds.
    if (!bound_) return;
    // Role 2 on the player's own record is needed, besides an editable panel, for dismissing
    // members or giving them items.
    const bool president = PlayerManager::GetInstance()->Mystatus.Mydata.Role == 2;
    if (dismissal_) dismissal_->setActive(editable && president);
    if (itemUse_) itemUse_->setActive(editable && president);
    // Dropdowns and plain texts take turns in the same rows: an editable panel shows the dropdowns
    // and the apply button, a read-only one the texts.
    for (eng::Object* o :
         {bossDrop_ ? &bossDrop_->object() : nullptr, roleDrop_ ? &roleDrop_->object() : nullptr, apply_})
        if (o) o->setActive(editable);
    for (eng::Text* t : {bossText_, roleText_})
        if (t) t->object().setActive(!editable);
}

void ForcusCharacter::SetForcusCharacter(const CharacterStatus& member) {
    // A press taken as a dispatch selection ends here, and the panel keeps its state and its
    // member.
    if (selection && selection(member)) return;
    // Has to come before the panel is activated, because onEnable returns at once while nothing is
    // bound.
    Bind();
    // The caller's record may be an older copy, so the roster's version wins; the given one serves
    // when the roster has no such name.
    const CharacterStatus* live = CharacterManager::GetInstance()->Find(member.Mydata.Name);
    forcus = live ? *live : member;
    object().setActive(true);
    // Called directly so that the parts follow editable and the player's role even if the panel
    // was already active.
    onEnable();
    SetStatus();
}

// The ability is an index into Level and is not range-checked. Only a level equal to maxLevel is
// painted red; others are white.
std::string ForcusCharacter::GetStatusText(int ability) const {
    const int level = forcus.Level[std::size_t(ability)];
    return std::string(level == CharacterStatus::maxLevel ? RedText : WhiteText) + std::to_string(level) +
           EndPaint;
}

// Fills the panel from forcus alone, apart from the emphasis and the boss choices, which come from
// the roster. Whoever changes the member has to refresh forcus before calling this.
void ForcusCharacter::SetStatus() {
    for (std::size_t i = 0; i < status_.size(); ++i)
        if (status_[i]) status_[i]->setText(GetStatusText(int(ToIndex(kShown[i]))));
    if (personal_)
        personal_->setText(CharacterManager::GetInstance()->GetEmphasisAbility(forcus.Mydata.Name) + "重視");
    if (myname_) myname_->setText(forcus.Mydata.Name);
    if (editable) {
        SetBossDropDown();
        SetRoleDropDown();
        return;
    }
    if (bossText_)
        bossText_->setText(forcus.Mydata.Boss == Organization::NoBoss ? NoBossText : forcus.Mydata.Boss);
    if (roleText_) roleText_->setText(CharacterStatus::GetRoleToUIText(forcus.Mydata.Role));
}

void ForcusCharacter::SetRoleDropDown() {
    if (!roleDrop_) return;
    const std::vector<std::string> options =
        Organization::RoleChoices(forcus.LevelOf(AbilityNumber::Charisma));
    eng::Log::info("役職の選択肢: " + std::to_string(options.size()));
    const int count = int(options.size());
    roleDrop_->setOptions(options);
    // The options run from the highest role down to 社員, so the current role counts from the end.
    roleDrop_->setValue(std::clamp(count - forcus.Mydata.Role, 0, count), false);
}

void ForcusCharacter::SetBossDropDown() {
    if (!bossDrop_) return;
    bossDrop_->setOptions(
        Organization::BossChoices(forcus, CharacterManager::GetInstance()->CharacterStatuses));
    // The first choice is preselected on each refill, so an earlier pick in this dropdown is not
    // kept.
    bossDrop_->setValue(0, false);
}

// The roster is changed through the texts now displayed in the two dropdowns, so these have to be
// the strings that Organization offered. When Apply refuses, nothing is saved, no callback runs
// and no message appears.
void ForcusCharacter::SetRole() {
    if (!roleDrop_ || !bossDrop_) return;
    CharacterManager* roster = CharacterManager::GetInstance();
    const std::string name = forcus.Mydata.Name;
    if (!Organization::Apply(roster->CharacterStatuses, name, roleDrop_->captionText(),
                             bossDrop_->captionText()))
        return;
    roster->Save();
    // The copy is refreshed before SetStatus, which rebuilds both dropdowns from it; otherwise
    // they would show the old role and boss.
    if (const CharacterStatus* live = roster->Find(name)) forcus = *live;
    if (changed) changed(name);
    SetStatus();
    DialogBoxController::Load(AppliedText);
}

void ForcusCharacter::Dismissal() {
    if (SoundManager::Instance) SoundManager::Instance->RequestSE(SoundManager::SE::Button);
    // A copy, so the event keeps its member if the panel moves on to another one. It lives only
    // until this function returns, hence the callbacks capture the name instead.
    const CharacterStatus member = forcus;
    const std::string name = member.Mydata.Name;
    eng::Handle<ForcusCharacter> me(this);
    EventModalController::Load(
        EventTextFile::GetTextPath(EventTextFile::DISSATISFACTION_STATE::DISSATISFACTION_DISMISAL),
        [me, name] {
            FadeContorller::Load(
                [me, name] {
                    if (ConfirmEventManager::Instance) ConfirmEventManager::Instance->RequestCheckEvent(true);
                    ForcusCharacter* f = me.get();
                    // The script's Release has run behind this curtain when the player said so.
                    if (f && f->dismissed && !CharacterManager::GetInstance()->Find(name)) f->dismissed(name);
                },
                FadeContorller::Normal);
        },
        name, EventModalController::PEOPLE_NUM::All,
        [me] {
            // Hides both the panel and the screen part around it to make room for the event.
            if (ForcusCharacter* f = me.get()) {
                f->object().setActive(false);
                if (eng::Object* p = f->parent.get()) p->setActive(false);
            }
        },
        &member);
}

void ForcusCharacter::ItemUse() {
    const CharacterData member = forcus.Mydata;
    eng::Handle<ForcusCharacter> me(this);
    ItemScrollController::Load(
        ItemScrollController::House,
        [me] {
            // Brings the screen part back and reads the member again, as the item may have changed
            // the record while forcus still holds the old values.
            ForcusCharacter* f = me.get();
            if (!f) return;
            if (eng::Object* p = f->parent.get()) p->setActive(true);
            DialogueHooks::CallEventModalShown(false);
            if (const CharacterStatus* live = CharacterManager::GetInstance()->Find(f->forcus.Mydata.Name)) {
                f->forcus = *live;
                f->SetStatus();
            }
        },
        ItemScrollController::USE_TARGET_STATE::Character,
        [me] {
            // The counterpart of the callback above: it hides the screen part that the other one
            // shows again.
            ForcusCharacter* f = me.get();
            if (!f) return;
            if (eng::Object* p = f->parent.get()) p->setActive(false);
            DialogueHooks::CallFieldCameraActive(false);
        },
        &member);
}
