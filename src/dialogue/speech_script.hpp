#pragma once
// One speech script read into pages and its ending: the choice table, the end actions, or
// nothing when the lines simply run out. Pure: the caller supplies the text and the names, and
// the event window plays the result.
#include "characters/character_data.hpp"
#include "dialogue/event_modal_state.hpp"

#include <string>
#include <string_view>
#include <vector>

// What the substitutions need, plus the asset path for warnings.
struct SpeechScriptContext {
    std::string path;
    std::string userName;
    std::string charaName;
    // The event character's emphasis-ability text, put in for "Personal" in speech lines.
    std::string personal;
};

class SpeechScript {
public:
    enum class ENDING_STATE { RunOut, Choice, End };

    // The speaker names that open the choice table and the end-action list.
    static constexpr std::string_view EventKeyword = "Event";
    static constexpr std::string_view EndKeyword = "End";

    struct Page {
        std::string speaker; // names substituted (wrapped so that they show literally)
        std::string speech;  // line breaks, names and "Personal" substituted
        int line = 0;        // 1-based line of the speaker line in the asset
    };

    struct Choice {
        std::string label;
        // NormalEnd: runs the event's own continuation; Action: opens `target`;
        // NoneAction: closes the character layer with no continuation.
        EventModalState::EVENT_ACTION_STATE action = EventModalState::EVENT_ACTION_STATE::NormalEnd;
        std::string target;
        int line = 0;
    };

    struct EndAction {
        EventModalState::END_CHARA_EVENT_STATE kind = EventModalState::END_CHARA_EVENT_STATE::StatusUp;
        std::string name;                           // field 1 with "UserName"/"CharaName" put in, unwrapped
        AbilityNumber ability = AbilityNumber::Non; // StatusUp: which ability
        int amount = 0; // StatusUp and Money: the amount; Vital: the physical change
        int mental = 0; // Vital: the mental change
        int line = 0;
    };

    std::vector<Page> pages;
    ENDING_STATE ending = ENDING_STATE::RunOut;
    std::vector<Choice> choices;       // ending Choice: the buttons in order, labels distinct
    std::vector<EndAction> endActions; // ending End: the actions to queue, in order
    bool noneAction = false;           // ending End stopped by "NoneAction"
    std::string nextEvent;             // ending End stopped by "NextEvent": the script to read next

    // A save of the player record follows the end actions unless "NoneAction" or "NextEvent" stopped them.
    bool SavesPlayer() const { return ending == ENDING_STATE::End && !noneAction && nextEvent.empty(); }

    // Never throws. Malformed input is logged as a warning with the path and line and ends the
    // script as if its lines had run out there.
    static SpeechScript Parse(std::string_view text, const SpeechScriptContext& context);

    // Carriage returns removed, split at line feeds, a final empty piece dropped.
    static std::vector<std::string> SplitLines(std::string_view text);
    // A typed name made safe to show: wrapped in noparse, with any "</noparse>" inside it broken so
    // that no part of the name can ever be read as markup. A name stored in its wrapped form (as
    // the name entry keeps it) is not wrapped twice.
    static std::string LiteralName(std::string_view name);
    // The substitutions of a speaker line (speech false) or a speech line (speech true).
    static std::string Substitute(std::string_view line, const SpeechScriptContext& context, bool speech);
};
