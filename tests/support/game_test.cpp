/*
 * Builds a FreshGame in SetUp and destroys it in TearDown.
 */
#include "support/game_test.hpp"

namespace kigyo::test {

void GameTest::SetUp() {
    game_.emplace();
}

void GameTest::TearDown() {
    game_.reset();
}

} // namespace kigyo::test
