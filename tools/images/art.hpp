#pragma once
// The game's generated artwork: two splash logos, the title emblem and the program's icon.
#include "raster.hpp"

#include <functional>
#include <string>
#include <vector>

namespace imagegen {

struct Artwork {
    std::string path; // under the output root, without ".png"
    std::function<Canvas()> draw;
};

const std::vector<Artwork>& allArtwork();

} // namespace imagegen
