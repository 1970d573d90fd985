#pragma once
// What an autoplayer's games came to, read off the shown texts as a player reads them: the
// calendar strip's date, the first hire, the founding, the first recruitment, the first
// dispatch and every ending with its name.
#include "engine/base/json.hpp"

#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace autoplay {

// A date as the calendar strip shows it ("1年目 1月 第1週 【火】水木金 PM").
struct StripDate {
    int year = 1, month = 1, week = 1, day = 0; // day 0 is Monday
    bool afternoon = false;

    // Half-days since the game's first Monday morning.
    int HalfDays() const {
        return ((((year - 1) * 12 + month - 1) * 4 + week - 1) * 5 + day) * 2 + afternoon;
    }
    std::string Text() const;
    bool operator==(const StripDate&) const = default;
};

// The date and money the strip shows in `text`, when it is there.
std::optional<StripDate> ReadDate(std::string_view text);
std::optional<int> ReadMoney(std::string_view text);
// The members the employee list counts ("社員人数  :  3 / 2人"), when it is shown.
std::optional<int> ReadHeadCount(std::string_view text);
// The member limit the same line shows after the head count ("社員人数  :  3 / 2人": 2).
std::optional<int> ReadMemberLimit(std::string_view text);

struct Event {
    int game = 1;
    std::string kind;   // "first-hire", "founding", "first-recruitment", "first-dispatch", "ending"
    std::string ending; // the ending's name, for an ending
    bool clear = false;
    StripDate date;
};

class Timeline {
public:
    // Notes what `shown` (the texts of one prompt) tells, at the date last shown.
    void See(std::string_view shown, const StripDate& date);
    // A new game begins (the title's start after an ending).
    void NextGame();

    bool Hired() const { return has("first-hire"); }
    bool Founded() const { return has("founding"); }
    bool Ended() const { return has("ending"); }
    int Game() const { return game_; }
    const std::vector<Event>& Events() const { return events_; }

    void Print(std::ostream& out) const;
    eng::Json ToJson() const;

private:
    bool has(std::string_view kind) const;

    int game_ = 1;
    std::vector<Event> events_;
};

} // namespace autoplay
