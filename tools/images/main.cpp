// Draws the game's images as PNG files under OUT/Texture: the splash logos, the title emblem, the
// cast's figures (People/) and the places behind them (Places/); and the program's icon in the
// desktop's sizes, OUT/Icon/hicolor/<size>/apps/kigyo.png.
#include "art.hpp"
#include "engine/core/engine.hpp"
#include "engine/io/png.hpp"
#include "people.hpp"
#include "places.hpp"
#include "platform/headless/headless_backend.hpp"

#include <cstdio>
#include <exception>
#include <filesystem>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s OUTPUT_FOLDER\n", argv[0]);
        return 2;
    }
    // The engine writes files through its backend's system.
    eng::Engine::current().init(eng::makeHeadlessBackend());
    try {
        const std::filesystem::path root = argv[1];
        for (const auto* set :
             {&imagegen::allArtwork(), &imagegen::peopleArtwork(), &imagegen::placesArtwork()})
            for (const auto& art : *set) {
                std::filesystem::path file = root / art.path;
                file += ".png";
                if (!eng::writePng(file, art.draw().image())) {
                    std::fprintf(stderr, "image generator: cannot write %s\n", file.string().c_str());
                    return 1;
                }
            }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "image generator: %s\n", e.what());
        return 1;
    }
    return 0;
}
