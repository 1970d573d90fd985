#include "platform/sdl/sdl_textures.hpp"

#include "engine/log.hpp"
#include "engine/textures.hpp"

#include <SDL.h>
#include <png.h>

#include <cstdio>
#include <memory>
#include <vector>

namespace eng::sdl {

namespace {

struct FileCloser {
    void operator()(std::FILE* f) const { std::fclose(f); }
};

// libpng reports errors through a longjmp; the message is kept for the caller.
void onError(png_structp png, png_const_charp message) {
    if (auto* why = static_cast<std::string*>(png_get_error_ptr(png))) *why = message;
    png_longjmp(png, 1);
}
void onWarning(png_structp, png_const_charp) {}

// Everything with a destructor belongs to the caller, so that the longjmp of an error skips none.
bool decodeInto(std::FILE* file, RgbaImage& out, std::vector<png_bytep>& rows, std::string& why) {
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &why, onError, onWarning);
    if (!png) return false;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        return false;
    }
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    png_init_io(png, file);
    png_read_info(png, info);
    png_set_expand(png);
    png_set_strip_16(png);
    png_set_gray_to_rgb(png);
    png_set_add_alpha(png, 0xff, PNG_FILLER_AFTER);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    const png_uint_32 w = png_get_image_width(png, info), h = png_get_image_height(png, info);
    // The caller has checked the header's size; a texture larger than this is refused anyway.
    if (w == 0 || h == 0 || w > 16384 || h > 16384 || png_get_rowbytes(png, info) != w * 4) {
        why = "unsupported size or format";
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    out.width = int(w);
    out.height = int(h);
    out.pixels.assign(std::size_t(w) * h * 4, 0);
    rows.resize(h);
    for (png_uint_32 y = 0; y < h; ++y)
        rows[y] = out.pixels.data() + std::size_t(y) * w * 4;
    png_read_image(png, rows.data());
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    return true;
}

} // namespace

std::optional<RgbaImage> decodePngFile(const std::filesystem::path& file, std::string* why) {
    std::string reason = "cannot be read";
    const std::unique_ptr<std::FILE, FileCloser> f(std::fopen(file.c_str(), "rb"));
    RgbaImage image;
    std::vector<png_bytep> rows;
    if (f && decodeInto(f.get(), image, rows, reason)) return image;
    if (why) *why = reason;
    return std::nullopt;
}

SpriteTextures::~SpriteTextures() {
    clear();
}

void SpriteTextures::clear() {
    for (auto& [name, texture] : cache_)
        if (texture) SDL_DestroyTexture(texture);
    cache_.clear();
}

SDL_Texture* SpriteTextures::get(SDL_Renderer* renderer, const std::string& name) {
    if (auto it = cache_.find(name); it != cache_.end()) return it->second;
    SDL_Texture*& slot = cache_[name];
    const Textures::Info info = Textures::inspect(name);
    if (!info.problem.empty()) {
        Log::warning("image " + name + ": " + info.problem);
        return nullptr;
    }
    std::string why;
    const auto image = decodePngFile(info.file, &why);
    if (!image) {
        Log::warning("image " + name + ": " + why);
        return nullptr;
    }
    slot = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, image->width,
                             image->height);
    if (!slot || SDL_UpdateTexture(slot, nullptr, image->pixels.data(), image->width * 4) != 0) {
        Log::warning("image " + name + ": cannot make a texture: " + SDL_GetError());
        if (slot) SDL_DestroyTexture(slot);
        slot = nullptr;
        return nullptr;
    }
    SDL_SetTextureBlendMode(slot, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(slot, SDL_ScaleModeLinear);
    return slot;
}

} // namespace eng::sdl
