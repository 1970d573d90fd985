// The field inside the whole game: the town comes up with its buildings, the driver walks and
// enters, and the company floor's stair leads back to the town by walking and by the driver.
#include "engine/camera.hpp"
#include "engine/driver.hpp"
#include "engine/object.hpp"
#include "engine/world.hpp"
#include "field/field_manager.hpp"
#include "field/touch_game_panel.hpp"
#include "frame/game_automation.hpp"
#include "frame/game_boot.hpp"
#include "support/game_test.hpp"

#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <vector>

namespace {

class FieldE2eTest : public kigyo::test::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        GameBoot::Start();
        GameAutomation::Register(driver);
        run({"set-pref tutorial 3", "idle", "tap スタート", "idle"});
    }
    void run(const std::vector<std::string>& lines) {
        for (const auto& line : lines) {
            std::string why;
            ASSERT_TRUE(driver.execute(line, why)) << line << ": " << why;
        }
    }
    std::string fails(const std::string& line) {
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
        ASSERT_EQ(FieldManager::Instance->FieldNameState, FieldManager::CompanyField);
        ASSERT_EQ(buildings(), std::vector<std::string>{"Stair"});
    }
    std::ostringstream out;
    eng::Driver driver{out};
};

TEST_F(FieldE2eTest, TheTownComesUpWithItsBuildingsAndTheDriverWalksOnIt) {
    ASSERT_TRUE(FieldManager::Instance);
    EXPECT_EQ(FieldManager::Instance->sceneData.Name, "Field");
    EXPECT_EQ(buildings().size(), 6u);
    ASSERT_TRUE(eng::Camera::main());

    run({"walk 6 -4"});
    const eng::Vec3 at = TouchGamePanel::FindAvatar()->position();
    EXPECT_LE((eng::Vec3{6, at.y, -4} - at).length(), 1.0f);

    EXPECT_EQ(fails("enter Tower"), "no building Tower on this field");
    // The bar's own handler arrives with its building's work.
    EXPECT_EQ(fails("enter Bar"), "Bar cannot be entered now");
}

TEST_F(FieldE2eTest, TheStairLeadsBackToTheTownByWalkingAndByTheDriver) {
    toCompanyFloor();
    run({"walk 0 14", "idle"}); // straight into the stair
    EXPECT_EQ(FieldManager::Instance->FieldNameState, FieldManager::Field);
    EXPECT_EQ(FieldManager::Instance->sceneData.Name, "Field");
    EXPECT_EQ(buildings().size(), 6u);
    EXPECT_EQ(TouchGamePanel::FindAvatar()->position(), (eng::Vec3{0, 1.2f, 0}));

    toCompanyFloor();
    run({"enter Stair", "idle"});
    EXPECT_EQ(FieldManager::Instance->FieldNameState, FieldManager::Field);
    EXPECT_FALSE(eng::World::find("CompanyField"));
}

} // namespace
