#pragma once
// The fixture every test uses: a fresh data folder, the repository's assets, a reset log,
// a seeded generator and reset class-wide state.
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
