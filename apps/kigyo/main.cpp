// The kigyo program: reads the flags, picks a backend and runs the frame loop.
#include "app/game_automation.hpp"
#include "app/game_boot.hpp"
#include "app/game_log.hpp"
#include "app/terminal_front_end.hpp"
#include "autoplay/autoplay_run.hpp"
#include "diagnostics/asset_checker.hpp"
#include "engine/audio/audio.hpp"
#include "engine/automation/driver.hpp"
#include "engine/base/log.hpp"
#include "engine/base/random.hpp"
#include "engine/core/engine.hpp"
#include "engine/io/assets.hpp"
#include "engine/io/files.hpp"
#include "engine/io/memory_files.hpp"
#include "engine/io/prefs.hpp"
#include "engine/ui/textures.hpp"
#include "frame/diagnostics_switch.hpp"
#include "platform/headless/headless_backend.hpp"
#include "start/title_controller.hpp"
#ifdef KIGYO_HAVE_SDL
#include "platform/sdl/can_open_window.hpp"
#include "platform/sdl/sdl_backend.hpp"
#include "platform/sdl/sdl_driver.hpp"
#endif

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace {

// Frames a headless run without commands plays before it exits (20 s of game time).
constexpr int kDefaultHeadlessFrames = 600;
// `--data-dir :memory:` keeps the data folder in memory, under this imaginary folder.
constexpr const char* kMemoryDataDir = ":memory:";
constexpr const char* kMemoryRoot = "/:memory:";

struct Options {
    bool headless = false;
    bool tty = false;
    bool version = false;
    bool canOpenWindow = false;
    bool offline = false;
    bool debug = false;
    bool fast = false;
    bool checkAssets = false;
    std::string renderer = "software";
    std::optional<std::filesystem::path> dataDir;
    std::optional<std::filesystem::path> assets;
    std::optional<std::uint64_t> seed;
    std::optional<std::string> commands;
    std::optional<std::string> autoplay;
    int years = 1;
    std::optional<std::filesystem::path> report;
    std::optional<std::filesystem::path> transcript;
    int frames = kDefaultHeadlessFrames;
};

void usage(std::ostream& out) {
    out << "usage: kigyo [--headless | --tty] [--data-dir DIR] [--assets DIR] [--seed N] [--offline] "
           "[--debug]\n"
           "             [--fast] [--commands FILE|-] [--frames N] [--renderer software|accelerated]\n"
           "             [--version] [--can-open-window] [--check-assets]\n"
           "       kigyo --autoplay STRATEGY [--seed N] [--years Y] [--report FILE]\n"
           "                        [--transcript FILE] [--data-dir DIR]\n";
}

template <class T>
bool parseNumber(std::string_view text, T& out) {
    const auto [p, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && p == text.data() + text.size() && !text.empty();
}

// Returns false (after saying why) when the command line is not understood.
bool parse(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        auto value = [&](std::string_view& out) {
            if (i + 1 >= argc) {
                std::cerr << "kigyo: " << arg << " needs a value\n";
                return false;
            }
            out = argv[++i];
            return true;
        };
        std::string_view v;
        if (arg == "--headless")
            o.headless = true;
        else if (arg == "--tty")
            o.tty = o.headless = true;
        else if (arg == "--version")
            o.version = true;
        else if (arg == "--can-open-window")
            o.canOpenWindow = true;
        else if (arg == "--offline")
            o.offline = true;
        else if (arg == "--debug")
            o.debug = true;
        else if (arg == "--fast")
            o.fast = true;
        else if (arg == "--check-assets")
            o.checkAssets = true;
        else if (arg == "--renderer") {
            if (!value(v)) return false;
            if (v != "software" && v != "accelerated") {
                std::cerr << "kigyo: --renderer is software or accelerated, not '" << v << "'\n";
                return false;
            }
            o.renderer = std::string(v);
        } else if (arg == "--data-dir") {
            if (!value(v)) return false;
            o.dataDir = std::filesystem::path(v);
        } else if (arg == "--assets") {
            if (!value(v)) return false;
            o.assets = std::filesystem::path(v);
        } else if (arg == "--seed") {
            if (!value(v)) return false;
            std::uint64_t seed = 0;
            if (!parseNumber(v, seed)) {
                std::cerr << "kigyo: --seed needs a whole number, not '" << v << "'\n";
                return false;
            }
            o.seed = seed;
        } else if (arg == "--commands") {
            if (!value(v)) return false;
            o.commands = std::string(v);
        } else if (arg == "--autoplay") {
            if (!value(v)) return false;
            if (!autoplay::FindStrategy(v)) {
                std::cerr << "kigyo: no strategy '" << v << "'; there are";
                for (std::string_view name : autoplay::StrategyNames())
                    std::cerr << " " << name;
                std::cerr << "\n";
                return false;
            }
            o.autoplay = std::string(v);
            o.headless = true;
        } else if (arg == "--years") {
            if (!value(v)) return false;
            if (!parseNumber(v, o.years) || o.years < 1) {
                std::cerr << "kigyo: --years needs a whole number of at least 1, not '" << v << "'\n";
                return false;
            }
        } else if (arg == "--report") {
            if (!value(v)) return false;
            o.report = std::filesystem::path(v);
        } else if (arg == "--transcript") {
            if (!value(v)) return false;
            o.transcript = std::filesystem::path(v);
        } else if (arg == "--frames") {
            if (!value(v)) return false;
            if (!parseNumber(v, o.frames) || o.frames < 0) {
                std::cerr << "kigyo: --frames needs a whole number, not '" << v << "'\n";
                return false;
            }
        } else {
            std::cerr << "kigyo: unknown option '" << arg << "'\n";
            return false;
        }
    }
    // Fast play skips what the eye needs; a window is there for the eye.
    if (o.fast && !o.headless) {
        std::cerr << "kigyo: --fast needs --headless or --tty\n";
        return false;
    }
    if (o.dataDir == kMemoryDataDir && !o.headless) {
        std::cerr << "kigyo: --data-dir :memory: needs --headless or --tty\n";
        return false;
    }
    // The autoplayer plays fast, and never on the player's own game: without --data-dir its
    // data folder is in memory.
    if (o.autoplay) {
        o.fast = true;
        if (!o.dataDir) o.dataDir = std::filesystem::path(kMemoryDataDir);
        if (!o.seed) o.seed = 1;
    }
    return true;
}

// The folder the program itself is in, when the system says.
std::optional<std::filesystem::path> programFolder() {
    auto folder = eng::Engine::current().system().programFolder();
    if (folder.empty()) return std::nullopt;
    return folder;
}

// Where the assets may be, given the program's folder, nearest first: beside the program (a
// build tree), then the installed layout (PREFIX/bin/../share/kigyo).
std::vector<std::filesystem::path> assetSearchFolders(const std::filesystem::path& program) {
    return {program, (program / KIGYO_DATA_FROM_BIN).lexically_normal()};
}

// The first of the search folders that holds the folder `name`, else `name` in the working folder.
std::filesystem::path findAssetFolder(const char* name) {
    if (const auto program = programFolder())
        for (const auto& folder : assetSearchFolders(*program))
            if (eng::Engine::current().system().kind(folder / name) == eng::PathKind::Folder)
                return folder / name;
    return name;
}

// The text assets, and what the build generates (the sounds and images).
std::filesystem::path defaultAssets() {
    return findAssetFolder("assets");
}
std::filesystem::path generatedAssets() {
    return findAssetFolder("assets-generated");
}

// Runs a commands file (or standard input) through the automation driver.
int runCommands(const Options& o, eng::Driver& driver) {
    if (*o.commands == "-") return driver.runScript(std::cin, std::cerr);
    std::ifstream file(*o.commands);
    if (!file) {
        std::cerr << "kigyo: cannot read the commands file '" << *o.commands << "'\n";
        return 2;
    }
    return driver.runScript(file, std::cerr);
}

#ifdef KIGYO_HAVE_SDL
std::unique_ptr<eng::sdl::SdlBackend> openWindow(const Options& o) {
    eng::sdl::WindowOptions window;
    window.renderer = *eng::sdl::parseRendererKind(o.renderer);
    window.title = "起業 kigyo";
    auto backend = eng::sdl::SdlBackend::open(window);
    if (!backend)
        std::cerr << "kigyo: the game window could not be opened; run 'kigyo --tty' or 'kigyo --headless' "
                     "instead\n";
    return backend;
}

int runWindow(const Options& o, eng::sdl::SdlBackend& sdl) {
    auto& engine = eng::Engine::current();
    GameBoot::Start();
    if (o.commands) {
        eng::Driver driver(std::cout);
        GameAutomation::Register(driver);
        eng::sdl::attachScreenshot(driver, sdl);
        return runCommands(o, driver);
    }
    while (!engine.quitRequested())
        engine.step();
    return 0;
}
#endif

int runHeadless(const Options& o) {
    GameBoot::Start();

    if (o.tty) {
        TerminalFrontEnd front(std::cin, std::cout);
        return front.Run();
    }
    if (o.autoplay)
        return autoplay::Run(*autoplay::FindStrategy(*o.autoplay),
                             {unsigned(o.seed.value_or(1)), o.years, o.report, o.transcript}, std::cout);
    if (!o.commands) {
        eng::Engine::current().run(o.frames);
        return 0;
    }
    eng::Driver driver(std::cout);
    GameAutomation::Register(driver);
    return runCommands(o, driver);
}

} // namespace

int main(int argc, char** argv) {
    Options o;
    if (!parse(argc, argv, o)) {
        usage(std::cerr);
        return 2;
    }
    if (o.version) {
        std::cout << "kigyo " KIGYO_VERSION "\n";
        return 0;
    }
    if (o.canOpenWindow) {
#ifdef KIGYO_HAVE_SDL
        // The answer is the exit code alone; the video libraries' own chatter is not wanted.
        if (!std::freopen("/dev/null", "w", stderr)) return 1;
        return eng::sdl::canOpenWindow() ? 0 : 1;
#else
        return 1;
#endif
    }
    auto& engine = eng::Engine::current();
    if (o.checkAssets) {
        engine.init(eng::makeHeadlessBackend());
        eng::Assets::setRoot(o.assets ? *o.assets : defaultAssets());
        eng::Textures::addSearchRoot(generatedAssets());
        eng::Log::setEcho(false);
        return RunAssetCheck(std::cout) == 0 ? 0 : 1;
    }
#ifndef KIGYO_HAVE_SDL
    if (!o.headless) {
        std::cerr
            << "kigyo: this build has no window backend; run 'kigyo --tty' or 'kigyo --headless' instead\n";
        return 1;
    }
#endif

    // The backend comes first: every file the set-up reads or writes goes through it.
#ifdef KIGYO_HAVE_SDL
    eng::sdl::SdlBackend* window = nullptr;
    if (!o.headless) {
        auto backend = openWindow(o);
        if (!backend) return 1;
        window = backend.get();
        engine.init(std::move(backend));
    }
    if (!window)
#endif
    {
        auto headless = std::make_unique<eng::HeadlessBackend>(
            o.dataDir == kMemoryDataDir
                ? std::make_unique<eng::MemoryFiles>(eng::makePosixSystem(), kMemoryRoot)
                : eng::makePosixSystem());
        // Nobody looks at a headless game's frames: the driver and the terminal read the screens.
        headless->setDrawing(false);
        engine.init(std::move(headless));
    }
    engine.setFast(o.fast);

    const std::filesystem::path dataDir = o.dataDir == kMemoryDataDir ? std::filesystem::path(kMemoryRoot)
                                          : o.dataDir                 ? *o.dataDir
                                                                      : eng::DataFolder::defaultRoot("kigyo");
    // Without XDG_DATA_HOME and HOME the system's last resort is the working folder, which the
    // player did not choose and may not find again: say where the data goes.
    std::error_code ec;
    if (!o.dataDir && dataDir.parent_path() == std::filesystem::current_path(ec))
        eng::Log::warning("the data folder is in the working folder: " + dataDir.string() +
                          " (--data-dir chooses another)");
    if (!eng::files::createDirectories(dataDir)) {
        std::cerr << "kigyo: cannot create the data folder '" << dataDir.string() << "'\n";
        return 2;
    }
    eng::DataFolder::setRoot(dataDir);
    // The terminal and the autoplayer's output are the game's own screen: the log goes to the file
    // alone. A game in memory keeps no files, so its log stays on standard error.
    if (o.dataDir != kMemoryDataDir) GameLog::Open(eng::DataFolder::root(), o.tty || o.autoplay);
    eng::Assets::setRoot(o.assets ? *o.assets : defaultAssets());
    eng::Audio::addSearchRoot(generatedAssets());
    eng::Textures::addSearchRoot(generatedAssets());
    eng::Prefs::load();
    eng::Random::seed(o.seed ? *o.seed : std::random_device{}());
    GameBoot::Offline = o.offline;
    DiagnosticsSwitch::Debug = o.debug;
    TitleController::ApplicationVersion = KIGYO_VERSION;

#ifdef KIGYO_HAVE_SDL
    if (window) return runWindow(o, *window);
#endif
    return runHeadless(o);
}
