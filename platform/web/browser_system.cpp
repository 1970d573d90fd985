/*
 * Adds persistence to the POSIX file calls: after a change, the page is asked to save the data
 * folder.
 */
#include "platform/web/browser_system.hpp"

#include <emscripten.h>

namespace eng::web {

// clang-format off
EM_JS(void, kigyo_persist, (), {
    Module.kigyoPage.persist();
});
// clang-format on

bool BrowserSystem::rename(const std::filesystem::path& from, const std::filesystem::path& to,
                           std::string& why) {
    const bool ok = PosixSystem::rename(from, to, why);
    if (ok) kigyo_persist();
    return ok;
}

// Asks the page to save even when nothing was removed, unlike rename, which asks only on success.
bool BrowserSystem::removeFile(const std::filesystem::path& file) {
    const bool ok = PosixSystem::removeFile(file);
    kigyo_persist();
    return ok;
}

std::filesystem::path BrowserSystem::defaultDataFolder(std::string_view appFolder) {
    return std::filesystem::path(kDataMount) / appFolder;
}

std::filesystem::path BrowserSystem::programFolder() {
    return "/";
}

} // namespace eng::web
