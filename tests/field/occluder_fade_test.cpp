// What fades so that the avatar stays in sight: the choice of the hiding boxes, and the fade of a
// building standing between the camera and the avatar on a built map.
#include "field/occluder_fade.hpp"

#include "engine/core/engine.hpp"
#include "engine/core/object.hpp"
#include "engine/core/world.hpp"
#include "engine/scene3d/camera.hpp"
#include "field/field_map.hpp"
#include "field/touch_game_panel.hpp"
#include "frame/scene_manager.hpp"
#include "support/game_test.hpp"

#include <gtest/gtest.h>

namespace {

using eng::Vec3;
using Box = OccluderFade::Box;

Box around(Vec3 centre, Vec3 size) {
    return {centre - size * 0.5f, centre + size * 0.5f};
}

TEST(OccluderFadeChoice, OnlyWhatStandsOnASightLineShortOfTheAvatarFades) {
    // The map camera: 15 above and 15 behind the avatar, which stands at the origin.
    const Vec3 eye{0, 15.8f, 15}, head{0, 1.6f, 0}, middle{0, 0.8f, 0};
    const struct {
        const char* what;
        Box box;
        bool hides;
    } cases[] = {
        {"a tall building just south of the avatar", around({0, 4, 4}, {7, 8, 3}), true},
        {"a tree whose crown is in the line", around({0.5f, 6, 6}, {1.8f, 1.5f, 1.8f}), true},
        {"a building north of the avatar", around({0, 4, -6}, {7, 8, 4}), false},
        {"a building beside the line", around({6, 4, 4}, {4, 8, 4}), false},
        {"flowers low on the ground in front", around({0, 0.15f, 3}, {2.6f, 0.3f, 1.1f}), false},
        {"a box behind the camera", around({0, 16, 20}, {2, 2, 2}), false},
        {"the floor the avatar stands on", around({0, -0.5f, 0}, {10, 1, 10}), false},
    };
    for (const auto& c : cases) {
        const auto hiding = OccluderFade::Hiding(eye, {head, middle}, {c.box});
        EXPECT_EQ(!hiding.empty(), c.hides) << c.what;
    }
    // Several at once: the indices of the hiding ones, in order.
    const std::vector<Box> row{around({0, 4, -6}, {7, 8, 4}), around({0, 4, 4}, {7, 8, 3}),
                               around({6, 4, 4}, {4, 8, 4}), around({0.5f, 6, 6}, {1.8f, 1.5f, 1.8f})};
    EXPECT_EQ(OccluderFade::Hiding(eye, {head, middle}, row), (std::vector<std::size_t>{1, 3}));
}

class OccluderFadeTest : public kigyo::test::GameTest {};

TEST_F(OccluderFadeTest, ABuildingBetweenTheCameraAndTheAvatarFadesAndComesBack) {
    eng::World::create("SceneManager").addComponent<SceneManager>();
    FieldMapData map;
    FieldMapData::Building house;
    house.name = "House";
    house.position = {0, 0, 8};
    house.size = {7, 5, 3};
    map.buildings.push_back(house);
    eng::Object& root = eng::World::create("Field");
    FieldMap::Build(map, root);
    eng::World::create("TouchPanel").addComponent<TouchGamePanel>();
    eng::Engine::current().run(1);
    eng::MeshBox* building = root.findChild("House")->getComponent<eng::MeshBox>();
    ASSERT_TRUE(building);
    EXPECT_FLOAT_EQ(building->color.a, 1) << "the avatar at the centre is in sight";

    TouchGamePanel::PlaceAvatar({0, 1.2f, 4.0f}); // just north of the house, the camera south
    eng::Engine::current().run(15);
    EXPECT_FLOAT_EQ(building->color.a, OccluderFade::FadedAlpha);

    TouchGamePanel::PlaceAvatar({0, 1.2f, -10});
    eng::Engine::current().run(2);
    EXPECT_GT(building->color.a, OccluderFade::FadedAlpha) << "fading back, not jumping";
    eng::Engine::current().run(15);
    EXPECT_FLOAT_EQ(building->color.a, 1);
}

} // namespace
