// The calendar strip on screen and the manager every other part calls.
#include "app/game_boot.hpp"
#include "calendar/day_calendar.hpp"
#include "calendar/day_canvas_controller.hpp"
#include "calendar/day_canvas_manager.hpp"
#include "characters/player_manager.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/object.hpp"
#include "engine/core/world.hpp"
#include "engine/io/files.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/screens.hpp"
#include "engine/ui/widgets/text.hpp"
#include "frame/scene_manager.hpp"
#include "persistence/crypt.hpp"
#include "support/day_dates.hpp"
#include "support/game_test.hpp"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace kigyo::test {
namespace {

// The arguments are zero-based and follow the slots of a DayDate: time, weekday, week, month,
// year. So date(0, 2, 1, 3, 0) is the morning of Wednesday, week 2, April, year 1.
constexpr auto date = dayDate;

class DayCanvasTest : public GameTest {
protected:
    // The scene manager has to exist before a strip is loaded, because scenes are unloaded through
    // SceneManager::Instance, and the screens have to be registered before they can be loaded by
    // name.
    void SetUp() override {
        GameTest::SetUp();
        eng::World::create("Root").addComponent<SceneManager>();
        GameBoot::RegisterScreens();
    }
    static void step(int frames = 1) { eng::Engine::current().run(frames); }

    // Loads the strip and returns its controller once the completion callback has run.
    DayCanvasController* loadStrip() {
        // The callback sets this flag during a later frame, so the loop runs frames until it is
        // set. After ten frames it gives up, and a load that never completes fails the test
        // instead of hanging it.
        bool done = false;
        DayCanvasController::Load([&done] { done = true; });
        for (int i = 0; i < 10 && !done; ++i)
            step();
        EXPECT_TRUE(done);
        eng::Object* root = eng::Screens::root(DayCanvasController::SceneName);
        return root ? root->getComponent<DayCanvasController>() : nullptr;
    }
    // Lists the labels in slot order. A label that was not wired up shows as "<missing>", so the
    // comparison fails with a readable difference and no null pointer is followed.
    static std::vector<std::string> shown(const DayCanvasController& c) {
        std::vector<std::string> texts;
        for (const eng::Text* t : c.textDay)
            texts.push_back(t ? t->text() : "<missing>");
        return texts;
    }
    static bool dayFileExists() {
        return eng::files::exists(*eng::DataFolder::resolve(DayCalendar::FilePath));
    }
};

TEST_F(DayCanvasTest, FreshGameShowsTheFirstMorningWithoutSaving) {
    // The amounts are set before the strip is loaded, because loading already draws the money and
    // debt lines.
    PlayerManager::GetInstance()->Mystatus.Mydata.Money = 52000;
    PlayerManager::GetInstance()->Mystatus.Mydata.Debt = 0;
    DayCanvasController* c = loadStrip();
    ASSERT_NE(c, nullptr);
    ASSERT_NE(DayCanvasManager::Instance, nullptr);
    EXPECT_EQ(DayCanvasManager::Instance->Controller, c);
    EXPECT_EQ(c->object().findChild("Canvas")->getComponent<eng::Canvas>()->sortOrder(), int(SORT_ORDER::UI));

    // The time and the current weekday carry colour tags, while the other weekdays stay plain.
    // Week, month and year are stored from zero and shown from one.
    EXPECT_EQ(shown(*c),
              (std::vector<std::string>{"<color=#FF8000>AM</color>", "<color=#FF0000>月</color>火水木金",
                                        "第1週", "1月", "1年目"}));
    // With no debt, the debt line is inactive and the money line sits at height 0.
    EXPECT_EQ(c->textMoney->text(), "所持金：52,000円");
    EXPECT_FALSE(c->textDebt->object().activeSelf());
    EXPECT_EQ(c->textMoney->object().rect().anchoredPosition.y, 0);
    EXPECT_EQ(DayCanvasManager::Instance->NowTime(), DayCalendar::GetDayDataInit());
    EXPECT_FALSE(dayFileExists());
}

TEST_F(DayCanvasTest, StripStartsFromTheSavedDateOrTheFirstMorning) {
    // The content is written to the day file as it stands. The first two cases are properly
    // encrypted, so the second one fails on its shape alone: it has one entry where a date needs
    // five.
    const struct {
        const char* name;
        std::string content;
        DayDate expected;
    } cases[] = {
        {"saved date",
         Crypt::Encrypt(R"({"DayData":[{"Num":1,"State":0},{"Num":2,"State":1},{"Num":1,"State":2},)"
                        R"({"Num":3,"State":3},{"Num":0,"State":4}]})"),
         date(1, 2, 1, 3, 0)},
        {"array too short", Crypt::Encrypt(R"({"DayData":[{"Num":1,"State":0}]})"),
         DayCalendar::GetDayDataInit()},
        {"damaged file", "not a day file", DayCalendar::GetDayDataInit()},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.name);
        // The file must be in place before the load, since the controller takes its date from it
        // while starting.
        ASSERT_TRUE(eng::files::writeAtomic(*eng::DataFolder::resolve(DayCalendar::FilePath), k.content));
        DayCanvasController* c = loadStrip();
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->DayData, k.expected);
        EXPECT_EQ(c->textDay[DayData::Time]->text(), c->Data.DrawText(k.expected[DayData::Time]));
        // The strip is unloaded before the next case so that the next load builds a new controller
        // and reads the new file. Unloading takes frames, hence the bounded wait.
        bool gone = false;
        SceneManager::Instance->Unload(DayCanvasController::SceneName, [&gone] { gone = true; });
        for (int i = 0; i < 5 && !gone; ++i)
            step();
        ASSERT_TRUE(gone);
        EXPECT_EQ(DayCanvasManager::Instance, nullptr) << "the manager goes with the strip";
    }
}

TEST_F(DayCanvasTest, NextTimeSavesRunsTheActionThenRebuildsThePeopleAndDoesNotRedraw) {
    DayCanvasController* c = loadStrip();
    ASSERT_NE(c, nullptr);
    std::vector<std::string> order;
    // This hook is static and belongs to no single manager. Here it records when the people are
    // rebuilt in relation to the action.
    DayCanvasManager::CreateNonPlayerInit = [&order] { order.push_back("people"); };

    DayCanvasManager::Instance->NextTime([&order] { order.push_back("act"); });
    EXPECT_EQ(order, (std::vector<std::string>{"act", "people"}));
    // One half-day on from the first morning is the afternoon of the same Monday, and the date in
    // memory and the one on file must agree.
    EXPECT_EQ(DayCanvasManager::Instance->NowTime(), date(1, 0, 0, 0, 0));
    EXPECT_EQ(DayCalendar::LoadToday(), date(1, 0, 0, 0, 0));
    EXPECT_EQ(c->textDay[DayData::Time]->text(), "<color=#FF8000>AM</color>") << "redrawn only on request";
    DayCanvasManager::Instance->DrawText();
    EXPECT_EQ(c->textDay[DayData::Time]->text(), "<color=#0080FF>PM</color>");

    DayCanvasManager::Instance->NextTime({}); // no action: the rebuild still runs
    EXPECT_EQ(order.back(), "people");
    EXPECT_EQ(order.size(), 3u);
}

// The number of half-days to advance depends on the starting slot: Monday AM goes through PM to
// Tuesday AM, while Tuesday PM needs a single step to Wednesday AM.
TEST_F(DayCanvasTest, NextDayGoesToTheNextMorning) {
    DayCanvasController* c = loadStrip();
    ASSERT_NE(c, nullptr);
    int rebuilt = 0;
    DayCanvasManager::CreateNonPlayerInit = [&rebuilt] { ++rebuilt; };
    DayCanvasManager& m = *DayCanvasManager::Instance;

    m.NextDay({}); // from a morning: two half-days
    EXPECT_EQ(m.NowTime(), date(0, 1, 0, 0, 0));
    m.NextTime({});
    m.NextDay({}); // from an afternoon: one
    EXPECT_EQ(m.NowTime(), date(0, 2, 0, 0, 0));
    // The people are rebuilt once per call and not once per half-day: two NextDay calls and one
    // NextTime give 3, although four half-days have passed.
    EXPECT_EQ(rebuilt, 3);
    EXPECT_EQ(DayCalendar::LoadToday(), date(0, 2, 0, 0, 0));

    // A damaged time slot that never returns to morning does not hang the game.
    c->DayData[DayData::Time].State = 9;
    m.NextDay({});
    // The slot stood at 0 and now reads 2. It was counted up without wrapping to morning, and the
    // call still returned.
    EXPECT_EQ(c->DayData[DayData::Time].Num, 2);
}

TEST_F(DayCanvasTest, DebtLineAppearsMirroredAboveTheMoneyLine) {
    DayCanvasController* c = loadStrip();
    ASSERT_NE(c, nullptr);
    auto& player = PlayerManager::GetInstance()->Mystatus.Mydata;
    player.Money = 0;
    // A debt is held as a negative amount, and the minus sign is part of the text on screen.
    player.Debt = -1234567;
    DayCanvasManager::Instance->DrawText();
    EXPECT_TRUE(c->textDebt->object().activeSelf());
    EXPECT_EQ(c->textDebt->text(), "<color=#FF0000>借金：-1,234,567円</color>\n");
    // The plain text loses the colour tags but keeps the line break at the end.
    EXPECT_EQ(c->textDebt->plainText(), "借金：-1,234,567円\n");
    const float debtY = c->textDebt->object().rect().anchoredPosition.y;
    // Without this check the mirror test below would also pass if both lines stood at 0.
    EXPECT_NE(debtY, 0);
    EXPECT_EQ(c->textMoney->object().rect().anchoredPosition.y, -debtY);
    EXPECT_EQ(c->textMoney->text(), "所持金：0円");

    // Paying off the debt must undo both effects: the line is hidden again and the money line
    // returns to 0.
    player.Debt = 0;
    player.Money = 1000;
    DayCanvasManager::Instance->DrawText();
    EXPECT_FALSE(c->textDebt->object().activeSelf());
    EXPECT_EQ(c->textMoney->object().rect().anchoredPosition.y, 0);
    EXPECT_EQ(c->textMoney->text(), "所持金：1,000円");
}

TEST_F(DayCanvasTest, ASecondManagerDoesNotTakeOverTheInstance) {
    loadStrip();
    DayCanvasManager* first = DayCanvasManager::Instance;
    ASSERT_NE(first, nullptr);
    eng::Object& other = eng::World::create("Other");
    auto* second = other.addComponent<DayCanvasManager>();
    EXPECT_EQ(DayCanvasManager::Instance, first);
    // The step gives the destruction a frame to complete before the instance is checked again.
    other.destroy();
    step();
    EXPECT_EQ(DayCanvasManager::Instance, first) << "destroying another manager keeps the registered one";
    (void)second;
}

TEST_F(DayCanvasTest, SaveSlotDates) {
    DayCanvasController* c = loadStrip();
    ASSERT_NE(c, nullptr);
    DayCanvasManager& m = *DayCanvasManager::Instance;
    m.NextTime({});
    // This is a copy, so it still holds the old date when the calls below change the one in
    // memory.
    const DayDate now = m.NowTime();

    // Writing a slot's date leaves the date in memory alone.
    DayCanvasController::SaveToday(date(0, 3, 2, 7, 1));
    EXPECT_EQ(DayCalendar::LoadToday(), date(0, 3, 2, 7, 1));
    EXPECT_EQ(m.NowTime(), now);

    // A slot without a date, whether absent or empty, leaves the current date alone.
    m.SaveDataLoad(std::nullopt);
    m.SaveDataLoad(DayDate{});
    EXPECT_EQ(m.NowTime(), now);
    m.SaveDataLoad(date(1, 4, 3, 11, 2));
    EXPECT_EQ(m.NowTime(), date(1, 4, 3, 11, 2));
    EXPECT_EQ(DayCalendar::LoadToday(), date(1, 4, 3, 11, 2));
    // A date that has entries but lacks some of the five slots is replaced by the first morning,
    // unlike an empty one, which is ignored.
    m.SaveDataLoad(DayDate{{0, DayData::Year}}); // too short to step through
    EXPECT_EQ(m.NowTime(), DayCalendar::GetDayDataInit());

    EXPECT_EQ(DayCanvasManager::GetDataDay(std::nullopt), "");
    EXPECT_EQ(DayCanvasManager::GetDataDay(DayDate{}), "");
    EXPECT_EQ(DayCanvasManager::GetDataDay(date(0, 2, 1, 3, 0)),
              "1年目 4月 第2週目 \n水曜日 <color=#FF8000>AM</color>");
}

TEST_F(DayCanvasTest, ElapsedTimeCountsFromNow) {
    loadStrip();
    DayCanvasManager& m = *DayCanvasManager::Instance;
    m.SaveDataLoad(date(0, 0, 1, 0, 0)); // Monday of week 2
    // The start is Friday afternoon of week 1, one half-day before Monday morning of week 2. It
    // still counts as one day and one week, so calendar boundaries are counted and not full
    // periods.
    EXPECT_EQ(m.GetPassageDay(date(1, 4, 0, 0, 0)), 1);
    EXPECT_EQ(m.GetPassageWeekly(date(1, 4, 0, 0, 0)), 1);
    EXPECT_EQ(m.GetPassageMonth(date(0, 0, 0, 0, 0)), 0);
    EXPECT_EQ(m.GetPassageYear(date(0, 0, 0, 0, 0)), 0);
    EXPECT_EQ(m.GetPassageDay(m.NowTime()), 0);
}

} // namespace
} // namespace kigyo::test
