#pragma once
// How an autoplayer chooses: each strategy is a table of rules in priority order. A rule names
// an entry to press (part of its label), optionally a text that must be shown and a condition
// on what the player knows; the first rule that applies wins. When none applies the player
// presses a harmless entry at random, so an unforeseen screen is left the way a person would.
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <vector>

namespace autoplay {

// What the player sees at a prompt: the texts printed since the last one and the entries.
struct Screen {
    std::string text;
    std::vector<std::string> entries;
    bool page = false; // a page of speech or a message waits to be turned
};

// What the player remembers between prompts.
struct Facts {
    int money = 0;
    int warnings = 0;     // the goals button's count of warnings and dangers
    bool tired = false;   // the goals list warned of fatigue or strain when last read
    bool employed = true; // a new player has a job; the action menu tells ("退職" or "バイト")
    bool hired = false;
    bool founded = false;
    bool discontent = false; // the goals list warned of a member's dissatisfaction when last read
    bool crowded = false;    // the goals list said the head count is at or past the limit
    bool idle = false;       // the goals list said some member has no work
    // Places left under the member limit as the employee list last showed them ("社員人数  :  1 /
    // 2人" leaves 1); -1 before it was shown. The goals stop warning of the limit while the
    // company is small, so a president reads it here before recruiting.
    int room = -1;
    bool afternoon = false; // as the strip last showed it
    // The liking ("好感度:N") of the contact last chosen in the phone book, and the liking they
    // had when last invited to join (-1: never invited).
    int liking = 0;
    int likingWhenInvited = -1;
};

enum class When {
    Always,
    Warned,
    Tired,
    Fresh,
    Employed,
    NotHired,
    Hired,
    NotFounded,
    Founded,
    Discontent, // a president warned of a member's dissatisfaction
    Crowded,    // a president at or near the limit of members it can manage, or without room
                // for the most a recruitment brings
    Roomy,      // a president with room for a recruitment and work for all of them
    Settled,    // a president with no member to see to first: neither Crowded nor Discontent
    Hiring,     // a player before founding, or a Roomy president
    Full,       // a president at the member limit or with a member sitting idle
    Morning,
    Afternoon,
    // The contact chosen likes the player at all (at least the least liking anyone asks for) and
    // more than when they last said no.
    Willing
};

struct Rule {
    std::string_view press;      // part of the entry's label
    std::string_view shown = {}; // only while this is part of the shown text
    When when = When::Always;
    int moneyAbove = 0;
    // How often the rule may fire before the calendar moves: an entry that led nowhere (a
    // refusal, a closed door) is not pressed again that half-day.
    int perHalfDay = 1;
    bool exact = false;       // the label must be `press` itself, not only hold it
    bool roomy = false;       // the label must count places with one free ("ハジメノ会社 3/10人")
    When also = When::Always; // a second condition
    bool mostLiked = false;   // of the labels that hold `press`, the one with the highest "好感度:"
};

struct Strategy {
    std::string_view name;
    std::vector<Rule> rules;
    bool careless = false; // every press is random
    // Presses without the calendar moving after which the game counts as stuck. A careless
    // player wanders (the city hall's topics and the back-log can be read for ever), so it is
    // given more room.
    int patience = 600;
};

// The most members one recruitment brings (the first brings three).
constexpr int kRecruitBrings = 3;

// The liking a phone-book entry shows ("名前:K部 技術力:3 営業力:5 好感度:4").
std::optional<int> LikingIn(std::string_view label);

// The strategies by name; nullptr for an unknown name.
const Strategy* FindStrategy(std::string_view name);
std::vector<std::string_view> StrategyNames();

// Chooses the entries of one game; remembers which rules fired in the current half-day.
class Chooser {
public:
    Chooser(const Strategy& strategy, unsigned seed);
    // The index of the entry to press; nullopt when the screen offers none.
    std::optional<std::size_t> Pick(const Screen& screen, const Facts& facts);
    // The calendar moved: every rule may fire again.
    void NewHalfDay() { fired_.assign(strategy_.rules.size(), 0); }

private:
    std::optional<std::size_t> Random(const Screen& screen);

    const Strategy& strategy_;
    std::mt19937 rng_;
    std::vector<int> fired_;
};

} // namespace autoplay
