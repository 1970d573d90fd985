#pragma once
// The player's home: use items, study one of three abilities in the afternoon (optionally all
// night), rest, or leave. Studying and resting take the half-day; the menu is rebuilt at every
// entry, so "勉強する" follows the time of day.
#include "characters/character_data.hpp"
#include "dialogue/choice_modal_controller.hpp"
#include "field/field_collision_base.hpp"

#include <array>
#include <string>
#include <utility>

class HouseCollision : public FieldCollisionBase {
public:
    static constexpr std::pair<int, int> BreakTimeHealValue{-5, -2};
    static constexpr std::array<int, 2> StudyStatusUpValue{1, 2};
    static constexpr std::array<std::pair<int, int>, 2> StudyVitalValue{{{3, 2}, {30, 5}}};
    static constexpr std::array<const char*, 2> StudyStatusUpText{"が上昇した！", "がより上昇した！"};
    // The subjects of study, in the order offered (index into AbilityName of CharacterManager).
    static constexpr std::array<AbilityNumber, 3> StudySubjects{
        AbilityNumber::Technique, AbilityNumber::Sales, AbilityNumber::Leadership};
    static constexpr const char* UseItemLabel = "アイテムを使用する";
    static constexpr const char* StudyLabel = "勉強する";
    static constexpr const char* BreakLabel = "休憩する";
    static constexpr const char* LeaveLabel = "家から出る";
    static constexpr const char* NoStudyLabel = "勉強しない";
    static constexpr const char* AllNightLabel = "徹夜する";
    static constexpr const char* NormalLabel = "徹夜しない";

    // The home menu of the last entry.
    ChoiceModalController::ChoiceTable buttonDict;

    void RequestEnterEvent(eng::Object& transform) override;
    // The enter event without a walk (back from the item screen).
    void RequestEnterEvent();

private:
    static void Rest();
    static void Study();
    static void StudySubject(AbilityNumber ability);
    static void StudyEnd(AbilityNumber ability, int k);
    static void Leave();
};
