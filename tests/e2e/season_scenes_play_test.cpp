// The scenes of the year, through presses only: a president who rests into April sees the
// company's 花見 once, after the month's pay day, and not again that year, not even in a game
// started again on the same data; an employee sees the boss's, a player without a job the
// parlour's.
#include "calendar/day_data.hpp"
#include "company_screens/company_game.hpp"
#include "events/season_scenes.hpp"
#include "support/day_dates.hpp"
#include "support/fresh_game.hpp"

#include <string>

namespace {

using kigyo::test::dayDate;

constexpr const char* HanamiLine = "桜が満開になった";

class SeasonScenesPlayTest : public kigyo::test::CompanyGameTest {
protected:
    // The last afternoon of March.
    std::optional<DayDate> startDate() const override {
        return dayDate(1, DayData::Friday, DayData::Four, DayData::March, 0);
    }

    int hanamiShown() const {
        int count = 0;
        const std::string printed = out.str();
        for (std::size_t at = printed.find(HanamiLine); at != std::string::npos;
             at = printed.find(HanamiLine, at + 1))
            ++count;
        return count;
    }
    bool rest() { return run({"enter House", "idle", "tap 休憩する", "advance", "idle"}); }
};

TEST_F(SeasonScenesPlayTest, HanamiPlaysOnceInAprilAndNotAgainThatYear) {
    const int liking = find("A田")->Mydata.Ability[ToIndex(AbilityNumber::Favorite)];
    ASSERT_EQ(hanamiShown(), 0) << "not in March";

    ASSERT_TRUE(rest()); // into the first Monday of April: the pay day, then the afternoon
    EXPECT_EQ(hanamiShown(), 1) << out.str();
    EXPECT_EQ(date()[DayData::Month], DayData::April);
    EXPECT_EQ(date()[DayData::Time], DayData::PM) << "the scene took no half-day of its own";
    EXPECT_EQ(find("A田")->Mydata.Ability[ToIndex(AbilityNumber::Favorite)], liking + 1)
        << "the scene's end lines were carried out";
    EXPECT_EQ(SeasonScenes::Played().count("Hanami"), 1u);

    for (int i = 0; i < 4; ++i)
        ASSERT_TRUE(rest());
    EXPECT_EQ(hanamiShown(), 1) << "once a year";

    kigyo::test::restartOnTheSameData();
    kigyo::test::bootGame(driver);
    playToTheTown();
    ASSERT_TRUE(rest());
    ASSERT_TRUE(rest());
    EXPECT_EQ(date()[DayData::Month], DayData::April);
    EXPECT_EQ(hanamiShown(), 1) << "a restart does not replay it";
}

// A game opened in April tells first what was pending; the scene waits for the next half-day.
class OpenedInAprilTest : public SeasonScenesPlayTest {
protected:
    std::optional<DayDate> startDate() const override {
        return dayDate(0, DayData::Tuesday, DayData::One, DayData::April, 0);
    }
};

TEST_F(OpenedInAprilTest, TheOpeningCheckLeavesTheSceneForTheNextHalfDay) {
    EXPECT_EQ(hanamiShown(), 0) << out.str();
    EXPECT_TRUE(SeasonScenes::Played().empty());
    ASSERT_TRUE(rest());
    EXPECT_EQ(hanamiShown(), 1) << out.str();
}

// A player of the given standing (1 salaried, 0 without a job) on the last afternoon of March.
class StandingInMarchTest : public kigyo::test::DrivenGameTest {
protected:
    virtual int standing() const = 0;
    void startGame() override {
        eng::Prefs::setInt(PrefsKey::Tutorial, 3);
        PlayerManager* p = PlayerManager::GetInstance();
        p->Mystatus.Mydata.Name = "K井";
        p->SetRole(standing());
        p->SavePlayerData();
        DayCalendar::SaveToday(dayDate(1, DayData::Friday, DayData::Four, DayData::March, 0));
        DrivenGameTest::startGame();
        playToTheTown();
    }
};

// An employee's 花見 is with the boss, on the first afternoon the boss's evening leaves free.
class EmployeeHanamiTest : public StandingInMarchTest {
    int standing() const override { return 1; }
};

TEST_F(EmployeeHanamiTest, TheBossTakesTheEmployeeToHanamiOnTheFirstFreeAfternoon) {
    // The game opened on Friday's evening with the boss; then the pay day, Monday's evening and
    // Tuesday's work took every half-day up to Tuesday afternoon.
    EXPECT_EQ(date(), (std::vector<int>{DayData::PM, DayData::Tuesday, DayData::One, DayData::April, 0}));
    const std::string line = "場所取りご苦労だったな";
    ASSERT_NE(out.str().find(line), std::string::npos) << out.str();
    EXPECT_LT(out.str().find("給料日"), out.str().find(line)) << "after the month's pay day";
    EXPECT_EQ(SeasonScenes::Played(), (SeasonScenes::Memory{{"Hanami", 0}}));

    out.str("");
    ASSERT_TRUE(run({"enter House", "idle", "tap 休憩する", "advance", "idle"}));
    EXPECT_EQ(out.str().find(line), std::string::npos) << "not again that year";
}

// A player without a job or a company sees 花見 on their own half-day, with the parlour's regulars.
class JoblessHanamiTest : public StandingInMarchTest {
    int standing() const override { return 0; }
};

TEST_F(JoblessHanamiTest, ThePlayerWithoutAJobSeesHanamiToo) {
    ASSERT_TRUE(run({"enter House", "idle", "tap 休憩する", "advance", "idle"}));
    EXPECT_NE(out.str().find("雀荘の花見だよ"), std::string::npos) << out.str();
    EXPECT_EQ(SeasonScenes::Played(), (SeasonScenes::Memory{{"Hanami", 0}}));
}

} // namespace
