#pragma once
// A field map as data (assets/Maps/<name>.json) and the component that builds it: the ground
// on layer "Field", the buildings (tag "Building", solid, with a FieldCollision and a label),
// the scenery, the avatar "PlayerParent" (tag "Player") with its model, and the main camera.
//
//   { "ground": { "size": [60, 60], "color": "#7CB342" }, "sky": "#BDDDF5",
//     "playerSpawn": [0, 1.2, 0],
//     "spawnPoints": [[-8, 0, 6], ...],
//     "buildings": [ { "name": "House", "label": "自宅", "position": [-18, 0, -14],
//                      "size": [8, 6, 8], "color": "#F4A261", "destination": true }, ... ],
//     "paths": [ { "position": [0, -9], "size": [40, 3], "color": "#9E9E9E" }, ... ],
//     "models": { "tree": [ { "center": [0, 0.6, 0], "size": [0.4, 1.2, 0.4], "color": "#6D4C41" },
//                           ... ] },
//     "props": [ { "model": "tree", "position": [-4, 0, -5] }, ... ] }
//
// A building's position is the centre of its foot on the ground; "destination" puts a tutorial
// destination marker on it. Paths are flat patches on the ground (x, z centre and size), drawn
// in the order listed; props are scenery made of a model's boxes, seen but not solid, so a
// straight walk is never caught on a tree. A map that cannot be read gives no map (logged); a
// building with an unknown name or a bad size, a bad path or a prop of an unknown model is left
// out (logged).
#include "engine/base/color.hpp"
#include "engine/base/geometry.hpp"
#include "engine/core/component.hpp"

#include <map>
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
    struct Box {
        eng::Vec3 center;
        eng::Vec3 size{1, 1, 1};
        eng::Color color = eng::Color::white();
    };
    struct Path {
        eng::Vec2 position;
        eng::Vec2 size;
        eng::Color color = eng::Color::white();
    };
    struct Prop {
        std::string model;
        eng::Vec3 position;
    };
    eng::Vec2 groundSize{60, 60};
    eng::Color groundColor{0.49f, 0.70f, 0.26f, 1};
    std::optional<eng::Color> skyColor; // the camera's own when not given
    eng::Vec3 playerSpawn{0, 1.2f, 0};
    // Where the people of the map stand.
    std::vector<eng::Vec3> spawnPoints;
    std::vector<Building> buildings;
    std::vector<Path> paths;
    std::map<std::string, std::vector<Box>> models;
    std::vector<Prop> props;

    static std::optional<FieldMapData> Parse(std::string_view text);
    // "Maps/Field" and the like, through the assets.
    static std::optional<FieldMapData> LoadAsset(const std::string& path);
};

class FieldMap : public eng::Component {
public:
    static constexpr float AvatarHeight = 1.6f;
    static constexpr float AvatarWidth = 1.2f;
    static constexpr float PathThickness = 0.02f;
    // The calendar strip covers the top of the map (170 units): building names stay below it.
    static constexpr float SignsTop = 190;

    // The asset path of the map ("Maps/Field").
    std::string map;

    explicit FieldMap(std::string mapPath = {}) : map(std::move(mapPath)) {}

    // Builds the map below this object, so it goes with the screen.
    void awake() override;
    // Builds `data` below `parent`.
    static void Build(const FieldMapData& data, eng::Object& parent);
};
