#include "autoplay/autoplay_run.hpp"

#include "autoplay/auto_player.hpp"
#include "engine/io/files.hpp"

#include <ostream>

namespace autoplay {

int Run(const Strategy& strategy, unsigned seed, int years, const std::optional<std::filesystem::path>& report,
        std::ostream& out) {
    AutoPlayer player(strategy, seed);
    const bool played = player.Play(years * kHalfDaysPerYear);
    out << "autoplay " << strategy.name << ", seed " << seed << ": " << player.HalfDaysPlayed() << " half-days in "
        << player.timeline().Game() << " game(s)\n";
    player.timeline().Print(out);
    if (!played) out << "FAILED: " << player.Failure() << "\n--- the transcript's end:\n" << player.Tail();
    if (report && !eng::files::writeAtomic(*report, player.Report().dump(2) + "\n")) {
        out << "kigyo: cannot write the report '" << report->string() << "'\n";
        return 2;
    }
    return played ? 0 : 1;
}

} // namespace autoplay
