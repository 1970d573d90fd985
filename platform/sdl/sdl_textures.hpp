#pragma once
// Image assets as SDL textures: decoded from PNG with libpng on first use and reduced to the
// size they are drawn at (a 540-wide window needs a quarter of the pixels), kept by name and
// size while drawn and freed after a while unused, or when cleared or destroyed (before the
// SDL_Renderer that made them). A name that cannot be loaded is warned about once and then
// remembered as missing.
#include "engine/io/png.hpp"
#include "engine/ui/textures.hpp"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <unordered_map>

struct SDL_Renderer;
struct SDL_Texture;

namespace eng::sdl {

// The whole file decoded to 8-bit RGBA (palettes, grey, 16-bit and interlacing converted);
// std::nullopt, with the reason in `why`, when it is not a readable PNG.
std::optional<RgbaImage> decodePngFile(const std::filesystem::path& file, std::string* why = nullptr);

// The image reduced to width x height (each no larger than the source) by averaging the source
// pixels each target pixel covers, weighted by alpha so that edges keep their colour.
RgbaImage reduceImage(const RgbaImage& image, int width, int height);

class SpriteTextures {
public:
    SpriteTextures() = default;
    ~SpriteTextures();
    SpriteTextures(const SpriteTextures&) = delete;
    SpriteTextures& operator=(const SpriteTextures&) = delete;

    // The texture of the image asset `name` (eng::Textures paths) for drawing into a rectangle of
    // drawnWidth x drawnHeight window pixels (0: the native size; never above it), or nullptr.
    SDL_Texture* get(SDL_Renderer* renderer, const std::string& name, float drawnWidth = 0,
                     float drawnHeight = 0);
    // Ages the textures; those not drawn for `keepFrames` frames are freed.
    void endFrame(int keepFrames = 90);
    // Frees every texture (device reset); they are made again when next drawn.
    void clear();
    // Textures held now.
    std::size_t size() const;

private:
    struct Slot {
        SDL_Texture* texture = nullptr;
        std::uint64_t lastUsed = 0;
    };
    std::unordered_map<std::string, Slot> cache_;            // by name and size
    std::unordered_map<std::string, Textures::Info> images_; // by name, looked up once
    std::uint64_t frame_ = 0;
};

} // namespace eng::sdl
