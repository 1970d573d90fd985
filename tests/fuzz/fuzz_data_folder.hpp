#pragma once
// What the file-reader fuzz targets share: the headless engine (every file goes through its
// system) with a private data folder for the process (in memory when the machine has one,
// removed at exit), a plain writer for the file under test (the
// atomic writer's flush to disk would cost more than the reading it feeds), and the checks
// every record read from a file must pass.
#include "calendar/day_data.hpp"
#include "characters/character_data.hpp"
#include "engine/base/json.hpp"
#include "engine/base/log.hpp"
#include "engine/base/utf8.hpp"
#include "engine/core/engine.hpp"
#include "engine/io/files.hpp"
#include "platform/headless/headless_backend.hpp"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include <unistd.h>

namespace kigyo::fuzz {

inline void UseDataFolder() {
    static const std::filesystem::path root = [] {
        eng::Engine::current().init(eng::makeHeadlessBackend());
        std::error_code ec;
        const std::filesystem::path base = std::filesystem::is_directory("/dev/shm", ec)
                                               ? std::filesystem::path("/dev/shm")
                                               : std::filesystem::temp_directory_path();
        std::string folder = (base / "kigyo-fuzz-XXXXXX").string();
        if (!::mkdtemp(folder.data())) std::abort();
        eng::DataFolder::setRoot(folder);
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(eng::DataFolder::root(), ignored);
        });
        return std::filesystem::path(folder);
    }();
    (void)root;
    eng::Log::setEcho(false);
    eng::Log::clear();
}

inline void WriteDataFile(std::string_view gamePath, std::string_view content) {
    const auto file = eng::DataFolder::resolve(gamePath);
    if (!file) std::abort();
    std::filesystem::create_directories(file->parent_path());
    std::ofstream out(*file, std::ios::binary | std::ios::trunc);
    out.write(content.data(), static_cast<std::streamsize>(content.size()));
    if (!out) std::abort();
}

// A record read from any file holds values the game can work with.
inline void CheckRecord(const CharacterData& d, bool isPlayer) {
    for (int a : d.Ability)
        if (a < 0 || a > CharacterData::AbilityMax) std::abort();
    if (d.Physicalhelth < 0 || d.Physicalhelth > CharacterData::HealthMax) std::abort();
    if (d.Mentalhelth < 0 || d.Mentalhelth > CharacterData::HealthMax) std::abort();
    if (d.Money < 0 || d.Money > CharacterData::MoneyMax || d.Debt > 0 || d.Down < 0) std::abort();
    if (d.Role < 0 || d.Role > (isPlayer ? 2 : static_cast<int>(RoleState::Division))) std::abort();
    DayDate date = d.Daydata;
    if (!KeepDateInRange(date)) std::abort();
}

// Whatever was logged can be shown and dumped: only valid UTF-8 reaches the log.
inline void CheckLog() {
    eng::Json log = eng::Json::array();
    for (const eng::LogEntry& e : eng::Log::entries()) {
        if (eng::utf8::sanitize(e.text) != e.text) std::abort();
        log.push_back(e.text);
    }
    (void)log.dump(); // the strict handler: throws (and the fuzzer reports it) on invalid UTF-8
}

} // namespace kigyo::fuzz
