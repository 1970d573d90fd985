// Screen loading and unloading: frame timing, the root and canvas, layouts, failures.
#include "engine/base/log.hpp"
#include "engine/io/assets.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/screens.hpp"
#include "engine/ui/widgets/button.hpp"
#include "engine/ui/widgets/image.hpp"
#include "engine/ui/widgets/input_field.hpp"
#include "engine/ui/widgets/scroll_list.hpp"
#include "engine/ui/widgets/slider.hpp"
#include "engine/ui/widgets/text.hpp"
#include "engine_fixture.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace kigyo::test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Requests screen loads and unloads, steps the engine and looks at the resulting objects, the
// operation handles and the log. A layout or controller is registered under a screen's name first;
// the request then only queues work, which a following frame carries out. Controller records in
// static members how often it woke and whether its canvas was already there. The later tests check
// the widgets built from JSON, repeated loads of one name, and which objects an unload takes
// along.
struct Controller : eng::Component {
    static inline int awakes = 0;
    static inline bool sawCanvasAtAwake = false;
    void awake() override {
        ++awakes;
        sawCanvasAtAwake = object().findChild("Canvas") != nullptr;
    }
};

class ScreensTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The counters are static and outlive each test, so they are reset here, after the engine
        // itself has been set up.
        Controller::awakes = 0;
        Controller::sawCanvasAtAwake = false;
    }
};

TEST_F(ScreensTest, LoadCompletesInTheNextFrameWithRootControllerAndCanvas) {
    // No layout is registered for Title, only a controller. That is enough to load it, and the
    // screen still gets a Canvas.
    eng::ScreenRegistry::registerController<Controller>("Title");
    auto op = eng::Screens::loadAsync("Title");
    EXPECT_FALSE(op.done());
    EXPECT_EQ(eng::Screens::pendingCount(), 1u);
    step(1);
    ASSERT_TRUE(op.done());
    eng::Object* root = eng::World::find("Title");
    ASSERT_NE(root, nullptr);
    EXPECT_NE(root->getComponent<Controller>(), nullptr);
    EXPECT_TRUE(Controller::sawCanvasAtAwake) << "the layout exists before the controller wakes";
    eng::Object* canvas = root->findChild("Canvas");
    ASSERT_NE(canvas, nullptr);
    EXPECT_NE(canvas->getComponent<eng::Canvas>(), nullptr);
    EXPECT_THAT(eng::Screens::loaded(), ElementsAre("Title"));
}

// Requests a load from update: the request is made during frame N.
struct LoadFromUpdate : eng::Component {
    eng::ScreenOperation op;
    std::uint64_t requestedAt = 0;
    void update(float) override {
        // The operation tests false until it has been assigned, so the request is made once, in
        // the first update.
        if (op) return;
        op = eng::Screens::loadAsync("Later");
        requestedAt = eng::Engine::current().frameCount();
    }
};

TEST_F(ScreensTest, ARequestMadeDuringAFrameIsCarriedOutInTheNextOne) {
    eng::ScreenRegistry::registerLayout("Later", "{}");
    auto* l = eng::World::create("L").addComponent<LoadFromUpdate>();
    step(1);
    EXPECT_EQ(l->requestedAt, 1u);
    // The request was made inside frame 1 and must not be served by that same frame. Frame 2
    // completes it.
    EXPECT_FALSE(l->op.done());
    step(1);
    EXPECT_TRUE(l->op.done());
}

TEST_F(ScreensTest, UnloadRemovesTheObjectsNoEarlierThanTheNextFrame) {
    eng::ScreenRegistry::registerController<Controller>("Menu");
    eng::Screens::loadAsync("Menu");
    step(1);
    auto op = eng::Screens::unloadAsync("Menu");
    // Right after the request the objects can still be found, so code that runs before the next
    // frame may go on using them.
    EXPECT_NE(eng::World::find("Menu"), nullptr);
    EXPECT_FALSE(op.done());
    step(1);
    EXPECT_TRUE(op.done());
    EXPECT_EQ(eng::World::find("Menu"), nullptr);
    EXPECT_TRUE(eng::Screens::loaded().empty());
    // The count is zero, so the canvas below the root went as well.
    EXPECT_EQ(eng::World::objectCount(), 0u);
}

TEST_F(ScreensTest, UnloadOfAScreenNotLoadedCompletesWithAWarning) {
    auto op = eng::Screens::unloadAsync("Nowhere");
    step(1);
    // There is nothing to remove, yet the operation completes, so code waiting for the unload is
    // not stuck.
    EXPECT_TRUE(op.done());
    EXPECT_TRUE(eng::Log::contains("Nowhere", eng::LogLevel::Warning));
}

TEST_F(ScreensTest, FailedLoadsNeverCompleteAndLogAnError) {
    struct Case {
        const char* name;
        const char* layout; // nullptr: none registered
        const char* logged;
    };
    // The cases are a name with nothing registered, text that is not JSON, an unknown field on an
    // object, a field of the wrong type, and unknown fields on two widgets. The logged text names
    // the screen, and for an unknown object field also the path, as in Typo/A.
    for (Case c :
         {Case{"Missing", nullptr, "Missing"}, Case{"Broken", "{ not json", "Broken"},
          Case{"Typo", R"({"children":[{"name":"A","colour":"#FFFFFF"}]})", "Typo/A: unknown field 'colour'"},
          Case{"BadWidget", R"({"children":[{"name":"B","components":[{"type":"Text","fontSize":"big"}]}]})",
               "Text: 'fontSize' must be a number"},
          Case{
              "WidgetTypo",
              R"({"children":[{"name":"C","components":[{"type":"Image","enabled":true,"colour":"#FFF"}]}]})",
              "WidgetTypo/C: Image: unknown field 'colour'"},
          Case{"NoWidget",
               R"({"children":[{"name":"D","components":[{"type":"Canvas","raycastTarget":false}]}]})",
               "Canvas: unknown field 'raycastTarget'"}}) {
        SCOPED_TRACE(c.name);
        // Messages of the previous case are dropped, so they cannot satisfy the check below.
        eng::Log::clear();
        if (c.layout) eng::ScreenRegistry::registerLayout(c.name, c.layout);
        auto op = eng::Screens::loadAsync(c.name);
        // A good load needs one frame, so three leave no doubt that this one will not complete.
        step(3);
        // done() stays false after a failure. Code that waits for a load has to look at failed()
        // too, or it waits forever.
        EXPECT_FALSE(op.done());
        EXPECT_TRUE(op.failed());
        EXPECT_TRUE(eng::Log::contains(c.logged, eng::LogLevel::Error));
        // Even when the fault lies deep in the layout, no half-built root may stay in the world.
        EXPECT_EQ(eng::World::find(c.name), nullptr);
    }
}

TEST_F(ScreensTest, LayoutBuildsTheTreeWithWidgetsAndTheSortOrder) {
    eng::ScreenRegistry::registerLayout("Dialog", R"({
      "tag": "GameController", "sortOrder": 3,
      "children": [ { "name": "Canvas", "children": [
        { "name": "Back", "rect": { "stretch": true }, "components": [ { "type": "Image", "color": "#00000080" } ] },
        { "name": "Message", "rect": { "anchorMin": [0, 0], "anchorMax": [1, 0], "pivot": [0.5, 0],
                                        "size": [-100, 300], "position": [0, 200] },
          "components": [ { "type": "Text", "text": "<color=#FF0000>はい</color>", "fontSize": 48,
                            "alignment": "MiddleCenter" } ] },
        { "name": "Ok", "active": false, "rect": { "size": [400, 120] },
          "components": [ { "type": "Button", "label": "OK", "interactable": false } ] },
        { "name": "Name", "components": [ { "type": "InputField", "placeholder": "名前", "characterLimit": 6 } ] },
        { "name": "Volume", "components": [ { "type": "Slider", "min": 0, "max": 10, "value": 4, "wholeNumbers": true } ] },
        { "name": "List", "components": [ { "type": "ScrollList", "spacing": 8 } ],
          "children": [ { "name": "Row", "rect": { "size": [0, 50] } } ] }
      ] } ] })");
    eng::Screens::loadAsync("Dialog");
    step(1);
    eng::Object* root = eng::World::find("Dialog");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->tag(), "GameController");
    // sortOrder is written at the top of the layout, beside the tag, but it takes effect on the
    // Canvas, while the tag goes to the root.
    EXPECT_EQ(root->findChild("Canvas")->getComponent<eng::Canvas>()->sortOrder(), 3);

    auto* back = root->findChild("Canvas/Back")->getComponent<eng::Image>();
    // The last two hex digits are the alpha: 80 is 128, so about 0.5.
    EXPECT_FLOAT_EQ(back->color().a, 128.0f / 255.0f);
    // A stretched rect fills its parent, here the whole 1080x1920 canvas.
    EXPECT_EQ(back->screenRect(), (eng::Rect{0, 0, 1080, 1920}));

    auto* msg = root->findChild("Canvas/Message")->getComponent<eng::Text>();
    // The colour markup is part of the text but not of plainText, which keeps just the characters
    // to be shown.
    EXPECT_EQ(msg->plainText(), "はい");
    EXPECT_EQ(msg->fontSize(), 48);
    EXPECT_EQ(msg->alignment(), eng::TextAlign::MiddleCenter);
    // The anchors span the full width, so the size of -100 is added to it: 1080 - 100 = 980. The
    // centred pivot leaves 50 on either side. Vertically both anchors are 0, so position 200 and
    // size 300 are used as they stand.
    EXPECT_EQ(msg->screenRect(), (eng::Rect{50, 200, 980, 300}));

    // findChild also finds inactive objects, which is how a hidden button can be reached in order
    // to show it.
    eng::Object* ok = root->findChild("Canvas/Ok");
    EXPECT_FALSE(ok->activeSelf());
    EXPECT_EQ(ok->getComponent<eng::Button>()->label(), "OK");
    EXPECT_FALSE(ok->getComponent<eng::Button>()->interactable());

    auto* name = root->findChild("Canvas/Name")->getComponent<eng::InputField>();
    EXPECT_EQ(name->placeholder(), "名前");
    EXPECT_EQ(name->characterLimit(), 6);
    auto* volume = root->findChild("Canvas/Volume")->getComponent<eng::Slider>();
    EXPECT_EQ(volume->value(), 4);
    EXPECT_EQ(volume->maxValue(), 10);
    EXPECT_EQ(root->findChild("Canvas/List")->getComponent<eng::ScrollList>()->spacing(), 8);
}

TEST_F(ScreensTest, LayoutsAreReadFromTheAssetsScreensFolder) {
    eng::Assets::setRoot(KIGYO_TEST_FIXTURES);
    // Only the controller is registered in code. The Label found below must therefore come from
    // the layout file in the fixtures folder.
    eng::ScreenRegistry::registerController<Controller>("EngineSample");
    eng::Screens::loadAsync("EngineSample");
    step(1);
    eng::Object* root = eng::World::find("EngineSample");
    ASSERT_NE(root, nullptr);
    ASSERT_NE(root->findChild("Canvas/Label"), nullptr);
    EXPECT_EQ(root->findChild("Canvas/Label")->getComponent<eng::Text>()->text(), "sample");
    EXPECT_EQ(Controller::awakes, 1);
}

TEST_F(ScreensTest, TwoLoadsOfOneNameUnloadTheEarlierFirst) {
    eng::ScreenRegistry::registerLayout("Pop", "{}");
    eng::Screens::loadAsync("Pop");
    step(1);
    // The first root is remembered by address. After the unload this pointer is only compared,
    // never followed, since its object is gone by then.
    eng::Object* first = eng::Screens::root("Pop");
    eng::Screens::loadAsync("Pop");
    step(1);
    ASSERT_THAT(eng::Screens::loaded(), ElementsAre("Pop", "Pop"));
    // The name fits both loads, and one call removes one of them, the older.
    eng::Screens::unloadAsync("Pop");
    step(1);
    ASSERT_THAT(eng::Screens::loaded(), ElementsAre("Pop"));
    EXPECT_NE(eng::Screens::root("Pop"), first);
}

TEST_F(ScreensTest, ObjectsCreatedUnderAScreenGoWithIt) {
    eng::ScreenRegistry::registerLayout("Host", "{}");
    eng::Screens::loadAsync("Host");
    step(1);
    eng::Object& extra = eng::World::create("Extra", eng::Screens::root("Host")->findChild("Canvas"));
    // A new object takes its screen from its parent, here the Canvas, without being told.
    EXPECT_EQ(extra.screen(), "Host");
    eng::Object& kept = eng::World::create("Kept", eng::Screens::root("Host"));
    // This takes the object out of the screen's lifetime even though it was created under the
    // screen's root. It survives the unload, while Extra does not.
    kept.keepAcrossScreens();
    eng::Screens::unloadAsync("Host");
    step(1);
    EXPECT_EQ(eng::World::find("Extra"), nullptr);
    EXPECT_NE(eng::World::find("Kept"), nullptr);
}

} // namespace
} // namespace kigyo::test
