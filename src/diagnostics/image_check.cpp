/*
 * Inspects the images the game refers to and adds a line to the caller's report for each one with
 * a problem. The three checks are independent and share no state: they differ in where the image
 * paths come from, namely a texture folder, the cast's sprite list, or the raw JSON of the screen
 * layouts.
 */
#include "diagnostics/image_check.hpp"

#include "dialogue/cast_figures.hpp"
#include "engine/base/json.hpp"
#include "engine/io/assets.hpp"
#include "engine/io/files.hpp"
#include "engine/ui/textures.hpp"
#include "start/splash_controller.hpp"

#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr const char* kScreenFolder = "Screens";

// Walks the whole tree, so a "sprite" string counts at any depth; the set keeps one copy of each
// path. Strings and numbers end the recursion.
void collectSprites(const eng::Json& node, std::set<std::string>& out) {
    if (node.is_object()) {
        if (auto it = node.find("sprite"); it != node.end() && it->is_string())
            out.insert(it->get<std::string>());
        for (const auto& [key, value] : node.items())
            collectSprites(value, out);
    } else if (node.is_array()) {
        for (const auto& value : node)
            collectSprites(value, out);
    }
}

// Adds the extension of the file that was found; with no file the bare asset path is shown.
std::string shown(const std::string& assetPath, const eng::Textures::Info& info) {
    return info.file.empty() ? assetPath : assetPath + info.file.extension().string();
}

} // namespace

void ImageCheck::Splash(AssetReport& report) {
    int usable = 0;
    for (const std::string& path : eng::Textures::list(SplashController::SplashPath)) {
        const auto info = eng::Textures::inspect(path);
        if (info.problem.empty())
            ++usable;
        else
            report.Add(shown(path, info), 0, "damaged splash image: " + info.problem);
    }
    // Also reached when there are images but each is damaged, so this line then follows the single
    // ones.
    if (usable == 0)
        report.Add(SplashController::SplashPath, 0,
                   "no usable splash image (the build draws them into assets-generated/Texture/Splash)");
}

void ImageCheck::CastFigures(AssetReport& report) {
    const std::vector<std::string> all = ::CastFigures::AllSprites();
    // The set drops repeats, so a sprite used by several figures is reported once.
    for (const std::string& sprite : std::set<std::string>(all.begin(), all.end()))
        if (const auto info = eng::Textures::inspect(sprite); !info.problem.empty())
            report.Add(sprite, 0, "event window image: " + info.problem);
}

void ImageCheck::ScreenSprites(AssetReport& report) {
    std::error_code ec;
    const fs::path folder = eng::Assets::root() / kScreenFolder;
    // Directory order is unspecified; the sorted set keeps the report in a stable order.
    std::set<fs::path> layouts;
    // With the error code a missing folder gives an end iterator instead of an exception, and no
    // layout is looked at.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (it->path().extension() == ".json") layouts.insert(it->path());
    for (const fs::path& file : layouts) {
        const std::string name = std::string(kScreenFolder) + "/" + file.filename().string();
        const auto text = eng::files::readAll(file);
        // A layout that does not parse fails to load and is reported by the screen tests.
        const eng::Json layout = text ? eng::Json::parse(*text, nullptr, false) : eng::Json();
        std::set<std::string> sprites;
        collectSprites(layout, sprites);
        for (const std::string& sprite : sprites)
            if (const auto info = eng::Textures::inspect(sprite); !info.problem.empty())
                report.Add(name, 0, "image " + sprite + ": " + info.problem);
    }
}
