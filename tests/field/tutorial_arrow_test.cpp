// The tutorial's guide arrow and its destination markers: where the arrow goes, following the
// avatar through the map panel, its retirement, and the markers' own lifetime.
#include "engine/base/log.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/object.hpp"
#include "engine/core/world.hpp"
#include "engine/io/assets.hpp"
#include "engine/io/prefs.hpp"
#include "events/main_story_data.hpp"
#include "events/main_story_manager.hpp"
#include "field/destinations.hpp"
#include "field/field_map.hpp"
#include "field/guide_arrow.hpp"
#include "field/point_to_destination.hpp"
#include "field/touch_game_panel.hpp"
#include "frame/scene_manager.hpp"
#include "support/game_test.hpp"

#include <gtest/gtest.h>

namespace {

using eng::Vec2;
using eng::Vec3;

// A row of the placement table. The test puts the avatar at the origin, so the destination is at
// the same time the offset from the avatar; rotation is in degrees.
struct PlacementCase {
    const char* what;
    Vec3 destination;
    float arrowWidth;
    Vec2 position; // screen coordinates, y up
    float rotation;
};

// Screen 1080 x 1920: centre (540, 960). An arrow 120 wide gives base 480 (base / 10 = 48).
const PlacementCase kPlacements[] = {
    {"far, straight ahead: top edge", {0, 0, -20}, 120, {540, 1440}, 0},
    {"far, world +x shows on the left", {30, 0, 0}, 120, {60, 960}, 90},
    {"far, world -x on the right", {-30, 0, 0}, 120, {1020, 960}, -90},
    {"far, behind the avatar: bottom edge", {0, 0, 20}, 120, {540, 480}, -180},
    {"exactly 10 away is still far", {-10, 0, 0}, 120, {1020, 960}, -90},
    {"5 away: radius 480 + 48 x (5 - 10) = 240", {-5, 0, 0}, 120, {780, 960}, -90},
    {"12 deep is 9 after the z scaling: radius 432", {0, 0, -12}, 120, {540, 1392}, 0},
    {"height counts in the distance", {0, 8, -8}, 120, {540, 1440}, 0},
    {"on the spot: the centre", {0, 0, 0}, 120, {540, 960}, -90},
    // 131.9 wide: int 131 / 2 = 65, base 475, base / 10 = 47 in integers: 475 - 235 = 240.
    {"width and base / 10 truncate", {-5, 0, 0}, 131.9f, {780, 960}, -90},
};

// Runs the table through Place. In the height row z -8 scales to -6, and with height 8 the
// distance is exactly 10, so the arrow sits at the full radius of 480. Height lengthens the
// distance but leaves the direction alone: x stays at 540.
TEST(TutorialArrowPlacement, FollowsTheTable) {
    for (const PlacementCase& c : kPlacements) {
        SCOPED_TRACE(c.what);
        const auto at = PointToDestination::Place(c.destination, {0, 0, 0}, c.arrowWidth);
        EXPECT_NEAR(at.position.x, c.position.x, 1e-3f);
        EXPECT_NEAR(at.position.y, c.position.y, 1e-3f);
        EXPECT_NEAR(at.rotation, c.rotation, 1e-3f);
    }
    // A diagonal keeps its direction: (-v.x, -0.75 v.z) of the scaled v.
    const auto diag = PointToDestination::Place({-40, 0, -40}, {0, 0, 0}, 120);
    // Subtracting the centre leaves the bare offset. From (-40, 0, -40) the scaled z is -30, so
    // the offset runs along (40, 22.5) and its slope is 22.5 / 40 = 0.5625: the 0.75 counts twice,
    // once in the scaling and once in the direction.
    const Vec2 d = diag.position - Vec2{540, 960};
    // The scaled distance is 50, well past 10, so a diagonal gets the same 480 as the straight
    // rows: the arrow moves on a circle, not along the edges of a box.
    EXPECT_NEAR(d.length(), 480, 1e-3f);
    EXPECT_NEAR(d.y / d.x, 0.5625f, 1e-4f);
    // Only the difference to the avatar matters.
    const auto moved = PointToDestination::Place({10, 0, -25}, {10, 0, -5}, 120);
    // The difference is (0, 0, -20), the first row of the table again, hence the same height of
    // 1440.
    EXPECT_NEAR(moved.position.y, 1440, 1e-3f);
}

// As drawn on the canvas (y down), the arrow's tip points away from the screen centre, towards
// where the arrow sits, whichever side the destination lies on.
TEST(TutorialArrowPlacement, TheDrawnTipPointsOutwardsFromTheCentre) {
    // These destinations are all more than 10 away after the scaling, so the arrow stands at its
    // full radius. That keeps the outward vector well away from zero length, which the division
    // below needs.
    for (const Vec3 destination : {Vec3{-40, 0, 0}, Vec3{40, 0, 0}, Vec3{0, 0, -40}, Vec3{0, 0, 40},
                                   Vec3{-25, 0, -30}, Vec3{12, 0, 33}}) {
        SCOPED_TRACE(testing::Message() << destination.x << ", " << destination.z);
        const auto at = PointToDestination::Place(destination, {0, 0, 0}, 120);
        // Place answers with y up while the canvas has y down, so y is mirrored in the screen
        // height: 1440 becomes 480. The rotation is passed on as it is.
        const Vec2 centre{at.position.x, 1920 - at.position.y};
        // The rectangle is centred on the arrow's position, 120 by 160, so the unturned tip lies
        // half the height, 80, above the centre.
        const eng::Rect rect{centre.x - 60, centre.y - 80, 120, 160};
        // The test relies on the first point of the triangle list being the tip; reordering the
        // points in Triangles breaks it even if the drawn shape stays the same.
        const Vec2 tip = GuideArrow::Triangles(rect, at.rotation)[0];
        const Vec2 outwards = centre - Vec2{540, 960};
        const Vec2 pointing = tip - centre;
        EXPECT_NEAR(pointing.length(), 80, 1e-2f) << "the tip stays at the top of the unturned shape";
        // The dot product over both lengths is the cosine of the angle between the two directions.
        // It is 1 only when they agree, so a tip turned inwards would give -1.
        EXPECT_NEAR((outwards.x * pointing.x + outwards.y * pointing.y) /
                        (outwards.length() * pointing.length()),
                    1.0f, 1e-4f);
    }
}

using TutorialArrowData = kigyo::test::GameTest;

// Reads the real map asset, not the small map of the fixture below. The comparison is ordered, so
// moving the two buildings around in the map's list fails it as well as flagging another one.
TEST_F(TutorialArrowData, TheTownMarksTheCityHallAndTheBar) {
    const auto town = FieldMapData::LoadAsset("Maps/Field");
    ASSERT_TRUE(town);
    std::vector<std::string> marked;
    for (const auto& b : town->buildings)
        if (b.destination) marked.push_back(b.name);
    EXPECT_EQ(marked, (std::vector<std::string>{"Bar", "GovernmentOffice"}));
}

// Builds a small town, the map panel and the arrow, but no story manager: a test calls startStory
// when it wants progress to appear, which lets it look at the frames before that.
class TutorialArrowTest : public kigyo::test::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        eng::World::create("SceneManager").addComponent<SceneManager>();
        FieldMapData map;
        for (auto [name, x, z] : {std::tuple{"GovernmentOffice", -12.0f, -20.0f},
                                  {"Bar", -18.0f, -2.0f},
                                  {"House", -18.0f, 14.0f}}) {
            FieldMapData::Building b;
            b.name = name;
            b.position = {x, 0, z};
            b.size = {4, 4, 4};
            // All three buildings are flagged, the house too, so the missing marker on the house
            // is decided by its name and not by the flag.
            b.destination = true;
            map.buildings.push_back(b);
        }
        field = &eng::World::create("Field");
        FieldMap::Build(map, *field);
        eng::World::create("TouchPanel").addComponent<TouchGamePanel>();

        // Two objects: the outer one carries the component and is moved and turned, the child
        // "Arrow" is what gets shown or hidden. The child is created before the component is
        // added, and the width of 120 leads to the base radius of 480.
        arrowObject = &eng::World::create("TutorialArrow");
        arrowObject->rect().size = {120, 160};
        eng::World::create("Arrow", arrowObject);
        arrow = arrowObject->addComponent<PointToDestination>();
    }
    void step(int frames = 1) { eng::Engine::current().run(frames); }
    // Stores the progress before the manager exists, so the manager cannot come up with an older
    // value.
    void startStory(int tutorialProgress) {
        eng::Prefs::setInt(MainStoryData::MainStoryPref[MainStoryData::Tutorial], tutorialProgress);
        eng::World::create("MainStoryManager").addComponent<MainStoryManager>();
    }
    // The name has to be one of the three built in SetUp, as most callers use the result without a
    // check.
    eng::Object* building(const char* name) { return field->findChild(name); }
    // Looks at the child's own flag. The outer object may well be active while the arrow is
    // hidden.
    bool arrowShown() { return arrowObject->findChild("Arrow")->activeSelf(); }

    eng::Object* field = nullptr;
    eng::Object* arrowObject = nullptr;
    PointToDestination* arrow = nullptr;
};

// The marker numbers match the tutorial progress: 1 leads to the city hall and 2 to the bar.
TEST_F(TutorialArrowTest, MarkersSitOnTheCityHallAndTheBarOnly) {
    EXPECT_EQ(building("GovernmentOffice")->getComponent<Destinations>()->discrimination, 1);
    EXPECT_EQ(building("Bar")->getComponent<Destinations>()->discrimination, 2);
    EXPECT_FALSE(building("House")->getComponent<Destinations>());
    // No frame has run yet, so the list is already right when Build returns; the check after the
    // step shows that the first frame drops nothing more.
    ASSERT_EQ(Destinations::Instance.size(), 2u);
    step();
    EXPECT_EQ(Destinations::Instance.size(), 2u);
    EXPECT_TRUE(building("House")); // only the marker went
}

// Covers the arrow coming up before the story: it waits at 0, hidden, and picks up the progress
// when the manager appears.
TEST_F(TutorialArrowTest, TakesTheTutorialProgressOnceTheStoryIsUpAndFollowsTheAvatar) {
    step(3);
    EXPECT_EQ(PointToDestination::Instance, arrow);
    EXPECT_EQ(arrow->Tutorial, 0);
    EXPECT_FALSE(arrowShown());
    // The log line serves as the sign that the progress was taken over, so it must be absent here
    // and present after the story has started.
    EXPECT_FALSE(eng::Log::contains("完了"));

    startStory(1);
    step(2);
    EXPECT_TRUE(eng::Log::contains("完了"));
    EXPECT_EQ(arrow->Tutorial, 1);
    ASSERT_TRUE(arrowShown());
    // The map panel hands over the avatar each frame: the city hall lies up and to the right.
    const Vec3 avatar = TouchGamePanel::FindAvatar()->position();
    // The expected place is worked out from the avatar's live position, so the test does not
    // depend on where the panel first puts it.
    const auto expected =
        PointToDestination::Place(building("GovernmentOffice")->transform().localPosition, avatar, 120);
    EXPECT_NEAR(arrowObject->rect().anchoredPosition.x, expected.position.x, 1e-3f);
    // The anchored position counts downwards from the top, hence 1920 minus the y of Place; the
    // upper half of the screen is therefore below 960.
    EXPECT_NEAR(arrowObject->rect().anchoredPosition.y, 1920 - expected.position.y, 1e-3f);
    EXPECT_NEAR(arrowObject->transform().localEulerAngles.z, expected.rotation, 1e-3f);
    EXPECT_GT(expected.position.x, 540);
    EXPECT_LT(arrowObject->rect().anchoredPosition.y, 960);

    // Walking right up to it pulls the arrow onto the centre.
    TouchGamePanel::PlaceAvatar(building("GovernmentOffice")->transform().localPosition);
    step();
    // At distance 0 the radius is 480 + 48 x (0 - 10) = 0, so the arrow lands on the centre
    // whatever its direction.
    EXPECT_NEAR(arrowObject->rect().anchoredPosition.x, 540, 1e-3f);
    EXPECT_NEAR(arrowObject->rect().anchoredPosition.y, 960, 1e-3f);
}

// A missing marker hides the arrow but does not end it: it stays where it was and comes back as
// soon as the progress names a marker that exists.
TEST_F(TutorialArrowTest, PointsAtNothingWithoutAMarkerForTheDestination) {
    startStory(1);
    step(2);
    building("Bar")->getComponent<Destinations>()->destroy();
    arrow->SetTutorial(2);
    // Taken after SetTutorial and before the next frame, so a move made by the following frames
    // would show up.
    const Vec2 before = arrowObject->rect().anchoredPosition;
    step(2);
    EXPECT_FALSE(arrowShown());
    EXPECT_EQ(arrowObject->rect().anchoredPosition, before);
    EXPECT_EQ(Destinations::Instance.size(), 1u);

    // Progress 0 has no marker either and hides the arrow in the same way.
    arrow->SetTutorial(0);
    step();
    EXPECT_FALSE(arrowShown());
    arrow->SetTutorial(1);
    step();
    EXPECT_TRUE(arrowShown());
}

// Unlike the hidden state above, 3 is final: the component, its object and the markers all go.
TEST_F(TutorialArrowTest, SetTutorialThreeRetiresTheArrowAndItsMarkersForGood) {
    startStory(2);
    step(2);
    ASSERT_EQ(arrow->Tutorial, 2);
    arrow->SetTutorial(3);
    // Progress and Instance change inside the call, while the object is still there. They are read
    // before the next step because the component goes with its object during that frame.
    EXPECT_EQ(arrow->Tutorial, -1);
    EXPECT_EQ(PointToDestination::Instance, nullptr);
    step();
    EXPECT_FALSE(eng::World::find("TutorialArrow"));
    EXPECT_TRUE(Destinations::Instance.empty());
    EXPECT_FALSE(building("Bar")->getComponent<Destinations>());
    EXPECT_TRUE(building("Bar")); // the buildings stay
    step(3);                      // the map panel goes on without an arrow
    EXPECT_EQ(PointToDestination::Instance, nullptr);
}

// Here the story starts already ended, so the arrow goes without ever taking the progress over:
// the removal line is logged and the take-over line is not.
TEST_F(TutorialArrowTest, AnEndedTutorialRemovesTheArrowAndTheMarkers) {
    step(2);
    startStory(3);
    step(2);
    EXPECT_TRUE(eng::Log::contains("目的地確認用UI削除"));
    EXPECT_FALSE(eng::Log::contains("完了"));
    EXPECT_EQ(PointToDestination::Instance, nullptr);
    EXPECT_FALSE(eng::World::find("TutorialArrow"));
    EXPECT_TRUE(Destinations::Instance.empty());

    // A town map loaded afterwards retires its new markers by itself.
    FieldMapData map;
    FieldMapData::Building bar;
    bar.name = "Bar";
    bar.position = {5, 0, 5};
    bar.destination = true;
    map.buildings.push_back(bar);
    eng::Object& again = eng::World::create("Field2");
    FieldMap::Build(map, again);
    // The marker is created and listed as usual, then goes within two frames although no arrow is
    // left to remove it.
    EXPECT_EQ(Destinations::Instance.size(), 1u);
    step(2);
    EXPECT_TRUE(Destinations::Instance.empty());
}

} // namespace
