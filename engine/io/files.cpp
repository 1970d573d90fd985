/*
 * Resolves game paths under one data root and does the file work through the engine's System,
 * while writes go to StagedWrites. Reads and existence checks ask StagedWrites first, so content
 * it holds counts before what is on disk. The engine must be current before setRoot, which already
 * sweeps the folder through System, and setRoot must come before root() or a successful resolve().
 * Temporary files have names of one strict shape, by which leftovers are recognised.
 */
#include "engine/io/files.hpp"

#include "engine/base/log.hpp"
#include "engine/core/engine.hpp"
#include "engine/io/clock.hpp"
#include "engine/io/staged_writes.hpp"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <random>

namespace fs = std::filesystem;

namespace eng {
namespace {
fs::path& rootPath() {
    static fs::path root;
    return root;
}

System& sys() {
    return Engine::current().system();
}

constexpr std::string_view kTempMark = ".tmp-";
constexpr std::size_t kTempDigits = 12;
constexpr std::string_view kHexDigits = "0123456789abcdef";

// sweepTemporaries deletes what matches here, so the shape is strict: the mark, then exactly
// twelve lowercase hex digits up to the end. "a.json.tmp-0123456789ab" matches, "a.json.tmp-12"
// does not.
bool isTemporary(const std::string& name) {
    const auto at = name.rfind(kTempMark);
    if (at == std::string::npos || name.size() != at + kTempMark.size() + kTempDigits) return false;
    return name.find_first_not_of(kHexDigits, at + kTempMark.size()) == std::string::npos;
}

std::string tempSuffix() {
    static std::mt19937_64 gen{std::random_device{}()};
    std::string s(kTempMark);
    // One draw gives all twelve digits (48 of its 64 bits).
    std::uint64_t bits = gen();
    for (std::size_t i = 0; i < kTempDigits; ++i, bits >>= 4)
        s += kHexDigits[bits & 15];
    return s;
}
} // namespace

fs::path DataFolder::defaultRoot(std::string_view appFolder) {
    return sys().defaultDataFolder(appFolder);
}

void DataFolder::setRoot(const fs::path& root) {
    rootPath() = root;
    // Recovery comes before the sweep, which deletes leftover temporaries; the other way round,
    // recovery would find them gone.
    StagedWrites::recover(root);
    files::sweepTemporaries(root);
}
bool DataFolder::isSet() {
    return !rootPath().empty();
}
const fs::path& DataFolder::root() {
    if (rootPath().empty()) Log::fatal("the data folder was used before DataFolder::setRoot()");
    return rootPath();
}

// Worked on the text: every load and save resolves its name, and splitting paths into parts
// cost more than the rest of a read from memory.
std::optional<fs::path> DataFolder::resolve(std::string_view gamePath) {
    const std::size_t start = gamePath.find_first_not_of('/');
    const std::string_view rel =
        start == std::string_view::npos ? std::string_view{} : gamePath.substr(start);
    // Looks at each part between slashes and refuses only one that is exactly "..": "a/../b" is
    // refused, "a..b" is not. The last part has no slash after it, so its end is clipped to the
    // text's length, and the next start then lies past the end and stops the loop.
    for (std::size_t at = 0; at <= rel.size();) {
        const std::size_t end = std::min(rel.find('/', at), rel.size());
        if (rel.substr(at, end - at) == "..") return std::nullopt;
        at = end + 1;
    }
    // An empty path, or one of slashes only, means the root itself.
    if (rel.empty()) return root() / fs::path();
    std::string joined = root().native();
    // Adds a slash only where the root has none: "data" and "/save/a.json" give
    // "data/save/a.json".
    if (!joined.empty() && joined.back() != '/') joined += '/';
    joined += rel;
    return fs::path(std::move(joined));
}

namespace files {

bool createDirectories(const fs::path& folder) {
    return sys().createFolders(folder);
}

bool writeAtomic(const fs::path& path, std::string_view content) {
    return StagedWrites::write(path, content);
}

bool writeAtomicLater(const fs::path& path, std::function<std::optional<std::string>()> content) {
    return StagedWrites::writeLater(path, std::move(content));
}

bool writeAtomicAlone(const fs::path& path, std::string_view content) {
    return StagedWrites::writeAlone(path, content);
}

// Beside the file, as parent_path() / (filename + suffix) is, without splitting the path.
fs::path temporaryFor(const fs::path& file) {
    return fs::path(file.native() + tempSuffix());
}

// Compares file names only, not folders. The length must be the base plus 17, so a temporary of
// "a.json" is not taken for one of "a".
bool isTemporaryOf(const fs::path& temp, const fs::path& file) {
    const std::string name = temp.filename().string(), base = file.filename().string();
    return isTemporary(name) && name.size() == base.size() + kTempMark.size() + kTempDigits &&
           name.compare(0, base.size(), base) == 0;
}

std::optional<std::string> readAll(const fs::path& path, std::size_t maxBytes) {
    if (auto held = StagedWrites::held(path)) {
        // Held content obeys the same limit as a read from disk: too long gives nothing, not a
        // shortened text.
        if (held->size() > maxBytes) return std::nullopt;
        return held;
    }
    return sys().readFile(path, maxBytes);
}

// Renames the file to its own name plus a time stamp, such as "a.json.damaged-20300102-030405".
// The result is the new path, or nullopt when the rename failed.
std::optional<fs::path> keepAside(const fs::path& file) {
    const LocalDateTime t = LocalClock::now();
    char stamp[48];
    std::snprintf(stamp, sizeof stamp, ".damaged-%04d%02d%02d-%02d%02d%02d", t.year, t.month, t.day, t.hour,
                  t.minute, t.second);
    System& s = sys();
    fs::path aside = file.string() + stamp;
    // The stamp counts whole seconds, so a second file in the same second finds its name taken and
    // gets "-2", then "-3", and an earlier kept copy is not replaced.
    for (int n = 2; s.kind(aside) != PathKind::Missing; ++n)
        aside = file.string() + stamp + "-" + std::to_string(n);
    std::string why;
    if (!s.rename(file, aside, why)) {
        Log::warning("the damaged file " + file.string() + " could not be moved aside: " + why);
        return std::nullopt;
    }
    Log::warning("the damaged file " + file.string() + " is kept as " + aside.filename().string());
    return aside;
}

// A temporary that cannot be removed is passed over and left out of the count.
int sweepTemporaries(const fs::path& folder) {
    System& s = sys();
    int removed = 0;
    for (const auto& file : s.listFiles(folder, true))
        if (isTemporary(file.filename().string()) && s.removeFile(file)) ++removed;
    return removed;
}

bool exists(const fs::path& path) {
    return StagedWrites::holds(path) || sys().kind(path) != PathKind::Missing;
}

bool isFile(const fs::path& path) {
    // Held content is by nature a file, so the disk is asked only when nothing is held.
    return StagedWrites::holds(path) || sys().kind(path) == PathKind::File;
}

bool remove(const fs::path& path) {
    // Held content must go as well, or readAll and exists would still answer from it after the
    // file is gone. The result tells only how the removal on disk went.
    StagedWrites::forget(path);
    return sys().removeFile(path);
}

std::vector<fs::path> list(const fs::path& folder) {
    return sys().listFiles(folder, false);
}

} // namespace files
} // namespace eng
