#pragma once
// Paths in lexically normal form without the cost of lexically_normal() on every file access:
// the data folder's paths are built normal (root / "player.json"), so a scan of the text
// usually shows there is nothing to do.
#include <filesystem>
#include <string>
#include <string_view>

namespace eng::paths {

// The text of `path` in lexically normal form (the path's own text when it already is).
std::string normalText(const std::filesystem::path& path);
// `path` in lexically normal form.
std::filesystem::path normal(const std::filesystem::path& path);
// Whether the normal path `path` lies below the normal folder `folder` (not the folder itself).
bool isBelow(std::string_view path, std::string_view folder);
// The folder of a normal path, as std::filesystem::path::parent_path() gives it.
std::string_view parentOf(std::string_view path);

} // namespace eng::paths
