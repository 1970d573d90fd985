#pragma once
// Which generated figure shows a person and which place is drawn behind an event. The images are
// drawn by the build (tools/images) under Texture/People and Texture/Places.
#include <string>
#include <vector>

class CastFigures {
public:
    // The figure of the person named `name` (as shown, without markup): the cast by their names,
    // firm presidents alike, and anybody else one of a few generic figures chosen from the name,
    // so that the same person always looks the same. Empty for an empty name.
    static std::string SpriteOf(const std::string& name);
    static std::string PlayerSprite();
    // The place of the script at `eventPath`; scripts that belong to no building happen in the
    // street of the town or on the company floor, as `town` says.
    static std::string PlaceOf(const std::string& eventPath, bool town);
    // Every image the two operations can name, for the asset check.
    static std::vector<std::string> AllSprites();
};
