#pragma once
// A field map as data (assets/Maps/<name>.json) and the component that builds it: the ground
// on layer "Field", the buildings (tag "Building", solid, with a FieldCollision and a label),
// the avatar "PlayerParent" (tag "Player") with its model, and the main camera.
//
//   { "ground": { "size": [60, 60], "color": "#7CB342" },
//     "playerSpawn": [0, 1.2, 0],
//     "spawnPoints": [[-8, 0, 6], ...],
//     "buildings": [ { "name": "House", "label": "自宅", "position": [-18, 0, -14],
//                      "size": [8, 6, 8], "color": "#F4A261", "destination": true }, ... ] }
//
// A building's position is the centre of its foot on the ground; "destination" puts a tutorial
// destination marker on it. A map that cannot be read
// gives no map (logged); a building with an unknown name or a bad size is left out (logged).
#include "engine/color.hpp"
#include "engine/component.hpp"
#include "engine/geometry.hpp"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct FieldMapData {
    struct Building {
        std::string name;
        std::string label;
        eng::Vec3 position;
        eng::Vec3 size{1, 1, 1};
        eng::Color color = eng::Color::white();
        bool destination = false;
    };
    eng::Vec2 groundSize{60, 60};
    eng::Color groundColor{0.49f, 0.70f, 0.26f, 1};
    eng::Vec3 playerSpawn{0, 1.2f, 0};
    // Where the people of the map stand.
    std::vector<eng::Vec3> spawnPoints;
    std::vector<Building> buildings;

    static std::optional<FieldMapData> Parse(std::string_view text);
    // "Maps/Field" and the like, through the assets.
    static std::optional<FieldMapData> LoadAsset(const std::string& path);
};

class FieldMap : public eng::Component {
public:
    static constexpr float AvatarHeight = 1.6f;
    static constexpr float AvatarWidth = 1.2f;

    // The asset path of the map ("Maps/Field").
    std::string map;

    explicit FieldMap(std::string mapPath = {}) : map(std::move(mapPath)) {}

    // Builds the map below this object, so it goes with the screen.
    void awake() override;
    // Builds `data` below `parent`.
    static void Build(const FieldMapData& data, eng::Object& parent);
};
