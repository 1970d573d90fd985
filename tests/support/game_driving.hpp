#pragma once
// Booting the whole game in-process and steering it with the automation driver, as the
// end-to-end tests and the benchmarks of a running game do.
#include "calendar/day_data.hpp"
#include "engine/automation/driver.hpp"

#include <optional>
#include <string>
#include <vector>

namespace kigyo::test {

// A driver line the driver refused, and its reason.
struct Refusal {
    std::string line;
    std::string why;
};

// Boots the game and registers the driver's game commands.
void bootGame(eng::Driver& driver);

// Runs driver lines up to the first refused one, which is returned.
std::optional<Refusal> runLines(eng::Driver& driver, const std::vector<std::string>& lines);

// On a booted game: a named player with the tutorial done goes from the title straight to the
// town, reading through whatever the first turn tells, up to the player's half-day.
std::optional<Refusal> driveToTheTown(eng::Driver& driver);

// Starts the game on `start` with the tutorial done (an all-zero date is a first install, with
// no date file) and plays from the title to the player's free half-day: a new player keeps the
// offered name and declines the tutorial. The driver's game commands must be registered.
std::optional<Refusal> bootToTheFreeHalfDay(eng::Driver& driver, const DayDate& start);

} // namespace kigyo::test
