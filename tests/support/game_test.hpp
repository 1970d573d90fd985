#pragma once
// The fixture every test uses: a fresh game state (see FreshGame) for each test.
#include "support/fresh_game.hpp"

#include <filesystem>
#include <gtest/gtest.h>
#include <optional>

namespace kigyo::test {

class GameTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    const std::filesystem::path& dataDir() const { return game_->dataDir(); }

private:
    std::optional<FreshGame> game_;
};

} // namespace kigyo::test
