#pragma once
// A whole game booted in-process with the automation driver steering it, as the end-to-end
// fixtures share it.
#include "engine/automation/driver.hpp"
#include "support/game_driving.hpp"
#include "support/game_test.hpp"

#include <sstream>
#include <string>
#include <vector>

namespace kigyo::test {

class DrivenGameTest : public GameTest {
protected:
    void SetUp() override;
    // Boots the game and registers the driver's game commands. A fixture whose game starts
    // from other prefs or saved data sets them and then calls this; one that boots inside its
    // tests overrides it to do nothing.
    virtual void startGame();

    // Runs driver lines; at the first refused one the test fails with the line, the reason,
    // the screen and all the driver printed, and false is returned.
    bool run(const std::vector<std::string>& lines);
    // A named player with the tutorial done goes from the title straight to the town, reading
    // through whatever the first turn tells, up to the player's half-day.
    void playToTheTown();
    // The player loses the job first, so that the mornings are not taken by the work script.
    void playToTheTownWithoutAJob();
    // Whether the driver refuses `line`.
    bool fails(const std::string& line);
    // The calendar's current numbers, time of day first; empty before the calendar exists.
    static std::vector<int> date();

    std::ostringstream out;
    eng::Driver driver{out};

private:
    void refused(const Refusal& refusal);
};

} // namespace kigyo::test
