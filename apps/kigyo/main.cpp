// The kigyo program: reads the flags, picks a backend and runs the frame loop.
#include "engine/assets.hpp"
#include "engine/driver.hpp"
#include "engine/engine.hpp"
#include "engine/files.hpp"
#include "engine/log.hpp"
#include "engine/prefs.hpp"
#include "engine/random.hpp"
#include "frame/game_automation.hpp"
#include "frame/game_boot.hpp"
#include "frame/terminal_front_end.hpp"
#include "frame/title_controller.hpp"
#include "platform/headless/headless_backend.hpp"

#include <charconv>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <system_error>

namespace {

// Frames a headless run without commands plays before it exits (20 s of game time).
constexpr int kDefaultHeadlessFrames = 600;

struct Options {
    bool headless = false;
    bool tty = false;
    bool version = false;
    bool canOpenWindow = false;
    bool offline = false;
    std::optional<std::filesystem::path> dataDir;
    std::optional<std::filesystem::path> assets;
    std::optional<std::uint64_t> seed;
    std::optional<std::string> commands;
    int frames = kDefaultHeadlessFrames;
};

void usage(std::ostream& out) {
    out << "usage: kigyo [--headless | --tty] [--data-dir DIR] [--assets DIR] [--seed N] [--offline]\n"
           "             [--commands FILE|-] [--frames N] [--version] [--can-open-window]\n";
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
        else if (arg == "--data-dir") {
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
    return true;
}

// The assets folder beside the program, or "assets" in the working folder.
std::filesystem::path defaultAssets() {
    std::error_code ec;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) {
        const auto beside = exe.parent_path() / "assets";
        if (std::filesystem::is_directory(beside, ec)) return beside;
    }
    return "assets";
}

int runHeadless(const Options& o) {
    eng::Engine::current().init(eng::makeHeadlessBackend());
    GameBoot::Start();

    if (o.tty) {
        TerminalFrontEnd front(std::cin, std::cout);
        return front.Run();
    }
    if (!o.commands) {
        eng::Engine::current().run(o.frames);
        return 0;
    }
    eng::Driver driver(std::cout);
    GameAutomation::Register(driver);
    if (*o.commands == "-") return driver.runScript(std::cin, std::cerr);
    std::ifstream file(*o.commands);
    if (!file) {
        std::cerr << "kigyo: cannot read the commands file '" << *o.commands << "'\n";
        return 2;
    }
    return driver.runScript(file, std::cerr);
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
    // There is no window backend in this build.
    if (o.canOpenWindow) return 1;
    if (!o.headless) {
        std::cerr << "kigyo: this build has no window backend; run 'kigyo --headless --commands -' to play\n";
        return 1;
    }

    const std::filesystem::path dataDir = o.dataDir ? *o.dataDir : eng::DataFolder::defaultRoot();
    if (!eng::files::createDirectories(dataDir)) {
        std::cerr << "kigyo: cannot create the data folder '" << dataDir.string() << "'\n";
        return 2;
    }
    eng::DataFolder::setRoot(dataDir);
    eng::Assets::setRoot(o.assets ? *o.assets : defaultAssets());
    eng::Prefs::load();
    eng::Random::seed(o.seed ? *o.seed : std::random_device{}());
    GameBoot::Offline = o.offline;
    TitleController::ApplicationVersion = KIGYO_VERSION;

    return runHeadless(o);
}
