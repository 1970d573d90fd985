// The field's engine side: the camera's projection and rays, box colliders that stop a body
// and report each contact once, and the triangles the scene view sends to the renderer.
#include "engine/core/object.hpp"
#include "engine/core/world.hpp"
#include "engine/scene3d/camera.hpp"
#include "engine/scene3d/math3d.hpp"
#include "engine/scene3d/physics.hpp"
#include "support/game_test.hpp"

#include <cmath>
#include <gtest/gtest.h>
#include <optional>

namespace {

using eng::Vec3;

void expectNear(Vec3 a, Vec3 b, float eps = 1e-3f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

class CameraPhysicsTest : public kigyo::test::GameTest {
protected:
    eng::BoxCollider& box(const char* name, Vec3 at, Vec3 size, int layer = 0) {
        eng::Object& o = eng::World::create(name);
        o.setLayer(layer);
        o.transform().localPosition = at;
        auto* c = o.addComponent<eng::BoxCollider>();
        c->size = size;
        return *c;
    }
    eng::Camera& camera(Vec3 target, Vec3 offset) {
        eng::Object& o = eng::World::create("Main Camera");
        o.setTag("MainCamera");
        auto* cam = o.addComponent<eng::Camera>();
        cam->follow(target, offset);
        return *cam;
    }
};

TEST_F(CameraPhysicsTest, RaysHitOnlyTheAskedLayerWithinRange) {
    box("Ground", {0, -0.5f, 0}, {60, 1, 60}, 8);
    box("Roof", {0, 5, 0}, {4, 2, 4}, 9);
    const eng::Ray down{{0, 20, 0}, {0, -1, 0}};
    struct Case {
        const char* what;
        eng::Ray ray;
        float range;
        int mask;
        std::optional<float> hitY;
    };
    const Case cases[] = {
        {"ground under the roof", down, 50, eng::Physics::layerMask(8), 0.0f},
        {"roof first when asked", down, 50, eng::Physics::layerMask(8) | eng::Physics::layerMask(9), 6.0f},
        {"ground beyond the range", down, 19.5f, eng::Physics::layerMask(8), std::nullopt},
        {"towards the sky", {{0, 20, 0}, {0, 1, 0}}, 50, eng::Physics::layerMask(8), std::nullopt},
        {"past the ground's edge", {{40, 20, 0}, {0, -1, 0}}, 50, eng::Physics::layerMask(8), std::nullopt},
    };
    for (const Case& c : cases) {
        const auto hit = eng::Physics::raycast(c.ray, c.range, c.mask);
        ASSERT_EQ(hit.has_value(), c.hitY.has_value()) << c.what;
        if (hit) {
            EXPECT_NEAR(hit->point.y, *c.hitY, 1e-4f) << c.what;
            EXPECT_NEAR(hit->distance, 20 - *c.hitY, 1e-4f) << c.what;
        }
    }
}

TEST_F(CameraPhysicsTest, CameraFollowsAtItsOffsetAndItsRaysGoThroughWhatItProjects) {
    const Vec3 target{3, 1, -2};
    eng::Camera& cam = camera(target, {0, 15, 15});
    expectNear(cam.position(), {3, 16, 13});
    expectNear(cam.forward(), eng::math3d::normalized(Vec3{0, -15, -15}));
    EXPECT_EQ(eng::Camera::main(), &cam);

    // The target sits at the centre of the view.
    const auto centre = cam.worldToCanvas(target);
    ASSERT_TRUE(centre);
    EXPECT_NEAR(centre->x, eng::kCanvasWidth / 2, 1e-2f);
    EXPECT_NEAR(centre->y, eng::kCanvasHeight / 2, 1e-2f);

    // Looking towards -z, world -x is the camera's right: a point there and nearer the camera
    // shows right of and below the centre, and the ray through its canvas point passes through it.
    const Vec3 p{-2, 0, 2};
    const auto at = cam.worldToCanvas(p);
    ASSERT_TRUE(at);
    EXPECT_GT(at->x, eng::kCanvasWidth / 2);
    EXPECT_GT(at->y, eng::kCanvasHeight / 2);
    const eng::Ray ray = cam.screenPointToRay(*at);
    const float t = eng::math3d::dot(p - ray.origin, ray.direction);
    expectNear(ray.origin + ray.direction * t, p, 1e-2f);

    // Behind the camera nothing projects.
    EXPECT_FALSE(cam.worldToCanvas({3, 20, 30}));
}

TEST_F(CameraPhysicsTest, AWallStopsTheBodyWhichSlidesAlongIt) {
    box("Wall", {5, 1, 0}, {2, 2, 20});
    eng::BoxCollider& body = box("Body", {0, 1, 0}, {1, 1, 1});
    // The body's face reaches x = 0.5, the wall's starts at x = 4.
    const Vec3 moved = eng::Physics::move(body, {10, 0, 3});
    expectNear(moved, {3.5f, 0, 3});
    expectNear(body.object().position(), {3.5f, 1, 3});
    // Pushing on keeps it at the face; moving away is free.
    expectNear(eng::Physics::move(body, {1, 0, 0}), {0, 0, 0});
    expectNear(eng::Physics::move(body, {-2, 0, 0}), {-2, 0, 0});
}

TEST_F(CameraPhysicsTest, AFastBodyDoesNotTunnelThroughAThinWall) {
    box("Wall", {5, 1, 0}, {0.2f, 2, 20});
    eng::BoxCollider& body = box("Body", {0, 1, 0}, {1, 1, 1});
    eng::Physics::move(body, {50, 0, 0});
    EXPECT_NEAR(body.object().position().x, 4.4f, 1e-4f);
}

TEST_F(CameraPhysicsTest, ContactBeginsOncePerPairUntilTheySeparate) {
    eng::BoxCollider& wall = box("Wall", {5, 1, 0}, {2, 2, 2});
    box("Other", {-5, 1, 0}, {2, 2, 2});
    eng::BoxCollider& body = box("Body", {0, 1, 0}, {1, 1, 1});
    int wallSaw = 0, bodySaw = 0;
    std::string bodyOther;
    wall.onContactBegin.addListener([&](eng::Object& other) {
        ++wallSaw;
        EXPECT_EQ(other.name(), "Body");
    });
    body.onContactBegin.addListener([&](eng::Object& other) {
        ++bodySaw;
        bodyOther = other.name();
    });
    for (int i = 0; i < 10; ++i)
        eng::Physics::move(body, {1, 0, 0});
    EXPECT_EQ(wallSaw, 1);
    EXPECT_EQ(bodySaw, 1);
    EXPECT_EQ(bodyOther, "Wall");

    eng::Physics::move(body, {-1, 0, 0});
    eng::Physics::move(body, {2, 0, 0});
    EXPECT_EQ(wallSaw, 2);

    // A moving body notices a teleport into contact on its own frame update.
    body.dynamicBody = true;
    body.object().setPosition({-3.5f, 1, 0});
    EXPECT_EQ(bodySaw, 2);
    body.update(1.0f / 30);
    EXPECT_EQ(bodySaw, 3);
    EXPECT_EQ(bodyOther, "Other");
}

TEST_F(CameraPhysicsTest, NearClippingKeepsOnlyWhatLiesInFront) {
    const std::vector<Vec3> quad{{-1, 0, -1}, {1, 0, -1}, {1, 0, 3}, {-1, 0, 3}};
    const auto clipped = eng::clipToNear(quad, 1.0f);
    ASSERT_EQ(clipped.size(), 4u);
    for (const Vec3& p : clipped)
        EXPECT_GE(p.z, 1.0f - 1e-5f);
    EXPECT_TRUE(eng::clipToNear({{0, 0, -2}, {1, 0, -2}, {0, 1, -3}}, 0.3f).empty());
}

TEST_F(CameraPhysicsTest, TheSceneIsTrianglesFarToNearWithTheGroundUnderneath) {
    auto mesh = [](const char* name, Vec3 at, Vec3 size, eng::Color color, int layer) {
        eng::Object& o = eng::World::create(name);
        o.transform().localPosition = at;
        auto* m = o.addComponent<eng::MeshBox>();
        m->size = size;
        m->color = color;
        m->drawLayer = layer;
        m->label = name;
        return m;
    };
    // The ground reaches far behind the camera.
    mesh("Ground", {0, -0.5f, 0}, {200, 1, 200}, {0, 1, 0, 1}, -1);
    mesh("Near", {0, 1, 5}, {2, 2, 2}, {1, 0, 0, 1}, 0);
    mesh("Far", {0, 1, -20}, {2, 2, 2}, {0, 0, 1, 1}, 0);
    eng::Camera& cam = camera({0, 1, 0}, {0, 15, 15});

    const eng::SceneDrawing scene = eng::buildScene(cam);
    ASSERT_FALSE(scene.triangles.empty());
    ASSERT_EQ(scene.triangles.size() % 3, 0u);
    int firstNear = -1, lastFar = -1, lastGround = -1, firstBox = -1;
    for (int i = 0; i < int(scene.triangles.size()); ++i) {
        const eng::Vertex2& v = scene.triangles[i];
        // Clipped before projecting: no corner flies off to infinity (corners on the near plane
        // lie far outside the canvas, which the renderer's clipping handles).
        ASSERT_TRUE(std::isfinite(v.position.x) && std::isfinite(v.position.y));
        ASSERT_LT(std::fabs(v.position.x), 1e7f);
        ASSERT_LT(std::fabs(v.position.y), 1e7f);
        if (v.color.g > 0 && v.color.r == 0) lastGround = i;
        if (v.color.r > 0 && firstNear < 0) firstNear = i;
        if (v.color.b > 0) lastFar = i;
        if ((v.color.r > 0 || v.color.b > 0) && firstBox < 0) firstBox = i;
    }
    ASSERT_GE(lastGround, 0);
    ASSERT_GE(firstNear, 0);
    ASSERT_GE(lastFar, 0);
    EXPECT_LT(lastGround, firstBox);
    EXPECT_LT(lastFar, firstNear);
    // Labels come far to near, so the nearest is drawn last.
    ASSERT_EQ(scene.labels.size(), 3u);
    EXPECT_EQ(scene.labels.back().run.text, "Near");
}

TEST_F(CameraPhysicsTest, OnlyBoxesThatCanBeSeenAreDrawn) {
    eng::Camera& cam = camera({0, 0, 0}, {0, 15, 15});
    eng::Object& o = eng::World::create("Box");
    o.addComponent<eng::MeshBox>()->size = {2, 2, 2};
    const auto drawn = [&](Vec3 at) {
        o.transform().localPosition = at;
        return !eng::buildScene(cam).triangles.empty();
    };
    // Beside the view the half-width is about a third of the distance (+x is to the left).
    const struct {
        Vec3 at;
        bool seen;
    } cases[] = {
        {{0, 0, 0}, true},   {{-6, 0, 0}, true},   {{6, 0, 0}, true},
        {{0, 0, -40}, true}, {{-30, 0, 0}, false}, {{30, 0, 0}, false},
        {{0, 0, 40}, false}, {{0, 40, 0}, false},  {{0, -60, 40}, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(drawn(c.at), c.seen) << c.at.x << " " << c.at.y << " " << c.at.z;
    // A box reaching into the view from outside it is drawn: only its ball is tested, and the
    // part in sight is what counts.
    o.getComponent<eng::MeshBox>()->size = {40, 2, 2};
    EXPECT_TRUE(drawn({-25, 0, 0}));
}

TEST_F(CameraPhysicsTest, ANameCutByTheEdgeOfTheViewIsShownWholeOnItsSign) {
    eng::Object& o = eng::World::create("Shop");
    auto* shop = o.addComponent<eng::MeshBox>();
    shop->label = "ショップ";
    eng::Camera& cam = camera({0, 0, 0}, {0, 15, 15});
    const eng::Rect& view = cam.viewport;
    const auto nameAt = [&](float x) {
        o.transform().localPosition = {x, 1, 0};
        const eng::SceneDrawing scene = eng::buildScene(cam);
        EXPECT_EQ(scene.labels.size(), 1u);
        return scene.labels.empty() ? eng::SceneLabel{} : scene.labels[0];
    };
    const eng::SceneLabel centred = nameAt(0);
    const float width = centred.plate.width;
    EXPECT_NEAR(centred.plate.x + width / 2, view.x + view.width / 2, 1.0f);
    // Moved out to each side (+x lies to the left, as the view looks to -z) until the name
    // would be cut by the edge, the sign moves in whole.
    for (float step : {-0.1f, 0.1f}) {
        float x = 0;
        // Where the name hangs: 0.8 above the middle of the box's top.
        const auto middle = [&] { return cam.worldToCanvas({x, 2.3f, 0})->x; };
        while (middle() + width / 2 < view.x + view.width && middle() - width / 2 > view.x)
            x += step;
        const eng::SceneLabel edge = nameAt(x);
        EXPECT_GE(edge.plate.x, view.x) << x;
        EXPECT_LE(edge.plate.x + edge.plate.width, view.x + view.width) << x;
        EXPECT_NEAR(edge.run.position.y, centred.run.position.y, 1.0f) << x;
    }
    // Wholly out of sight, it stays where it is.
    EXPECT_LT(nameAt(40).plate.x + width, view.x);
}

TEST_F(CameraPhysicsTest, FarNamesStayBelowTheBandAStripCovers) {
    eng::Object& o = eng::World::create("Office");
    o.addComponent<eng::MeshBox>()->label = "役所";
    eng::Camera& cam = camera({0, 0, 0}, {0, 15, 15});
    cam.labelTop = 190;
    const auto runTop = [&](float z) {
        o.transform().localPosition = {0, 1, z};
        const eng::SceneDrawing scene = eng::buildScene(cam);
        return scene.labels.empty() ? -1.0f : scene.labels[0].run.position.y;
    };
    EXPECT_GT(runTop(0), cam.viewport.y + 190) << "a near name hangs over its building";
    for (float z : {-20.f, -30.f, -45.f})
        EXPECT_GE(runTop(z), cam.viewport.y + 190) << z;
}

} // namespace
