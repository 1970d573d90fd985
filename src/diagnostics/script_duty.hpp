#pragma once
// What particular scripts must (or must not) do, from the content guide's "Who changes what":
// the end lines a scene carries for its own effects, the effects the code already applies and a
// script must not repeat, and the choices the code relies on.
#include "characters/character_data.hpp"
#include "diagnostics/script_reading.hpp"
#include "dialogue/event_modal_state.hpp"

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct ScriptDuty {
    enum class WHO_STATE { User, Chara, Anyone };
    enum class AMOUNT_STATE { Any, Exact, Positive, Negative };
    enum class CHOICE_STATE {
        Continues, // a label alone: the caller's continuation runs
        Stops,     // a "NoneAction" target
        Releases,  // a target whose script releases the person
        Keeps,     // a target whose script does not
    };

    struct EndLine {
        WHO_STATE who = WHO_STATE::Anyone;
        EventModalState::END_CHARA_EVENT_STATE kind = EventModalState::END_CHARA_EVENT_STATE::StatusUp;
        AbilityNumber ability = AbilityNumber::Non; // StatusUp: Non = any ability
        AMOUNT_STATE amount = AMOUNT_STATE::Any;
        int value = 0;
    };

    std::string_view scripts; // path under "SpeechText/"; a final "*" matches any ending
    std::string_view why;     // the scene, as the content guide names it
    std::vector<EndLine> carries;
    std::vector<EndLine> lacks;
    std::optional<EndLine> endsWith;
    bool stops = false; // the end lines stop with "NoneAction"
    std::vector<CHOICE_STATE> choices;
    std::vector<std::string_view> choiceTo; // scripts some choice must lead to

    static const std::vector<ScriptDuty>& Table();
    static bool Matches(std::string_view pattern, std::string_view scriptPath);
    // The rule as a script writer would write the line: "UserName,Money,-2000".
    static std::string Describe(const EndLine& rule);
    static bool Fits(const EndLine& rule, const SpeechScript::EndAction& action,
                     const SpeechScriptContext& context);

    using Find = std::function<const ScriptReading*(std::string_view path)>;
    // Each unmet duty as (line, what).
    std::vector<std::pair<int, std::string>> Check(const ScriptReading& script, const Find& find) const;
};
