/*
 * Tells which scripts a play has shown by matching printed pages against the texts of the script
 * files. The constructor parses the versions of the catalogued scripts with marker characters in
 * place of the player's and the character's names, and maps page texts to their script. See turns
 * the names in a printed page back into the same markers and looks the result up, so both sides
 * must be trimmed and marked alike.
 */
#include "autoplay/script_coverage.hpp"

#include "dialogue/event_text_file.hpp"
#include "dialogue/script_variants.hpp"
#include "dialogue/speech_script.hpp"
#include "engine/io/assets.hpp"
#include "engine/io/files.hpp"
#include "engine/ui/widgets/text_layout.hpp"

namespace autoplay {
namespace {

// Marks no script text holds.
constexpr std::string_view kPlayer = "\x01";
constexpr std::string_view kChara = "\x02";

// Without the spaces and line breaks around it, as the terminal prints a page.
std::string trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(" \n");
    if (first == std::string_view::npos) return {};
    return std::string(text.substr(first, text.find_last_not_of(" \n") - first + 1));
}

void replaceAll(std::string& text, std::string_view what, std::string_view with) {
    // An empty search text would match at each position without end. The search resumes after the
    // inserted text, so a replacement is not itself replaced.
    if (what.empty()) return;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
}

// The files that may be read for the catalogued `path`: itself, its numbered and its
// person's versions.
std::vector<std::string> versions(const std::string& path) {
    std::vector<std::string> out = ScriptVariants::Numbered(path);
    // Without a located file there is no folder to list, so the numbered names alone are returned.
    const auto located = eng::Assets::locate(path);
    if (!located) return out;
    const std::string folder = path.substr(0, path.rfind('/') + 1);
    for (const auto& file : eng::files::list(located->parent_path())) {
        const std::string name = folder + file.stem().string();
        const auto parts = ScriptVariants::Split(name);
        if (parts && parts->base == path && !parts->person.empty()) out.push_back(name);
    }
    return out;
}

} // namespace

ScriptCoverage::ScriptCoverage() : all_(EventTextFile::AllPaths()) {
    std::unordered_map<std::string, std::set<std::string>> owners;
    const SpeechScriptContext marks{{}, std::string(kPlayer), std::string(kChara), {}};
    for (const std::string& path : all_)
        for (const std::string& file : versions(path)) {
            const auto text = eng::Assets::loadText(file);
            if (!text) continue;
            SpeechScriptContext context = marks;
            context.path = file;
            for (const SpeechScript::Page& page : SpeechScript::Parse(*text, context).pages)
                owners[trimmed(eng::stripRichText(page.speech))].insert(path);
        }
    // A text shared by two scripts cannot tell which was read, so it is left out; two versions of
    // one script count as one owner.
    for (auto& [key, scripts] : owners)
        if (scripts.size() == 1 && !key.empty()) scriptOf_.emplace(key, *scripts.begin());
}

void ScriptCoverage::See(std::string_view printed, std::string_view playerName,
                         const std::vector<std::string>& names) {
    // "speaker: text" or narration alone; the terminal indents the lines after the first.
    std::string text(printed);
    replaceAll(text, "\n  ", "\n");
    text = trimmed(text);
    // Narration may itself hold ": ", so the whole text is tried before the part after it.
    std::vector<std::string> readings{text};
    if (const std::size_t colon = text.find(": "); colon != std::string::npos)
        readings.push_back(text.substr(colon + 2));
    for (std::string reading : readings) {
        replaceAll(reading, playerName, kPlayer);
        if (lookUp(reading)) return;
        // Names are tried one at a time; a reading that a name leaves unchanged was already looked
        // up.
        for (const std::string& name : names) {
            std::string withChara = reading;
            replaceAll(withChara, name, kChara);
            if (withChara != reading && lookUp(withChara)) return;
        }
    }
}

bool ScriptCoverage::lookUp(const std::string& key) {
    const auto at = scriptOf_.find(key);
    if (at == scriptOf_.end()) return false;
    played_.insert(at->second);
    return true;
}

} // namespace autoplay
