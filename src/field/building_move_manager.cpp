/*
 * Builds the list at its first successful opening and keeps it: each button owns an enter handler,
 * and a click goes through Enter to that handler's EnterAction with the avatar. Later openings
 * reuse the buttons and change just the last one, when the current field is no longer the one it
 * was labelled for. start has to find the panel and load the button template before an opening can
 * fill anything.
 */
#include "field/building_move_manager.hpp"

#include "characters/player_manager.hpp"
#include "dialogue/dialog_box_controller.hpp"
#include "dialogue/dialogue_screens.hpp"
#include "engine/base/log.hpp"
#include "engine/core/object.hpp"
#include "engine/core/statics.hpp"
#include "engine/ui/widgets/button.hpp"
#include "field/company_collision.hpp"
#include "field/field_collision.hpp"
#include "field/pulldowns_button.hpp"
#include "field/touch_game_panel.hpp"
#include "frame/sound_manager.hpp"

BuildingMoveManager* BuildingMoveManager::Instance = nullptr;

namespace {
eng::OnReset reset{[] { BuildingMoveManager::Instance = nullptr; }};

void playButtonSound() {
    if (SoundManager::Instance) SoundManager::Instance->RequestSE(SoundManager::SE::Button);
}

// Without a field manager this gives Field, the same value start puts in nowButtonState.
FieldManager::FIELD_NAME currentField() {
    return FieldManager::Instance ? FieldManager::Instance->FieldNameState : FieldManager::Field;
}
} // namespace

BuildingMoveManager::BuildingMoveManager() = default;
BuildingMoveManager::~BuildingMoveManager() = default;

void BuildingMoveManager::awake() {
    Instance = this;
}

void BuildingMoveManager::start() {
    // A layout adds components before it builds the children, so they are looked up here.
    control = object().findChild("Control");
    buildingMoveButton = object().findChild("Control/BuildingMoveButton");
    pulldownButtonParent = object().findChild("Control/PulldownButtonParent");
    // The list starts closed and its button hidden, until ChangeBuildingButtonActive(true) is
    // called.
    RequestHiddenPullDownButton();
    ChangeBuildingButtonActive(false);
    // The template is kept as layout data and instantiated once per button; without it
    // CreateButton makes nothing and the list stays empty.
    pulldownButton = DialogueScreens::Template(object().screen(), PullDownButtonPath);
    if (!pulldownButton)
        eng::Log::error(std::string("building list: no button template ") + PullDownButtonPath);
    nowButtonState = FieldManager::Field;
    if (auto* button = buildingMoveButton ? buildingMoveButton->getComponent<eng::Button>() : nullptr)
        button->onClick.addListener([this] { RequestPullDownButton(); });
}

void BuildingMoveManager::onDestroy() {
    // Another manager may have taken over Instance in its own awake, so the pointer is cleared
    // only if it still names this one.
    if (Instance == this) Instance = nullptr;
}

void BuildingMoveManager::ChangeActive(bool flg) {
    if (control) control->setActive(flg);
}

void BuildingMoveManager::ChangeBuildingButtonActive(bool flg) {
    if (buildingMoveButton) buildingMoveButton->setActive(flg);
}

void BuildingMoveManager::RequestHiddenPullDownButton() {
    if (pulldownButtonParent) pulldownButtonParent->setActive(false);
}

// The handles are weak: a button that has been destroyed is left out, so the result can be shorter
// than entries_.
std::vector<PulldownsButton*> BuildingMoveManager::Buttons() const {
    std::vector<PulldownsButton*> out;
    for (const auto& entry : entries_)
        if (PulldownsButton* b = entry->button.get()) out.push_back(b);
    return out;
}

void BuildingMoveManager::RequestPullDownButton() {
    if (TouchGamePanel::Instance) TouchGamePanel::Instance->ResetEvent();
    playButtonSound();
    if (!pulldownButtonParent) return;
    // Toggles the panel; a press that closes it ends at the next line, before any list work.
    pulldownButtonParent->setActive(!pulldownButtonParent->activeSelf());
    if (!pulldownButtonParent->activeSelf()) return;

    // The avatar is looked up at each opening; without one the list is neither built nor
    // relabelled this time.
    avatar_ = TouchGamePanel::FindAvatar();
    if (!avatar_) return;
    if (entries_.empty()) {
        for (int i = 0; i < FirstButtons; ++i)
            CreateButton(i);
        // Only a company president may go in; decided once, for as long as the list lives.
        if (PulldownsButton* last = entries_.empty() ? nullptr : entries_.back()->button.get())
            last->object().setActive(PlayerManager::GetInstance()->Mystatus.Mydata.Role > 1);
        return;
    }
    if (currentField() == nowButtonState) return;
    nowButtonState = currentField();
    Entry& last = *entries_.back();
    PulldownsButton* button = last.button.get();
    if (!button || !button->button) return;
    // The last entry uses the names from index 5 on: a field value of 0 gives 5, "会社内", and 1
    // gives 6, "会社外". A larger value would run past the seven names.
    const int index = int(nowButtonState) + 5;
    button->object().setName(FieldNames[std::size_t(index)]);
    button->button->setLabel(FieldNames[std::size_t(index)]);
    // Both listeners would point at the same entry, so keeping the old one would run Enter twice
    // for one click.
    button->button->onClick.removeAllListeners();
    AttachClick(last, index);
}

void BuildingMoveManager::CreateButton(int index) {
    if (!pulldownButton) return;
    eng::Object* o = DialogueScreens::Instantiate(*pulldownButton, pulldownButtonParent);
    PulldownsButton* button = o ? o->getComponent<PulldownsButton>() : nullptr;
    if (!button || !button->button) {
        eng::Log::error("building list: the button template has no PulldownsButton with a Button");
        // A half-made button is destroyed so that it does not stay in the panel without an entry.
        if (o) o->destroy();
        return;
    }
    const std::string& label = FieldNames[std::size_t(index)];
    o->setName(label);
    button->button->setLabel(label);
    // Stacked from the panel's top edge; the canvas's y points down.
    const int n = int(entries_.size()) + 1;
    eng::RectTransform& r = o->rect();
    r.anchorMin = r.anchorMax = {0.5f, 0};
    r.pivot = {0.5f, 0.5f};
    r.size = PullDownSize;
    // The first button has n = 1 and y = -(50 - 100) = 50, the next 150, then 250: at 100 high
    // with a centred pivot they touch without overlapping. n counts the entries made, so a failed
    // button leaves no gap.
    r.anchoredPosition = {0, -(50.0f - 100.0f * float(n))};
    auto entry = std::make_unique<Entry>();
    entry->button = button;
    AttachClick(*entry, index);
    entries_.push_back(std::move(entry));
}

void BuildingMoveManager::AttachClick(Entry& entry, int index) {
    entry.handler = FieldCollision::CreateHandler(static_cast<FieldManager::FIELD_OBJECT>(index));
    // The listener keeps this raw pointer, which is why entries_ holds unique_ptrs: the vector may
    // move its elements as it grows, but the Entry itself stays put.
    Entry* target = &entry;
    entry.button->button->onClick.addListener([this, target] { Enter(*target); });
}

void BuildingMoveManager::Enter(const Entry& entry) {
    playButtonSound();
    RequestHiddenPullDownButton();
    eng::Object* avatar = avatar_.get();
    // The avatar found at the opening may have been destroyed since, so it is looked up again.
    if (!avatar) avatar = TouchGamePanel::FindAvatar();
    if (!entry.handler) {
        // A building whose doors are not open yet says so rather than doing nothing.
        DialogBoxController::Load(CompanyCollision::ClosedText);
        return;
    }
    // With no avatar or no EnterAction the click has merely closed the list.
    if (avatar && entry.handler->EnterAction) entry.handler->EnterAction(*avatar);
}
