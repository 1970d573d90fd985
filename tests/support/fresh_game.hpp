#pragma once
// A fresh game state for a test or a benchmark: reset class-wide state, the engine on a fresh
// headless backend, its own temporary data folder, the repository's assets, a quiet empty log,
// a seeded generator and no clock override.
// Destroying it resets that state again and removes the folder.
#include <filesystem>

namespace kigyo::test {

class FreshGame {
public:
    FreshGame();
    ~FreshGame();
    FreshGame(const FreshGame&) = delete;
    FreshGame& operator=(const FreshGame&) = delete;

    const std::filesystem::path& dataDir() const { return dataDir_; }

private:
    std::filesystem::path dataDir_;
};

// What a new start of the program on the same data folder finds: class-wide state reset, the
// engine on a new headless backend, the settings read again from the folder.
void restartOnTheSameData();

// A fresh empty temporary folder, removed by the caller.
std::filesystem::path makeTempDir(const char* prefix = "kigyo-test");

} // namespace kigyo::test
