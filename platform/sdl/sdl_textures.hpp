#pragma once
// Image assets as SDL textures: decoded from PNG with libpng on first use, kept by name until
// cleared or destroyed (before the SDL_Renderer that made them). A name that cannot be loaded is
// warned about once and then remembered as missing.
#include "engine/png.hpp"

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

class SpriteTextures {
public:
    SpriteTextures() = default;
    ~SpriteTextures();
    SpriteTextures(const SpriteTextures&) = delete;
    SpriteTextures& operator=(const SpriteTextures&) = delete;

    // The texture of the image asset `name` (eng::Textures paths), or nullptr.
    SDL_Texture* get(SDL_Renderer* renderer, const std::string& name);
    // Frees every texture (device reset); they are made again when next drawn.
    void clear();
    std::size_t size() const { return cache_.size(); }

private:
    std::unordered_map<std::string, SDL_Texture*> cache_; // nullptr: known not to load
};

} // namespace eng::sdl
