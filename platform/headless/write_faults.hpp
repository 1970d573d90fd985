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
//   disk.heal();
#include "platform/posix/posix_system.hpp"

namespace eng {

class WriteFaults : public PosixSystem {
public:
    void failWrites(int succeedFirst = 0);
    void heal();
    // Writes refused since the faults were switched on.
    int failedWrites() const { return failed_; }

    bool writeNewFile(const std::filesystem::path& file, std::string_view content, std::string& why) override;

private:
    bool failing_ = false;
    int allowance_ = 0;
    int failed_ = 0;
};

} // namespace eng
