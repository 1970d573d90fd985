/*
 * Checks the game's data files and lists what is wrong with them as file, line and text. Scripts
 * are read once, with sample names put in for the placeholders, into a shared Scripts store;
 * checkCatalogue fills it and must run first, because the script checks after it only look things
 * up there. These checks cover syntax, targets, variants, end lines, page size, wording, duties
 * and the season table, and the table and image checks then add to the same report. Run returns
 * the problems sorted by file and line, and RunAssetCheck prints them and returns their number.
 */
#include "diagnostics/asset_checker.hpp"

#include "characters/character_manager.hpp"
#include "company/dispatch_manager.hpp"
#include "diagnostics/data_table_check.hpp"
#include "diagnostics/image_check.hpp"
#include "diagnostics/script_duty.hpp"
#include "diagnostics/script_reading.hpp"
#include "dialogue/event_text_file.hpp"
#include "dialogue/script_variants.hpp"
#include "engine/base/utf8.hpp"
#include "engine/io/assets.hpp"
#include "engine/io/files.hpp"
#include "events/season_scenes.hpp"
#include "items/item_data.hpp"
#include "persistence/json_read.hpp"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <ostream>
#include <set>
#include <sstream>
#include <tuple>

namespace fs = std::filesystem;

namespace {

using Kind = EventModalState::END_CHARA_EVENT_STATE;
using ChoiceAction = EventModalState::EVENT_ACTION_STATE;

// The folder walked for script files. Scripts are keyed by their path without the extension, so it
// is cut off wherever a file name becomes a key.
constexpr std::string_view kScriptFolder = "SpeechText";
constexpr std::string_view kScriptExtension = ".txt";

// People an end line may name literally: the cast who are, or can come to be, in the roster.
// Clerks, hosts and the tutorial guide never are, and a change by name would create them.
constexpr std::array<std::string_view, 12> kCast{"T口", "Yヒサ", "I部", "I知", "A田", "I河",
                                                 "M上", "T沢",   "H爪", "K部", "N塚", "S本"};

// Words that are never substituted where they stand.
constexpr std::array<std::string_view, 3> kNameWords{"UserName", "CharaName", "Personal"};

// The comparison is strict, so the first of equally wide texts wins; an empty list gives an empty
// string.
std::string widest(std::initializer_list<std::string_view> texts) {
    std::string best;
    for (auto t : texts)
        if (AssetChecker::TextWidth(t) > AssetChecker::TextWidth(best)) best = t;
    return best;
}

// The widest business name is the worst case for page width: if it fits the box, the others fit in
// its place.
std::string widestBusiness() {
    std::string best;
    for (const char* name : DispatchManager::BusinessName)
        if (AssetChecker::TextWidth(name) > AssetChecker::TextWidth(best)) best = name;
    return best;
}

// What callers pass as CharaName where it is not a person (content guide, "Special names").
struct CharaSample {
    std::string_view scripts; // a ScriptDuty pattern
    std::string name;
};
// Built once, at the first call. SampleCharaNameFor takes the first pattern that matches, so a
// narrower pattern must stand before a wider one that covers it.
const std::vector<CharaSample>& charaSamples() {
    static const std::vector<CharaSample> samples = [] {
        const auto& books = ItemData::DisposableItemName;
        const auto& lasting = ItemData::PersistenceItemName;
        // Starts from the widest of five disposable items, then lets any wider persistent item
        // replace it, so the sample is the widest name of both groups.
        std::string book = widest({books[2], books[3], books[4], books[5], books[6]});
        for (const char* name : lasting)
            if (AssetChecker::TextWidth(name) > AssetChecker::TextWidth(book)) book = name;
        const auto& abilities = CharacterManager::AbilityName;
        return std::vector<CharaSample>{
            {"Building/Building_House/House_Study_Play", widest({abilities[0], abilities[2], abilities[3]})},
            {"Building/Building_House/House_UsePlayerItem", book},
            {"PlayerPresident/Recruit/Recruit-Success", "10"},
            {"PlayerPresident/Transaction/Transaction-Start", widestBusiness()},
            {"PlayerPresident/Transaction/Transaction-Success", widestBusiness() + "の社長"},
            {"PlayerPresident/Transaction/Transaction-Failed", widestBusiness() + "の社長"},
            {"PlayerWork/BossDrinking/*", "T口"},
            {"Season/*-Employee", "T口"},
        };
    }();
    return samples;
}

// Problems name files relative to the asset root with forward slashes on every platform, so a
// script reads as SpeechText/... and sorting by file name gives the same order everywhere.
std::string fileOf(const fs::path& located) {
    return located.lexically_relative(eng::Assets::root()).generic_string();
}

// Stream output drops trailing zeros: 20.0 prints as 20 and 21.5 as 21.5, where std::to_string
// would print six decimals.
std::string formatWidth(double w) {
    std::ostringstream s;
    s << w;
    return s.str();
}

// The text as the box shows it: the markup the reveal knows, taken out.
std::string shownText(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size();) {
        const std::string_view rest = text.substr(i);
        std::size_t skip = 0;
        // An opening colour tag is 15 bytes: 8 up to and including the #, 6 digits, and the
        // closing bracket at index 14. The size test comes first so that index 14 exists. The
        // digits are not looked at, and a tag of another length stays in the text and counts
        // towards its width.
        if (rest.starts_with("<color=#") && rest.size() >= 15 && rest[14] == '>')
            skip = 15;
        else
            for (std::string_view tag : {"</color>", "<noparse>", "</noparse>"})
                if (rest.starts_with(tag)) skip = tag.size();
        if (skip != 0) {
            i += skip;
        } else {
            // Copying byte by byte cannot split a character, because the tags are pure ASCII and
            // no byte inside a multi-byte UTF-8 character equals an ASCII one.
            out += text[i++];
        }
    }
    return out;
}

// Gives at least one line, even for empty text. A break at the end opens another, empty line, so
// "a" plus a break counts as 2 lines against the box.
std::vector<std::string> splitShownLines(const std::string& text) {
    std::vector<std::string> lines(1);
    for (char c : text) {
        if (c == '\n')
            lines.emplace_back();
        else
            lines.back() += c;
    }
    return lines;
}

// An empty string is blank too, since all_of holds when there are no characters.
bool blank(std::string_view s) {
    return std::all_of(s.begin(), s.end(), [](char c) { return c == ' ' || c == '\t'; }) ||
           s == "\xE3\x80\x80"; // one ideographic space
}

// The scripts read so far, keyed by path without extension. The map is ordered, so the checks
// visit scripts in the same order at each run, and its entries do not move when others are added,
// so pointers from Find stay valid as long as the store itself does.
class Scripts {
public:
    void Add(ScriptReading reading, bool catalogued) {
        if (catalogued) catalogued_.insert(reading.path);
        // The key is copied out first because the reading that holds the path is moved into the
        // map.
        const std::string key = reading.path;
        byPath_.insert_or_assign(key, std::move(reading));
    }
    // A script as a target names it; an extension may be written out.
    const ScriptReading* Find(std::string_view path) const {
        // "A/B.txt" and "A/B" find the same script, since the stored keys have no extension.
        std::string key(path);
        if (key.ends_with(kScriptExtension)) key.resize(key.size() - kScriptExtension.size());
        const auto it = byPath_.find(key);
        return it == byPath_.end() ? nullptr : &it->second;
    }
    bool Catalogued(const std::string& path) const { return catalogued_.contains(path); }
    const std::map<std::string, ScriptReading>& All() const { return byPath_; }
    // The base a variant file stands in for, read as it would be; nullptr for any other script.
    const ScriptReading* BaseOf(const ScriptReading& r) const {
        const auto parts = ScriptVariants::Split(r.path);
        return parts ? Find(parts->base) : nullptr;
    }

private:
    std::map<std::string, ScriptReading> byPath_;
    std::set<std::string> catalogued_;
};

// The path whose duties and sample names a script has: a variant has its base's.
std::string dutyPath(std::string_view path) {
    // A path that Split does not take for a variant comes back unchanged, so callers need not tell
    // the two apart.
    const auto parts = ScriptVariants::Split(path);
    return parts ? parts->base : std::string(path);
}

SpeechScriptContext contextFor(std::string_view path) {
    SpeechScriptContext c;
    c.userName = AssetChecker::SampleUserName;
    const auto parts = ScriptVariants::Split(path);
    // A version written for one person is read with that person as CharaName, because nobody else
    // is met in it. A numbered variant has no person and takes the sample name of its base.
    c.charaName =
        parts && !parts->person.empty() ? parts->person : AssetChecker::SampleCharaNameFor(dutyPath(path));
    c.personal = AssetChecker::SamplePersonal;
    return c;
}

void readScript(Scripts& scripts, const std::string& path, const fs::path& located, bool catalogued,
                AssetReport& report) {
    // A file that cannot be read is reported and not stored, so later checks see it as no script:
    // a choice leading to it is reported too.
    const auto text = eng::files::readAll(located);
    if (!text) {
        report.Add(fileOf(located), 0, "cannot be read");
        return;
    }
    scripts.Add(ScriptReading::Read(path, fileOf(located), *text, contextFor(path)), catalogued);
}

// Every catalogued script must exist; every script file is read, catalogued or not.
Scripts checkCatalogue(AssetReport& report) {
    Scripts scripts;
    for (const std::string& path : EventTextFile::AllPaths()) {
        const auto located = eng::Assets::locate(path);
        if (!located) {
            // A missing script is reported under its catalogue path, as there is no located file
            // to name. The loop goes on, so one run finds all the missing ones.
            report.Add(path, 0, "catalogued script is missing");
            continue;
        }
        readScript(scripts, path, *located, true, report);
    }
    const fs::path folder = eng::Assets::root() / kScriptFolder;
    std::error_code ec;
    std::vector<fs::path> files;
    // The error_code forms do not throw: if the folder is absent or an entry fails, the walk ends
    // and the files found up to then are still read.
    for (fs::recursive_directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (it->is_regular_file(ec) && it->path().extension() == kScriptExtension)
            files.push_back(it->path());
    // Directory order is unspecified, so sorting keeps the reading order the same on every
    // machine.
    std::sort(files.begin(), files.end());
    for (const fs::path& file : files) {
        std::string path = fileOf(file);
        path.resize(path.size() - kScriptExtension.size());
        // Scripts already read through the catalogue are skipped, which also keeps them from being
        // read twice. What remains is stored as not catalogued, and checkTargets then asks how it
        // can be reached.
        if (!scripts.Find(path)) readScript(scripts, path, file, false, report);
    }
    return scripts;
}

// What the game's parser warned about, and end lines it never reaches.
void checkSyntax(const Scripts& scripts, AssetReport& report) {
    for (const auto& [path, r] : scripts.All()) {
        for (const auto& [line, what] : r.warnings)
            report.Add(r.file, line, what);
        // Lines after the one that stops the end lines. The message names that line and which of
        // the two stops it was.
        for (int line : r.deadLines)
            report.Add(r.file, line,
                       "never read: the end lines stop at line " + std::to_string(r.stopLine) +
                           (r.noneAction ? " (NoneAction)" : " (NextEvent)"));
    }
}

// Choice and NextEvent targets must be scripts; scripts outside the catalogue must be reachable.
void checkTargets(const Scripts& scripts, AssetReport& report) {
    // Paths of the scripts that a choice, a NextEvent or a season row leads to. The found script's
    // own path goes in, not the target as written, so a target with ".txt" counts for the same
    // script.
    std::set<std::string> reached;
    // Whether a target is a script; reported when it is not.
    const auto reach = [&](const ScriptReading& r, int line, const std::string& what,
                           const std::string& target) {
        // Two separate failures: locate finds any kind of asset, while Find knows only speech
        // scripts, so a target that is an existing image fails the second test and not the first.
        if (!eng::Assets::locate(target)) {
            report.Add(r.file, line, what + " leads to \"" + target + "\", which does not exist");
            return false;
        }
        const ScriptReading* t = scripts.Find(target);
        if (!t) {
            report.Add(r.file, line, what + " leads to \"" + target + "\", which is not a speech script");
            return false;
        }
        reached.insert(t->path);
        return true;
    };
    for (const auto& [path, r] : scripts.All()) {
        for (const auto& c : r.choices)
            if (c.action == ChoiceAction::Action) reach(r, c.line, "choice \"" + c.label + "\"", c.target);
        // The chain is followed only when its first step is a script; a bad first step has just
        // been reported by reach.
        if (r.nextEvent.empty() || !reach(r, r.stopLine, "NextEvent", r.nextEvent)) continue;
        // A chain of NextEvent that comes back here never ends.
        std::set<std::string> seen{r.path};
        // Each script reports only a loop it is part of. With A to B to A, both A and B are
        // reported. For X leading into that loop, the walk meets A a second time, fails to insert
        // it into seen and stops without a report, which also keeps the walk from running forever.
        for (const ScriptReading* next = scripts.Find(r.nextEvent); next;
             next = scripts.Find(next->nextEvent)) {
            if (next->path == r.path) {
                report.Add(r.file, r.stopLine, "NextEvent chain comes back to this script and never ends");
                break;
            }
            if (!seen.insert(next->path).second || next->nextEvent.empty()) break;
        }
    }
    // The season table plays scripts of its own.
    for (const SeasonScene& row : SeasonScenes::Table())
        if (const ScriptReading* t = scripts.Find(row.Script)) reached.insert(t->path);
    // A variant whose base exists is let through, because it plays in place of the base and needs
    // no target of its own.
    for (const auto& [path, r] : scripts.All())
        if (!scripts.Catalogued(path) && !reached.contains(path) && !scripts.BaseOf(r))
            report.Add(r.file, 0, "not in the catalogue, and no choice or NextEvent leads to it");
}

// A variant plays wherever its base does, so it must end the way its base ends and be a file
// the loader can reach: a person of the cast, a number with no gap before it.
void checkVariants(const Scripts& scripts, AssetReport& report) {
    // Choices are compared as a set of label, action and target. Their order and line numbers may
    // therefore differ between a variant and its base, but not what the player can pick or where
    // it leads.
    const auto choicesOf = [](const ScriptReading& r) {
        std::set<std::tuple<std::string, ChoiceAction, std::string>> out;
        for (const auto& c : r.choices)
            out.emplace(c.label, c.action, c.target);
        return out;
    };
    for (const auto& [path, r] : scripts.All()) {
        const auto parts = ScriptVariants::Split(path);
        if (!parts) continue;
        const ScriptReading* base = scripts.Find(parts->base);
        if (!base) {
            // A catalogued script whose name merely looks like a variant may stand without a base.
            // Either way there is nothing to compare with, so the remaining tests are skipped.
            if (!scripts.Catalogued(path))
                report.Add(r.file, 0, "a variant of \"" + parts->base + "\", which is no script");
            continue;
        }
        if (!parts->person.empty() && std::find(kCast.begin(), kCast.end(), parts->person) == kCast.end())
            report.Add(r.file, 0,
                       "a version for \"" + parts->person + "\", who is none of the cast; it never plays");
        // A variant without a person is a numbered one. It must be in the list Numbered gives for
        // the base, which a file after a gap in the numbers is not.
        if (parts->person.empty()) {
            const auto numbered = ScriptVariants::Numbered(parts->base);
            if (std::find(numbered.begin(), numbered.end(), path) == numbered.end())
                report.Add(r.file, 0, "never plays: the numbers before it are not all there");
        }
        if (r.game.ending != base->game.ending || choicesOf(r) != choicesOf(*base))
            report.Add(r.file, r.EndingLine(), "a variant must end with the same choices as " + base->file);
        // The way the end lines stop is compared apart from the choices, so a script that differs
        // in both gets two reports.
        if (r.noneAction != base->noneAction || r.nextEvent != base->nextEvent)
            report.Add(r.file, r.EndingLine(),
                       "a variant must stop its end lines as " + base->file + " does");
    }
}

// End lines that the game would carry out wrongly or not at all.
void checkEndLines(const Scripts& scripts, AssetReport& report) {
    for (const auto& [path, r] : scripts.All()) {
        // Matched on the base's path, so a variant of a game-over or clear script may use the same
        // end lines as its base.
        const bool gameOverScript = ScriptDuty::Matches("EndEvent/GameOver/*", dutyPath(path));
        const bool clearScript = ScriptDuty::Matches("EndEvent/Clear/*", dutyPath(path));
        for (const auto& a : r.actions) {
            // The script was read with sample names, so an end line meant for UserName carries the
            // sample user name here and is compared with the context, not with the word.
            const bool player = a.name == r.context.userName;
            const bool known = player || a.name == r.context.charaName ||
                               std::find(kCast.begin(), kCast.end(), a.name) != kCast.end();
            // An unknown name does not end the checks: the same line is still tested by its kind
            // below and may be reported twice.
            if (!known)
                report.Add(r.file, a.line,
                           "end line names \"" + a.name +
                               "\", who is neither UserName, CharaName nor one of the cast in the roster");
            switch (a.kind) {
            case Kind::Money:
                if (!player)
                    report.Add(r.file, a.line,
                               "Money changes only the player's money; for \"" + a.name +
                                   "\" it does nothing");
                if (a.amount == 0) report.Add(r.file, a.line, "Money of 0 changes nothing");
                break;
            case Kind::StatusUp:
                if (a.amount == 0) report.Add(r.file, a.line, "StatusUp of 0 changes nothing");
                // Both signs are tested, since a negative amount lowers the ability.
                if (a.amount > CharacterData::AbilityMax || a.amount < -CharacterData::AbilityMax)
                    report.Add(r.file, a.line,
                               "StatusUp of " + std::to_string(a.amount) + " is beyond any ability");
                break;
            case Kind::Vital:
                // The two amounts are tested apart, as either one alone can be out of range;
                // together they still make one report.
                if (std::abs(a.amount) > CharacterData::HealthMax ||
                    std::abs(a.mental) > CharacterData::HealthMax)
                    report.Add(r.file, a.line, "Vital changes beyond 100 are beyond the burden's range");
                break;
            case Kind::Catch:
            case Kind::Release:
                // Catch and Release share this test, because the first case falls through to the
                // second.
                if (player) report.Add(r.file, a.line, "the player cannot be hired or released");
                break;
            case Kind::GameOver:
                if (!gameOverScript) report.Add(r.file, a.line, "GameOver outside the game-over scripts");
                break;
            case Kind::GameClear:
                if (!clearScript) report.Add(r.file, a.line, "GameClear outside the clear scripts");
                break;
            }
        }
    }
}

// Pages must fit the box with realistic names, and a scene must have a sensible length.
void checkPages(const Scripts& scripts, AssetReport& report) {
    for (const auto& [path, r] : scripts.All()) {
        if (!r.validText) continue;
        const auto& pages = r.game.pages;
        const int count = static_cast<int>(pages.size());
        if (count < AssetChecker::MinPages || count > AssetChecker::MaxPages) {
            const int line = count > AssetChecker::MaxPages ? pages[AssetChecker::MaxPages].line : 1;
            report.Add(r.file, line,
                       "the script has " + std::to_string(count) + (count == 1 ? " page" : " pages") +
                           "; a scene has " + std::to_string(AssetChecker::MinPages) + " to " +
                           std::to_string(AssetChecker::MaxPages));
        }
        for (const auto& page : pages) {
            const int speechLine = page.line + 1;
            const std::string& rawSpeech = r.lines[static_cast<std::size_t>(page.line)];
            // The raw line is tested, because an end marker taken as speech means that an earlier
            // line is missing or extra and the pairs have shifted.
            if (rawSpeech == "End" || rawSpeech == "Event")
                report.Add(r.file, speechLine,
                           "speech line reads \"" + rawSpeech +
                               "\": the speaker and speech lines are out of step");
            // Measured without markup, as tags take no room in the box. A very wide speaker is a
            // second sign that the pairs have shifted.
            const double speakerWidth = AssetChecker::TextWidth(shownText(page.speaker));
            if (speakerWidth > AssetChecker::SpeakerWidth)
                report.Add(r.file, page.line,
                           "speaker line is " + formatWidth(speakerWidth) +
                               " characters wide: a speech line out of step?");
            const std::string shown = shownText(page.speech);
            if (blank(shown)) {
                report.Add(r.file, speechLine, "empty page");
                // A blank page has no lines worth measuring, so it gets this one report.
                continue;
            }
            const auto lines = splitShownLines(shown);
            if (static_cast<int>(lines.size()) > AssetChecker::PageLines)
                report.Add(r.file, speechLine,
                           "page has " + std::to_string(lines.size()) + " lines; the box shows " +
                               std::to_string(AssetChecker::PageLines));
            // Each line is measured by itself, so a page can have several reports, all at the
            // speech line and told apart by the line number within the page.
            for (std::size_t i = 0; i < lines.size(); ++i) {
                const double w = AssetChecker::TextWidth(lines[i]);
                if (w > AssetChecker::PageWidth)
                    report.Add(r.file, speechLine,
                               "page line " + std::to_string(i + 1) + " is " + formatWidth(w) +
                                   " full-width characters wide; the box holds " +
                                   formatWidth(AssetChecker::PageWidth));
            }
        }
    }
}

// Placeholders, and name words where nothing substitutes them.
void checkWording(const Scripts& scripts, AssetReport& report) {
    for (const auto& [path, r] : scripts.All()) {
        // Runs over every line of the file, not only the pages, so placeholders in choices and end
        // lines are found too. FindPlaceholder returns one marker, so a line is reported once at
        // most.
        for (std::size_t i = 0; i < r.lines.size(); ++i)
            if (const auto marker = AssetChecker::FindPlaceholder(r.lines[i]))
                report.Add(r.file, static_cast<int>(i) + 1, "placeholder text \"" + *marker + "\"");
        for (const auto& page : r.game.pages)
            if (r.lines[static_cast<std::size_t>(page.line - 1)].find("Personal") != std::string::npos)
                report.Add(r.file, page.line, "\"Personal\" is not replaced in a speaker line");
        for (const auto& c : r.choices)
            for (auto word : kNameWords)
                if (c.label.find(word) != std::string::npos)
                    report.Add(r.file, c.line,
                               "\"" + std::string(word) + "\" is not replaced in a choice label");
    }
}

void checkDuties(const Scripts& scripts, AssetReport& report) {
    // Lets a duty look up other scripts, such as one its own script leads to, without knowing the
    // store. It refers to scripts and must not outlive this call.
    const ScriptDuty::Find find = [&](std::string_view p) { return scripts.Find(p); };
    // A script may fall under several duties and is checked for each. Variants are matched by
    // their base's path, so they owe what the base owes.
    for (const ScriptDuty& duty : ScriptDuty::Table())
        for (const auto& [path, r] : scripts.All())
            if (r.validText && ScriptDuty::Matches(duty.scripts, dutyPath(path)))
                for (auto& [line, what] : duty.Check(r, find))
                    report.Add(r.file, line, std::move(what));
}

// Rows of the season table that the game would leave out, and scripts it names that are none.
void checkSeasonTable(const Scripts& scripts, AssetReport& report) {
    // The table path has no extension, so it is added here to give reports the real file name.
    const std::string file = std::string(SeasonScenes::TablePath) + ".json";
    const auto text = eng::Assets::loadText(SeasonScenes::TablePath);
    if (!text) {
        report.Add(file, 0, "the season table is missing");
        return;
    }
    // The false turns exceptions off: malformed text gives a discarded value instead of throwing
    // and ending the whole check.
    const eng::Json table = eng::Json::parse(*text, nullptr, false);
    const eng::Json* rows = JsonRead::Member(table, "SeasonScenes");
    if (!rows || !rows->is_array()) {
        report.Add(file, 0, "no \"SeasonScenes\" list");
        return;
    }
    for (std::size_t i = 0; i < rows->size(); ++i) {
        const eng::Json& j = (*rows)[i];
        // Rows are counted from 1 in the text, while the problem's line stays 0, as the parsed
        // JSON no longer knows its lines.
        const std::string where = "row " + std::to_string(i + 1) + ": ";
        if (!j.is_object()) {
            report.Add(file, 0, where + "not an object");
            continue;
        }
        const SeasonScene row = j.get<SeasonScene>();
        // A refused row gives only the reason for its refusal; whether its script exists is asked
        // only of rows the game would accept.
        if (const std::string why = SeasonScenes::Refusal(row); !why.empty())
            report.Add(file, 0, where + why);
        else if (!scripts.Find(row.Script))
            report.Add(file, 0, where + "\"" + row.Script + "\" is not a speech script");
    }
}

// Changes only the bytes A to Z, in place, so the result has the same length and an offset found
// in it fits the original text. FindPlaceholder depends on this.
std::string lowerAscii(std::string_view s) {
    std::string out(s);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return out;
}

} // namespace

// Works on a copy and leaves the report as it was. The stable sort keeps problems of the same file
// and line in the order they were found.
std::vector<AssetProblem> AssetReport::Sorted() const {
    std::vector<AssetProblem> sorted = problems_;
    std::stable_sort(sorted.begin(), sorted.end(), [](const AssetProblem& a, const AssetProblem& b) {
        return a.file != b.file ? a.file < b.file : a.line < b.line;
    });
    return sorted;
}

// Measures in full-width characters: a wide one counts 1, any other 0.5, so "10" is 1 and "T口" is
// 1.5. It counts every character it is given, so markup must be taken out beforehand.
double AssetChecker::TextWidth(std::string_view line) {
    double w = 0;
    for (char32_t cp : eng::utf8::decode(line))
        w += eng::utf8::isWide(cp) ? 1.0 : 0.5;
    return w;
}

// Returns the first marker found, or nothing. Markers are tried in list order, so with several in
// one line the result need not be the leftmost.
std::optional<std::string> AssetChecker::FindPlaceholder(std::string_view text) {
    const std::string lower = lowerAscii(text);
    for (std::string_view marker : {"todo", "fixme", "xxx"})
        if (const auto at = lower.find(marker); at != std::string::npos)
            return std::string(text.substr(at, marker.size()));
    // "仮" and "ここに" are ordinary words too (仮眠, ここにいる); only their placeholder forms count.
    for (std::string_view marker : {"（仮）", "(仮)", "【仮】", "[仮]", "「仮」", "仮テキスト", "仮文",
                                    "仮セリフ", "仮台詞", "ここにテキスト", "ここにセリフ", "ここに台詞",
                                    "ここに文章", "ここに本文", "ここに会話", "ここに説明文"})
        if (text.find(marker) != std::string_view::npos) return std::string(marker);
    // A lone 仮 counts only when it is the whole line, apart from spaces and tabs around it. This
    // trimming serves that one test.
    std::string_view trimmed = text;
    while (!trimmed.empty() && (trimmed.front() == ' ' || trimmed.front() == '\t'))
        trimmed.remove_prefix(1);
    while (!trimmed.empty() && (trimmed.back() == ' ' || trimmed.back() == '\t'))
        trimmed.remove_suffix(1);
    if (trimmed == "仮") return std::string(trimmed);
    return std::nullopt;
}

// Expects a base path; contextFor passes a variant through dutyPath first. Scripts outside the
// sample list get the ordinary sample name.
std::string AssetChecker::SampleCharaNameFor(std::string_view scriptPath) {
    for (const auto& s : charaSamples())
        if (ScriptDuty::Matches(s.scripts, scriptPath)) return s.name;
    return std::string(SampleCharaName);
}

std::vector<AssetProblem> AssetChecker::Run() {
    AssetReport report;
    // Has to come first, since the script checks below read this store. Among themselves they
    // could change places: the report is sorted at the end, and only problems on the same line
    // would swap.
    const Scripts scripts = checkCatalogue(report);
    checkSyntax(scripts, report);
    checkTargets(scripts, report);
    checkVariants(scripts, report);
    checkEndLines(scripts, report);
    checkPages(scripts, report);
    checkWording(scripts, report);
    checkDuties(scripts, report);
    checkSeasonTable(scripts, report);
    DataTableCheck::Items(report);
    DataTableCheck::Business(report);
    DataTableCheck::Characters(report);
    ImageCheck::Splash(report);
    ImageCheck::ScreenSprites(report);
    ImageCheck::CastFigures(report);
    return report.Sorted();
}

int RunAssetCheck(std::ostream& out) {
    const auto problems = AssetChecker::Run();
    for (const auto& p : problems)
        out << p.file << ':' << p.line << ": " << p.what << '\n';
    out << "asset check of " << eng::Assets::root().generic_string() << ": ";
    if (problems.empty())
        out << "no problems\n";
    else
        out << problems.size() << (problems.size() == 1 ? " problem\n" : " problems\n");
    // Returns the number of problems, so 0 means none were found.
    return static_cast<int>(problems.size());
}
