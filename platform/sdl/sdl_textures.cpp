/*
 * Decodes PNG files, shrinks them to about the size they are drawn at and uploads them as SDL
 * textures. SpriteTextures::get resolves a name once, picks a size step, and returns the cached
 * texture or runs decodePngFile, reduceImage and the upload. Names and their failures stay in
 * images_ for the life of the object, while the textures in cache_ come and go with endFrame and
 * clear; one that was freed is decoded from its file again.
 */
#include "platform/sdl/sdl_textures.hpp"

#include "engine/base/log.hpp"
#include "engine/ui/textures.hpp"

#include <SDL.h>
#include <png.h>

#include <algorithm>
#include <cmath>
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
    // The error pointer is the string that decodeInto passes when it creates the read struct.
    // libpng requires that this handler does not return, hence the jump.
    if (auto* why = static_cast<std::string*>(png_get_error_ptr(png))) *why = message;
    png_longjmp(png, 1);
}
// An empty handler keeps libpng from printing its warnings to stderr.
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
    // Later libpng errors land here with a nonzero result. The jump point must be set before the
    // first read, and png and info must not change after it, or their values would be undefined
    // here.
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return false;
    }
    png_init_io(png, file);
    png_read_info(png, info);
    // These conversions bring every colour type and depth to four 8-bit channels: palettes and
    // low-bit grey are expanded, 16-bit samples cut to 8, grey spread to RGB, and opaque alpha
    // added where there is none.
    png_set_expand(png);
    png_set_strip_16(png);
    png_set_gray_to_rgb(png);
    png_set_add_alpha(png, 0xff, PNG_FILLER_AFTER);
    png_set_interlace_handling(png);
    // Must follow the conversions, so that the row size describes the converted data: 400 bytes
    // for a width of 100.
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
    // The rows point into out.pixels, which must not be resized until the read is done.
    for (png_uint_32 y = 0; y < h; ++y)
        rows[y] = out.pixels.data() + std::size_t(y) * w * 4;
    png_read_image(png, rows.data());
    // Reading on to the end chunk makes a file cut off after its pixels fail as well.
    png_read_end(png, nullptr);
    png_destroy_read_struct(&png, &info, nullptr);
    return true;
}

} // namespace

std::optional<RgbaImage> decodePngFile(const std::filesystem::path& file, std::string* why) {
    // This text stands when the file does not open or libpng fails without a message.
    std::string reason = "cannot be read";
    const std::unique_ptr<std::FILE, FileCloser> f(std::fopen(file.c_str(), "rb"));
    RgbaImage image;
    std::vector<png_bytep> rows;
    if (f && decodeInto(f.get(), image, rows, reason)) return image;
    if (why) *why = reason;
    return std::nullopt;
}

RgbaImage reduceImage(const RgbaImage& image, int width, int height) {
    RgbaImage out;
    if (image.width <= 0 || image.height <= 0 || width <= 0 || height <= 0) return out;
    // The target is capped at the source size, so this never enlarges.
    width = std::min(width, image.width);
    height = std::min(height, image.height);
    out.width = width;
    out.height = height;
    out.pixels.resize(std::size_t(width) * std::size_t(height) * 4);
    for (int ty = 0; ty < height; ++ty) {
        const int y0 = ty * image.height / height, y1 = std::max(y0 + 1, (ty + 1) * image.height / height);
        for (int tx = 0; tx < width; ++tx) {
            // Integer bounds give neighbouring boxes that neither overlap nor leave gaps: 10
            // pixels reduced to 4 are split as 0-2, 2-5, 5-7 and 7-10, ends excluded.
            const int x0 = tx * image.width / width, x1 = std::max(x0 + 1, (tx + 1) * image.width / width);
            double r = 0, g = 0, b = 0, a = 0;
            for (int y = y0; y < y1; ++y)
                for (int x = x0; x < x1; ++x) {
                    const std::uint8_t* p =
                        &image.pixels[(std::size_t(y) * std::size_t(image.width) + std::size_t(x)) * 4];
                    r += p[0] * p[3];
                    g += p[1] * p[3];
                    b += p[2] * p[3];
                    a += p[3];
                }
            std::uint8_t* q = &out.pixels[(std::size_t(ty) * std::size_t(width) + std::size_t(tx)) * 4];
            const double n = double(x1 - x0) * double(y1 - y0);
            // An opaque red pixel averaged with a transparent black one stays full red, 65025 /
            // 255 = 255, with alpha 128. A fully transparent box has no weight to divide by and
            // becomes zero.
            q[0] = a > 0 ? std::uint8_t(std::lround(r / a)) : 0;
            q[1] = a > 0 ? std::uint8_t(std::lround(g / a)) : 0;
            q[2] = a > 0 ? std::uint8_t(std::lround(b / a)) : 0;
            q[3] = std::uint8_t(std::lround(a / n));
        }
    }
    return out;
}

SpriteTextures::~SpriteTextures() {
    clear();
}

void SpriteTextures::clear() {
    for (auto& [key, slot] : cache_)
        SDL_DestroyTexture(slot.texture);
    // images_ is kept, so names need no new lookup and known failures stay known.
    cache_.clear();
}

std::size_t SpriteTextures::size() const {
    return cache_.size();
}

void SpriteTextures::endFrame(int keepFrames) {
    ++frame_;
    // The map has no order of use, so every slot is checked; erase supplies the next valid
    // iterator.
    for (auto it = cache_.begin(); it != cache_.end();) {
        if (frame_ - it->second.lastUsed > std::uint64_t(keepFrames)) {
            SDL_DestroyTexture(it->second.texture);
            it = cache_.erase(it);
        } else {
            ++it;
        }
    }
}

SDL_Texture* SpriteTextures::get(SDL_Renderer* renderer, const std::string& name, float drawnWidth,
                                 float drawnHeight) {
    auto known = images_.find(name);
    if (known == images_.end()) {
        known = images_.emplace(name, Textures::inspect(name)).first;
        if (!known->second.problem.empty()) Log::warning("image " + name + ": " + known->second.problem);
    }
    // A reference, so that a problem set further down is remembered and later calls return before
    // decoding or warning again.
    Textures::Info& info = known->second;
    if (!info.problem.empty()) return nullptr;
    // The scale is rounded up to eighths, so a pulsing or slightly resized image keeps its
    // texture, and a texture is never drawn enlarged by more than a step.
    float scale = 1.0f;
    if (drawnWidth > 0 || drawnHeight > 0) {
        // The larger ratio decides, so the texture suffices for both sides, and a side given as 0
        // has no say. A 400-wide image drawn 160 wide wants 0.4, which rounds up to 0.5: a
        // 200-wide texture.
        const float wanted =
            std::max(drawnWidth / float(info.size.width), drawnHeight / float(info.size.height));
        scale = std::clamp(std::ceil(wanted * 8.0f) / 8.0f, 0.125f, 1.0f);
    }
    const int width = std::max(1, int(std::lround(float(info.size.width) * scale)));
    const int height = std::max(1, int(std::lround(float(info.size.height) * scale)));
    const std::string key = name + '\x1f' + std::to_string(width) + 'x' + std::to_string(height);
    if (auto it = cache_.find(key); it != cache_.end()) {
        it->second.lastUsed = frame_;
        return it->second.texture;
    }
    std::string why;
    auto image = decodePngFile(info.file, &why);
    if (!image) {
        Log::warning("image " + name + ": " + why);
        info.problem = why;
        return nullptr;
    }
    if (width < image->width || height < image->height) *image = reduceImage(*image, width, height);
    // RGBA32 means the byte order R, G, B, A on any machine, as the decoder writes it.
    SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                             image->width, image->height);
    if (!texture || SDL_UpdateTexture(texture, nullptr, image->pixels.data(), image->width * 4) != 0) {
        Log::warning("image " + name + ": cannot make a texture: " + SDL_GetError());
        if (texture) SDL_DestroyTexture(texture);
        // Recorded for the name, so other sizes of this image are not tried either.
        info.problem = "no texture";
        return nullptr;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    cache_[key] = Slot{texture, frame_};
    return texture;
}

} // namespace eng::sdl
