/*
 * Turns shown text into numbers and dated events. The Read functions keep no state: each searches
 * the raw text for a fixed label and gives nullopt when it cannot read a value. Timeline::See
 * takes the date from its caller, strips line breaks from the text and matches it against the
 * phrase table, adding at most one event of a kind per game. Events of all games stay in one list,
 * told apart by the game number, which Print and ToJson then write out in the order noted.
 */
#include "autoplay/timeline.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <ostream>

namespace autoplay {
namespace {

// The order gives the day numbers: a kanji's byte offset divided by 3 is the day, so 火 at offset 3
// is day 1. ReadDate and Text both rely on it.
constexpr std::string_view kDays = "月火水木金";
// Matched byte for byte, the two spaces on each side of the colon included.
constexpr std::string_view kHeadCount = "社員人数  :  ";

struct Marker {
    std::string_view text; // part of a shown text, its line breaks removed
    // Must be spelled as in the has() calls behind Hired, Founded and Ended.
    std::string_view kind;
    std::string_view ending = {};
    bool clear = false;
};

// Each milestone and ending by a phrase only it shows: the dialogs of hiring, recruiting and
// dispatching, the founding's last scene, and a line of each ending's script.
constexpr std::array kMarkers{
    Marker{"が社員になった！", "first-hire"},
    Marker{"社員になりました！", "first-hire"},
    Marker{"の会社が誕生した", "founding"},
    Marker{"起業おめでとう", "founding"},
    Marker{"社員募集の必要経費として", "first-recruitment"},
    Marker{"派遣させました", "first-dispatch"},
    Marker{"督促状の束", "ending", "GAMEOVER_DEBT"},
    Marker{"病院のベッド", "ending", "GAMEOVER_DOWN"},
    Marker{"がらんとしたオフィス", "ending", "GAMEOVER_NON_EMPLOYEE"},
    Marker{"役員待遇", "ending", "GAMEOVER_ALONE"},
    Marker{"何もできないまま", "ending", "GAMEOVER_NON_COMPANY"},
    Marker{"これでうちの卓で", "ending", "CLEAR_MAHJONG", true},
    Marker{"誰もが認める成功者", "ending", "CLEAR_MONEY", true},
    Marker{"入社式", "ending", "CLEAR_EMPLOYEE", true},
    Marker{"寄せ書き", "ending", "CLEAR_FAVORITE", true},
};

// A page's line breaks (and the terminal's indentation after them) fall inside phrases.
std::string joined(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\n') {
            out += text[i];
            continue;
        }
        // Stops on the last space of the indentation, and the loop's own step then moves past it.
        // Spaces elsewhere in a line are kept.
        while (i + 1 < text.size() && text[i + 1] == ' ')
            ++i;
    }
    return out;
}

// The number just before `unit` at or after `from`; `from` moves past it.
std::optional<int> numberBefore(std::string_view text, std::string_view unit, std::size_t& from) {
    const std::size_t at = text.find(unit, from);
    if (at == std::string_view::npos) return std::nullopt;
    std::size_t start = at;
    while (start > 0 && text[start - 1] >= '0' && text[start - 1] <= '9')
        --start;
    int n = 0;
    // No digit before the unit, or a number too large for an int, gives nullopt and leaves `from`
    // where it was.
    if (start == at || std::from_chars(text.data() + start, text.data() + at, n).ec != std::errc())
        return std::nullopt;
    from = at + unit.size();
    return n;
}

} // namespace

std::string StripDate::Text() const {
    const std::size_t c = std::size_t(day) * 3; // one kanji is three bytes
    return std::to_string(year) + "年目 " + std::to_string(month) + "月 第" + std::to_string(week) + "週 " +
           std::string(kDays.substr(c, 3)) + (afternoon ? " PM" : " AM");
}

std::optional<StripDate> ReadDate(std::string_view text) {
    std::size_t at = 0;
    StripDate d;
    const auto year = numberBefore(text, "年目", at);
    if (!year) return std::nullopt;
    const auto month = numberBefore(text, "月 第", at);
    const auto week = numberBefore(text, "週 ", at);
    const std::size_t open = text.find("【", at);
    if (!month || !week || open == std::string_view::npos) return std::nullopt;
    // 【 is three bytes long, so the marked day is the three bytes after it.
    const std::size_t today = kDays.find(text.substr(open + 3, 3));
    // A missing mark is npos, the largest value, so the one found compares lower; the two are
    // equal only when both are missing.
    const std::size_t am = text.find(" AM", open), pm = text.find(" PM", open);
    if (today == std::string_view::npos || am == pm) return std::nullopt;
    d.year = *year;
    d.month = *month;
    d.week = *week;
    d.day = int(today / 3);
    d.afternoon = pm < am;
    return d;
}

namespace {

// The number written after `label` (thousands separated by commas), when the label is there.
std::optional<int> numberAfter(std::string_view text, std::string_view label) {
    const std::size_t at = text.find(label);
    if (at == std::string_view::npos) return std::nullopt;
    std::string digits;
    for (std::size_t i = at + label.size(); i < text.size(); ++i) {
        // Commas are skipped and anything else ends the number: "12,000円" gives 12000.
        if (text[i] >= '0' && text[i] <= '9')
            digits += text[i];
        else if (text[i] != ',')
            break;
    }
    int n = 0;
    if (digits.empty() || std::from_chars(digits.data(), digits.data() + digits.size(), n).ec != std::errc())
        return std::nullopt;
    return n;
}

} // namespace

std::optional<int> ReadMoney(std::string_view text) {
    return numberAfter(text, "所持金：");
}

std::optional<int> ReadHeadCount(std::string_view text) {
    return numberAfter(text, kHeadCount);
}

std::optional<int> ReadMemberLimit(std::string_view text) {
    const std::size_t at = text.find(kHeadCount);
    if (at == std::string_view::npos) return std::nullopt;
    // Keeps the search for the slash on this line, so one in a later row is not taken for the
    // limit. On the last line the npos count runs to the end of the text.
    const std::string_view line = text.substr(at, text.find('\n', at) - at);
    const std::size_t slash = line.find(" / ");
    if (slash == std::string_view::npos) return std::nullopt;
    return numberAfter(line.substr(slash), " / ");
}

void Timeline::See(std::string_view shown, const StripDate& date) {
    const std::string text = joined(shown);
    for (const Marker& m : kMarkers) {
        // An event added earlier in this loop already counts here, so when two phrases of one kind
        // match, the earlier in the table wins.
        if (text.find(m.text) == std::string::npos || has(m.kind)) continue;
        events_.push_back({game_, std::string(m.kind), std::string(m.ending), m.clear, date});
    }
}

void Timeline::NextGame() {
    // Earlier events stay, but has() looks only at the current game, so Hired, Founded and Ended
    // turn false again.
    ++game_;
}

bool Timeline::has(std::string_view kind) const {
    return std::any_of(events_.begin(), events_.end(),
                       [&](const Event& e) { return e.game == game_ && e.kind == kind; });
}

void Timeline::Print(std::ostream& out) const {
    for (const Event& e : events_) {
        out << "game " << e.game << "  " << e.date.Text() << "  " << e.kind;
        if (!e.ending.empty()) out << " " << e.ending << (e.clear ? " (clear)" : " (game over)");
        out << "\n";
    }
}

eng::Json Timeline::ToJson() const {
    eng::Json list = eng::Json::array();
    for (const Event& e : events_) {
        eng::Json j{
            {"game", e.game}, {"kind", e.kind}, {"date", e.date.Text()}, {"halfDays", e.date.HalfDays()}};
        // Only endings carry these two keys, so a reader of the JSON must expect them to be
        // absent.
        if (!e.ending.empty()) {
            j["ending"] = e.ending;
            j["clear"] = e.clear;
        }
        list.push_back(j);
    }
    return list;
}

} // namespace autoplay
