// One frame's worth of field work on the town map: the scene's triangles, a ground query and a
// walking step with its contact checks.
#include "engine/core/object.hpp"
#include "engine/core/world.hpp"
#include "engine/scene3d/camera.hpp"
#include "engine/scene3d/physics.hpp"
#include "field/field_map.hpp"
#include "field/touch_game_panel.hpp"
#include "support/fresh_game.hpp"

#include <benchmark/benchmark.h>
#include <cmath>

namespace {

// A missing map is reported through state and the function returns normally, so callers go on to
// their own checks; the error on state also keeps their timed loop from running.
void buildTown(benchmark::State& state) {
    const auto map = FieldMapData::LoadAsset("Maps/Field");
    if (!map) {
        state.SkipWithError("no town map");
        return;
    }
    FieldMap::Build(*map, eng::World::create("Field"));
}

void BM_TownSceneTriangles(benchmark::State& state) {
    const kigyo::test::FreshGame game;
    buildTown(state);
    eng::Camera* camera = eng::Camera::main();
    if (!camera) return state.SkipWithError("no camera");
    for (auto _ : state) {
        auto scene = eng::buildScene(*camera);
        benchmark::DoNotOptimize(scene);
    }
}
BENCHMARK(BM_TownSceneTriangles);

void BM_GroundQueryAndWalkStep(benchmark::State& state) {
    const kigyo::test::FreshGame game;
    buildTown(state);
    eng::Camera* camera = eng::Camera::main();
    eng::Object* avatar = TouchGamePanel::FindAvatar();
    if (!camera || !avatar) return state.SkipWithError("no camera or avatar");
    auto* body = avatar->getComponent<eng::BoxCollider>();
    float dir = 0.3f;
    for (auto _ : state) {
        // The ray is rebuilt each round from the same screen point, so the camera's conversion is
        // timed along with the query.
        const auto hit =
            eng::Physics::raycast(camera->screenPointToRay({700, 1100}), 50, eng::Physics::layerMask(8));
        benchmark::DoNotOptimize(hit);
        eng::Physics::move(*body, {dir, 0, 0});
        // Turns the avatar round beyond 5 on either side of x = 0, so it walks back and forth: a
        // step that ends at 5.2 flips dir to -0.3, and the next, if nothing blocks it, ends at
        // 4.9.
        if (std::abs(avatar->position().x) > 5) dir = -dir;
    }
}
BENCHMARK(BM_GroundQueryAndWalkStep);

} // namespace
