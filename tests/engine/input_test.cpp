// Pointer routing by canvas order and hierarchy, capture, blocking, and the keyboard.
#include "engine/ui/canvas.hpp"
#include "engine/ui/input.hpp"
#include "engine/ui/widgets/button.hpp"
#include "engine/ui/widgets/image.hpp"
#include "engine/ui/widgets/input_field.hpp"
#include "engine/ui/widgets/tap_panel.hpp"
#include "engine_fixture.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace kigyo::test {
namespace {

using ::testing::ElementsAre;

class InputTest : public EngineTest {
protected:
    // Canvases with equal sort order are stacked by creation, so the order of calls to this helper
    // matters.
    eng::Object& canvas(const std::string& name, int sortOrder) {
        eng::Object& o = eng::World::create(name);
        o.addComponent<eng::Canvas>()->setSortOrder(sortOrder);
        return o;
    }
    // A full-screen button under `parent` that records its clicks.
    eng::Button* button(eng::Object& parent, const std::string& name, std::vector<std::string>& clicks) {
        eng::Object& o = eng::World::create(name, &parent);
        // Covers the whole canvas, so any tap on it hits the button unless something above takes
        // it. Tests that need an edge set the rect again.
        o.rect().stretch();
        auto* b = o.addComponent<eng::Button>();
        // The name is copied into the listener, but clicks is held by reference and must outlive
        // every frame that can deliver a click.
        b->onClick.addListener([&clicks, name] { clicks.push_back(name); });
        return b;
    }
};

TEST_F(InputTest, TapGoesToTheTopmostCanvasThenTheLaterSibling) {
    struct Case {
        const char* name;
        int orderA, orderB;
        bool siblingOnTop; // add a later sibling "A2" in canvas A
        const char* expected;
    };
    for (Case c : {Case{"higher sort order wins", 5, 1, false, "A1"},
                   Case{"equal order: later canvas on top", 2, 2, false, "B1"},
                   Case{"later sibling on top", 5, 1, true, "A2"}}) {
        SCOPED_TRACE(c.name);
        // Canvases left from the case before would compete for the same tap.
        restartEngine();
        std::vector<std::string> clicks;
        eng::Object& a = canvas("A", c.orderA);
        button(a, "A1", clicks);
        if (c.siblingOnTop) button(a, "A2", clicks);
        eng::Object& b = canvas("B", c.orderB);
        button(b, "B1", clicks);
        // Input calls only queue events; the routing and the click happen in the next step.
        eng::Input::tap(540, 960);
        step(1);
        // Exactly one entry: the tap must not also reach the button underneath.
        EXPECT_THAT(clicks, ElementsAre(c.expected));
    }
}

TEST_F(InputTest, APressIsCapturedAndClicksOnlyWhenReleasedOverTheButton) {
    std::vector<std::string> clicks;
    eng::Object& c = canvas("C", 0);
    eng::Button* ok = button(c, "Ok", clicks);
    // Undoes the stretch from button(), so that there is an outside to press and release on.
    ok->object().rect() = {};
    ok->object().rect().size = {200, 100}; // centred: x 440..640, y 910..1010

    // All three events are handled in one frame, in the order they were queued. The press captures
    // the pointer, so the button gets the release at (900, 100) too and turns it down as outside.
    eng::Input::press(540, 960);
    eng::Input::drag(900, 100);
    eng::Input::release(900, 100);
    step(1);
    EXPECT_TRUE(clicks.empty()) << "released outside";

    eng::Input::press(100, 100);
    eng::Input::release(540, 960);
    step(1);
    EXPECT_TRUE(clicks.empty()) << "pressed outside";

    eng::Input::press(540, 960);
    // Moves 60 right and 40 down but stays within 440..640 and 910..1010, so it still clicks.
    eng::Input::drag(600, 1000);
    eng::Input::release(600, 1000);
    step(1);
    EXPECT_THAT(clicks, ElementsAre("Ok"));

    ok->setInteractable(false);
    eng::Input::tap(540, 960);
    step(1);
    // Still the single click from before: a button that is not interactable ignores the tap.
    EXPECT_THAT(clicks, ElementsAre("Ok"));
}

TEST_F(InputTest, AnImageAboveBlocksWhatLiesUnderItAndAChildLabelPassesToItsButton) {
    std::vector<std::string> clicks;
    eng::Object& low = canvas("Low", 0);
    auto* panel = eng::World::create("Panel", &low).addComponent<eng::TapPanel>();
    int taps = 0;
    // Counts taps that get past the upper canvas.
    panel->onTap.addListener([&] { ++taps; });
    eng::Object& high = canvas("High", 3);
    eng::Button* b = button(high, "Yes", clicks);
    b->object().rect() = {};
    b->object().rect().size = {200, 100};
    eng::Object& label = eng::World::create("Icon", &b->object());
    label.rect().stretch();
    label.addComponent<eng::Image>();

    eng::Input::tap(540, 960); // on the button's child image
    eng::Input::tap(10, 10);   // beside it: reaches the panel below
    step(1);
    // The image is what the tap hits, but it doesn't handle clicks, so the tap goes up to the
    // parent button.
    EXPECT_THAT(clicks, ElementsAre("Yes"));
    EXPECT_EQ(taps, 1);

    eng::Object& veil = eng::World::create("Veil", &high);
    veil.rect().stretch();
    // Blocking depends on the rect and not on the colour, so a fully clear image still takes the
    // tap.
    veil.addComponent<eng::Image>()->setColor(eng::Color::clear());
    eng::Input::tap(10, 10);
    step(1);
    EXPECT_EQ(taps, 1) << "a transparent full-screen image still blocks";
}

TEST_F(InputTest, WithMultiTouchOffOnlyTheFirstPointerCounts) {
    eng::Object& c = canvas("C", 0);
    auto* panel = eng::World::create("Panel", &c).addComponent<eng::TapPanel>();
    std::vector<eng::Vec2> presses;
    panel->onPress.addListener([&](eng::Vec2 p) { presses.push_back(p); });
    engine().setMultiTouch(false);
    // Pointer 1 goes down first yet is ignored: with multi-touch off, pointer 0 is the one that
    // counts, whatever the order of arrival.
    eng::Input::press(1, 1, 1);
    eng::Input::press(2, 2, 0);
    step(1);
    EXPECT_THAT(presses, ElementsAre(eng::Vec2{2, 2}));
    // Pointer 0 was never released, so it is still held after the frame.
    EXPECT_TRUE(eng::Input::pointerHeld());
}

TEST_F(InputTest, BackendEventsComeBeforeProgrammaticOnes) {
    eng::Object& c = canvas("C", 0);
    auto* panel = eng::World::create("Panel", &c).addComponent<eng::TapPanel>();
    std::vector<eng::Vec2> presses;
    panel->onPress.addListener([&](eng::Vec2 p) { presses.push_back(p); });
    // Queued before the backend's event but expected after it: the source decides the order here,
    // not the time of the call.
    eng::Input::press(2, 2, 0);
    backend().headlessInput().push(eng::InputEvent::press({1, 1}));
    step(1);
    EXPECT_THAT(presses, ElementsAre(eng::Vec2{1, 1}, eng::Vec2{2, 2}));
}

TEST_F(InputTest, TypingGoesToTheFocusedFieldWithinItsLimit) {
    eng::Object& c = canvas("C", 0);
    eng::Object& f = eng::World::create("Name", &c);
    // Centred, this spans x 240..840 and y 910..1010, so (540, 960) hits the field and (10, 10)
    // misses it.
    f.rect().size = {600, 100};
    auto* field = f.addComponent<eng::InputField>();
    field->setCharacterLimit(4);
    std::vector<std::string> changes, ends;
    field->onValueChanged.addListener([&](const std::string& s) { changes.push_back(s); });
    field->onEndEdit.addListener([&](const std::string& s) { ends.push_back(s); });

    eng::Input::typeText("無視");
    step(1);
    EXPECT_EQ(field->text(), "") << "not focused yet";

    eng::Input::tap(540, 960);
    // Queued behind the tap, so the field has focus by the time the composition arrives in the
    // same frame. Composed text is shown apart and doesn't enter text() until it is typed.
    eng::Input::setComposition("やま");
    step(1);
    EXPECT_TRUE(field->focused());
    EXPECT_EQ(field->composition(), "やま");
    EXPECT_EQ(field->text(), "");

    // Six characters against a limit of four leave "山田太郎", and Backspace takes off the last one.
    // The limit counts characters, not bytes: each of these takes three bytes in UTF-8.
    eng::Input::typeText("山田太郎です");
    eng::Input::key(eng::Key::Backspace);
    eng::Input::key(eng::Key::Enter);
    step(1);
    EXPECT_EQ(field->text(), "山田太");
    EXPECT_EQ(field->composition(), "");
    // One change for the whole typed text and one for Backspace, not one per character.
    EXPECT_THAT(changes, ElementsAre("山田太郎", "山田太"));
    EXPECT_THAT(ends, ElementsAre("山田太"));
    EXPECT_FALSE(field->focused());

    eng::Input::tap(540, 960);
    eng::Input::tap(10, 10); // elsewhere ends the edit
    step(1);
    EXPECT_FALSE(field->focused());
    // Ending an edit reports it even when the text did not change.
    EXPECT_EQ(ends.size(), 2u);
}

} // namespace
} // namespace kigyo::test
