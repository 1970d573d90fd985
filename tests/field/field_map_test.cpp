// Map files and the tag/layer names the map objects are found by.
#include "engine/log.hpp"
#include "field/field_collision.hpp"
#include "field/field_map.hpp"
#include "field/tag_layer_list.hpp"
#include "support/game_test.hpp"

#include <cmath>
#include <gtest/gtest.h>
#include <set>

namespace {

class FieldMapTest : public kigyo::test::GameTest {};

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
        std::set<std::string> names;
        for (const auto& b : map->buildings) {
            names.insert(b.name);
            EXPECT_FALSE(b.label.empty()) << b.name;
            // The centre, where the avatar is put back, stays free.
            EXPECT_FALSE(std::fabs(b.position.x) < b.size.x / 2 + 1 &&
                         std::fabs(b.position.z) < b.size.z / 2 + 1)
                << b.name;
        }
        EXPECT_EQ(names, c.names) << c.path;
        EXPECT_TRUE(eng::Log::entries().empty()) << c.path;
    }
}

TEST_F(FieldMapTest, BadMapsGiveNoMapAndBadBuildingsAreLeftOut) {
    struct Case {
        const char* text;
        bool map;
        std::size_t buildings;
    };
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

} // namespace
