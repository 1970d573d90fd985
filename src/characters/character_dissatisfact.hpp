#pragma once
// The dissatisfaction rules of company members. The roster owns one instance and forwards its
// operations of the same names here; the rules are defined in character_dissatisfact.cpp.
class CharacterDissatisfact {
public:
    static constexpr int dissatisfactionRelay = 50;
    static constexpr int dissatisfactionLimit = 80;
    static constexpr int unControlledPenalty = 15;
    static constexpr int nonEmployeeDissatisfact = 14;
    static constexpr int dissatisMax = -40;

    // The weekly update (weekly turn check).
    void DissatisfactionCheck();
    // The per-half-day event check (every turn check).
    void Dissatisfaction();
    // The consequence of letting the employees pay an expense.
    void DissatisfactionUpdateToEmployees();
    // Every member's dissatisfaction becomes 0; the caller saves.
    void DissatisfactionReset();
};
