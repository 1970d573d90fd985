#pragma once
// A private data folder for a whole benchmark run, removed at exit, on a fresh headless engine.
#include "bench_engine.hpp"
#include "engine/base/log.hpp"
#include "engine/io/files.hpp"
#include "engine/io/prefs.hpp"

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <unistd.h>

inline void useTempDataFolder() {
    freshHeadlessEngine();
    static const std::filesystem::path folder = [] {
        std::string templ = (std::filesystem::temp_directory_path() / "kigyo-bench-XXXXXX").string();
        if (!::mkdtemp(templ.data())) std::abort();
        std::atexit([] {
            std::error_code ec;
            std::filesystem::remove_all(eng::DataFolder::root(), ec);
        });
        return std::filesystem::path(templ);
    }();
    eng::Log::setEcho(false);
    eng::DataFolder::setRoot(folder);
    eng::Prefs::load();
}
