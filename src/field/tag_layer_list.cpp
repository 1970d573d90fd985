/*
 * Turns tag and layer values into text names. Tags index a table and layers go through a switch,
 * and both give an empty string for a value they do not know.
 */
#include "field/tag_layer_list.hpp"

#include <algorithm>

namespace {
std::string blanks(std::string name) {
    std::replace(name.begin(), name.end(), '_', ' ');
    return name;
}
} // namespace

std::string TagLayerList::GetName(TagsState tag) {
    // Indexed by enum value, so the order must match TagsState: Root is 7 and sits at names[7]. A
    // new tag needs its name at the matching place.
    static const char* const names[] = {"Untagged",   "Respawn",   "Finish",           "EditorOnly",
                                        "MainCamera", "Player",    "GameController",   "Root",
                                        "StatusView", "Phonebook", "CompanyHierarchy", "ViewEmployees",
                                        "Field",      "Config",    "ItemListView",     "Building"};
    const int i = static_cast<int>(tag);
    if (i < 0 || i >= static_cast<int>(std::size(names))) return {};
    return blanks(names[i]);
}

std::string TagLayerList::GetName(LayersState layer) {
    // A switch, as the values have gaps: 3, 6 and 7 name no layer.
    switch (layer) {
    case LayersState::Default:
        return "Default";
    case LayersState::TransparentFX:
        return "TransparentFX";
    case LayersState::Ignore_Raycast:
        return blanks("Ignore_Raycast");
    case LayersState::Water:
        return "Water";
    case LayersState::UI:
        return "UI";
    case LayersState::Field:
        return "Field";
    case LayersState::Building:
        return "Building";
    case LayersState::Player:
        return "Player";
    case LayersState::Character:
        return "Character";
    }
    return {};
}
