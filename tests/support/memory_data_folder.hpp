#pragma once
// A data folder in memory for tests that kill writers: a process kill (unlike a power cut) does
// not depend on what fsync costs, so with a memory file system the rounds take milliseconds.
// Without one the data folder stays where it was.
#include <filesystem>

namespace kigyo::test {

class MemoryDataFolder {
public:
    // Moves the data folder (and the settings store read from it) into memory when it can.
    MemoryDataFolder();
    // Removes the folder in memory.
    ~MemoryDataFolder();
    MemoryDataFolder(const MemoryDataFolder&) = delete;
    MemoryDataFolder& operator=(const MemoryDataFolder&) = delete;

private:
    std::filesystem::path folder_;
};

} // namespace kigyo::test
