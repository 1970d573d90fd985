// Map files and the tag/layer names the map objects are found by.
#include "engine/base/log.hpp"
#include "engine/core/object.hpp"
#include "engine/core/world.hpp"
#include "engine/scene3d/camera.hpp"
#include "engine/scene3d/physics.hpp"
#include "field/building_move_manager.hpp"
#include "field/field_collision.hpp"
#include "field/field_map.hpp"
#include "field/tag_layer_list.hpp"
#include "support/game_test.hpp"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <map>
#include <set>

namespace {

// Follows a map from JSON text to scene: Parse and LoadAsset give a FieldMapData or nothing,
// FieldMap::Build turns it into objects under a root, and the camera's triangles and a physics ray
// show the result. A key of the wrong shape loses the whole map, while a bad entry in a list is
// dropped alone. The log is the other half of the contract: the shipped maps must leave it empty,
// and damaged ones must leave a "field map" message. It keeps its entries between loads, so the
// damaged cases clear it first.
class FieldMapTest : public kigyo::test::GameTest {};

// An enumerator cannot contain a blank, so Ignore_Raycast has to become "Ignore Raycast" on the
// way out. The number behind LayersState::Field is pinned as well, so reordering the enum fails
// here.
TEST_F(FieldMapTest, TagAndLayerNamesReplaceUnderscoresWithBlanks) {
    EXPECT_EQ(TagLayerList::GetName(TagLayerList::Player), "Player");
    EXPECT_EQ(TagLayerList::GetName(TagLayerList::Building), "Building");
    EXPECT_EQ(TagLayerList::GetName(TagLayerList::MainCamera), "MainCamera");
    EXPECT_EQ(TagLayerList::GetName(TagLayerList::LayersState::Field), "Field");
    EXPECT_EQ(TagLayerList::GetName(TagLayerList::LayersState::Ignore_Raycast), "Ignore Raycast");
    EXPECT_EQ(static_cast<int>(TagLayerList::LayersState::Field), 8);
}

TEST_F(FieldMapTest, TheShippedMapsHoldTheirBuildings) {
    struct Case {
        const char* path;
        std::set<std::string> names;
    };
    const Case cases[] = {
        {"Maps/Field", {"Casino", "Bar", "House", "GovernmentOffice", "Shop", "Company"}},
        {"Maps/CompanyField", {"Stair"}},
    };
    for (const Case& c : cases) {
        const auto map = FieldMapData::LoadAsset(c.path);
        ASSERT_TRUE(map) << c.path;
        // A set makes the order in the file irrelevant, and it also merges a name that occurs
        // twice.
        std::set<std::string> names;
        // The check on the centre grows each footprint by one unit per side and fails when the
        // origin lies inside on both axes. A building 4 wide at x = 2.9 covers it in x, since 2.9
        // < 3, but still passes if it is clear in z; at x = 3 it is clear in x too.
        for (const auto& b : map->buildings) {
            names.insert(b.name);
            EXPECT_FALSE(b.label.empty()) << b.name;
            // The centre, where the avatar is put back, stays free.
            EXPECT_FALSE(std::fabs(b.position.x) < b.size.x / 2 + 1 &&
                         std::fabs(b.position.z) < b.size.z / 2 + 1)
                << b.name;
        }
        EXPECT_EQ(names, c.names) << c.path;
        // The log is not cleared between the two maps, so an entry from the first also shows up at
        // the second.
        EXPECT_TRUE(eng::Log::entries().empty()) << c.path;
    }
}

TEST_F(FieldMapTest, TheSignsCarryTheBuildingListsNames) {
    // The list's labels by FIELD_OBJECT; the company's sign is its building, the list's entry
    // goes into it.
    const std::map<std::string, std::string> expected{
        {"Casino", BuildingMoveManager::FieldNames[0]},
        {"Bar", BuildingMoveManager::FieldNames[1]},
        {"House", BuildingMoveManager::FieldNames[2]},
        {"GovernmentOffice", BuildingMoveManager::FieldNames[3]},
        {"Shop", BuildingMoveManager::FieldNames[4]},
        {"Company", "会社"}};
    const auto map = FieldMapData::LoadAsset("Maps/Field");
    ASSERT_TRUE(map);
    // The loop runs over the map's own buildings: a name without an expected label makes at()
    // throw, while a building absent from the map is the previous test's concern.
    for (const auto& b : map->buildings)
        EXPECT_EQ(b.label, expected.at(b.name)) << b.name;
}

TEST_F(FieldMapTest, BadMapsGiveNoMapAndBadBuildingsAreLeftOut) {
    // The building count is compared only when a map is expected.
    struct Case {
        const char* text;
        bool map;
        std::size_t buildings;
    };
    // In the long list one of five entries is to remain. A bare number, the name Tower, a position
    // of two numbers and a negative height each cost their entry; the unreadable colour does not.
    // An empty object is a valid map because the keys are optional.
    const Case cases[] = {
        {"", false, 0},
        {"[1, 2]", false, 0},
        {"{\"ground\": 3}", false, 0},
        {"{\"ground\": {\"size\": [0, 10]}}", false, 0},
        {"{\"ground\": {\"size\": [\"a\", 10]}}", false, 0},
        {"{\"playerSpawn\": [0, 1]}", false, 0},
        {"{\"buildings\": {}}", false, 0},
        {"{\"buildings\": [1, {\"name\": \"Tower\", \"position\": [0,0,0], \"size\": [1,1,1]},"
         " {\"name\": \"Bar\", \"position\": [0,0], \"size\": [1,1,1]},"
         " {\"name\": \"Bar\", \"position\": [0,0,0], \"size\": [1,-1,1]},"
         " {\"name\": \"Bar\", \"position\": [5,0,5], \"size\": [2,2,2], \"color\": \"nope\"}]}",
         true, 1},
        {"{}", true, 0},
    };
    for (const Case& c : cases) {
        // Without this, the message left by an earlier case would satisfy the check for this one.
        eng::Log::clear();
        const auto map = FieldMapData::Parse(c.text);
        ASSERT_EQ(map.has_value(), c.map) << c.text;
        if (map) {
            EXPECT_EQ(map->buildings.size(), c.buildings) << c.text;
        } else {
            EXPECT_TRUE(eng::Log::contains("field map")) << c.text;
        }
    }
    EXPECT_FALSE(FieldMapData::LoadAsset("Maps/NoSuchMap"));
}

TEST_F(FieldMapTest, BadSceneryIsLeftOutPieceByPiece) {
    struct Case {
        const char* text;
        bool map;
        std::size_t paths, props;
    };
    // Of the two tree boxes the one with zero width goes, and rock is no list of boxes. Of the
    // five props just the first stays: the others name rock or the undefined bush, lack a
    // position, or are not objects. The string is a named variable because the table below keeps a
    // pointer into it.
    const std::string props =
        R"({"models": {"tree": [{"size": [1, 2, 1]}, {"size": [0, 1, 1]}], "rock": 3},
            "props": [{"model": "tree", "position": [1, 0, 1]}, {"model": "rock", "position": [0, 0, 0]},
                      {"model": "bush", "position": [0, 0, 0]}, {"model": "tree"}, "tree"]})";
    const Case cases[] = {
        {R"({"paths": {}})", false, 0, 0},
        {R"({"models": []})", false, 0, 0},
        {R"({"props": 1})", false, 0, 0},
        {R"({"paths": [1, {"position": [0, 0]}, {"position": [0, 0], "size": [2, -1]},
                       {"position": [1, 2], "size": [3, 4], "color": "#808080"}]})",
         true, 1, 0},
        {props.c_str(), true, 0, 1},
    };
    for (const Case& c : cases) {
        eng::Log::clear();
        const auto map = FieldMapData::Parse(c.text);
        ASSERT_EQ(map.has_value(), c.map) << c.text;
        // Unlike the buildings test, a message is required even when a map comes back, since each
        // text here holds at least one bad piece.
        EXPECT_TRUE(eng::Log::contains("field map")) << c.text;
        if (!map) continue;
        EXPECT_EQ(map->paths.size(), c.paths) << c.text;
        EXPECT_EQ(map->props.size(), c.props) << c.text;
        // The case with paths defines no models, so the lookup has to be guarded.
        if (map->models.contains("tree")) {
            EXPECT_EQ(map->models.at("tree").size(), 1u) << "the flat box goes";
        }
    }
}

// Paths lie on the ground under everything standing on it, in their order; props are seen but
// never stop the avatar nor catch the ground ray.
TEST_F(FieldMapTest, PathsLieOnTheGroundAndPropsAreSeenButNotSolid) {
    // The blue path spans z -6 to -2 and ends at the building's front face; the yellow one lies
    // wholly inside it, so it shows only if drawn later. The post stands at z = -2, where the ray
    // comes down.
    const auto map = FieldMapData::Parse(R"({
        "ground": {"size": [40, 40], "color": "#00FF00"}, "sky": "#102030",
        "buildings": [{"name": "Bar", "position": [0, 0, -8], "size": [4, 4, 4], "color": "#FF0000"}],
        "paths": [{"position": [0, -4], "size": [30, 4], "color": "#0000FF"},
                  {"position": [0, -4], "size": [2, 2], "color": "#FFFF00"}],
        "models": {"post": [{"center": [0, 1, 0], "size": [0.2, 2, 0.2], "color": "#FF00FF"}]},
        "props": [{"model": "post", "position": [0, 0, -2]}]})");
    ASSERT_TRUE(map);
    eng::Object& field = eng::World::create("Field");
    FieldMap::Build(*map, field);
    eng::Camera* camera = eng::Camera::main();
    ASSERT_TRUE(camera);
    EXPECT_EQ(camera->background, *eng::Color::fromHex("#102030"));

    // The order each colour is first drawn in (faces are shaded, so the strongest channels tell).
    std::vector<std::string> order;
    for (const eng::Vertex2& v : eng::buildScene(*camera).triangles) {
        const eng::Color c = v.color;
        // Shading scales a channel but leaves zero at zero, so the tests ask which channels are
        // present. The two mixtures with red come first, otherwise yellow and the post would count
        // as the building.
        const std::string name = c.r > 0 && c.g > 0 && c.b == 0 ? "yellow"
                                 : c.r > 0 && c.b > 0           ? "post"
                                 : c.r > 0                      ? "building"
                                 : c.g > 0                      ? "ground"
                                                                : "path";
        if (std::find(order.begin(), order.end(), name) == order.end()) order.push_back(name);
    }
    EXPECT_EQ(order, (std::vector<std::string>{"ground", "path", "yellow", "building", "post"}));

    // The object made for a prop carries the name of its model.
    eng::Object* post = field.findChild("post");
    ASSERT_TRUE(post);
    EXPECT_FALSE(post->getComponent<eng::BoxCollider>());
    EXPECT_EQ(post->getComponents<eng::MeshBox>().size(), 1u);
    // The ray drops from y = 10 straight through the post, whose top is at y = 2, so a collider on
    // the post would be hit before the ground.
    const auto hit = eng::Physics::raycast({{0, 10, -2}, {0, -1, 0}}, 50, -1);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object->name(), "Ground");
}

} // namespace
