// The order boxes are painted in: nearer boxes cover farther ones even where the distances of
// their middles say otherwise.
#include "engine/core/object.hpp"
#include "engine/core/world.hpp"
#include "engine/scene3d/camera.hpp"
#include "engine/scene3d/paint_order.hpp"
#include "support/game_test.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace {

using eng::PaintBox;
using eng::Vec3;

PaintBox box(Vec3 lo, Vec3 hi, Vec3 eye) {
    return {lo, hi, ((lo + hi) * 0.5f - eye).length()};
}

TEST(PaintOrder, NearerBoxesComeAfterTheBoxesTheyCanHide) {
    const Vec3 eye{0, 16, 6}; // above and in front, as the field camera stands
    struct Case {
        const char* what;
        std::vector<std::pair<Vec3, Vec3>> boxes;
        std::vector<std::size_t> order;
    };
    const Case cases[] = {
        // The wall's middle is nearer the eye than the person's, yet the person stands in front.
        {"a person before a tall wall",
         {{{-0.5f, 0, -8.5f}, {0.5f, 1.6f, -7.9f}}, {{-5, 0, -10}, {5, 12, -9}}},
         {1, 0}},
        {"a head on its body",
         {{{-0.3f, 1, -0.3f}, {0.3f, 1.6f, 0.3f}}, {{-0.5f, 0, -0.4f}, {0.5f, 1, 0.4f}}},
         {1, 0}},
        // Beside each other across the eye's line neither hides the other: the farther first.
        {"side by side", {{{2, 0, -1}, {3, 1, 0}}, {{-3, 0, -20}, {-2, 1, -19}}}, {1, 0}},
        // Boxes that overlap can hide each other; the farther goes first.
        {"overlapping", {{{0, 0, 0}, {2, 2, 2}}, {{1, 1, -5}, {3, 3, 1}}}, {1, 0}},
        {"three in a row",
         {{{0, 0, -4}, {1, 1, -3}}, {{0, 0, 0}, {1, 1, 1}}, {{0, 0, -8}, {1, 1, -7}}},
         {2, 0, 1}},
    };
    for (const Case& c : cases) {
        std::vector<PaintBox> boxes;
        for (const auto& [lo, hi] : c.boxes)
            boxes.push_back(box(lo, hi, eye));
        EXPECT_EQ(eng::paintOrder(boxes, eye), c.order) << c.what;
    }
}

TEST(PaintOrder, BoxesHidingOneAnotherInARingAreAllPainted) {
    // Three long bars, each lying over the next: no order is right, every box is still painted once.
    const Vec3 eye{0, 30, 0};
    const std::vector<PaintBox> ring{box({0, 2, 0}, {6, 3, 1}, eye), box({5, 1, 0}, {6, 2, 6}, eye),
                                     box({0, 0, 5}, {6, 1, 6}, eye), box({0, 0, 0}, {1, 3, 6}, eye)};
    auto order = eng::paintOrder(ring, eye);
    std::sort(order.begin(), order.end());
    EXPECT_EQ(order, (std::vector<std::size_t>{0, 1, 2, 3}));
}

class PaintOrderScene : public kigyo::test::GameTest {};

TEST_F(PaintOrderScene, TheAvatarAgainstABuildingIsDrawnOverIt) {
    const auto solid = [](const char* name, Vec3 at, Vec3 size, eng::Color color) {
        auto* mesh = eng::World::create(name).addComponent<eng::MeshBox>();
        mesh->object().transform().localPosition = at;
        mesh->size = size;
        mesh->color = color;
    };
    // A tower: even its middle is nearer the eye than the avatar.
    solid("Company", {0, 15, -18}, {10, 30, 8}, {0, 0, 1, 1});
    solid("Avatar", {0, 0.8f, -13.4f}, {1, 1.6f, 1}, {1, 0, 0, 1});
    eng::Object& cam = eng::World::create("Main Camera");
    cam.setTag("MainCamera");
    cam.addComponent<eng::Camera>()->follow({0, 0.8f, -13.4f}, {0, 15, 15});
    const auto triangles = eng::buildScene(*eng::Camera::main()).triangles;
    ASSERT_FALSE(triangles.empty());
    EXPECT_GT(triangles.back().color.r, 0) << "the building's wall was drawn over the avatar";
    EXPECT_GT(triangles.front().color.b, 0);
}

} // namespace
