// An employee who does what the tutorial teaches, played for three months through the driver
// alone: work every morning, the boss's evenings when he asks, rest at home when tired and study
// otherwise. Nobody who plays this way breaks down, or even comes near it: the boss's first
// evenings, over a newcomer's drinking capacity, must not outrun the rests.
#include "characters/player_manager.hpp"
#include "goals/purpose_check.hpp"
#include "support/driven_game.hpp"

#include <algorithm>
#include <string>

namespace {

class EmployeeThreeMonthsTest : public kigyo::test::DrivenGameTest {};

TEST_F(EmployeeThreeMonthsTest, RestingWhenTiredKeepsAnEmployeeFromBreakingDown) {
    const CharacterData& me = PlayerManager::GetInstance()->Mystatus.Mydata;
    const int tired = PurposeCheck().GetWarning().WarningPlayerDownVital;
    playToTheTown();
    int peak = 0;
    for (int halfDays = 0; halfDays < 500 && date().size() == 5 && date()[3] < 3; ++halfDays) {
        peak = std::max({peak, me.Physicalhelth, me.Mentalhelth});
        if (me.Physicalhelth >= tired || me.Mentalhelth >= tired)
            ASSERT_TRUE(run({"enter House", "idle", "tap 休憩する", "advance", "idle"}));
        else
            ASSERT_TRUE(run({"enter House", "idle", "tap 勉強する", "advance", "tap 技術力", "advance",
                             "tap 徹夜しない", "advance", "idle"}));
        ASSERT_EQ(me.Down, 0) << "a breakdown in month " << date()[3] + 1 << ", week " << date()[2] + 1
                              << " (peak burden " << peak << ")\n"
                              << out.str();
    }
    EXPECT_EQ(date()[3], 3) << "three months played";
    EXPECT_LT(peak, PurposeCheck().GetDanger().DangerPlayerDownVital)
        << "resting when tired keeps the burden out of the danger band";
    EXPECT_EQ(me.Role, 1) << "still an employee";
}

} // namespace
