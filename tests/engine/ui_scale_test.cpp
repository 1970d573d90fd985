// The x and y scale of a user-interface object scale it and everything below it about its pivot,
// for drawing and for input, while layout (text wrapping) stays that of the unscaled rectangle.
#include "engine/ui/canvas.hpp"
#include "engine/ui/input.hpp"
#include "engine/ui/widgets/button.hpp"
#include "engine/ui/widgets/image.hpp"
#include "engine/ui/widgets/text.hpp"
#include "engine_fixture.hpp"

#include <gtest/gtest.h>

namespace kigyo::test {
namespace {

class UiScaleTest : public EngineTest {
protected:
    // A 400 x 200 group centred at (540, 500) with a child filling its left half.
    void SetUp() override {
        EngineTest::SetUp();
        eng::Object& canvas = eng::World::create("Canvas");
        canvas.addComponent<eng::Canvas>();
        group = &eng::World::create("Group", &canvas);
        group->rect().anchorMin = group->rect().anchorMax = {0, 0};
        group->rect().size = {400, 200};
        group->rect().anchoredPosition = {540, 500};
        child = &eng::World::create("Half", group);
        child->rect().anchorMin = {0, 0};
        child->rect().anchorMax = {0.5f, 1};
        child->rect().size = {0, 0};
        child->rect().pivot = {0, 0};
    }
    eng::Object* group = nullptr;
    eng::Object* child = nullptr;
};

TEST_F(UiScaleTest, NestedScalesComposeAboutEachPivot) {
    EXPECT_EQ(child->canvasRect(), (eng::Rect{340, 400, 200, 200}));
    group->transform().localScale = {1.5f, 0.5f, 1};
    EXPECT_EQ(group->canvasRect(), (eng::Rect{240, 450, 600, 100})) << "about the group's centre";
    EXPECT_EQ(child->canvasRect(), (eng::Rect{240, 450, 300, 100}));
    // The child's own scale about its top-left pivot, inside the group's.
    child->transform().localScale = {2, 2, 1};
    EXPECT_EQ(child->canvasRect(), (eng::Rect{240, 450, 600, 200}));
    EXPECT_EQ(child->uiPlacement().layout, (eng::Rect{340, 400, 200, 200})) << "layout is unscaled";
}

TEST_F(UiScaleTest, TextIsDrawnScaledWithTheSameLineBreaks) {
    auto* text = child->addComponent<eng::Text>();
    text->setFontSize(40);
    text->setText("あいうえおかきくけこさしすせそ"); // 15 em: three lines of five in 200 units
    step(1);
    const auto plain = backend().headlessRenderer().lastFrameTexts();
    ASSERT_EQ(plain.size(), 3u);
    group->transform().localScale = {2, 2, 1};
    step(1);
    const auto scaled = backend().headlessRenderer().lastFrameTexts();
    ASSERT_EQ(scaled.size(), 3u) << "the wider box must not re-wrap the text";
    EXPECT_EQ(text->layout().lines.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(scaled[i].text, plain[i].text);
        EXPECT_FLOAT_EQ(scaled[i].fontSize, 80);
        // Positions map through the group's scale about its centre (540, 500).
        EXPECT_FLOAT_EQ(scaled[i].position.x, 540 + (plain[i].position.x - 540) * 2);
        EXPECT_FLOAT_EQ(scaled[i].position.y, 500 + (plain[i].position.y - 500) * 2);
    }
}

TEST_F(UiScaleTest, InputHitsTheScaledRectangle) {
    int clicks = 0;
    child->addComponent<eng::Image>();
    child->addComponent<eng::Button>()->onClick.addListener([&clicks] { ++clicks; });
    group->transform().localScale = {2, 2, 1};
    eng::Input::tap(180, 350); // left of the unscaled child, inside the scaled one
    step(2);
    EXPECT_EQ(clicks, 1);
    eng::Input::tap(600, 500); // inside the unscaled child's old place, right of the scaled one
    step(2);
    EXPECT_EQ(clicks, 1);
}

} // namespace
} // namespace kigyo::test
