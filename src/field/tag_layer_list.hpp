#pragma once
// The tag and layer names the map objects are found by.
#include <string>

class TagLayerList {
public:
    enum TagsState {
        Untagged = 0,
        Respawn = 1,
        Finish = 2,
        EditorOnly = 3,
        MainCamera = 4,
        Player = 5,
        GameController = 6,
        Root = 7,
        StatusView = 8,
        Phonebook = 9,
        CompanyHierarchy = 10,
        ViewEmployees = 11,
        Field = 12,
        Config = 13,
        ItemListView = 14,
        Building = 15
    };
    // Scoped: three of its names are also tags.
    enum class LayersState {
        Default = 0,
        TransparentFX = 1,
        Ignore_Raycast = 2,
        Water = 4,
        UI = 5,
        Field = 8,
        Building = 9,
        Player = 10,
        Character = 11
    };

    // The value's name with every "_" replaced by a blank ("" for a value outside the list).
    static std::string GetName(TagsState tag);
    static std::string GetName(LayersState layer);
};
