#include "diagnostics/script_reading.hpp"

#include "dialogue/speech_utf8.hpp"
#include "engine/base/log.hpp"

#include <algorithm>
#include <charconv>

namespace {

constexpr std::string_view kEvent = SpeechScript::EventKeyword;
constexpr std::string_view kEnd = SpeechScript::EndKeyword;

// The parser's warnings name the script and the line: "speech script <path> line <n>: <what>".
std::pair<int, std::string> splitWarning(std::string_view text, std::string_view path) {
    const std::string prefix = "speech script " + std::string(path) + " line ";
    if (!text.starts_with(prefix)) return {0, std::string(text)};
    std::string_view rest = text.substr(prefix.size());
    int line = 0;
    const auto [end, ec] = std::from_chars(rest.data(), rest.data() + rest.size(), line);
    if (ec != std::errc{}) return {0, std::string(text)};
    rest.remove_prefix(static_cast<std::size_t>(end - rest.data()));
    if (rest.starts_with(": ")) rest.remove_prefix(2);
    return {line, std::string(rest)};
}

// Parses `text` and returns the warnings the parser logged about it. The log is only read,
// never cleared, so whatever else it holds stays for its owner.
SpeechScript parseCapturing(std::string_view text, const SpeechScriptContext& context,
                            std::vector<std::pair<int, std::string>>& warnings) {
    const std::size_t before = eng::Log::entries().size();
    SpeechScript script = SpeechScript::Parse(text, context);
    const auto& entries = eng::Log::entries();
    // The log drops its oldest half when full; then everything left is looked at, and only this
    // script's warnings are taken.
    const std::size_t from = before <= entries.size() ? before : 0;
    const std::string mark = "speech script " + context.path + " ";
    for (std::size_t i = from; i < entries.size(); ++i) {
        const auto& e = entries[i];
        if (e.level < eng::LogLevel::Warning || !e.text.starts_with(mark)) continue;
        warnings.push_back(splitWarning(e.text, context.path));
    }
    return script;
}

void addWarning(std::vector<std::pair<int, std::string>>& all, std::pair<int, std::string> w) {
    if (std::find(all.begin(), all.end(), w) == all.end()) all.push_back(std::move(w));
}

} // namespace

ScriptReading ScriptReading::Read(std::string path, std::string file, std::string_view text,
                                  SpeechScriptContext context) {
    ScriptReading r;
    r.path = std::move(path);
    r.file = std::move(file);
    context.path = r.path;
    r.context = std::move(context);
    r.validText = SpeechUtf8::IsValid(text);

    std::vector<std::pair<int, std::string>> whole;
    r.game = parseCapturing(text, r.context, whole);
    for (auto& w : whole)
        addWarning(r.warnings, std::move(w));
    if (!r.validText) return r;
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    r.lines = SpeechScript::SplitLines(text);

    // Find the section as the parser does: speaker lines sit at even positions.
    std::size_t header = r.lines.size();
    for (std::size_t i = 0; i < r.lines.size(); i += 2) {
        const std::string speaker = SpeechScript::Substitute(r.lines[i], r.context, false);
        if (speaker == kEvent || speaker == kEnd) {
            r.section = speaker == kEvent ? SECTION_STATE::Choice : SECTION_STATE::End;
            header = i;
            break;
        }
    }
    if (r.section == SECTION_STATE::None) return r;
    r.sectionLine = static_cast<int>(header) + 1;

    // Each line of the section on its own, behind the same keyword; the final line feed keeps an
    // empty line as a line.
    const std::string keyword(r.section == SECTION_STATE::Choice ? kEvent : kEnd);
    for (std::size_t i = header + 1; i < r.lines.size(); ++i) {
        const int lineNo = static_cast<int>(i) + 1;
        std::vector<std::pair<int, std::string>> own;
        const SpeechScript one = parseCapturing(keyword + "\n" + r.lines[i] + "\n", r.context, own);
        for (auto& [line, what] : own)
            addWarning(r.warnings, {lineNo, std::move(what)});

        if (r.section == SECTION_STATE::Choice) {
            if (one.ending != SpeechScript::ENDING_STATE::Choice || one.choices.empty()) continue;
            SpeechScript::Choice choice = one.choices.front();
            choice.line = lineNo;
            const bool repeated = std::any_of(r.choices.begin(), r.choices.end(),
                                              [&](const auto& c) { return c.label == choice.label; });
            if (repeated) addWarning(r.warnings, {lineNo, "duplicate choice label \"" + choice.label + "\""});
            r.choices.push_back(std::move(choice));
            continue;
        }

        if (r.stopLine != 0) {
            r.deadLines.push_back(lineNo);
            continue;
        }
        if (one.ending != SpeechScript::ENDING_STATE::End) continue;
        if (one.noneAction || !one.nextEvent.empty()) {
            r.stopLine = lineNo;
            r.noneAction = one.noneAction;
            r.nextEvent = one.nextEvent;
            continue;
        }
        for (SpeechScript::EndAction action : one.endActions) {
            action.line = lineNo;
            r.actions.push_back(std::move(action));
        }
    }
    std::stable_sort(r.warnings.begin(), r.warnings.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    return r;
}

int ScriptReading::EndingLine() const {
    if (sectionLine != 0) return sectionLine;
    return static_cast<int>(lines.size());
}
