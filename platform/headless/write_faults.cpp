#include "platform/headless/write_faults.hpp"

namespace eng {

void WriteFaults::failWrites(int succeedFirst) {
    failing_ = true;
    allowance_ = succeedFirst > 0 ? succeedFirst : 0;
    failed_ = 0;
}

void WriteFaults::heal() {
    failing_ = false;
}

bool WriteFaults::writeNewFile(const std::filesystem::path& file, std::string_view content,
                               std::string& why) {
    if (!failing_ || allowance_-- > 0) return PosixSystem::writeNewFile(file, content, why);
    ++failed_;
    // The disk fills up halfway through: what fitted stays in the new file.
    std::string ignored;
    PosixSystem::writeNewFile(file, content.substr(0, content.size() / 2), ignored);
    why = "No space left on device";
    return false;
}

} // namespace eng
