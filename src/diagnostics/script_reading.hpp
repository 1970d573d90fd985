#pragma once
// One speech script as the asset check sees it: the game's own reading of the whole text, plus
// every choice or end line read on its own by the same parser, so that one bad line hides
// neither the lines after it nor their problems.
#include "dialogue/speech_script.hpp"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct ScriptReading {
    enum class SECTION_STATE { None, Choice, End };

    std::string path; // as the catalogue and the targets name it: "SpeechText/…/Name"
    std::string file; // the file, relative to the assets root
    SpeechScriptContext context;
    std::vector<std::string> lines; // split as the parser splits them
    bool validText = true;          // well-formed UTF-8
    SpeechScript game;              // what the game makes of the whole script

    SECTION_STATE section = SECTION_STATE::None;
    int sectionLine = 0; // the "Event" or "End" speaker line
    std::vector<SpeechScript::Choice> choices;
    // End actions up to the first "NoneAction" or "NextEvent" line, which stops the reading.
    std::vector<SpeechScript::EndAction> actions;
    int stopLine = 0;
    bool noneAction = false;
    std::string nextEvent;
    std::vector<int> deadLines; // end lines after the stop, never read

    // What the parser logged, by line, without repeats.
    std::vector<std::pair<int, std::string>> warnings;

    static ScriptReading Read(std::string path, std::string file, std::string_view text,
                              SpeechScriptContext context);

    // The line the whole ending is reported at: the section line, else the last line.
    int EndingLine() const;
    // Whether the person of the event is released, here or in the scripts a NextEvent chain reads.
    template <class Find>
    bool Releases(Find&& find, int depth = 0) const;
};

template <class Find>
bool ScriptReading::Releases(Find&& find, int depth) const {
    for (const auto& a : actions)
        if (a.kind == EventModalState::END_CHARA_EVENT_STATE::Release && a.name == context.charaName)
            return true;
    if (nextEvent.empty() || depth > 8) return false;
    const ScriptReading* next = find(nextEvent);
    return next && next->Releases(find, depth + 1);
}
