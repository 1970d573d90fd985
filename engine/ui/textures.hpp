#pragma once
// Image assets by path ("Texture/Splash/01_Studio", ".png" optional) under the assets root and
// under extra search roots (the build's generated images, assets-generated/). The engine only
// locates, lists and measures them; a window backend decodes and draws them (Renderer::drawSprite).
#include "engine/io/png.hpp"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class Textures {
public:
    // What is known about one image without decoding it.
    struct Info {
        std::filesystem::path file; // empty when not found
        ImageSize size;             // zero unless the header is sound
        std::string problem;        // empty when the image can be used
    };

    // Another folder laid out like the assets. Cleared by eng::resetAll().
    static void addSearchRoot(const std::filesystem::path& root);
    // The file of an image: the assets root first, then the search roots in the order added.
    static std::optional<std::filesystem::path> locate(std::string_view assetPath);
    // The PNG images directly in `folder` across every root, as asset paths without extension,
    // sorted by name; a name found in several roots is listed once (the first root's file wins).
    static std::vector<std::string> list(std::string_view folder);
    // Finds the image and reads its header; never throws.
    static Info inspect(std::string_view assetPath);
    // The native pixel size; zero, with a one-line warning in the log, when the image is missing
    // or damaged.
    static ImageSize size(std::string_view assetPath);
};

} // namespace eng
