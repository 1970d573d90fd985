/*
 * Holds a table of what the game's event scripts must and must not contain, and checks a read
 * script against one row of it. A row names its scripts by a glob pattern and lists rules on the
 * end lines and the choices; Matches() tells whether a row applies to a script path, and Check()
 * returns the rules the script breaks, each with a line and a message. Fits() decides whether one
 * end line satisfies one rule, and Describe() words that rule for the message. The table is built
 * once and then only read.
 */
#include "diagnostics/script_duty.hpp"

#include <algorithm>

namespace {

using W = ScriptDuty::WHO_STATE;
using A = ScriptDuty::AMOUNT_STATE;
using C = ScriptDuty::CHOICE_STATE;
using K = EventModalState::END_CHARA_EVENT_STATE;
using Line = ScriptDuty::EndLine;

// The ability is only a filler here, since Fits() compares abilities for StatusUp rules alone.
// Costs are negative: -2000 is a payment of 2000.
Line money(W who, int yen) {
    return {who, K::Money, AbilityNumber::Non, A::Exact, yen};
}
// Sets no ability or amount, leaving both at the defaults of EndLine.
Line anyMoney(W who = W::Anyone) {
    return {who, K::Money};
}
// AbilityNumber::Non stands for any ability in a rule. With the default amount, status(W::User,
// AbilityNumber::Non) therefore fits whatever StatusUp line the user has.
Line status(W who, AbilityNumber ability, A amount = A::Any, int value = 0) {
    return {who, K::StatusUp, ability, amount, value};
}
Line vital(W who) {
    return {who, K::Vital};
}
Line word(W who, K kind) {
    return {who, kind};
}

constexpr auto Favorite = AbilityNumber::Favorite;
constexpr auto Liquor = AbilityNumber::LiquorPower;

// A script can match several rows, and these add up. Building/Bar/Bar_newchara has its own row,
// which wants the 3000 payment and a liquor gain, and also falls under Building/Bar/Bar_*, which
// forbids a Favorite line. Before adding a rule, look for wider patterns that cover the same
// script.
std::vector<ScriptDuty> makeTable() {
    const Line drink = status(W::User, Liquor, A::Positive);
    const Line liking = status(W::Chara, Favorite, A::Positive);
    const Line bossLiking = status(W::Chara, Favorite, A::Exact, 2); // CharaName is T口 there
    const Line release = word(W::Chara, K::Release);
    const Line hires = word(W::Anyone, K::Catch);
    // These two keep the "SpeechText/" prefix because Check() compares them whole with the target
    // of a choice. The patterns in .scripts go without it, as Matches() strips it from the path
    // first.
    const std::string_view dismissDo = "SpeechText/CharaEvent/Dissatisfaction/Dissatisfaction_Dismisal_Do";
    const std::string_view dismissNo = "SpeechText/CharaEvent/Dissatisfaction/Dissatisfaction_Dismisal_No";

    // Designated initializers must follow the order in which ScriptDuty declares its members; a
    // member left out keeps its default and so adds no rule of its own.
    return {
        // Scenes that carry their own effects.
        {.scripts = "PlayerWork/Working/Working*", .why = "morning work", .carries = {vital(W::User)}},
        {.scripts = "PlayerWork/BossDrinking/BossDrinkingFirst",
         .why = "boss evening",
         .carries = {money(W::User, -2000), bossLiking, drink}},
        {.scripts = "PlayerWork/BossDrinking/BossDrinkingSecond",
         .why = "boss evening",
         .carries = {money(W::User, -2000), bossLiking, drink}},
        {.scripts = "PlayerWork/BossDrinking/BossDrinkingThird",
         .why = "boss evening",
         .carries = {money(W::User, -2000), bossLiking, drink}},
        {.scripts = "PlayerWork/BossDrinking/BossDrinking*_NoMoney",
         .why = "boss evening when he pays",
         .carries = {bossLiking, drink},
         .lacks = {anyMoney()}},
        {.scripts = "Building/Bar/Bar_newchara",
         .why = "bar meeting",
         .carries = {money(W::User, -3000), drink}},
        {.scripts = "Building/Bar/Bar_alreadychara",
         .why = "bar meeting",
         .carries = {money(W::User, -3000), drink}},
        {.scripts = "CharaEvent/FieldCharacter/FieldCharacter-Talk", .why = "town chat", .carries = {liking}},
        {.scripts = "CharaEvent/CompanyCharacter/CompanyCharacter-Talk",
         .why = "member chat",
         .carries = {liking}},
        {.scripts = "CharaEvent/CompanyCharacter/CompanyCharacter-Duties",
         .why = "member duties",
         .carries = {liking}},
        {.scripts = "CharaEvent/FieldCharacter/FieldCharacter-DrinkYes",
         .why = "town drink accepted",
         .carries = {money(W::User, -3000), liking, drink}},
        {.scripts = "CharaEvent/CompanyCharacter/CompanyCharacter-Eat",
         .why = "member meal",
         .carries = {money(W::User, -4000), liking}},
        {.scripts = "CharaEvent/CompanyCharacter/CompanyCharacter-Drink",
         .why = "member drink",
         .carries = {money(W::User, -6000), liking}},
        {.scripts = "CharaEvent/Telephone/Telephone_Liquor",
         .why = "telephone evening",
         .carries = {drink, money(W::User, -2000), liking}},
        {.scripts = "CharaEvent/Telephone/Telephone_Liquor_Loop_Continue",
         .why = "telephone evening, one more drink",
         .carries = {drink, money(W::User, -2000)}},
        {.scripts = "CharaEvent/Dissatisfaction/Dissatisfaction_Dismisal",
         .why = "dismissal",
         .choiceTo = {dismissDo, dismissNo}},
        {.scripts = "CharaEvent/Dissatisfaction/Dissatisfaction_Dismisal_Do",
         .why = "dismissal carried out",
         .carries = {release}},
        {.scripts = "CharaEvent/Dissatisfaction/Dissatisfaction_Dismisal_No",
         .why = "dismissal taken back",
         .lacks = {word(W::Anyone, K::Release)}},
        {.scripts = "CharaEvent/Dissatisfaction/Dissatisfaction_Release",
         .why = "release request",
         .choices = {C::Releases, C::Keeps}},
        {.scripts = "CharaEvent/Dissatisfaction/Dissatisfaction_GoAway",
         .why = "walking away",
         .carries = {release}},
        {.scripts = "Building/Building_House/House_Study_No", .why = "study refused", .stops = true},
        {.scripts = "MainStory/FoundingStory/FoundingStand",
         .why = "founding question",
         .choices = {C::Continues, C::Stops}},
        {.scripts = "EndEvent/GameOver/GameOver_*",
         .why = "game over",
         .endsWith = word(W::User, K::GameOver)},
        {.scripts = "EndEvent/Clear/Clear_*", .why = "clear", .endsWith = word(W::User, K::GameClear)},

        // Effects the code applies: a script repeating them would apply them twice.
        {.scripts = "Building/Building_House/House_BreakTime",
         .why = "rest at home",
         .lacks = {vital(W::User)}},
        {.scripts = "Building/Building_House/House_Study*",
         .why = "study",
         .lacks = {status(W::User, AbilityNumber::Non), vital(W::User)}},
        {.scripts = "PlayerWork/Unemployee/*", .why = "part-time job", .lacks = {anyMoney(), vital(W::User)}},
        {.scripts = "Building/Bar/Bar_yes", .why = "hiring at the bar", .lacks = {hires}},
        {.scripts = "CharaEvent/Telephone/Telephone_Invitation*", .why = "hiring by phone", .lacks = {hires}},
        {.scripts = "PlayerPresident/Recruit/*", .why = "recruitment", .lacks = {hires}},
        {.scripts = "Building/Bar/Bar_*",
         .why = "liking gained at the bar",
         .lacks = {status(W::Anyone, Favorite)}},
        {.scripts = "Building/Mahjong/*",
         .why = "mahjong at the parlour",
         .lacks = {anyMoney(), vital(W::User), status(W::User, AbilityNumber::MahjongPower)}},
        {.scripts = "PlayerWork/Working/*PayDay", .why = "pay day", .lacks = {anyMoney()}},
        {.scripts = "PlayerPresident/Expence/*", .why = "expenses", .lacks = {anyMoney()}},
        {.scripts = "MainStory/YhisaStory/YhisaStory-*Talk",
         .why = "Yヒサ outing",
         .lacks = {anyMoney(), status(W::User, AbilityNumber::Charisma),
                   status(W::User, AbilityNumber::Sales)}},
        {.scripts = "MainStory/IbeStory/IbeStory-FirstGoEvent",
         .why = "I部's outing reward",
         .lacks = {status(W::User, Liquor), status(W::User, AbilityNumber::MahjongPower),
                   status(W::User, AbilityNumber::Sales)}},
        {.scripts = "Building/Building_House/House_Use*Item",
         .why = "item effect",
         .lacks = {status(W::Anyone, AbilityNumber::Non)}},
        {.scripts = "MainStory/*", .why = "joining of story characters", .lacks = {hires}},
        {.scripts = "CharaEvent/Dissatisfaction/*", .why = "dismissal refund", .lacks = {anyMoney()}},
    };
}

// Gives the word used in messages; a kind not listed here comes out as "?".
const char* wordName(K kind) {
    switch (kind) {
    case K::StatusUp:
        return "StatusUp";
    case K::Money:
        return "Money";
    case K::Vital:
        return "Vital";
    case K::Catch:
        return "Catch";
    case K::Release:
        return "Release";
    case K::GameOver:
        return "GameOver";
    case K::GameClear:
        return "GameClear";
    }
    return "?";
}

// A glob with "*" standing for any run of characters.
bool glob(std::string_view pattern, std::string_view text) {
    const std::size_t star = pattern.find('*');
    // Without a star the match is exact. So the BossDrinkingFirst row does not take in
    // BossDrinkingFirst_NoMoney, which falls under the BossDrinking*_NoMoney row and must have no
    // money line.
    if (star == std::string_view::npos) return pattern == text;
    if (!text.starts_with(pattern.substr(0, star))) return false;
    const std::string_view rest = pattern.substr(star + 1);
    for (std::size_t from = star; from <= text.size(); ++from)
        if (glob(rest, text.substr(from))) return true;
    return false;
}

// Removes the leading folder if it is there; a path already without it passes unchanged, so both
// forms match the same patterns.
std::string scriptName(std::string_view path) {
    constexpr std::string_view root = "SpeechText/";
    return std::string(path.starts_with(root) ? path.substr(root.size()) : path);
}

} // namespace

// The table is made on the first call and lives until the program ends, so references to its rows
// stay valid.
const std::vector<ScriptDuty>& ScriptDuty::Table() {
    static const std::vector<ScriptDuty> table = makeTable();
    return table;
}

bool ScriptDuty::Matches(std::string_view pattern, std::string_view scriptPath) {
    return glob(pattern, scriptName(scriptPath));
}

// Words a rule much like the script line it asks for: a user payment of 2000 gives
// "UserName,Money,-2000". Parts a rule leaves open appear in angle brackets, except that an open
// amount adds nothing.
std::string ScriptDuty::Describe(const EndLine& rule) {
    std::string text = rule.who == W::User ? "UserName" : rule.who == W::Chara ? "CharaName" : "<anyone>";
    text += ",";
    text += wordName(rule.kind);
    if (rule.kind == K::StatusUp)
        text += "," + std::string(rule.ability == AbilityNumber::Non ? "<any ability>"
                                                                     : GetAbilityNumberName(rule.ability));
    switch (rule.amount) {
    case A::Any:
        break;
    case A::Exact:
        text += "," + std::to_string(rule.value);
        break;
    case A::Positive:
        text += ",<more than 0>";
        break;
    case A::Negative:
        text += ",<less than 0>";
        break;
    }
    return text;
}

// The kind must agree, then the name, then the ability, then the amount; a rule open on one of
// these skips that test. Names are compared with those of the script's own context, so the same
// rule works whatever the two people are called there.
bool ScriptDuty::Fits(const EndLine& rule, const SpeechScript::EndAction& action,
                      const SpeechScriptContext& context) {
    if (action.kind != rule.kind) return false;
    if (rule.who == W::User && action.name != context.userName) return false;
    if (rule.who == W::Chara && action.name != context.charaName) return false;
    // The ability counts only for StatusUp, and Non in the rule accepts each of them.
    if (rule.kind == K::StatusUp && rule.ability != AbilityNumber::Non && action.ability != rule.ability)
        return false;
    switch (rule.amount) {
    case A::Any:
        return true;
    case A::Exact:
        return action.amount == rule.value;
    // Zero fits neither Positive nor Negative, so a gain of 0 does not meet a rule that wants a
    // gain.
    case A::Positive:
        return action.amount > 0;
    case A::Negative:
        return action.amount < 0;
    }
    return false;
}

// Checks one row, without testing whether its pattern matches; that is up to the caller through
// Matches(). Each kind of rule is looked at in turn without stopping at the first failure, so one
// call gives the full list. An empty result means the row is met.
std::vector<std::pair<int, std::string>> ScriptDuty::Check(const ScriptReading& script,
                                                           const Find& find) const {
    std::vector<std::pair<int, std::string>> unmet;
    const std::string scene(why);
    // Turns a rule into a predicate for the algorithms. The predicate refers to the rule and the
    // script without copying them, so it must not outlive the loop step that uses it.
    const auto fits = [&](const EndLine& rule) {
        return [&](const SpeechScript::EndAction& a) { return Fits(rule, a, script.context); };
    };

    // Order and extra lines do not matter here: one fitting action anywhere is enough. As nothing
    // in the script can be pointed at when it is missing, the message goes to the ending line.
    for (const auto& rule : carries) {
        if (std::none_of(script.actions.begin(), script.actions.end(), fits(rule)))
            unmet.push_back({script.EndingLine(), scene + ": needs the end line " + Describe(rule)});
    }
    // Reports each offending action at its own line, so two forbidden money lines give two
    // messages.
    for (const auto& rule : lacks) {
        for (const auto& a : script.actions)
            if (Fits(rule, a, script.context))
                unmet.push_back(
                    {a.line, scene + " is applied by the code; " + Describe(rule) + " would apply it twice"});
    }
    if (endsWith) {
        // The test for an empty list has to come first, since back() may not be called on one. A
        // script with a stop line fails as well, even if its last action fits.
        if (script.actions.empty() || script.stopLine != 0 ||
            !Fits(*endsWith, script.actions.back(), script.context))
            unmet.push_back({script.actions.empty() ? script.EndingLine() : script.actions.back().line,
                             scene + ": the last end line must be " + Describe(*endsWith)});
    }
    if (stops && !script.noneAction)
        unmet.push_back({script.EndingLine(), scene + ": must end with the end line UserName,NoneAction"});

    using Action = EventModalState::EVENT_ACTION_STATE;
    // Only a choice with the action Action leads on to another script; for the others the result
    // is null, which releases() below takes as "does not release".
    const auto target = [&](const SpeechScript::Choice& c) {
        return c.action == Action::Action ? find(c.target) : nullptr;
    };
    const auto releases = [&](const ScriptReading* r) { return r && r->Releases(find); };
    // Each wanted outcome needs at least one choice that gives it. For the release request that
    // means one choice that lets the person go and one that keeps them; a script without choices
    // fails both.
    for (const CHOICE_STATE wanted : choices) {
        const bool met = std::any_of(script.choices.begin(), script.choices.end(), [&](const auto& c) {
            switch (wanted) {
            case C::Continues:
                return c.action == Action::NormalEnd;
            case C::Stops:
                return c.action == Action::NoneAction;
            case C::Releases:
                return releases(target(c));
            case C::Keeps:
                // A choice that leads to no further script keeps the person too. The same holds
                // when find returns null for the target, as releases() is then false.
                return c.action != Action::Action || !releases(target(c));
            }
            return false;
        });
        if (met) continue;
        std::string need;
        switch (wanted) {
        case C::Continues:
            need = "a choice with a label alone (go on)";
            break;
        case C::Stops:
            need = "a choice leading to NoneAction (stop)";
            break;
        case C::Releases:
            need = "a choice whose script releases the person (CharaName,Release)";
            break;
        case C::Keeps:
            need = "a choice that keeps the person (no CharaName,Release)";
            break;
        }
        unmet.push_back({script.EndingLine(), scene + ": needs " + need});
    }
    // Here the target itself counts, not what its script does. Paths are compared for equality,
    // with neither a star nor the prefix stripped, so the dismissal scene needs one choice for
    // each of its two full paths.
    for (const auto path : choiceTo) {
        const bool met = std::any_of(script.choices.begin(), script.choices.end(), [&](const auto& c) {
            return c.action == Action::Action && c.target == path;
        });
        if (!met)
            unmet.push_back(
                {script.EndingLine(), scene + ": needs a choice leading to " + std::string(path)});
    }
    return unmet;
}
