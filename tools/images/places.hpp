#pragma once
// The places behind the event window's figures (Texture/Places/<id>), drawn at the window's
// default size (540 x 960, half the reference canvas) and stretched to fill the screen.
#include "art.hpp"

#include <vector>

namespace imagegen {

const std::vector<Artwork>& placesArtwork();

} // namespace imagegen
