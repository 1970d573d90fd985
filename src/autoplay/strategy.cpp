#include "autoplay/strategy.hpp"

#include <algorithm>
#include <array>
#include <charconv>

namespace autoplay {
namespace {

using Rules = std::vector<Rule>;

Rules operator+(Rules a, const Rules& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Every strategy starts a game the same way: through the title and the name entry, keeping the
// offered name and declining the tutorial when it is asked about. Pages are read, not skipped.
// When the goals button counts warnings, the player reads them (once a half-day) to know
// whether to rest.
const Rules kStart{{"次へ", {}, When::Always, 0, 0},
                   {"スタート", {}, When::Always, 0, 0},
                   {"決定", {}, When::Always, 0, 0},
                   {"はい", "よろしいですか", When::Always, 0, 0},
                   {"いいえ", "チュートリアル", When::Always, 0, 0},
                   {"目標", {}, When::Warned}};
// A day of an employee who looks after themselves: rest when the goals warn, study otherwise.
const Rules kRestAndStudy{{"休憩する", {}, When::Tired},
                          {"勉強する", {}, When::Fresh},
                          {"技術力", {}, When::Always, 0, 1, true},
                          {"徹夜しない"}};
// Drinking at the bar, hiring whoever is willing (a president only while the new member would
// have work and be manageable), and founding once someone is hired.
const Rules kHireAndFound{{"居酒屋に入る"},       {"一緒に働きませんか", {}, When::Hiring},
                          {"一緒に稼ぎませんか"}, {"さようなら"},
                          {"起業する"},           {"起業", {}, When::Hired}};
// Leaving the job first thing, and living on part-time pay.
const Rules kQuitJob{{"退職する"}, {"退職"}, {"アクション", {}, When::Employed}};
const Rules kPartTime{{"普通のバイト"}, {"バイト", {}, When::Fresh}};
// A president keeps the members: one who asks to leave is asked to stay (unless the company has
// more people than it can manage or employ); the company's expenses are paid when the money
// allows (the staff would pay them, and resent it); when the goals warn of dissatisfaction, the
// president walks onto the company floor, where the most dissatisfied stand first, and takes the
// first one to a meal (in the afternoon) or talks business; at or past the limit of members it
// can manage, the president studies Leadership, which raises it (kStudyLeadership).
const Rules kKeepStaff{{"辞めてもらう", {}, When::Full},
                       {"引き止める"},
                       {"払う", {}, When::Founded, 0, 1, true},
                       {"会社内へ行く", {}, When::Discontent},
                       {"に話しかける", "階段へ行く", When::Discontent},
                       {"食事に誘う", {}, When::Discontent},
                       {"業務の話をする", {}, When::Discontent},
                       {"自宅へ行く", {}, When::Crowded},
                       {"勉強する", {}, When::Crowded}};
// The subject comes before an employee's own (Technique) in the tables that study.
const Rules kStudyLeadership{{"統率力", {}, When::Crowded, 0, 1, true}};
// Calling the contact who likes the player most: inviting them to join once they seem willing,
// a president only while the new member would have work and be manageable (as at the bar),
// and their pay and a month's living are in hand (a contact met at the bar asks at most 190,000
// yen: 150,000 and 4,000 for each level of technique and sales, at most 5 each), else a drink
// together (whether to have one more is left to chance).
constexpr int kHireSavings = 300000;
const Rules kPhone{{"社員に誘う", {}, When::Willing, kHireSavings, 1, false, false, When::Hiring},
                   {"飲みに誘う", {}, When::Always, 12000},
                   {"電話をかける"},
                   {.press = "名前:", .shown = "相手を", .mostLiked = true}};
// After founding: recruit when the money allows and the recruitment is on screen; send a member
// waiting at the office to the first partner with a free place (the employee list's dispatch,
// the partner, the rows switched to show where each member works, one waiting member,
// confirmed; when no waiting member is among the rows the list shows, it is sorted by Technique,
// which brings the weakest, often the newest and waiting, to the top); then look after the
// members; otherwise sell.
const Rules kDispatch{{"自宅へ行く", {}, When::Tired},         {"社員募集", {}, When::Roomy, 1100000},
                      {"募集する", {}, When::Roomy},           {"はい", "派遣させますか", When::Founded},
                      {"本社待機", "ください", When::Founded}, {"技術", "派遣先:", When::Founded, 0, 1, true},
                      {"派遣する", "派遣先:", When::Founded},  {"表示切替", "ください", When::Founded, 0, 8},
                      {"派遣する", {}, When::Founded},         {"人", {}, When::Founded, 0, 1, false, true},
                      {"派遣", {}, When::Founded, 0, 1, true}, {"社員", {}, When::Founded, 0, 1, true}};
const Rules kPresident =
    kDispatch + kKeepStaff + Rules{{"営業", {}, When::Founded}, {"アクション", {}, When::Founded}};

// A president whose first partner is still locked makes a sale from the action menu (the
// employee list has a sort button of the same name, without the phone book beside it), unless
// the members need the president first: the town shows the sale beside the company floor, and a
// sale every half-day would leave no time to study Leadership or to take the discontented aside.
const Rules kSale{{"営業", "電話帳", When::Settled}};

// Before founding, a student's savings go on technique books (three study afternoons' worth each, in half a
// day): I部's last talk asks for levels the evenings of study reach only in weeks. With the money
// spent, the boss's evenings out (more than 5,000 yen in hand) pass the player by.
const Rules kBooks{{"売店へ行く", {}, When::NotFounded, 12000},
                   {"アイテムを買う", {}, When::NotFounded, 12000},
                   {"技術を学ぶ参考書 12,000円", {}, When::NotFounded, 12000, 0},
                   {"外へ出る", {}, When::NotFounded},
                   {.press = "アイテムを使用する", .when = When::NotFounded, .also = When::Fresh},
                   {"技術を学ぶ参考書 残り", {}, When::NotFounded, 0, 2}};

// A president goes out with the old friend when he is in town (Wednesday and Friday
// afternoons) and asks.
const Rules kOldFriend{{"Yヒサに話しかける", {}, When::Founded, 10000},
                       {"行く", {}, When::Always, 0, 1, true}};

// A president who grows the head count opens the company menu for the recruitment whenever the
// money allows, the members can be managed and none of them sits idle (a member no partner takes
// yet costs its pay).
const Rules kRecruit{{"会社情報", {}, When::Roomy, 1100000, 1, true}};

const std::vector<Strategy>& strategies() {
    static const std::vector<Strategy> all{
        {"employee-bar", kStart + kStudyLeadership + kRestAndStudy + kHireAndFound + kRecruit + kPresident +
                             Rules{{"居酒屋へ行く", {}, When::Hiring, 40000}, {"自宅へ行く"}}},
        // Works a day whenever the savings are below a hire's pay, and on the other days
        // courts one contact by phone in the morning and studies sales in the afternoon (the
        // first people met value sales, and a sale opens the first partner to a president
        // whose old boss was left behind). The bar is for meeting someone to call.
        {"part-timer", kStart + kStudyLeadership + kQuitJob + Rules{{"休憩する", {}, When::Tired}} +
                           kOldFriend + kHireAndFound + kSale + kRecruit + kPresident + kPhone +
                           Rules{{"勉強する", {}, When::Afternoon},
                                 {"営業力", {}, When::Always, 0, 1, true},
                                 {"徹夜しない"},
                                 {"忙しいバイト"},
                                 {"電話帳", {}, When::Morning, kHireSavings},
                                 {"バイト", {}, When::Morning},
                                 {"自宅へ行く", {}, When::Tired},
                                 {.press = "アクション", .when = When::Morning, .also = When::Fresh},
                                 {"居酒屋へ行く", {}, When::Morning, 30000},
                                 {"自宅へ行く"}}},
        {"mentor", kStart + kStudyLeadership + kRestAndStudy + kHireAndFound + kRecruit + kPresident +
                       Rules{{"I部に話しかける", {}, When::Fresh},
                             {"Yヒサに話しかける", {}, When::Fresh},
                             {"に話しかける", {}, When::Fresh},
                             {"居酒屋へ行く", {}, When::Hiring, 60000},
                             {"自宅へ行く"}}},
        // An employee who spends the savings on technique books and founds with I部 as soon as
        // his last talk allows, without the boss's evenings out it can no longer pay for.
        {"student", kStart + kStudyLeadership + kBooks + kRestAndStudy + kHireAndFound + kSale + kRecruit +
                        kPresident + Rules{{"I部に話しかける", {}, When::Fresh}, {"自宅へ行く"}}},
        // An employee is dismissed as a failed founder in the second year; a gambler with no
        // job is not, and lives on part-time pay between the games.
        {"gambler", kStart + kQuitJob + kPartTime +
                        Rules{{"休憩する", {}, When::Tired},
                              {"麻雀荘へ行く", {}, When::Fresh, 20000, 2},
                              {"自宅へ行く", {}, When::Tired},
                              {"アクション", {}, When::Fresh},
                              {"自宅へ行く"}}},
        {"careless", {}, true, 20000},
    };
    return all;
}

// Entries no strategy presses by chance: they leave the game rather than play it (the data is
// wiped, a slot or an imported file replaces the game, an export writes a file outside the data
// folder, an advert waits on real time), or set how it is shown (the settings' sliders and the
// morning skip, which is a player's standing choice, not a move).
constexpr std::array<std::string_view, 9> kNeverAtRandom{
    "データを削除", "ロードする", "インポート", "エクスポート", "無料チケット", "◀ ", "▶ ", "☐ ", "☑ "};
// Where no rule applies, a player who is not careless takes the way back to the town rather
// than wander a menu (the city hall's topics can be asked for ever).
constexpr std::array<std::string_view, 7> kWayBack{
    "閉じる", "やめておく", "やっぱりやめておく", "やめる", "わかった！", "他に聞くことはない", "戻る"};
// A reader does not skip or page back through the log unless careless.
constexpr std::array<std::string_view, 2> kReadersKeep{"スキップ", "ログ"};

// Nobody asks for a liking level below this before joining.
constexpr int kLeastLiking = 5;

// Whether the last employee list left fewer places than a recruitment may fill.
bool shortOfRoom(const Facts& f) {
    return f.room >= 0 && f.room < kRecruitBrings;
}

bool holds(When when, const Facts& f) {
    switch (when) {
    case When::Always:
        return true;
    case When::Warned:
        return f.warnings > 0;
    case When::Tired:
        return f.tired;
    case When::Fresh:
        return !f.tired;
    case When::Employed:
        return f.employed;
    case When::NotHired:
        return !f.hired;
    case When::Hired:
        return f.hired && !f.founded;
    case When::NotFounded:
        return !f.founded;
    case When::Founded:
        return f.founded;
    case When::Discontent:
        return f.founded && f.discontent;
    case When::Crowded:
        return f.founded && (f.crowded || shortOfRoom(f));
    case When::Roomy:
        return f.founded && !f.crowded && !f.idle && !shortOfRoom(f);
    case When::Settled:
        return f.founded && !f.crowded && !shortOfRoom(f) && !f.discontent;
    case When::Full:
        return f.founded && (f.crowded || f.idle);
    case When::Hiring:
        return !f.founded || (!f.crowded && !f.idle);
    case When::Morning:
        return !f.afternoon;
    case When::Afternoon:
        return f.afternoon;
    case When::Willing:
        return f.liking >= kLeastLiking && f.liking > f.likingWhenInvited;
    }
    return false;
}

bool contains(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}

// Whether a label ending in "N/M人" has N below M.
bool hasRoom(std::string_view label) {
    const std::size_t slash = label.rfind('/');
    if (slash == std::string_view::npos || !label.ends_with("人")) return false;
    std::size_t start = slash;
    while (start > 0 && label[start - 1] >= '0' && label[start - 1] <= '9')
        --start;
    int taken = 0, places = 0;
    const char* end = label.data() + label.size() - std::string_view("人").size();
    return std::from_chars(label.data() + start, label.data() + slash, taken).ec == std::errc() &&
           std::from_chars(label.data() + slash + 1, end, places).ec == std::errc() && taken < places;
}

// The entry labelled exactly `press`, else (unless the rule is exact) the first whose label
// holds it, or the most liked of those.
std::optional<std::size_t> entryFor(const Screen& s, const Rule& rule) {
    const auto fits = [&](const std::string& label) { return !rule.roomy || hasRoom(label); };
    if (rule.mostLiked) {
        std::optional<std::size_t> best;
        for (std::size_t i = 0; i < s.entries.size(); ++i)
            if (contains(s.entries[i], rule.press) &&
                (!best || LikingIn(s.entries[i]).value_or(-1) > LikingIn(s.entries[*best]).value_or(-1)))
                best = i;
        return best;
    }
    const auto exact = std::find(s.entries.begin(), s.entries.end(), rule.press);
    if (exact != s.entries.end() && fits(*exact)) return std::size_t(exact - s.entries.begin());
    if (rule.exact) return std::nullopt;
    for (std::size_t i = 0; i < s.entries.size(); ++i)
        if (contains(s.entries[i], rule.press) && fits(s.entries[i])) return i;
    return std::nullopt;
}

} // namespace

std::optional<int> LikingIn(std::string_view label) {
    constexpr std::string_view key = "好感度:";
    const std::size_t at = label.find(key);
    int liking = 0;
    if (at == std::string_view::npos ||
        std::from_chars(label.data() + at + key.size(), label.data() + label.size(), liking).ec !=
            std::errc())
        return std::nullopt;
    return liking;
}

const Strategy* FindStrategy(std::string_view name) {
    for (const Strategy& s : strategies())
        if (s.name == name) return &s;
    return nullptr;
}

std::vector<std::string_view> StrategyNames() {
    std::vector<std::string_view> names;
    for (const Strategy& s : strategies())
        names.push_back(s.name);
    return names;
}

Chooser::Chooser(const Strategy& strategy, unsigned seed)
    : strategy_(strategy), rng_(seed), fired_(strategy.rules.size(), 0) {}

std::optional<std::size_t> Chooser::Pick(const Screen& screen, const Facts& facts) {
    if (screen.entries.empty()) return std::nullopt;
    if (!strategy_.careless)
        for (std::size_t r = 0; r < strategy_.rules.size(); ++r) {
            const Rule& rule = strategy_.rules[r];
            if (!holds(rule.when, facts) || !holds(rule.also, facts) ||
                (rule.moneyAbove && facts.money <= rule.moneyAbove) ||
                (rule.perHalfDay && fired_[r] >= rule.perHalfDay) ||
                (!rule.shown.empty() && !contains(screen.text, rule.shown)))
                continue;
            if (const auto at = entryFor(screen, rule)) {
                ++fired_[r];
                return at;
            }
        }
    if (!strategy_.careless)
        for (std::string_view back : kWayBack) {
            const auto at = std::find(screen.entries.begin(), screen.entries.end(), back);
            if (at != screen.entries.end()) return std::size_t(at - screen.entries.begin());
        }
    return Random(screen);
}

std::optional<std::size_t> Chooser::Random(const Screen& screen) {
    std::vector<std::size_t> allowed;
    for (std::size_t i = 0; i < screen.entries.size(); ++i) {
        const std::string& label = screen.entries[i];
        const auto in = [&](auto& list) {
            return std::any_of(list.begin(), list.end(),
                               [&](std::string_view p) { return contains(label, p); });
        };
        if (in(kNeverAtRandom) || (!strategy_.careless && in(kReadersKeep))) continue;
        allowed.push_back(i);
    }
    if (allowed.empty()) return std::nullopt;
    return allowed[std::uniform_int_distribution<std::size_t>(0, allowed.size() - 1)(rng_)];
}

} // namespace autoplay
