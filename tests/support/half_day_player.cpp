#include "support/half_day_player.hpp"

#include "calendar/day_canvas_manager.hpp"
#include "calendar/day_data.hpp"

namespace kigyo::test {
namespace {

// A first install through the tutorial: the morning talk, the city hall's topics, the bar.
const std::vector<std::string> kTutorial{
    "idle", "tap スタート", "idle", "tap 決定", "idle", "tap はい", "idle", "advance", "idle",
    "enter GovernmentOffice", "advance", "tap 起業について", "advance", "tap 起業のメリット", "advance",
    "tap 起業のデメリット", "advance", "tap 起業の目安", "advance", "tap 他に聞くことはない", "advance",
    "idle", "enter Bar", "advance", "idle", "screen"};

// What the player tries when no page is shown, in order: the plan of the half-day (rest, the
// bar or study in turn), the answers to what the half-day asks on the way, and the walk into
// the plan's building. Every tap comes before every walk, so a shown menu is answered.
std::vector<std::string> candidates(int halfDay) {
    struct Plan {
        std::string tap, building;
    };
    static const std::vector<Plan> plans{
        {"tap 休憩する", "enter House"}, {"tap 居酒屋に入る", "enter Bar"}, {"tap 勉強する", "enter House"}};
    const Plan& plan = plans[std::size_t(halfDay) % plans.size()];
    std::vector<std::string> lines{plan.tap};
    for (const char* answer :
         {"tap 技術力", "tap 一緒に稼ぎませんか", "tap 徹夜しない", "tap いいえ", "tap 家から出る"})
        lines.emplace_back(answer);
    lines.push_back(plan.building);
    return lines;
}

} // namespace

int HalfDayPlayer::halfDaysPlayed() {
    if (!DayCanvasManager::Instance) return 0;
    const auto now = DayCanvasManager::Instance->NowTime();
    // time of day, day, week, month, year
    return now[0].Num + 2 * (now[1].Num + 5 * (now[2].Num + 4 * (now[3].Num + 12 * now[4].Num)));
}

bool HalfDayPlayer::playTutorial() {
    for (const auto& line : kTutorial)
        if (!run(line)) return false;
    return true;
}

bool HalfDayPlayer::play(int halfDays) {
    const int start = halfDaysPlayed();
    // A half-day takes a few turns (walk in, choose, answer); far more means no way on.
    for (int turn = 0; turn < 20 * halfDays && halfDaysPlayed() - start < halfDays; ++turn) {
        if (driver_.currentPage()) {
            if (!run("advance")) return false;
            continue;
        }
        bool pressed = false;
        for (const auto& line : candidates(halfDaysPlayed()))
            if ((pressed = tryLine(line))) break;
        if (!pressed) {
            failure_ = "nothing to press after " + std::to_string(halfDaysPlayed() - start) + " half-days";
            return false;
        }
        if (!run("idle")) return false;
    }
    if (halfDaysPlayed() - start >= halfDays) return true;
    failure_ = "the play did not get through its half-days";
    return false;
}

bool HalfDayPlayer::run(const std::string& line) {
    std::string why;
    lines_.push_back(line);
    if (driver_.execute(line, why)) return true;
    failure_ = line + ": " + why;
    return false;
}

bool HalfDayPlayer::tryLine(const std::string& line) {
    std::string why;
    if (!driver_.execute(line, why)) return false;
    lines_.push_back(line);
    return true;
}

} // namespace kigyo::test
