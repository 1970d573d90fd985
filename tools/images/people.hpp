#pragma once
// The cast as bust figures (Texture/People/<id>) in one style: the same build, face and light for
// everyone, told apart by hair, clothes, colours and a few props.
#include "art.hpp"

#include <vector>

namespace imagegen {

const std::vector<Artwork>& peopleArtwork();

} // namespace imagegen
