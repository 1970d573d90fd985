#include "platform/headless/write_faults.hpp"

namespace fs = std::filesystem;

namespace eng {

WriteFaults::WriteFaults(std::unique_ptr<System> inner) : inner_(std::move(inner)) {}

void WriteFaults::failWrites(int succeedFirst) {
    failing_ = true;
    allowance_ = succeedFirst > 0 ? succeedFirst : 0;
    failed_ = 0;
}

void WriteFaults::heal() {
    failing_ = false;
}

bool WriteFaults::writeNewFile(const fs::path& file, std::string_view content, std::string& why) {
    if (!failing_ || allowance_-- > 0) return inner_->writeNewFile(file, content, why);
    ++failed_;
    // The disk fills up halfway through: what fitted stays in the new file.
    std::string ignored;
    inner_->writeNewFile(file, content.substr(0, content.size() / 2), ignored);
    why = "No space left on device";
    return false;
}

bool WriteFaults::rename(const fs::path& from, const fs::path& to, std::string& why) {
    return inner_->rename(from, to, why);
}
std::optional<std::string> WriteFaults::readFile(const fs::path& file, std::size_t maxBytes) {
    return inner_->readFile(file, maxBytes);
}
bool WriteFaults::removeFile(const fs::path& file) {
    return inner_->removeFile(file);
}
PathKind WriteFaults::kind(const fs::path& path) {
    return inner_->kind(path);
}
std::vector<fs::path> WriteFaults::listFiles(const fs::path& folder, bool recursive) {
    return inner_->listFiles(folder, recursive);
}
bool WriteFaults::createFolders(const fs::path& folder) {
    return inner_->createFolders(folder);
}
fs::path WriteFaults::defaultDataFolder(std::string_view appFolder) {
    return inner_->defaultDataFolder(appFolder);
}
fs::path WriteFaults::programFolder() {
    return inner_->programFolder();
}
LocalDateTime WriteFaults::localTime() {
    return inner_->localTime();
}
ProcessUsage WriteFaults::processUsage() {
    return inner_->processUsage();
}

} // namespace eng
