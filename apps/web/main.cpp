// The kigyo page: starts the game on the browser backend and lets the page (and the browser
// tests) run the automation driver's commands from JavaScript.
#include "app/game_automation.hpp"
#include "app/game_boot.hpp"
#include "engine/ads/simulated_ad_sdk.hpp"
#include "engine/audio/audio.hpp"
#include "engine/automation/driver.hpp"
#include "engine/base/json.hpp"
#include "engine/base/random.hpp"
#include "engine/core/engine.hpp"
#include "engine/io/assets.hpp"
#include "engine/io/carrier.hpp"
#include "engine/io/files.hpp"
#include "engine/io/prefs.hpp"
#include "engine/ui/textures.hpp"
#include "platform/web/page_carrier.hpp"
#include "platform/web/page_timers.hpp"
#include "platform/web/web_backend.hpp"
#include "start/title_controller.hpp"

#include <emscripten.h>
#include <memory>
#include <random>
#include <sstream>
#include <string>

namespace {

// Where the page's packed files are mounted (see platform/web/page.cmake).
constexpr const char* kAssets = "/assets";
constexpr const char* kGeneratedAssets = "/assets-generated";

std::ostringstream gDriverOutput;
std::unique_ptr<eng::Driver> gDriver;

} // namespace

extern "C" {

// Runs one driver command; returns {"ok":…, "output":…, "error":…} as JSON text, valid until
// the next call.
EMSCRIPTEN_KEEPALIVE const char* kigyo_command(const char* line) {
    static std::string result;
    std::string why;
    gDriverOutput.str("");
    const bool ok = gDriver && gDriver->execute(line, why);
    if (!gDriver) why = "the game has not started";
    result = eng::Json{{"ok", ok}, {"output", gDriverOutput.str()}, {"error", why}}.dump();
    return result.c_str();
}
}

int main() {
    auto& engine = eng::Engine::current();
    auto backend = std::make_unique<eng::web::WebBackend>();
    eng::web::WebBackend& web = *backend;
    engine.init(std::move(backend));

    // The page has mounted the data folder's parent on IndexedDB and read it back already.
    const auto dataDir = engine.system().defaultDataFolder("kigyo");
    if (!eng::files::createDirectories(dataDir)) return 2;
    eng::DataFolder::setRoot(dataDir);
    eng::Assets::setRoot(kAssets);
    eng::Audio::addSearchRoot(kGeneratedAssets);
    eng::Textures::addSearchRoot(kGeneratedAssets);
    eng::Prefs::load();
    eng::Random::seed(std::random_device{}());
    TitleController::ApplicationVersion = KIGYO_VERSION;
    // The page starts no threads: the simulated adverts keep time with the page's timers.
    eng::Ads::install(
        std::make_unique<eng::SimulatedAdSdk>(eng::SimulatedAdSdk::Config{}, eng::web::afterOnPage));

    eng::Carry::install(std::make_unique<eng::web::PageCarrier>());

    GameBoot::Start();
    gDriver = std::make_unique<eng::Driver>(gDriverOutput);
    GameAutomation::Register(*gDriver);
    web.startFrames([&engine] { engine.step(); });
    return 0;
}
