/*
 * Turns the text of one speech script into pages, an ending, and that ending's choices or actions.
 * Parse checks the encoding, splits the text into lines and takes them in pairs, speaker then
 * speech. A speaker line that equals the Event or End keyword stops the paging and hands the
 * remaining lines to readChoices or readEnd. Names enter speaker and speech lines wrapped by
 * LiteralName, but enter the name field of an end action unwrapped. Bad input is logged through
 * warn, and the pages read before it are kept.
 */
#include "dialogue/speech_script.hpp"

#include "dialogue/read_speech.hpp"
#include "dialogue/speech_utf8.hpp"
#include "engine/base/log.hpp"

#include <algorithm>
#include <charconv>
#include <cstddef>
#include <set>

namespace {

using Kind = EventModalState::END_CHARA_EVENT_STATE;
using ChoiceAction = EventModalState::EVENT_ACTION_STATE;

constexpr std::string_view kUserName = "UserName";
constexpr std::string_view kCharaName = "CharaName";
constexpr std::string_view kPersonal = "Personal";
constexpr std::string_view kEvent = SpeechScript::EventKeyword;
constexpr std::string_view kEnd = SpeechScript::EndKeyword;
constexpr std::string_view kNoneAction = "NoneAction";
constexpr std::string_view kNextEvent = "NextEvent";
constexpr std::string_view kNoParseStart = ReadSpeech::ChangeNoParseStart;
constexpr std::string_view kNoParseEnd = ReadSpeech::ChangeNoParseEnd;

// Line numbers are 1-based; Parse passes 0 when the complaint concerns the whole text.
void warn(const SpeechScriptContext& context, int line, std::string_view what) {
    eng::Log::warning("speech script " + context.path + " line " + std::to_string(line) + ": " +
                      std::string(what));
}

// Nothing is trimmed and empty fields are kept: "a,,b" gives three fields and "a," gives two. Even
// an empty line gives one empty field, so callers may read fields[0] without a check.
std::vector<std::string> splitFields(std::string_view line) {
    std::vector<std::string> fields;
    std::size_t start = 0;
    for (;;) {
        const std::size_t comma = line.find(',', start);
        fields.emplace_back(line.substr(start, comma == std::string_view::npos ? comma : comma - start));
        if (comma == std::string_view::npos) return fields;
        start = comma + 1;
    }
}

std::string withoutLineBreaks(std::string_view text) {
    std::string out;
    for (char c : text)
        if (c != '\n' && c != '\r') out += c;
    return out;
}

std::string_view trimmed(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t'))
        s.remove_suffix(1);
    return s;
}

// The whole field must be a number: " +5 " gives 5 and "-3" gives -3, while "12x" and an
// out-of-range value fail. After a failure `out` may already hold the leading digits, so callers
// must not use it.
bool parseInt(std::string_view text, int& out) {
    text = trimmed(text);
    // from_chars accepts a minus sign but no plus sign, so the plus is taken off first.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    if (text.empty()) return false;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc{} && end == text.data() + text.size();
}

// Puts names (and, for speech lines, "Personal") in one pass over the script's own text, so
// that nothing a name brings with it is ever substituted again. Every script read passes here,
// so the text between the keywords' first letters is copied whole.
std::string substitute(std::string_view line, const SpeechScriptContext& context, bool personal,
                       bool literal) {
    const auto name = [&](const std::string& n) { return literal ? SpeechScript::LiteralName(n) : n; };
    std::string out;
    out.reserve(line.size());
    for (std::size_t i = 0; i < line.size();) {
        // These are the first letters of the three keywords. A keyword starting with another
        // letter would be copied as plain text unless its letter is added here.
        const std::size_t next = std::min(line.find_first_of("UCP", i), line.size());
        out.append(line, i, next - i);
        i = next;
        if (i == line.size()) break;
        const std::string_view rest = line.substr(i);
        if (rest.starts_with(kUserName)) {
            out += name(context.userName);
            i += kUserName.size();
        } else if (rest.starts_with(kCharaName)) {
            out += name(context.charaName);
            i += kCharaName.size();
        } else if (personal && rest.starts_with(kPersonal)) {
            // Unlike the names, this text goes in as it stands, even when `literal` is set.
            out += context.personal;
            i += kPersonal.size();
        } else {
            // The letter starts no keyword here. Copying just this one character moves the loop on
            // and lets a keyword begin at the very next one.
            out += line[i++];
        }
    }
    return out;
}

// Turns a backslash followed by "n" into one line feed. Any other backslash is copied, also one at
// the end of the line. A doubled backslash is no escape: the first is copied and the second still
// forms a line feed with a following "n".
std::string withLineBreaks(std::string_view line) {
    std::string out;
    out.reserve(line.size());
    for (std::size_t i = 0; i < line.size();) {
        const std::size_t slash = std::min(line.find('\\', i), line.size());
        out.append(line, i, slash - i);
        i = slash;
        if (i == line.size()) break;
        if (i + 1 < line.size() && line[i + 1] == 'n') {
            out += '\n';
            i += 2;
        } else {
            out += line[i++];
        }
    }
    return out;
}

// Reads the choice lines; false (after a warning) when the table cannot be built.
bool readChoices(const std::vector<std::string>& lines, std::size_t from, const SpeechScriptContext& context,
                 std::vector<SpeechScript::Choice>& choices) {
    std::set<std::string> labels;
    if (from >= lines.size()) {
        // `from` is the 0-based index of the line after the keyword, which equals the keyword
        // line's own 1-based number.
        warn(context, static_cast<int>(from), "choice section without any choice");
        return false;
    }
    for (std::size_t i = from; i < lines.size(); ++i) {
        const int lineNo = static_cast<int>(i) + 1;
        const std::vector<std::string> fields = splitFields(lines[i]);
        SpeechScript::Choice choice;
        choice.label = fields[0];
        choice.line = lineNo;
        // The number of fields decides the action: "Yes" alone keeps NormalEnd, "Yes,NoneAction"
        // becomes NoneAction, and "Yes," followed by anything else becomes Action with that text
        // as its target. Further fields are ignored.
        if (fields.size() >= 2) {
            choice.target = withoutLineBreaks(fields[1]);
            choice.action = choice.target == kNoneAction ? ChoiceAction::NoneAction : ChoiceAction::Action;
        }
        // A blank line inside the section also ends up here, since it splits into one empty field,
        // and it rejects the whole table.
        if (choice.label.empty()) {
            warn(context, lineNo, "choice with an empty label");
            return false;
        }
        if (!labels.insert(choice.label).second) {
            warn(context, lineNo, "duplicate choice label \"" + choice.label + "\"");
            return false;
        }
        choices.push_back(std::move(choice));
    }
    return true;
}

// Reads the end lines into `script`. A line that cannot be carried out is skipped with a warning;
// the others still count (a GameOver must not be lost to a bad line above it).
void readEnd(const std::vector<std::string>& lines, std::size_t from, const SpeechScriptContext& context,
             SpeechScript& script) {
    for (std::size_t i = from; i < lines.size(); ++i) {
        const int lineNo = static_cast<int>(i) + 1;
        const std::vector<std::string> fields = splitFields(withoutLineBreaks(lines[i]));
        const std::string word = fields.size() >= 2 ? fields[1] : std::string();
        // NoneAction and NextEvent both end the reading, so lines below them are never looked at.
        // Actions collected above them stay in the list.
        if (word == kNoneAction) {
            script.noneAction = true;
            return;
        }
        if (word == kNextEvent) {
            if (fields.size() < 3 || fields[2].empty()) {
                warn(context, lineNo, "NextEvent without a script path; line skipped");
                continue;
            }
            script.nextEvent = fields[2];
            return;
        }

        SpeechScript::EndAction action;
        // The name is put in after the line was split, so a comma inside a name cannot shift the
        // later fields.
        action.name = substitute(fields[0], context, false, false);
        action.line = lineNo;
        // Takes a 0-based index but reports the field counted from 1. On false the warning is
        // already logged, and the caller only has to skip the line.
        const auto amount = [&](std::size_t index, int& out) {
            if (index < fields.size() && parseInt(fields[index], out)) return true;
            warn(context, lineNo,
                 word + ": missing or non-numeric amount in field " + std::to_string(index + 1));
            return false;
        };
        // The word must match exactly, without surrounding spaces, whereas the ability and the
        // amounts are trimmed. StatusUp has its ability in the third field and its amount in the
        // fourth; Money has its amount in the third.
        if (word == "StatusUp") {
            action.kind = Kind::StatusUp;
            // Only the seven abilities: "Non" names none.
            const auto ability = fields.size() >= 3 ? ParseAbilityNumber(trimmed(fields[2]), true)
                                                    : std::optional<AbilityNumber>();
            if (!ability) {
                warn(context, lineNo,
                     "StatusUp: unknown ability \"" + (fields.size() >= 3 ? fields[2] : "") +
                         "\"; line skipped");
                continue;
            }
            action.ability = *ability;
            if (!amount(3, action.amount)) continue;
        } else if (word == "Money") {
            action.kind = Kind::Money;
            if (!amount(2, action.amount)) continue;
        } else if (word == "Vital") {
            action.kind = Kind::Vital;
            // Both amounts are required. If the physical one fails, the mental one is not tried,
            // so the line gives a single warning.
            if (!amount(2, action.amount) || !amount(3, action.mental)) continue;
        } else if (word == "Catch") {
            action.kind = Kind::Catch;
        } else if (word == "Release") {
            action.kind = Kind::Release;
        } else if (word == "GameOver") {
            action.kind = Kind::GameOver;
        } else if (word == "GameClear") {
            action.kind = Kind::GameClear;
        } else {
            // The format makes an unknown action word do nothing.
            warn(context, lineNo, "unknown action word \"" + word + "\" ignored");
            continue;
        }
        script.endActions.push_back(std::move(action));
    }
}

} // namespace

// Blank lines in the middle are kept, because Parse relies on positions to pair speakers with
// speeches: "a\r\n\r\nb" gives "a", an empty line and "b".
std::vector<std::string> SpeechScript::SplitLines(std::string_view text) {
    std::vector<std::string> lines;
    const auto add = [&lines](std::string_view line) {
        std::string& out = lines.emplace_back(line);
        std::erase(out, '\r');
    };
    std::size_t start = 0;
    for (std::size_t feed; (feed = text.find('\n', start)) != std::string_view::npos; start = feed + 1)
        add(text.substr(start, feed - start));
    // The piece after the last line feed; empty when the text ends with one (or is empty).
    const std::string_view rest = text.substr(start);
    // A last piece made only of carriage returns counts as empty too and adds no line.
    if (rest.find_first_not_of('\r') != std::string_view::npos) add(rest);
    return lines;
}

// The length test before unwrapping makes sure the opening and closing tags do not overlap, so the
// subtraction for the inner length cannot go below zero.
std::string SpeechScript::LiteralName(std::string_view name) {
    // The name entry stores the player's name already wrapped; wrap its content only once.
    if (name.size() >= kNoParseStart.size() + kNoParseEnd.size() && name.starts_with(kNoParseStart) &&
        name.ends_with(kNoParseEnd))
        name = name.substr(kNoParseStart.size(), name.size() - kNoParseStart.size() - kNoParseEnd.size());
    // The tags are written even around an empty name.
    std::string out(kNoParseStart);
    for (std::size_t i = 0; i < name.size();) {
        if (name.substr(i).starts_with(kNoParseEnd)) {
            // "<" closes nothing on its own; the closing tag that follows ends this literal run and
            // the rest of the name's tag opens a new one.
            out += "<";
            out += kNoParseEnd;
            out += kNoParseStart;
            out += kNoParseEnd.substr(1);
            i += kNoParseEnd.size();
        } else {
            out += name[i++];
        }
    }
    out += kNoParseEnd;
    return out;
}

// Line breaks are converted before the names go in, so a backslash and "n" typed in a name stay as
// typed.
std::string SpeechScript::Substitute(std::string_view line, const SpeechScriptContext& context, bool speech) {
    if (!speech) return substitute(line, context, false, true);
    return substitute(withLineBreaks(line), context, true, true);
}

SpeechScript SpeechScript::Parse(std::string_view text, const SpeechScriptContext& context) {
    SpeechScript script;
    // Checked before anything is split or substituted; the caller gets a script without pages
    // whose ending is RunOut.
    if (!SpeechUtf8::IsValid(text)) {
        warn(context, 0, "not valid UTF-8; nothing is read");
        return script;
    }
    // A leading byte order mark would otherwise become part of the first speaker, and a keyword on
    // that line would not match.
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);

    const std::vector<std::string> lines = SplitLines(text);
    // Only the first line of a pair is compared with the keywords, so a speech reading "End" is
    // shown as speech. One extra blank line swaps the roles of all lines after it.
    for (std::size_t i = 0; i < lines.size(); i += 2) {
        const int lineNo = static_cast<int>(i) + 1;
        const std::string speaker = Substitute(lines[i], context, false);
        // Compared after substitution: a name is wrapped in tags by then, so a person called
        // "Event" does not open the choice table.
        if (speaker == kEvent) {
            if (readChoices(lines, i + 1, context, script.choices)) {
                script.ending = ENDING_STATE::Choice;
            } else {
                // readChoices may have added some choices before it failed. They are dropped and
                // the ending stays RunOut, so half a table is never offered.
                script.choices.clear();
            }
            return script;
        }
        if (speaker == kEnd) {
            readEnd(lines, i + 1, context, script);
            // The ending is End even when every action line was skipped or none followed.
            script.ending = ENDING_STATE::End;
            return script;
        }
        if (i + 1 >= lines.size()) {
            warn(context, lineNo, "speaker line without a speech line");
            return script;
        }
        script.pages.push_back(Page{speaker, Substitute(lines[i + 1], context, true), lineNo});
    }
    return script;
}
