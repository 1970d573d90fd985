/*
 * Sets up and clears the engine's shared state around a temporary data folder. The FreshGame
 * constructor resets, starts a headless engine and sets the data root before it loads the prefs,
 * which are read from that folder.
 */
#include "support/fresh_game.hpp"

#include "engine/base/log.hpp"
#include "engine/base/random.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/statics.hpp"
#include "engine/io/assets.hpp"
#include "engine/io/clock.hpp"
#include "engine/io/files.hpp"
#include "engine/io/prefs.hpp"
#include "platform/headless/headless_backend.hpp"

#include <stdexcept>
#include <string>
#include <system_error>
#include <unistd.h>

namespace kigyo::test {

std::filesystem::path makeTempDir(const char* prefix) {
    std::string templ = (std::filesystem::temp_directory_path() / (std::string(prefix) + "-XXXXXX")).string();
    // mkdtemp replaces the six X characters in place, so templ holds the real folder name
    // afterwards.
    if (!::mkdtemp(templ.data())) throw std::runtime_error("mkdtemp failed");
    return templ;
}

void restartOnTheSameData() {
    eng::resetAll();
    eng::Engine::current().init(eng::makeHeadlessBackend());
    eng::Prefs::load();
}

FreshGame::FreshGame() : dataDir_(makeTempDir()) {
    eng::resetAll();
    eng::Engine::current().init(eng::makeHeadlessBackend());
    eng::DataFolder::setRoot(dataDir_);
    eng::Assets::setRoot(KIGYO_TEST_ASSETS);
    eng::Log::clear();
    eng::Log::setEcho(false);
    eng::Random::seed(1);
    eng::LocalClock::override({});
    eng::Prefs::load();
}

FreshGame::~FreshGame() {
    eng::resetAll();
    // With an error code, a failed removal is not thrown out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(dataDir_, ec);
}

} // namespace kigyo::test
