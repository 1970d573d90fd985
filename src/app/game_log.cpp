/*
 * Finds a place for the log file and points the engine's log at it. Open tries the folders from
 * Places in order and stops at the first that takes a line; refusals are gathered for a single
 * warning if all fail.
 */
#include "app/game_log.hpp"

#include "engine/base/log.hpp"
#include "engine/core/engine.hpp"
#include "engine/io/system.hpp"

#include <memory>
#include <string>

namespace fs = std::filesystem;

std::vector<fs::path> GameLog::Places(const fs::path& dataFolder) {
    eng::System& system = eng::Engine::current().system();
    std::vector<fs::path> places{dataFolder};
    // An empty path is left out: joined with FileName it would mean the working folder.
    for (const fs::path& p : {system.stateFolder(AppFolder), system.cacheFolder(AppFolder)})
        if (!p.empty()) places.push_back(p);
    return places;
}

fs::path GameLog::Open(const fs::path& dataFolder, bool only) {
    eng::System& system = eng::Engine::current().system();
    std::string refused;
    for (const fs::path& folder : Places(dataFolder)) {
        const fs::path file = folder / FileName;
        std::string why;
        std::shared_ptr<eng::LogFile> log =
            system.createFolders(folder) ? system.createLogFile(file, why) : nullptr;
        // A full disk lets the file be made and refuses its content: the first line tells.
        if (!log || !log->writeLine("kigyo log")) {
            refused += "\n" + file.string() + (why.empty() ? "" : ": " + why);
            continue;
        }
        // The sink holds the shared pointer, which keeps the file open after Open returns.
        eng::Log::setSink([log](std::string_view line) { return log->writeLine(line); });
        if (only) eng::Log::setEcho(false);
        // Sent after the sink is set, so this warning lands in the new file.
        if (folder != dataFolder)
            eng::Log::warning("the data folder cannot hold the log; it is " + file.string());
        return file;
    }
    eng::Log::warning("the log cannot be written to a file; it goes to standard error:" + refused);
    return {};
}
