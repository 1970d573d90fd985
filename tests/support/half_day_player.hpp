#pragma once
// A plain player for whole-game checks and benchmarks: it plays only through the driver's
// commands, as a script would, and keeps the lines it played so that they can be played again.
// After the tutorial of a first install it rests at home, goes to the bar and studies in turn,
// one a half-day, answering what the half-day asks on the way.
#include "engine/automation/driver.hpp"

#include <string>
#include <vector>

namespace kigyo::test {

class HalfDayPlayer {
public:
    explicit HalfDayPlayer(eng::Driver& driver) : driver_(driver) {}

    // The title, the name and the tutorial of a first install, up to the first free half-day.
    bool playTutorial();
    // Plays until `halfDays` more half-days have passed.
    bool play(int halfDays);
    // Runs one line, kept in lines(); false (and failure()) when the driver refuses it.
    bool run(const std::string& line);

    const std::vector<std::string>& lines() const { return lines_; }
    // Why the last play stopped early; empty when it did not.
    const std::string& failure() const { return failure_; }

    // Half-days since the first morning of the game, by the calendar on screen.
    static int halfDaysPlayed();

private:
    bool tryLine(const std::string& line);

    eng::Driver& driver_;
    std::vector<std::string> lines_;
    std::string failure_;
};

} // namespace kigyo::test
