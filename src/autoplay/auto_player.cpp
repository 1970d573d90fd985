/*
 * Plays the game from its printed text alone. Play repeats one round: let the game settle, print
 * the screen into a string, read money, head count, date and warnings from it, pass it to the
 * timeline and script coverage, then press the entry the chooser picks. What is learnt stays in a
 * Facts object between rounds, since a screen may show just part of it. The date found in the text
 * measures progress, and a failure keeps its reason for Report.
 */
#include "autoplay/auto_player.hpp"

#include "app/terminal_front_end.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <ostream>
#include <sstream>

namespace autoplay {
namespace {

constexpr std::string_view kGoals = "目標（警告・危険 ";
constexpr std::string_view kNameQuestion = "でよろしいですか？";
// What the goals list says of the player's fatigue and strain ("疲労が溜まっています", ...).
constexpr std::array<std::string_view, 2> kWearWords{"疲労", "心労"};
// What it says of the members: their dissatisfaction ("不満が溜まってる社員がいるようです",
// "社員の不満を解消しましょう！") and the head count against the limit ("これ以上社員を管理出来ません！",
// "これ以上社員を増やすと\n管理が大変そうです", "統率力を上げて\n社員を増やしましょう") and whether
// one of them has no work.
constexpr std::array<std::string_view, 1> kDiscontentWords{"不満"};
constexpr std::array<std::string_view, 2> kCrowdedWords{"管理", "統率力を上げて"};
constexpr std::array<std::string_view, 1> kIdleWords{"働いていない社員がいます"};

bool saysAny(const std::string& text, auto& words) {
    return std::any_of(words.begin(), words.end(),
                       [&](std::string_view w) { return text.find(w) != std::string::npos; });
}

// The goals button's count, when it is among the entries.
std::optional<int> warningsOf(const std::vector<std::string>& entries) {
    // from_chars stops at the first character that is no digit, so a 3 after the prefix gives 3
    // whatever follows. An entry with no number there is passed over.
    for (const std::string& e : entries)
        if (e.starts_with(kGoals)) {
            int n = 0;
            const char* from = e.data() + kGoals.size();
            if (std::from_chars(from, e.data() + e.size(), n).ec == std::errc()) return n;
        }
    return std::nullopt;
}

} // namespace

// The strategy is kept by reference, so it must outlive the player.
AutoPlayer::AutoPlayer(const Strategy& strategy, unsigned seed)
    : strategy_(strategy), seed_(seed), chooser_(strategy, seed) {}

// played_ is not reset between calls, so halfDays is a total: once 480 are played, another call
// with 480 returns true at once.
bool AutoPlayer::Play(int halfDays) {
    std::istringstream none;
    std::ostringstream printed;
    TerminalFrontEnd front(none, printed);
    Facts facts;
    std::optional<StripDate> date;
    int idle = 0;              // presses since the calendar last moved
    bool readingGoals = false; // the last press opened the goals list
    while (played_ < halfDays) {
        if (!front.Settle()) return fail("the game stopped waiting for the player");
        const std::vector<TerminalFrontEnd::Choice> choices = front.Choices();
        printed.str("");
        front.Show(choices);
        // The prompt itself is not part of what is shown.
        std::string shown = printed.str();
        if (shown.ends_with("> ")) shown.resize(shown.size() - 2);
        Screen screen{shown, {}, false};
        for (const auto& c : choices)
            screen.entries.push_back(c.label);
        screen.page = !screen.entries.empty() && screen.entries.front() == "次へ";
        note(screen.text);

        if (const auto money = ReadMoney(screen.text)) facts.money = *money;
        // A limit of 5 with 3 members leaves room for 2; when no limit is shown, the old room
        // stands.
        if (const auto members = ReadHeadCount(screen.text)) {
            headCount_ = {timeline_.Game(), *members};
            if (const auto limit = ReadMemberLimit(screen.text)) facts.room = *limit - *members;
        }
        // The first date of a game counts no time; later ones add the difference, so a jump of 3
        // half-days adds 3. An earlier date adds nothing but becomes the new base.
        if (const auto now = ReadDate(screen.text); now && (!date || !(*now == *date))) {
            if (date && now->HalfDays() > date->HalfDays()) played_ += now->HalfDays() - date->HalfDays();
            if (!date || now->month != date->month || now->year != date->year)
                money_.push_back({timeline_.Game(), now->HalfDays(), facts.money,
                                  headCount_[0] == timeline_.Game() ? headCount_[1] : 0});
            date = now;
            facts.afternoon = now->afternoon;
            chooser_.NewHalfDay();
            idle = 0;
            // The callback runs on a game's first date too, and before the length check, so the
            // last half-day is also reported.
            std::string why;
            if (afterTime && !afterTime(why)) return fail(why);
            if (played_ >= halfDays) break;
        }
        if (const auto warnings = warningsOf(screen.entries)) facts.warnings = *warnings;
        if (readingGoals) {
            facts.tired = saysAny(screen.text, kWearWords);
            facts.discontent = saysAny(screen.text, kDiscontentWords);
            facts.crowded = saysAny(screen.text, kCrowdedWords);
            facts.idle = saysAny(screen.text, kIdleWords);
        }
        // With no warnings the four flags are cleared without opening the goals list again.
        if (facts.warnings == 0) facts.tired = facts.discontent = facts.crowded = facts.idle = false;
        // 退職 among the entries is taken as employed and バイト as not; with neither on the screen the
        // last answer stands.
        for (const std::string& e : screen.entries)
            if (e == "退職" || e == "バイト") facts.employed = e == "退職";
        timeline_.See(screen.text, date.value_or(StripDate{}));
        if (screen.page) read(screen);
        // The name entry's question says the name: "K井でよろしいですか？".
        if (const std::size_t ask = screen.text.find(kNameQuestion); ask != std::string::npos) {
            const std::size_t line = screen.text.rfind('\n', ask);
            playerName_ = screen.text.substr(line == std::string::npos ? 0 : line + 1,
                                             ask - (line == std::string::npos ? 0 : line + 1));
        }
        const bool title =
            std::find(screen.entries.begin(), screen.entries.end(), "スタート") != screen.entries.end();
        // Facts and invitations belong to one game, while played_ and money_ run on across games.
        // Dropping the date keeps the new calendar from being compared with the old one.
        if (title && timeline_.Ended()) {
            timeline_.NextGame();
            date.reset();
            facts = Facts{};
            invited_.clear();
        }
        facts.hired = timeline_.Hired();
        facts.founded = timeline_.Founded();

        // With a patience of 3, three presses may leave the date unmoved; the fourth round fails
        // before pressing.
        if (++idle > strategy_.patience)
            return fail("no press spent time in " + std::to_string(strategy_.patience) + " presses");
        const auto pick = chooser_.Pick(screen, facts);
        if (!pick) return fail("the screen offers no way on");
        note("> " + screen.entries[*pick] + "\n");
        readingGoals = screen.entries[*pick].starts_with(kGoals);
        // Until the list shows the new head count, a recruitment is taken to fill what it may.
        if (screen.entries[*pick] == "募集する" && facts.room >= 0)
            facts.room = std::max(facts.room - kRecruitBrings, 0);
        call(screen.entries[*pick], facts);
        std::string why;
        // Entries count from 0 here and from 1 on the screen, so pick 0 is answered as "1".
        if (!front.Answer(std::to_string(*pick + 1), choices, why))
            return fail("the press was refused: " + why);
    }
    return true;
}

void AutoPlayer::call(const std::string& pressed, Facts& facts) {
    static constexpr std::string_view kName = "名前:";
    if (const auto liking = LikingIn(pressed); liking && pressed.starts_with(kName)) {
        // In "名前:K井 ..." the prefix takes 7 bytes of UTF-8 and the space is at 11, so the 4 bytes
        // of K井 are taken. Without a space the count is huge and substr takes the rest.
        calling_ = pressed.substr(kName.size(), pressed.find(' ') - kName.size());
        facts.liking = *liking;
        const auto invited = invited_.find(calling_);
        facts.likingWhenInvited = invited == invited_.end() ? -1 : invited->second;
    } else if (pressed == "社員に誘う") {
        invited_[calling_] = facts.likingWhenInvited = facts.liking;
    }
}

void AutoPlayer::read(const Screen& page) {
    // The page is the shown text's last block ("speaker: text" or narration).
    std::string text = page.text;
    if (const std::size_t rule = text.rfind("----\n"); rule != std::string::npos) text.erase(0, rule + 5);
    const std::size_t entries = text.find("\n1) ");
    if (entries != std::string::npos) text.resize(entries);
    // Looked up before this page's speaker is added, so the names tried come from earlier pages.
    coverage_.See(text, playerName_, speakers_);
    const std::size_t colon = text.find(": ");
    const std::size_t lineEnd = text.find('\n');
    // A colon after the first line belongs to the speech and names no speaker. On a one-line page
    // lineEnd is npos, which no colon position exceeds.
    if (colon == std::string::npos || colon > lineEnd) return;
    const std::string speaker = text.substr(0, colon);
    if (speaker == playerName_) return;
    // Moves a known speaker to the front without doubling it: A, B, C becomes C, A, B when C
    // speaks.
    std::erase(speakers_, speaker);
    speakers_.insert(speakers_.begin(), speaker);
    if (speakers_.size() > 8) speakers_.pop_back();
}

bool AutoPlayer::fail(std::string why) {
    failure_ = std::move(why);
    return false;
}

void AutoPlayer::note(const std::string& text) {
    if (transcript) *transcript << text << std::flush;
    // The stream above gets the whole text; the kept tail drops its oldest line beyond kTailLines.
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        transcript_.push_back(line);
        if (transcript_.size() > kTailLines) transcript_.pop_front();
    }
}

std::string AutoPlayer::Tail() const {
    std::string out;
    for (const std::string& line : transcript_)
        out += line + "\n";
    return out;
}

eng::Json AutoPlayer::Report() const {
    eng::Json j{{"strategy", std::string(strategy_.name)},
                {"seed", seed_},
                {"halfDays", played_},
                {"games", timeline_.Game()},
                {"timeline", timeline_.ToJson()}};
    eng::Json money = eng::Json::array();
    for (const auto& [game, at, yen, members] : money_)
        money.push_back({{"game", game}, {"halfDays", at}, {"money", yen}, {"members", members}});
    j["money"] = money;
    eng::Json unread = eng::Json::array();
    for (const std::string& path : coverage_.All())
        if (!coverage_.Played().count(path)) unread.push_back(path);
    j["scripts"] = {
        {"catalogued", coverage_.All().size()}, {"played", coverage_.Played()}, {"unread", unread}};
    j["failure"] = failure_.empty() ? eng::Json() : eng::Json{{"why", failure_}, {"transcript", Tail()}};
    return j;
}

} // namespace autoplay
