// Scroll list, slider, drop-down and toggle behaviour, and what the driver's queries see.
#include "engine/ui/canvas.hpp"
#include "engine/ui/input.hpp"
#include "engine/ui/ui.hpp"
#include "engine/ui/widgets/button.hpp"
#include "engine/ui/widgets/dropdown.hpp"
#include "engine/ui/widgets/scroll_list.hpp"
#include "engine/ui/widgets/slider.hpp"
#include "engine/ui/widgets/text.hpp"
#include "engine/ui/widgets/toggle.hpp"
#include "engine_fixture.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace kigyo::test {
namespace {

using ::testing::ElementsAre;

// Each test puts its widget under a fresh canvas and drives it through eng::Input. A press, drag
// or tap is followed by step(1) before its effect is checked.
class WidgetsTest : public EngineTest {
protected:
    eng::Object& canvas() {
        eng::Object& o = eng::World::create("Canvas");
        o.addComponent<eng::Canvas>();
        return o;
    }
    // A 500 x 300 list at the canvas's top-left with 10 units between rows.
    eng::ScrollList* list(eng::Object& parent) {
        eng::Object& o = eng::World::create("List", &parent);
        // Anchors and pivot at 0 put the list's corner on the canvas's corner, so a position in
        // the list and a tap position on the canvas are the same numbers.
        o.rect().anchorMin = o.rect().anchorMax = {0, 0};
        o.rect().pivot = {0, 0};
        o.rect().size = {500, 300};
        auto* l = o.addComponent<eng::ScrollList>();
        l->setSpacing(10);
        return l;
    }
};

TEST_F(WidgetsTest, ScrollListStacksRowsAndScrollsToTheEnd) {
    eng::Object& c = canvas();
    auto* list = this->list(c);
    eng::Object& listObj = list->object();
    std::vector<std::string> clicks;
    for (int i = 0; i < 5; ++i) {
        eng::Object& row = eng::World::create("Row" + std::to_string(i), &listObj);
        // Width 0 is enough because the list stretches a row to its own width, which is why Row1
        // reports 500 below.
        row.rect().size = {0, 100};
        // The index is captured by value, as the listener runs after the loop has ended.
        row.addComponent<eng::Button>()->onClick.addListener(
            [&clicks, i] { clicks.push_back("row" + std::to_string(i)); });
    }
    // An inactive child adds neither height nor spacing: five rows of 100 and four gaps of 10 give
    // 540.
    eng::World::create("Hidden", &listObj).setActive(false);
    EXPECT_FLOAT_EQ(list->contentHeight(), 540);
    // No frame has run since the rows were created, so the layout is requested before a rectangle
    // is read.
    list->relayout();
    EXPECT_EQ(listObj.findChild("Row1")->canvasRect(), (eng::Rect{0, 110, 500, 100}));

    list->scrollToEnd();
    // 540 of content in a 300 high window leaves 240 to scroll. Row4 starts at 4 * 110 = 440 and
    // therefore shows at 200.
    EXPECT_FLOAT_EQ(list->scrollOffset(), 240);
    EXPECT_EQ(listObj.findChild("Row4")->canvasRect(), (eng::Rect{0, 200, 500, 100}));

    // A row outside the list's rectangle cannot be tapped.
    list->setScrollPosition(0);
    eng::Input::tap(250, 350); // where Row3 would be, below the list
    step(1);
    EXPECT_TRUE(clicks.empty());

    // Dragging a row scrolls instead of clicking it.
    eng::Input::press(250, 250);
    eng::Input::drag(250, 200);
    eng::Input::drag(250, 130);
    // The content follows the pointer: y 250 at offset 0 and y 130 at offset 120 are the same spot
    // in Row2 (220 to 320). The release is over the pressed row, and still the drag must not count
    // as a click.
    eng::Input::release(250, 130);
    step(1);
    EXPECT_TRUE(clicks.empty());
    // The position is the offset as a share of the scrollable 240, here 0.5.
    EXPECT_NEAR(list->scrollPosition(), 120.0f / 240.0f, 1e-4);

    // With the offset at 120, y 50 is content y 170, inside Row1 (110 to 210).
    eng::Input::tap(250, 50);
    step(1);
    EXPECT_THAT(clicks, ElementsAre("row1")) << "content moved up by 120";
}

TEST_F(WidgetsTest, ScrollListWalksOnlyTheRowsItShows) {
    eng::Object& c = canvas();
    auto* list = this->list(c);
    for (int i = 0; i < 500; ++i) {
        eng::Object& row = eng::World::create("Row" + std::to_string(i), &list->object());
        row.rect().size = {0, 100};
        row.addComponent<eng::Text>()->setText("row" + std::to_string(i));
    }
    const auto shown = [] {
        std::vector<std::string> texts;
        for (eng::Text* t : eng::Ui::visibleTexts())
            texts.push_back(t->text());
        return texts;
    };
    // Rows start every 110 units: row2 covers 220 to 320 and is partly inside the window, row3
    // starts at 330 and is out.
    EXPECT_THAT(shown(), ElementsAre("row0", "row1", "row2")) << "row2 is cut by the bottom edge";
    list->scrollToEnd();
    // The content is 500 * 100 + 499 * 10 = 54990 high, so the last offset is 54690. row497 ends
    // at 54770 and is cut by the top edge, row496 ends at 54660 and is gone.
    EXPECT_THAT(shown(), ElementsAre("row497", "row498", "row499"));
}

TEST_F(WidgetsTest, SliderFollowsThePointerAndClampsItsValue) {
    eng::Object& c = canvas();
    eng::Object& o = eng::World::create("Volume", &c);
    o.rect().anchorMin = o.rect().anchorMax = {0, 0};
    o.rect().pivot = {0, 0};
    o.rect().size = {400, 50};
    auto* s = o.addComponent<eng::Slider>();
    s->setRange(0, 10);
    std::vector<float> values;
    s->onValueChanged.addListener([&](float v) { values.push_back(v); });
    // x 300 of 400 is 0.75 of the range 0 to 10, so the press alone reports 7.5.
    eng::Input::press(300, 25);
    // Past the right end the value stops at 10. The release at the same point reports nothing
    // more.
    eng::Input::drag(1000, 25);
    eng::Input::release(1000, 25);
    step(1);
    EXPECT_THAT(values, ElementsAre(7.5f, 10.0f));
    s->setWholeNumbers(true);
    s->setValue(3.4f);
    EXPECT_EQ(s->value(), 3);
    s->setValue(-5);
    EXPECT_EQ(s->value(), 0);
}

TEST_F(WidgetsTest, DropdownOpensOnTapAndSelectsTheTappedOption) {
    eng::Object& c = canvas();
    eng::Object& o = eng::World::create("Sort", &c);
    o.rect().anchorMin = o.rect().anchorMax = {0, 0};
    o.rect().pivot = {0, 0};
    o.rect().size = {300, 80};
    auto* d = o.addComponent<eng::Dropdown>();
    d->setOptions({"名前", "年齢", "能力"});
    std::vector<int> changes;
    d->onValueChanged.addListener([&](int v) { changes.push_back(v); });
    eng::Input::tap(150, 40);
    step(1);
    ASSERT_TRUE(d->isOpen());
    // The options lie below the 80 high box and are 80 high each, so the centre of the third is at
    // 280.
    eng::Input::tap(150, 80 + 2 * 80 + 40); // the third option
    step(1);
    EXPECT_FALSE(d->isOpen());
    EXPECT_EQ(d->captionText(), "能力");
    EXPECT_THAT(changes, ElementsAre(2));
    eng::Input::tap(150, 40);
    eng::Input::tap(900, 1800); // outside: closes without a change
    step(1);
    EXPECT_FALSE(d->isOpen());
    EXPECT_THAT(changes, ElementsAre(2));
}

TEST_F(WidgetsTest, ToggleFlipsOnTapAndReportsOnlyChanges) {
    eng::Object& c = canvas();
    eng::Object& o = eng::World::create("Skip", &c);
    auto* t = o.addComponent<eng::Toggle>();
    std::vector<bool> seen;
    t->onValueChanged.addListener([&](bool v) { seen.push_back(v); });
    // No rectangle is set, so the tap relies on the default one covering this point.
    eng::Input::tap(540, 960);
    step(1);
    t->setIsOn(true);
    // The second argument turns the report off: the state changes, the listener hears nothing. The
    // setIsOn(true) before it is silent because the toggle is already on.
    t->setIsOn(false, false);
    EXPECT_THAT(seen, ElementsAre(true));
    EXPECT_FALSE(t->isOn());
}

TEST_F(WidgetsTest, UiQueriesSeeOnlyWhatIsShown) {
    eng::Object& c = canvas();
    eng::Object& a = eng::World::create("Ok", &c);
    a.addComponent<eng::Button>()->setLabel("<color=#FF0000>はい</color>");
    eng::Object& b = eng::World::create("No", &c);
    b.addComponent<eng::Button>()->setLabel("いいえ");
    b.setActive(false);
    // A button is found by its label without the colour tag as well as by its object's name.
    EXPECT_EQ(eng::Ui::findButton("はい"), a.getComponent<eng::Button>());
    EXPECT_EQ(eng::Ui::findButton("Ok"), a.getComponent<eng::Button>());
    EXPECT_EQ(eng::Ui::findButton("いいえ"), nullptr);
    auto texts = eng::Ui::visibleTexts();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0]->plainText(), "はい");

    // The renderer's list is filled by drawing, so a frame must run first. The tag then shows up
    // as the text's colour, not in its characters.
    step(1);
    const auto& drawn = backend().headlessRenderer().lastFrameTexts();
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0].text, "はい");
    EXPECT_EQ(drawn[0].color, (eng::Color{1, 0, 0, 1}));
}

} // namespace
} // namespace kigyo::test
