// The field inside the whole game: the town comes up with its buildings, the driver walks and
// enters, and the company floor's stair leads back to the town by walking and by the driver.
#include "engine/core/object.hpp"
#include "engine/core/world.hpp"
#include "engine/scene3d/camera.hpp"
#include "engine/ui/input.hpp"
#include "engine/ui/widgets/widget.hpp"
#include "field/field_manager.hpp"
#include "field/touch_game_panel.hpp"
#include "support/driven_game.hpp"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

class FieldE2eTest : public kigyo::test::DrivenGameTest {
protected:
    void SetUp() override {
        DrivenGameTest::SetUp();
        playToTheTown();
        ASSERT_TRUE(FieldManager::Instance);
    }
    // The driver's reason for refusing `line`.
    std::string refusal(const std::string& line) {
        std::string why;
        EXPECT_FALSE(driver.execute(line, why)) << line;
        return why;
    }
    static std::vector<std::string> buildings() {
        std::vector<std::string> names;
        for (const auto& b : FieldManager::Instance->ChildObj)
            if (b) names.push_back(b->name());
        return names;
    }
    // Shows the company floor as the company building will.
    void toCompanyFloor() {
        FieldManager::Load(FieldManager::CompanyField, [] { TouchGamePanel::PlaceAvatar({0, 0.8f, 0}); });
        run({"idle"});
        ASSERT_TRUE(FieldManager::Instance);
        ASSERT_EQ(FieldManager::Instance->FieldNameState, FieldManager::CompanyField);
        ASSERT_EQ(buildings(), std::vector<std::string>{"Stair"});
    }
};

TEST_F(FieldE2eTest, TheTownComesUpWithItsBuildingsAndTheDriverWalksOnIt) {
    EXPECT_EQ(FieldManager::Instance->sceneData.Name, "Field");
    EXPECT_EQ(buildings().size(), 6u);
    // Once the first turn's event window has closed, the map camera shows again.
    ASSERT_TRUE(eng::Camera::main());

    // A real press on the ground below the avatar reaches the map panel through the UI and
    // sets a walk target there.
    const eng::Vec2 below{540, 1500};
    ASSERT_TRUE(eng::Input::widgetAt(below));
    EXPECT_EQ(eng::Input::widgetAt(below)->object().name(), "TouchPanel");
    eng::Input::press(below.x, below.y);
    driver.stepFrames(2);
    eng::Input::release(below.x, below.y);
    driver.stepFrames(1);
    EXPECT_GT(TouchGamePanel::Instance->WorldPos.z, 1.0f); // nearer the camera, which looks to -z

    run({"walk 6 -4"});
    const eng::Vec3 at = TouchGamePanel::FindAvatar()->position();
    EXPECT_LE((eng::Vec3{6, at.y, -4} - at).length(), 1.0f);

    EXPECT_EQ(refusal("enter Tower"), "no building Tower on this field");
}

TEST_F(FieldE2eTest, TheStairLeadsBackToTheTownByWalkingAndByTheDriver) {
    ASSERT_NO_FATAL_FAILURE(toCompanyFloor());
    run({"walk 0 14", "idle"}); // straight into the stair
    EXPECT_EQ(FieldManager::Instance->FieldNameState, FieldManager::Field);
    EXPECT_EQ(FieldManager::Instance->sceneData.Name, "Field");
    EXPECT_EQ(buildings().size(), 6u);
    EXPECT_EQ(TouchGamePanel::FindAvatar()->position(), (eng::Vec3{0, 1.2f, 0}));

    ASSERT_NO_FATAL_FAILURE(toCompanyFloor());
    run({"enter Stair", "idle"});
    EXPECT_EQ(FieldManager::Instance->FieldNameState, FieldManager::Field);
    EXPECT_FALSE(eng::World::find("CompanyField"));
}

} // namespace
