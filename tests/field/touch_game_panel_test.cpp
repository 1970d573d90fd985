// Walking on the map: the ground query, speed and travel budget, the camera, contacts with
// buildings and their handlers, the tutorial's disabled buildings, and the modal tap state.
#include "engine/core/engine.hpp"
#include "engine/core/object.hpp"
#include "engine/core/world.hpp"
#include "engine/io/prefs.hpp"
#include "engine/scene3d/camera.hpp"
#include "engine/scene3d/math3d.hpp"
#include "engine/scene3d/physics.hpp"
#include "engine/ui/widgets/text.hpp"
#include "field/bar_collision.hpp"
#include "field/field_collision.hpp"
#include "field/field_manager.hpp"
#include "field/field_map.hpp"
#include "field/stair_collision.hpp"
#include "field/touch_game_panel.hpp"
#include "field/walk_animator.hpp"
#include "frame/scene_manager.hpp"
#include "support/game_test.hpp"
#include "ui/alpha_state_changer.hpp"
#include "ui/bill_board.hpp"
#include "ui/safe_area_padding.hpp"
#include "ui/touch_event_panel.hpp"

#include <gtest/gtest.h>

namespace {

using eng::Vec3;

// Records what walked into the building.
class RecordingHandler : public FieldCollisionBase {
public:
    std::vector<std::string>* entered = nullptr;
    void RequestEnterEvent(eng::Object& transform) override { entered->push_back(transform.name()); }
};

class TouchGamePanelTest : public kigyo::test::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        eng::World::create("SceneManager").addComponent<SceneManager>();
        FieldMapData map;
        FieldMapData::Building bar;
        bar.name = "Bar";
        bar.position = {0, 0, -12};
        bar.size = {6, 4, 4};
        map.buildings.push_back(bar);
        FieldMapData::Building stair = bar;
        stair.name = "Stair";
        stair.position = {15, 0, 15};
        map.buildings.push_back(stair);
        eng::Object& root = eng::World::create("Field");
        FieldMap::Build(map, root);
        eng::Object& panelObject = eng::World::create("TouchPanel");
        panel = panelObject.addComponent<TouchGamePanel>();
        step();
        avatar = TouchGamePanel::FindAvatar();
        ASSERT_TRUE(avatar);
    }
    void step(int frames = 1) { eng::Engine::current().run(frames); }
    // The canvas point under which a ground point lies.
    eng::Vec2 canvasOf(Vec3 ground) { return *eng::Camera::main()->worldToCanvas(ground); }
    float walkParameter() {
        return avatar->findChild("Model")->getComponent<WalkAnimator>()->GetInteger("walk");
    }
    static constexpr float dt = 1.0f / 30;

    TouchGamePanel* panel = nullptr;
    eng::Object* avatar = nullptr;
};

TEST_F(TouchGamePanelTest, ATapOnTheGroundWalksThereAtTenUnitsASecondWithTheCameraFollowing) {
    EXPECT_EQ(TouchGamePanel::Instance, panel);
    const Vec3 start = avatar->position();
    // Pressed and released before the next frame, as a mouse click or a tap on a phone is.
    panel->OnPress(canvasOf({8, 0, 0}));
    panel->OnRelease();
    EXPECT_NEAR(panel->WorldPos.x, 8, 0.05f);
    EXPECT_FLOAT_EQ(panel->WorldPos.y, start.y); // level with the avatar
    step(15);
    EXPECT_NEAR(avatar->position().x - start.x, 15 * dt * 10, 1e-3f);
    EXPECT_FLOAT_EQ(avatar->position().y, start.y);
    EXPECT_EQ(walkParameter(), int(8 - 14 * dt * 10));
    const Vec3 cam = eng::Camera::main()->position();
    EXPECT_NEAR(cam.x, avatar->position().x, 1e-4f);
    EXPECT_NEAR(cam.y, avatar->position().y + 15, 1e-4f);
    EXPECT_NEAR(cam.z, avatar->position().z + 15, 1e-4f);

    step(60);
    EXPECT_NEAR(avatar->position().x, 8, 1.0f);
    EXPECT_LE(std::fabs(avatar->position().x - 8), 1.0f);
    EXPECT_EQ(walkParameter(), 0);
}

TEST_F(TouchGamePanelTest, TheBudgetIsTheDistanceAtTheLastQueryAndHoldingRenewsIt) {
    // Aim at a far point but move the target away from under the avatar: after release the
    // avatar spends only the straight distance measured at the last query.
    panel->OnPress(canvasOf({10, 0, 0}));
    step(1);
    panel->OnRelease();
    // The query and the first step share a frame.
    const float budget = panel->distance + dt * TouchGamePanel::WalkSpeed;
    EXPECT_NEAR(budget, 10, 0.1f);
    panel->WorldPos = {40, panel->WorldPos.y, 0};
    step(90);
    EXPECT_NEAR(avatar->position().x, budget, dt * TouchGamePanel::WalkSpeed + 1e-3f);
    EXPECT_EQ(walkParameter(), 0);

    // Holding a finger on one spot renews the budget every frame.
    panel->OnPress(canvasOf({avatar->position().x + 4, 0, 0}));
    step(30);
    EXPECT_TRUE(panel->touched);
    EXPECT_GT(panel->distance, 0);
}

TEST_F(TouchGamePanelTest, TargetsThatDoNotCount) {
    const Vec3 start = avatar->position();
    // Within one unit of the avatar.
    panel->OnPress(canvasOf({0.5f, 0, 0.5f}));
    step(1);
    panel->OnRelease();
    step(10);
    EXPECT_EQ(avatar->position(), start);
    EXPECT_EQ(walkParameter(), 0);

    // A ray into the sky leaves the last target in force.
    panel->SetWalkTarget({-6, 0, 0});
    const Vec3 target = panel->WorldPos;
    panel->CheckWorldPos({540, 1});
    EXPECT_EQ(panel->WorldPos, target);
    EXPECT_EQ(panel->beforePos, (eng::Vec2{540, 1}));

    // A target exactly at the origin is no target.
    avatar->setPosition({5, 0, 5});
    panel->WorldPos = {};
    panel->distance = 10;
    step(5);
    EXPECT_EQ(avatar->position(), (Vec3{5, 0, 5}));
}

TEST_F(TouchGamePanelTest, WithoutTheScreenStackNothingMoves) {
    panel->SetWalkTarget({-8, 0, 0});
    eng::Object* managers = eng::World::find("SceneManager");
    managers->destroy();
    step(1);
    const Vec3 at = avatar->position(), cam = eng::Camera::main()->position();
    step(10);
    EXPECT_EQ(avatar->position(), at);
    EXPECT_EQ(eng::Camera::main()->position(), cam);
}

TEST_F(TouchGamePanelTest, WalkingIntoABuildingStopsTheAvatarAndEntersOnce) {
    std::vector<std::string> entered;
    auto* bar = eng::World::find("Bar")->getComponent<FieldCollision>();
    auto handler = std::make_unique<RecordingHandler>();
    handler->entered = &entered;
    bar->SetHandler(std::move(handler));

    panel->SetWalkTarget({0, 0, -20}); // through the bar, whose face is at z = -10
    step(60);
    EXPECT_EQ(entered, (std::vector<std::string>{TouchGamePanel::AvatarName}));
    EXPECT_NEAR(avatar->position().z, -10 + FieldMap::AvatarWidth / 2, 1e-3f);

    // Disabled by the tutorial's form: no enter; the standard action back: enters again on a
    // new contact.
    bar->SetCollisionEnter(FieldCollisionBase::Enter{});
    panel->SetWalkTarget({0, 0, -2});
    step(30);
    panel->SetWalkTarget({0, 0, -20});
    step(30);
    EXPECT_EQ(entered.size(), 1u);
    bar->SetCollisionEnter(FieldManager::Bar);
    panel->SetWalkTarget({0, 0, -2});
    step(30);
    panel->SetWalkTarget({0, 0, -20});
    step(30);
    EXPECT_EQ(entered.size(), 2u);

    // Something that is not the avatar touching the building does nothing.
    eng::Object& crate = eng::World::create("Crate");
    bar->collisionBase->EnterAction(crate);
    EXPECT_EQ(entered.size(), 2u);
}

TEST_F(TouchGamePanelTest, TheTutorialLeavesEveryBuildingClosedUntilItHandsThemBack) {
    eng::Object& managers = eng::World::create("Managers");
    auto* field = managers.addComponent<FieldManager>();
    field->OnFieldLoaded(); // a first game: the tutorial has not ended
    ASSERT_EQ(field->ChildObj.size(), 2u);
    auto* stair = eng::World::find("Stair")->getComponent<FieldCollision>();
    auto* bar = eng::World::find("Bar")->getComponent<FieldCollision>();
    ASSERT_TRUE(dynamic_cast<StairCollision*>(stair->collisionBase.get()));
    EXPECT_FALSE(stair->collisionBase->EnterAction);
    ASSERT_TRUE(dynamic_cast<BarCollision*>(bar->collisionBase.get()));
    EXPECT_FALSE(bar->collisionBase->EnterAction);

    field->SetFieldCollision();
    EXPECT_TRUE(stair->collisionBase->EnterAction);
    EXPECT_TRUE(bar->collisionBase->EnterAction);

    // Reloading during the tutorial closes them again; after it they stay open.
    field->OnFieldLoaded();
    EXPECT_FALSE(stair->collisionBase->EnterAction);
    eng::Prefs::setInt("tutorial", 3);
    field->OnFieldLoaded();
    EXPECT_TRUE(stair->collisionBase->EnterAction);
}

TEST_F(TouchGamePanelTest, ResetsStopAndPutBack) {
    panel->SetWalkTarget({-8, 0, 0});
    step(5);
    EXPECT_GT(walkParameter(), 0);
    panel->ResetEvent();
    const Vec3 at = avatar->position();
    step(5);
    EXPECT_EQ(avatar->position(), at);
    EXPECT_EQ(walkParameter(), 0);

    avatar->setPosition({4, 2.5f, -3});
    avatar->findChild("Model")->transform().localEulerAngles = {0, 90, 0};
    panel->ResetPlayerPosition();
    EXPECT_EQ(avatar->position(), (Vec3{0, 2.5f, 0}));
    EXPECT_EQ(avatar->findChild("Model")->forward(), (Vec3{0, 0, 1}));

    TouchGamePanel::CameraActive(false);
    EXPECT_FALSE(eng::Camera::main());
    TouchGamePanel::CameraActive(true);
    EXPECT_TRUE(eng::Camera::main());
}

TEST_F(TouchGamePanelTest, ModalPanelsTrackTheTapAndAPressStopsTheWalk) {
    EXPECT_EQ(TouchEventPanel::Touch, TouchEventPanel::Up);
    panel->SetWalkTarget({-8, 0, 0});
    TouchEventPanel::OnPress();
    EXPECT_EQ(TouchEventPanel::Touch, TouchEventPanel::Touched);
    EXPECT_EQ(panel->WorldPos, Vec3{});
    struct Case {
        TouchEventPanel::TouchState before, after;
    };
    for (const Case c : {Case{TouchEventPanel::Up, TouchEventPanel::Touched},
                         Case{TouchEventPanel::Touched, TouchEventPanel::Drag},
                         Case{TouchEventPanel::Drag, TouchEventPanel::Drag},
                         Case{TouchEventPanel::Non, TouchEventPanel::Non}}) {
        TouchEventPanel::Touch = c.before;
        TouchEventPanel::OnDrag();
        EXPECT_EQ(TouchEventPanel::Touch, c.after) << c.before;
    }
    TouchEventPanel::OnRelease();
    EXPECT_EQ(TouchEventPanel::Touch, TouchEventPanel::Up);
}

TEST_F(TouchGamePanelTest, BillboardsTurnTheirBackFromTheCameraSoTheirFaceIsSeen) {
    eng::Object& sprite = eng::World::create("Sprite");
    sprite.transform().localPosition = {6, 2, -4};
    sprite.addComponent<BillBoard>();
    step(2);
    const Vec3 toCamera = eng::math3d::normalized(eng::Camera::main()->position() - sprite.position());
    const Vec3 f = sprite.forward();
    EXPECT_NEAR(f.x, -toCamera.x, 1e-3f);
    EXPECT_NEAR(f.y, -toCamera.y, 1e-3f);
    EXPECT_NEAR(f.z, -toCamera.z, 1e-3f);
}

TEST_F(TouchGamePanelTest, PulsingTextAndSafeAreaBars) {
    eng::Object& label = eng::World::create("Label");
    auto* text = label.addComponent<eng::Text>();
    auto* pulse = label.addComponent<AlphaStateChanger>();
    step(1); // start: opacity = a, then the first update
    float highest = 0, lowest = 2;
    for (int i = 0; i < 200; ++i) {
        step(1);
        highest = std::max(highest, pulse->Opacity());
        lowest = std::min(lowest, pulse->Opacity());
        EXPECT_LE(text->color().a, 1.0f);
    }
    EXPECT_NEAR(highest, 1.5f, 0.05f);
    EXPECT_NEAR(lowest, 0.0f, 0.05f);

    struct Case {
        eng::Vec2 anchorMin, anchorMax;
        eng::Rect safe;
        float expectedY;
    };
    const Case cases[] = {
        {{0, 0}, {1, 0}, {0, 100, 1080, 1700}, 100.0f / 1920},  // top bar below the notch
        {{0, 1}, {1, 1}, {0, 100, 1080, 1700}, 1800.0f / 1920}, // bottom bar above the edge
        {{0, 1}, {1, 1}, {0, 0, 1080, 1920}, 1.0f},             // full safe area: unchanged
        {{0, 0.2f}, {1, 0.3f}, {0, 100, 1080, 1700}, 0.2f},     // not a bar: unchanged
    };
    for (const Case& c : cases) {
        eng::Object& bar = eng::World::create("Bar");
        auto* padding = bar.addComponent<SafeAreaPadding>();
        bar.rect().anchorMin = c.anchorMin;
        bar.rect().anchorMax = c.anchorMax;
        padding->Apply(c.safe, {1080, 1920});
        EXPECT_NEAR(bar.rect().anchorMin.y, c.expectedY, 1e-5f);
    }
}

} // namespace
