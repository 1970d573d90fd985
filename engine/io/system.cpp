/*
 * Fallback answers for systems without log files or state, cache and download folders, so a
 * backend overrides only those it can provide.
 */
#include "engine/io/system.hpp"

namespace eng {

std::unique_ptr<LogFile> System::createLogFile(const std::filesystem::path&, std::string& why) {
    why = "this system keeps no log files";
    return nullptr;
}

std::filesystem::path System::stateFolder(std::string_view) {
    return {};
}

std::filesystem::path System::cacheFolder(std::string_view) {
    return {};
}

std::filesystem::path System::downloadFolder() {
    return {};
}

} // namespace eng
