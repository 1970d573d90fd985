#pragma once
// Text assets by path under the assets root ("SpeechText/Building/Bar/Bar_yes",
// "Data/item_base", "Screens/Game"). The extension is optional: ".txt" then ".json" are tried.
// The assets are the game's own and do not change while it runs: each is looked up and read
// once, and kept until the root is set again (or the statics are reset).
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace eng {

class Assets {
public:
    static void setRoot(const std::filesystem::path& root);
    static const std::filesystem::path& root();
    // The asset's text, or std::nullopt when it is missing or its path leaves the root.
    static std::optional<std::string> loadText(std::string_view path);
    // Where the asset lives on disk, if it exists.
    static std::optional<std::filesystem::path> locate(std::string_view path);
};

} // namespace eng
