/*
 * Holds a small file tree as normal path texts: files_ maps a file to its content, folders_ lists
 * the folders. Calls that take a path first ask inside(), which gives the key to look up, or
 * nothing when the call must go to outer_. A path is never in both containers, since writeNewFile,
 * rename and createFolders each refuse a name that the other one holds.
 */
#include "engine/io/memory_files.hpp"

#include "engine/io/normal_path.hpp"

#include <algorithm>

namespace fs = std::filesystem;

namespace eng {

using paths::isBelow;
using paths::parentOf;

MemoryFiles::MemoryFiles(std::unique_ptr<System> outer, fs::path root)
    : outer_(std::move(outer)), root_(paths::normalText(root)) {
    // The root counts as a folder from the start: writeNewFile wants the parent in folders_, and
    // createFolders ends its walk here.
    folders_.insert(root_);
}

// Normalising comes before the test, so with the root "/data" the path "/data/../x" becomes "/x"
// and counts as outside.
std::optional<std::string> MemoryFiles::inside(const fs::path& path) const {
    std::string normal = paths::normalText(path);
    if (normal == root_ || isBelow(normal, root_)) return normal;
    return std::nullopt;
}

bool MemoryFiles::writeNewFile(const fs::path& file, std::string_view content, std::string& why) {
    const auto p = inside(file);
    if (!p) return outer_->writeNewFile(file, content, why);
    if (files_.contains(*p) || folders_.contains(*p)) {
        why = "File exists";
        return false;
    }
    if (!folders_.contains(parentOf(*p))) {
        why = "No such file or directory";
        return false;
    }
    files_.emplace(std::move(*p), std::string(content));
    return true;
}

bool MemoryFiles::rename(const fs::path& from, const fs::path& to, std::string& why) {
    const auto src = inside(from), dst = inside(to);
    if (!src && !dst) return outer_->rename(from, to, why);
    // One side is in memory and the other is not, so this fails as a rename between two file
    // systems does.
    if (!src || !dst) {
        why = "Invalid cross-device link";
        return false;
    }
    const auto it = files_.find(*src);
    if (it == files_.end() || !folders_.contains(parentOf(*dst))) {
        why = "No such file or directory";
        return false;
    }
    if (folders_.contains(*dst)) {
        why = "Is a directory";
        return false;
    }
    if (*src == *dst) return true;
    // The content is moved out before the erase, which destroys the entry that `it` points to.
    std::string content = std::move(it->second);
    files_.erase(it);
    files_[std::move(*dst)] = std::move(content);
    return true;
}

std::optional<std::string> MemoryFiles::readFile(const fs::path& file, std::size_t maxBytes) {
    const auto p = inside(file);
    if (!p) return outer_->readFile(file, maxBytes);
    const auto it = files_.find(*p);
    // A file of exactly maxBytes is still read; a larger one gives nothing rather than a cut text.
    if (it == files_.end() || it->second.size() > maxBytes) return std::nullopt;
    return it->second;
}

bool MemoryFiles::removeFile(const fs::path& file) {
    const auto p = inside(file);
    if (!p) return outer_->removeFile(file);
    files_.erase(*p);
    // Removing a missing file succeeds; a folder stays and gives false.
    return !folders_.contains(*p);
}

PathKind MemoryFiles::kind(const fs::path& path) {
    const auto p = inside(path);
    if (!p) return outer_->kind(path);
    if (folders_.contains(*p)) return PathKind::Folder;
    return files_.contains(*p) ? PathKind::File : PathKind::Missing;
}

std::vector<fs::path> MemoryFiles::listFiles(const fs::path& folder, bool recursive) {
    const auto p = inside(folder);
    if (!p) return outer_->listFiles(folder, recursive);
    std::vector<fs::path> out;
    if (!folders_.contains(*p)) return out;
    for (const auto& [file, content] : files_)
        if (recursive ? isBelow(file, *p) : parentOf(file) == *p) out.push_back(file);
    // In the order of paths, as the listing always came (the text order differs at separators).
    // Not std::ranges: the browser build's standard library lacks its algorithms.
    std::sort(out.begin(), out.end());
    return out;
}

bool MemoryFiles::createFolders(const fs::path& folder) {
    const auto p = inside(folder);
    if (!p) return outer_->createFolders(folder);
    // Names are gathered first and inserted only when no file stands in the way, so a failure
    // leaves folders_ unchanged. For "/data/a/b" below "/data" they are "/data/a/b" and "/data/a".
    std::vector<std::string> missing;
    for (std::string_view f = *p; f != root_; f = parentOf(f)) {
        if (files_.contains(f)) return false;
        if (folders_.contains(f)) break;
        missing.emplace_back(f);
    }
    folders_.insert(missing.begin(), missing.end());
    return true;
}

fs::path MemoryFiles::defaultDataFolder(std::string_view appFolder) {
    return outer_->defaultDataFolder(appFolder);
}
fs::path MemoryFiles::programFolder() {
    return outer_->programFolder();
}
LocalDateTime MemoryFiles::localTime() {
    return outer_->localTime();
}
ProcessUsage MemoryFiles::processUsage() {
    return outer_->processUsage();
}

} // namespace eng
