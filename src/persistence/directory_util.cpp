/*
 * Turns a game path into a folder below the data folder and creates it, refusing a path that does
 * not resolve.
 */
#include "persistence/directory_util.hpp"

#include "engine/base/log.hpp"
#include "engine/io/files.hpp"

#include <filesystem>
#include <string>

bool DirectoryUtil::CreateDirectory(std::string_view path) {
    auto folder = eng::DataFolder::resolve(path);
    if (!folder) {
        eng::Log::error("not a data folder path: " + std::string(path));
        return false;
    }
    // "/data/day/day-data.json" has an extension, so its folder day is created.
    if (folder->has_extension()) folder = folder->parent_path();
    return eng::files::createDirectories(*folder);
}
