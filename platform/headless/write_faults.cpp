/*
 * Simulates a full disk on top of the real POSIX file calls. The switches set by failWrites,
 * failBelow and heal are shared by new-file writes and by every log the object created, so a log
 * already open starts refusing lines too. Those logs keep a reference to the WriteFaults object,
 * which must outlive them.
 */
#include "platform/headless/write_faults.hpp"

#include <algorithm>
#include <utility>

namespace eng {

namespace {
// A log file on the faulty disk: each line is refused while the disk is full.
class FaultyLog : public LogFile {
public:
    FaultyLog(WriteFaults& disk, std::filesystem::path file, std::unique_ptr<LogFile> real)
        : disk_(disk), file_(std::move(file)), real_(std::move(real)) {}
    bool writeLine(std::string_view line) override { return !disk_.refuses(file_) && real_->writeLine(line); }

private:
    WriteFaults& disk_;
    std::filesystem::path file_;
    std::unique_ptr<LogFile> real_;
};
} // namespace

void WriteFaults::failWrites(int succeedFirst) {
    failing_ = true;
    below_.clear();
    allowance_ = succeedFirst > 0 ? succeedFirst : 0;
    failed_ = 0;
}

void WriteFaults::failBelow(const std::filesystem::path& folder) {
    // Must come first, because failWrites clears below_.
    failWrites();
    below_ = folder;
}

bool WriteFaults::below(const std::filesystem::path& file) const {
    // Compares whole path components: /a/b covers /a/b/c but not /a/bc.
    return below_.empty() ||
           std::mismatch(below_.begin(), below_.end(), file.begin(), file.end()).first == below_.end();
}

bool WriteFaults::refuses(const std::filesystem::path& file) {
    if (!failing_ || !below(file)) return false;
    ++failed_;
    return true;
}

void WriteFaults::heal() {
    failing_ = false;
}

bool WriteFaults::writeNewFile(const std::filesystem::path& file, std::string_view content,
                               std::string& why) {
    // Evaluated left to right, so only a write the fault applies to uses up the allowance. With an
    // allowance of 2, two writes pass and the third fails.
    if (!failing_ || !below(file) || allowance_-- > 0) return PosixSystem::writeNewFile(file, content, why);
    ++failed_;
    // The disk fills up halfway through: what fitted stays in the new file.
    std::string ignored;
    PosixSystem::writeNewFile(file, content.substr(0, content.size() / 2), ignored);
    why = "No space left on device";
    return false;
}

std::unique_ptr<LogFile> WriteFaults::createLogFile(const std::filesystem::path& file, std::string& why) {
    std::unique_ptr<LogFile> real = PosixSystem::createLogFile(file, why);
    if (!real) return nullptr;
    return std::make_unique<FaultyLog>(*this, file, std::move(real));
}

} // namespace eng
