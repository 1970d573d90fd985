#pragma once
// The fixture every test uses: reset class-wide state, the engine on a fresh headless backend,
// a fresh data folder, the repository's assets, a reset log and a seeded generator.
#include <filesystem>
#include <gtest/gtest.h>

namespace kigyo::test {

class GameTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    const std::filesystem::path& dataDir() const { return dataDir_; }

private:
    std::filesystem::path dataDir_;
};

// A fresh empty temporary folder, removed by the caller.
std::filesystem::path makeTempDir(const char* prefix = "kigyo-test");

} // namespace kigyo::test
