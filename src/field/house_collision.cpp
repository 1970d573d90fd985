/*
 * Runs a visit home: the menu's choices open chains of windows through callbacks. Study,
 * StudySubject and StudyEnd hand the chosen ability along by value; Rest and StudyEnd finish in
 * endHalfDay, which applies the change behind a fade, saves the player and requests the event
 * check. These steps are static, so their callbacks depend on no living HouseCollision.
 */
#include "field/house_collision.hpp"

#include "calendar/day_canvas_manager.hpp"
#include "characters/character_manager.hpp"
#include "characters/player_manager.hpp"
#include "dialogue/dialog_box_controller.hpp"
#include "dialogue/event_modal_controller.hpp"
#include "dialogue/event_text_file.hpp"
#include "events/confirm_event_manager.hpp"
#include "field/field_collision.hpp"
#include "frame/fade_contorller.hpp"
#include "item_screens/item_scroll_controller.hpp"

namespace {
using PEOPLE = EventCharacterModalController::PEOPLE_NUM;
using HOUSE = EventTextFile::BUILDING_HOUSE_STATE;

std::string path(HOUSE script) {
    return EventTextFile::GetTextPath(script);
}

// Without a calendar or with an empty date the answer is false, so study is not offered. The
// emptiness test must come before the lookup in `now`.
bool isAfternoon() {
    if (!DayCanvasManager::Instance) return false;
    const DayDate now = DayCanvasManager::Instance->NowTime();
    return !now.empty() && now[DayData::Time].Num == DayData::PM;
}

const char* abilityName(AbilityNumber ability) {
    return CharacterManager::AbilityName[std::size_t(ToIndex(ability))];
}

// Behind a fade: close the event window, change the player, store it, and spend the half-day.
void endHalfDay(std::function<void(PlayerManager&)> change) {
    FadeContorller::Load(
        [change = std::move(change)] {
            // The order matters: the window closes, then the change is made and saved, and only
            // then are events checked, so that the check meets the updated player.
            EventCharacterModalController::Unload(true);
            PlayerManager* p = PlayerManager::GetInstance();
            change(*p);
            p->SavePlayerData();
            if (ConfirmEventManager::Instance) ConfirmEventManager::Instance->RequestCheckEvent(true);
        },
        FadeContorller::Normal);
}
} // namespace

void HouseCollision::RequestEnterEvent(eng::Object&) {
    RequestEnterEvent();
}

void HouseCollision::RequestEnterEvent() {
    buttonDict = {};
    // Back from the item screen the home asks again: through its building on the map, or,
    // without one (the building list's handler stands on no building), through a home of its
    // own, so that the visit never stops with no menu.
    eng::Handle<FieldCollision> building(owner);
    // The callback holds a handle to the building instead of `this`, since the building may be
    // gone when the item screen closes.
    buttonDict.insert(UseItemLabel, [building] {
        ItemScrollController::Load(
            ItemScrollController::House,
            [building] {
                // A missing building and one whose collisionBase is not a HouseCollision both fall
                // through to the temporary home below.
                if (FieldCollision* b = building.get())
                    if (auto* home = dynamic_cast<HouseCollision*>(b->collisionBase.get()))
                        return home->RequestEnterEvent();
                // This home ends with the statement; the choices it makes hold no pointer to it.
                HouseCollision().RequestEnterEvent();
            },
            ItemScrollController::USE_TARGET_STATE::Player);
    });
    if (isAfternoon()) buttonDict.insert(StudyLabel, [] { Study(); });
    buttonDict.insert(BreakLabel, [] { Rest(); });
    buttonDict.insert(LeaveLabel, [] { Leave(); });
    ChoiceModalController::Load(buttonDict, PEOPLE::User);
}

// UpdateState gets -5 and -2 here, against the positive pairs that studying passes.
void HouseCollision::Rest() {
    EventModalController::Load(
        path(HOUSE::HOUSE_BREAKTIME),
        [] {
            endHalfDay(
                [](PlayerManager& p) { p.UpdateState(BreakTimeHealValue.first, BreakTimeHealValue.second); });
        },
        "", PEOPLE::User);
}

void HouseCollision::Study() {
    EventCharacterModalController::survivalFlg = true;
    EventModalController::Load(
        path(HOUSE::HOUSE_STUDY),
        [] {
            const CharacterData& me = PlayerManager::GetInstance()->Mystatus.Mydata;
            ChoiceModalController::ChoiceTable subjects;
            // An ability at AbilityMax - 1 is still offered, one at AbilityMax is not. The refusal
            // is added in any case, so the window has a choice even when all subjects are full.
            for (AbilityNumber ability : StudySubjects)
                if (me.Ability[std::size_t(ToIndex(ability))] <= CharacterData::AbilityMax - 1)
                    subjects.insert(abilityName(ability), [ability] { StudySubject(ability); });
            subjects.insert(NoStudyLabel, [] {
                EventCharacterModalController::survivalFlg = false;
                EventModalController::Load(path(HOUSE::HOUSE_STUDY_NO), {}, "", PEOPLE::User);
            });
            ChoiceModalController::Load(std::move(subjects), PEOPLE::All);
        },
        "", PEOPLE::User);
}

// Turns the answer about the night into the index StudyEnd needs: 1 for all night, 0 for a normal
// evening.
void HouseCollision::StudySubject(AbilityNumber ability) {
    EventModalController::Load(
        path(HOUSE::HOUSE_STUDY_PLAY),
        [ability] {
            ChoiceModalController::ChoiceTable night;
            night.insert(AllNightLabel, [ability] {
                EventModalController::Load(
                    path(HOUSE::HOUSE_STUDY_ALLNIGHT), [ability] { StudyEnd(ability, 1); }, "", PEOPLE::User);
            });
            night.insert(NormalLabel, [ability] {
                EventModalController::Load(
                    path(HOUSE::HOUSE_STUDY_NORMAL), [ability] { StudyEnd(ability, 0); }, "", PEOPLE::User);
            });
            ChoiceModalController::Load(std::move(night), PEOPLE::All);
        },
        abilityName(ability), PEOPLE::User);
}

// `k` indexes three arrays, so it must be 0 or 1. With 1 the ability gets 2 and UpdateState 30 and
// 5; with 0 they get 1, and 3 and 2. The dialog announces the gain first, and the player changes
// once it is answered.
void HouseCollision::StudyEnd(AbilityNumber ability, int k) {
    const auto i = std::size_t(k);
    DialogBoxController::Load(std::string(abilityName(ability)) + StudyStatusUpText[i], [ability, i] {
        endHalfDay([ability, i](PlayerManager& p) {
            p.UpdateAbility(ability, StudyStatusUpValue[i]);
            p.UpdateState(StudyVitalValue[i].first, StudyVitalValue[i].second);
        });
    });
}

// Leaving spends no time: nothing follows the closing script.
void HouseCollision::Leave() {
    EventCharacterModalController::survivalFlg = false;
    EventModalController::Load(path(HOUSE::HOUSE_END), {}, "", PEOPLE::User);
}
