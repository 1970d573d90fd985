#pragma once
// The game's music and effects, composed as note tables.
#include <string>
#include <vector>

namespace soundgen {

struct Clip {
    std::string folder; // "BGM" or "SE"
    std::string name;   // the asset name: Sound/<folder>/<name>
    std::vector<float> samples;
};

// Every clip the game plays; throws ScoreError when a table does not add up.
std::vector<Clip> allClips();

} // namespace soundgen
