#pragma once
// The POSIX system with file writes that can fail the way a full disk does: the new file gets
// part of its content, then the write reports "No space left on device". For tests of what the
// engine and the game do when a save cannot be written:
//
//   auto faults = std::make_unique<eng::WriteFaults>();
//   eng::WriteFaults& disk = *faults;
//   Engine::current().init(eng::makeHeadlessBackend(std::move(faults)));
//   disk.failWrites();        // every write from now on fails
//   disk.failWrites(2);       // the next two writes succeed, the ones after fail
//   disk.failBelow(folder);   // only the writes below `folder` fail (a full data disk)
//   disk.heal();
// A log file below a failing folder opens, then refuses every line while the faults last.
#include "platform/posix/posix_system.hpp"

namespace eng {

class WriteFaults : public PosixSystem {
public:
    void failWrites(int succeedFirst = 0);
    void failBelow(const std::filesystem::path& folder);
    void heal();
    // Writes refused since the faults were switched on.
    int failedWrites() const { return failed_; }
    // Whether a write to `file` fails now (counted as refused when it does).
    bool refuses(const std::filesystem::path& file);

    bool writeNewFile(const std::filesystem::path& file, std::string_view content, std::string& why) override;
    std::unique_ptr<LogFile> createLogFile(const std::filesystem::path& file, std::string& why) override;

private:
    // Below the failing folder (every file when none was given).
    bool below(const std::filesystem::path& file) const;
    bool failing_ = false;
    std::filesystem::path below_;
    int allowance_ = 0;
    int failed_ = 0;
};

} // namespace eng
