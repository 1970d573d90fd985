/*
 * Carries one play from start to finish: opens the transcript, runs the player, prints the
 * timeline, coverage and any failure, then writes the report. A transcript that cannot be opened
 * ends it with 2 before the play starts.
 */
#include "autoplay/autoplay_run.hpp"

#include "autoplay/auto_player.hpp"
#include "engine/io/files.hpp"

#include <fstream>
#include <ostream>

namespace autoplay {

int Run(const Strategy& strategy, const RunOptions& options, std::ostream& out) {
    AutoPlayer player(strategy, options.seed);
    std::ofstream transcript;
    if (options.transcript) {
        transcript.open(*options.transcript);
        if (!transcript) {
            out << "kigyo: cannot write the transcript '" << options.transcript->string() << "'\n";
            return 2;
        }
        player.transcript = &transcript;
    }
    // Two years ask for 960 half-days.
    const bool played = player.Play(options.years * kHalfDaysPerYear);
    out << "autoplay " << strategy.name << ", seed " << options.seed << ": " << player.HalfDaysPlayed()
        << " half-days in " << player.timeline().Game() << " game(s)\n";
    player.timeline().Print(out);
    out << "scripts read: " << player.coverage().Played().size() << " of " << player.coverage().All().size()
        << "\n";
    if (!played) out << "FAILED: " << player.Failure() << "\n--- the transcript's end:\n" << player.Tail();
    const auto& report = options.report;
    // The report is written after a failed play too, and a failed write returns 2 even then.
    if (report && !eng::files::writeAtomic(*report, player.Report().dump(2) + "\n")) {
        out << "kigyo: cannot write the report '" << report->string() << "'\n";
        return 2;
    }
    return played ? 0 : 1;
}

} // namespace autoplay
