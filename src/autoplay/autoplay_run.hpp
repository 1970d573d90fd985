#pragma once
// `kigyo --autoplay STRATEGY`: plays the booted game for a number of game years, prints the
// timeline (and, on a failure, why and the end of the transcript) and writes the report.
#include "autoplay/strategy.hpp"

#include <filesystem>
#include <iosfwd>
#include <optional>

namespace autoplay {

// Half-days in a game year: 12 months of 4 weeks of 5 days, mornings and afternoons.
constexpr int kHalfDaysPerYear = 12 * 4 * 5 * 2;

// Returns the exit code: 0 when the play ran its length, 1 on a failure, 2 when the report
// could not be written.
struct RunOptions {
    unsigned seed = 1;
    int years = 1;
    std::optional<std::filesystem::path> report;     // the JSON report
    std::optional<std::filesystem::path> transcript; // everything seen and pressed
};

int Run(const Strategy& strategy, const RunOptions& options, std::ostream& out);

} // namespace autoplay
