#include "engine/io/staged_writes.hpp"

#include "engine/base/json.hpp"
#include "engine/base/log.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/statics.hpp"
#include "engine/io/files.hpp"
#include "engine/io/normal_path.hpp"

#include <map>
#include <vector>

namespace fs = std::filesystem;

namespace eng {
namespace {

// A held file: its text, or the maker of its text until something needs it.
struct Held {
    std::string content;
    StagedWrites::Content later;
};
using HeldFiles = std::map<fs::path, Held>;

struct State {
    HeldFiles held;
    bool fresh = false; // something was held since the last commit
    std::function<void(const std::string&)> onFailure;
};
State& state() {
    static State s;
    return s;
}
const OnReset resetState{[] { state() = State{}; }};

System& sys() {
    return Engine::current().system();
}

struct Renaming {
    fs::path temp, file;
};

// `path` relative to `root`; a held path is normal and below the root, so its text is cut.
std::string relativeTo(const fs::path& path, const fs::path& root, const std::string& rootText) {
    if (!paths::isBelow(path.native(), rootText)) return path.lexically_relative(root).generic_string();
    const std::size_t skip = rootText.size() + (rootText.back() == '/' ? 0 : 1);
    return path.native().substr(skip);
}

// `text` as a JSON string. Written by hand, as is the record: the record is made at every commit
// of more than one file, and building a JSON tree for it cost more than the rest of the commit.
void appendQuoted(std::string& out, std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    out += '"';
    for (const char c : text) {
        const auto u = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (u < 0x20) {
            out += "\\u00";
            out += kHex[u >> 4];
            out += kHex[u & 15];
        } else {
            out += c;
        }
    }
    out += '"';
}

// The record's renames, relative to the root so a moved data folder still recovers:
// {"files":[{"temp":…,"file":…},…]}.
std::string recordText(const std::vector<Renaming>& renames, const fs::path& root) {
    const std::string rootText = paths::normalText(root);
    std::string text = "{\"files\":[";
    for (const auto& r : renames) {
        if (text.back() != '[') text += ',';
        text += "{\"temp\":";
        appendQuoted(text, relativeTo(r.temp, root, rootText));
        text += ",\"file\":";
        appendQuoted(text, relativeTo(r.file, root, rootText));
        text += '}';
    }
    text += "]}";
    return text;
}

bool belowRoot(const fs::path& normalFile) {
    if (!DataFolder::isSet()) return false;
    return paths::isBelow(normalFile.native(), paths::normalText(DataFolder::root()));
}

// A record below `root`, read back; a record that is no whole list counts as none.
std::vector<Renaming> readRecord(const fs::path& root) {
    std::vector<Renaming> renames;
    const auto text = sys().readFile(root / StagedWrites::kRecordName, files::kMaxReadBytes);
    if (!text) return renames;
    const Json j = Json::parse(*text, nullptr, false);
    const Json* list = j.is_object() && j.contains("files") ? &j["files"] : nullptr;
    if (!list || !list->is_array()) {
        Log::warning("the commit record is damaged; its step is discarded");
        return renames;
    }
    for (const Json& r : *list) {
        if (!r.is_object() || !r.value("temp", Json()).is_string() || !r.value("file", Json()).is_string())
            continue;
        const fs::path temp = root / r["temp"].get<std::string>(), file = root / r["file"].get<std::string>();
        // Only our own temporaries beside their files are renamed, whatever the record says.
        if (temp.parent_path() != file.parent_path() || !files::isTemporaryOf(temp, file)) continue;
        renames.push_back({temp, file});
    }
    return renames;
}

// Carries out the renames of a record left in place; true when none remains.
bool finishRecord(const fs::path& root, std::string& why) {
    System& s = sys();
    const fs::path record = root / StagedWrites::kRecordName;
    if (s.kind(record) == PathKind::Missing) return true;
    for (const auto& r : readRecord(root))
        if (s.kind(r.temp) == PathKind::File && !s.rename(r.temp, r.file, why)) return false;
    if (!s.removeFile(record)) {
        why = "could not remove " + record.string();
        return false;
    }
    return true;
}

bool failed(const std::string& why) {
    Log::error("the game could not be saved: " + why);
    if (state().onFailure) state().onFailure(why);
    return false;
}

// What `content` makes; std::nullopt when it cannot make it (the caller tells which file).
std::optional<std::string> made(const StagedWrites::Content& content) {
    std::optional<std::string> text;
    try {
        text = content();
    } catch (const std::exception& e) {
        Log::error(std::string("making a held file's content failed: ") + e.what());
    }
    return text;
}

std::string notMade(const fs::path& file) {
    return "the content of " + file.string() + " could not be made; it is not saved";
}

// Makes the content of the held file at `it`; false (the entry is gone) when it cannot be made.
bool make(HeldFiles& held, HeldFiles::iterator it) {
    Held& h = it->second;
    if (!h.later) return true;
    std::optional<std::string> content = made(h.later);
    h.later = nullptr;
    if (!content) {
        // Its save answered true when it was held: the failure is told now, as a failed commit is.
        failed(notMade(it->first));
        held.erase(it);
        return false;
    }
    h.content = std::move(*content);
    return true;
}

void makeAll(HeldFiles& held) {
    for (auto it = held.begin(); it != held.end();) {
        const auto next = std::next(it);
        make(held, it);
        it = next;
    }
}

// Writes `files` as one step: temporaries, the record (for more than one), the renames.
// An empty `why` on failure means the failure is already said.
bool writeAll(const HeldFiles& files, const fs::path& root, std::string& why) {
    System& s = sys();
    std::vector<Renaming> renames;
    const auto discard = [&] {
        for (const auto& r : renames)
            s.removeFile(r.temp);
    };
    for (const auto& [file, held] : files) {
        const std::string& content = held.content;
        const fs::path folder = file.parent_path();
        if (!s.createFolders(folder)) {
            discard();
            why = "could not create folder " + folder.string();
            return false;
        }
        renames.push_back({files::temporaryFor(file), file});
        if (!s.writeNewFile(renames.back().temp, content, why)) {
            discard();
            why = "could not write " + file.string() + ": " + why;
            return false;
        }
    }
    const fs::path record = root / StagedWrites::kRecordName;
    if (renames.size() > 1) {
        const fs::path temp = files::temporaryFor(record);
        if (!s.writeNewFile(temp, recordText(renames, root), why) || !s.rename(temp, record, why)) {
            s.removeFile(temp);
            discard();
            why = "could not write the commit record: " + why;
            return false;
        }
    }
    for (const auto& r : renames)
        if (!s.rename(r.temp, r.file, why)) {
            // With a record in place the next commit or start finishes the renames.
            if (renames.size() == 1) s.removeFile(r.temp);
            why = "could not write " + r.file.string() + ": " + why;
            return false;
        }
    if (renames.size() > 1) s.removeFile(record);
    return true;
}

} // namespace

bool StagedWrites::write(const fs::path& file, std::string_view content) {
    State& st = state();
    // Not part of the game's state (an image the driver asked for): written on its own.
    fs::path normal = paths::normal(file);
    if (!belowRoot(normal)) return writeAlone(file, content);
    st.held[std::move(normal)] = Held{std::string(content), nullptr};
    st.fresh = true;
    if (Engine::current().inFrame()) return true;
    return commit();
}

bool StagedWrites::writeLater(const fs::path& file, Content content) {
    State& st = state();
    fs::path normal = paths::normal(file);
    if (!belowRoot(normal) || !Engine::current().inFrame()) {
        const std::optional<std::string> now = made(content);
        if (!now) Log::error(notMade(file));
        return now && write(file, *now);
    }
    st.held[std::move(normal)] = Held{std::string(), std::move(content)};
    st.fresh = true;
    return true;
}

bool StagedWrites::writeAlone(const fs::path& file, std::string_view content) {
    std::string why;
    if (writeAll({{file, Held{std::string(content), nullptr}}}, {}, why)) return true;
    Log::error(why);
    return false;
}

std::optional<std::string> StagedWrites::held(const fs::path& file) {
    auto& held = state().held;
    const auto it = held.find(paths::normal(file));
    if (it == held.end() || !make(held, it)) return std::nullopt;
    return it->second.content;
}

bool StagedWrites::holds(const fs::path& file) {
    return state().held.contains(paths::normal(file));
}

void StagedWrites::forget(const fs::path& file) {
    state().held.erase(paths::normal(file));
}

bool StagedWrites::unsaved() {
    return !state().held.empty();
}

bool StagedWrites::commit() {
    State& st = state();
    st.fresh = false;
    if (st.held.empty()) return true;
    const fs::path& root = DataFolder::root();
    std::string why;
    if (!finishRecord(root, why)) return failed(why);
    // A file that already holds what would be written is left as it is: most saves of a turn
    // rewrite a record that did not change, and each write costs a flush to the disk.
    makeAll(st.held);
    System& s = sys();
    std::erase_if(st.held, [&s](const auto& entry) {
        return s.readFile(entry.first, entry.second.content.size()) == entry.second.content;
    });
    if (!st.held.empty() && !writeAll(st.held, root, why)) return failed(why);
    st.held.clear();
    return true;
}

void StagedWrites::endOfFrame() {
    if (state().fresh) commit();
}

void StagedWrites::recover(const fs::path& root) {
    std::string why;
    if (sys().kind(root / kRecordName) == PathKind::Missing) return;
    if (finishRecord(root, why))
        Log::warning("an interrupted save was completed at the start");
    else
        Log::error("an interrupted save could not be completed: " + why);
}

void StagedWrites::setFailureHandler(std::function<void(const std::string& why)> handler) {
    state().onFailure = std::move(handler);
}

} // namespace eng
