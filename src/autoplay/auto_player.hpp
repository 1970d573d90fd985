#pragma once
// A player program: it reads what the terminal front end prints and presses its numbered
// entries, choosing by a strategy's table, and never reaches into the game otherwise. It fails
// (with the end of its transcript) when the game stops waiting for the player, when a screen
// offers no entry, or when many presses in a row spend no time.
#include "autoplay/script_coverage.hpp"
#include "autoplay/strategy.hpp"
#include "autoplay/timeline.hpp"
#include "engine/base/json.hpp"

#include <array>
#include <deque>
#include <functional>
#include <iosfwd>
#include <map>
#include <string>
#include <vector>

namespace autoplay {

class AutoPlayer {
public:
    // Lines of the transcript a failure quotes.
    static constexpr std::size_t kTailLines = 60;

    AutoPlayer(const Strategy& strategy, unsigned seed);

    // Called whenever the calendar has moved (after every half-day or more spent); returning
    // false stops the play as a failure, with `why` saying what went wrong.
    std::function<bool(std::string& why)> afterTime;
    // When set, everything seen and pressed is written here too.
    std::ostream* transcript = nullptr;

    // Plays the booted game (a new game follows each ending) until `halfDays` half-days have
    // been spent. False on a failure (see Failure and Tail).
    bool Play(int halfDays);

    const Timeline& timeline() const { return timeline_; }
    const ScriptCoverage& coverage() const { return coverage_; }
    const std::string& Failure() const { return failure_; }
    std::string Tail() const;
    int HalfDaysPlayed() const { return played_; }
    // The timeline, the length and the failure as JSON, as --report writes it.
    eng::Json Report() const;

private:
    bool fail(std::string why);
    void note(const std::string& line);
    // Remembers whom the phone book's press chose and how much they liked the player when
    // last invited to join.
    void call(const std::string& pressed, Facts& facts);
    // Remembers the names a page shows and counts the script it belongs to.
    void read(const Screen& page);

    const Strategy& strategy_;
    unsigned seed_;
    Chooser chooser_;
    Timeline timeline_;
    ScriptCoverage coverage_;
    std::string playerName_;             // as the name entry offered it
    std::string calling_;                // the contact last chosen in the phone book
    std::map<std::string, int> invited_; // liking level of each contact when last invited
    std::vector<std::string> speakers_;  // the latest speakers but the player, newest first
    std::deque<std::string> transcript_;
    std::string failure_;
    int played_ = 0;
    // Each month's first sight of the strip: game, half-days, money, members.
    std::vector<std::array<int, 4>> money_;
    // The last head count the employee list showed, and in which game (none is shown before
    // the company's first member, so another game's count stands for nought).
    std::array<int, 2> headCount_{0, 0};
};

} // namespace autoplay
