#pragma once
// The facts of the goals that the stories and the turn checks own; GameBoot hands this to
// PurposeCheck::AddTurnFacts, since the goals sit below this folder.
#include "goals/purpose_check.hpp"

struct GoalFacts {
    // Founded, the tutorial's end and progress, the living expenses and the boss state.
    static void Add(PurposeCheck::Facts& facts);
};
