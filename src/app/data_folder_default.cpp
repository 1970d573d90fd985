/*
 * Picks the data folder when the program starts without an explicit one. The engine's default
 * applies if either environment variable is set; otherwise the account's home directory is used,
 * then the current directory, with a warning logged for both.
 */
#include "app/data_folder_default.hpp"

#include "engine/base/log.hpp"
#include "engine/io/files.hpp"

#include <cstdlib>
#include <pwd.h>
#include <string>
#include <unistd.h>

namespace {
std::string_view env(const char* name) {
    const char* value = std::getenv(name);
    // An unset variable reads as empty, so Choose treats the two alike.
    return value ? value : "";
}
} // namespace

std::filesystem::path DataFolderDefault::Choose(std::string_view xdgDataHome, std::string_view home,
                                                std::string_view accountHome) {
    if (!xdgDataHome.empty() || !home.empty()) return eng::DataFolder::defaultRoot();
    std::filesystem::path folder;
    if (!accountHome.empty())
        folder = std::filesystem::path(accountHome) / ".local/share/kigyo";
    else
        folder = std::filesystem::current_path() / "kigyo-data";
    eng::Log::warning("neither XDG_DATA_HOME nor HOME is set: the data folder is " + folder.string() +
                      " (--data-dir chooses another)");
    return folder;
}

std::filesystem::path DataFolderDefault::Choose() {
    const passwd* account = ::getpwuid(::getuid());
    // getpwuid returns null for a user without an account entry; the empty string then selects the
    // current directory.
    return Choose(env("XDG_DATA_HOME"), env("HOME"), account && account->pw_dir ? account->pw_dir : "");
}
