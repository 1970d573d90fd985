// The turn checks on a running game: which event wins a turn, pay day with its dialogs, boss
// drinking days, breakdowns and their calendar jump, the morning skip and the chain's end.
#include "events/turn_test_fixture.hpp"

#include "dialogue/event_modal_manager.hpp"
#include "dialogue/event_text_file.hpp"
#include "start/root.hpp"
#include "start/title_controller.hpp"
#include "support/stepping.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

using kigyo::test::TurnGameTest;
using W = EventTextFile::WORKING_STATE;
using B = EventTextFile::BOSSDRINKING_STATE;
using E = EventTextFile::WORKEVENT_STATE;

// Turns a state into the path of its script, so that the tables can hold plain strings and use an
// empty one for a turn without an event.
template <class T>
std::string Path(T state) {
    return EventTextFile::GetTextPath(state);
}

// Puts the boss into the roster with the given Favorite level.
void SetBossFavoriteLevel(int level) {
    CharacterManager* roster = CharacterManager::GetInstance();
    CharacterStatus* boss = roster->Find(PlayerManager::BossName);
    if (!boss) {
        CharacterStatus fresh;
        fresh.Mydata.Name = PlayerManager::BossName;
        fresh.SetLevel(false);
        roster->CharacterStatuses.push_back(fresh);
        // push_back stores a copy, so the pointer has to lead to the roster's entry and not to the
        // local one. It holds only until the roster grows again.
        boss = &roster->CharacterStatuses.back();
    }
    int points = 0;
    // Searches upward for the fewest points that give the level, so the level table is not
    // repeated here. The level must be one that LevelForPoints can reach, as the loop has no other
    // way out.
    while (CharacterStatus::LevelForPoints(points) < level)
        ++points;
    boss->Mydata.Ability[ToIndex(AbilityNumber::Favorite)] = points;
    // Called after the points are written, so that the boss's levels match them.
    boss->SetLevel(false);
}

class ConfirmEventManagerTest : public TurnGameTest {
protected:
    // Every test starts from a booted game that waits for the player, who is an employee. If one
    // of these conditions fails, the test body does not run.
    void SetUp() override {
        TurnGameTest::SetUp();
        Boot();
        ASSERT_TRUE(Checks().PlayerTurn);
        ASSERT_EQ(Me().Role, static_cast<int>(RoleState::Employee));
    }
};

TEST_F(ConfirmEventManagerTest, MorningWorkOnWeekdayMorningsAndPayDayOnTheFirstMonday) {
    struct Case {
        const char* what;
        DayDate date;
        int fatigue;
        std::string script;
    };
    const Case cases[] = {
        {"Monday of week One is pay day", Date(0, 0, 0), 0, Path(W::PAYDAY)},
        {"Monday of week Two is a work day", Date(0, 0, 1), 0, Path(W::WORKINGSAFETY)},
        {"Thursday morning", Date(0, 3, 2), 0, Path(W::WORKINGSAFETY)},
        {"tired: warning script", Date(0, 2, 0), 60, Path(W::WORKINGWARNING)},
        {"exhausted: danger script", Date(0, 4, 3), 85, Path(W::WORKINGDANGER)},
        {"Tuesday afternoon has no event", Date(1, 1, 0), 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Me().Physicalhelth = c.fatigue;
        // The work event is followed by the afternoon, and with more than 5000 on a Monday or
        // Wednesday the boss's evening would join the chain.
        Me().Money = 1000; // no drinking money
        EXPECT_EQ(RunTurnChecksDirectlyAt(c.date), c.script);
        // An open event has to be played to its end before the next row sets a new date.
        if (!c.script.empty()) FinishChain();
    }
}

TEST_F(ConfirmEventManagerTest, BossDrinkingDays) {
    struct Case {
        const char* what;
        // 0 is Monday and 4 is Friday.
        int day;
        // Paying takes more than 5000; exactly 5000 counts as no money.
        int money;
        // For a paying player levels 1, 6 and 10 lead to the first, second and third script.
        // Without money only a Friday with a boss of level 6 or more brings an evening; level 5 is
        // not enough.
        int bossLevel;
        std::string script;
        std::string message;
    };
    // The doubled backslash stands for a backslash and the letter n in the text itself, not for a
    // line break.
    const std::string paid = "飲み代として\\n2,000円支払った。";
    const std::string treat = "T口課長がおごってくれた。";
    const Case cases[] = {
        {"Monday, paying, normal boss", 0, 100000, 1, Path(B::BOSSDRINKINGFIRST), paid},
        {"Wednesday, paying, good boss", 2, 100000, 6, Path(B::BOSSDRINKINGSECOND), paid},
        {"Friday, paying, very good boss", 4, 100000, 10, Path(B::BOSSDRINKINGTHIRD), paid},
        {"Tuesday never", 1, 100000, 10, "", ""},
        {"Thursday never", 3, 100000, 10, "", ""},
        {"exactly 5000 cannot pay, Wednesday", 2, 5000, 10, "", ""},
        {"no money, Friday, good boss treats", 4, 5000, 6, Path(B::BOSSDRINKINGSECOND_NOMONEY), treat},
        {"no money, Friday, very good boss", 4, 0, 12, Path(B::BOSSDRINKINGTHIRD_NOMONEY), treat},
        {"no money, Friday, normal boss", 4, 0, 5, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Me().Money = c.money;
        // Both values are cleared because the chain of an earlier row may have raised them, and a
        // breakdown would win over the evening.
        Me().Physicalhelth = 0;
        Me().Mentalhelth = 0;
        SetBossFavoriteLevel(c.bossLevel);
        EXPECT_EQ(RunTurnChecksDirectlyAt(Date(1, c.day, 1)), c.script);
        if (c.script.empty()) continue;
        EXPECT_EQ(EventModalController::characterName, PlayerManager::BossName);
        // FinishChain returns the text of the pages it went through, so the payment message is
        // looked for in the whole of it.
        EXPECT_NE(FinishChain().find(c.message), std::string::npos);
    }
    // The morning never drinks: the work event comes instead.
    Me().Money = 100000;
    EXPECT_EQ(RunTurnChecksDirectlyAt(Date(0, 2, 1)), Path(W::WORKINGSAFETY));
}

TEST_F(ConfirmEventManagerTest, BreakdownsWinTheTurnAndMoveTheCalendar) {
    struct Case {
        const char* what;
        DayDate date;
        int fatigue;
        int strain;
        std::string script;
        // The calendar while the event is open, before the chain moves it on. A breakdown on
        // Wednesday afternoon already shows Thursday morning.
        std::vector<int> dateAtEvent;
        // A physical breakdown adds 20 strain, so 30 becomes 50, and 100 stops at 99 so that no
        // mental breakdown follows from it. A mental breakdown sets the strain to 0.
        int strainAfter;
        // A physical breakdown counts once, a mental one twice.
        int downs;
    };
    const Case cases[] = {
        {"physical at AM stays on the day",
         Date(0, 2, 1),
         100,
         30,
         Path(E::PLAYERWORK_EVENT_PHYSICALDOWN),
         {0, 2, 1, 0, 0},
         50,
         1},
        {"physical at PM jumps to the next morning",
         Date(1, 2, 1),
         100,
         30,
         Path(E::PLAYERWORK_EVENT_PHYSICALDOWN),
         {0, 3, 1, 0, 0},
         50,
         1},
        {"both full: physical wins, strain capped at 99",
         Date(0, 1, 1),
         100,
         100,
         Path(E::PLAYERWORK_EVENT_PHYSICALDOWN),
         {0, 1, 1, 0, 0},
         99,
         1},
        {"mental at AM", Date(0, 3, 2), 40, 100, Path(E::PLAYERWORK_EVENT_MENTALDOWN), {0, 3, 2, 0, 0}, 0, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Me().Physicalhelth = c.fatigue;
        Me().Mentalhelth = c.strain;
        // The rows together add up to five, and three breakdowns are a game over, so each row
        // counts from 0.
        Me().Down = 0;
        Me().Money = 100000; // drinking money: the breakdown still wins over the evening
        EXPECT_EQ(RunTurnChecksDirectlyAt(c.date), c.script);
        EXPECT_EQ(Now(), c.dateAtEvent);
        EXPECT_EQ(Me().Physicalhelth, 0);
        EXPECT_EQ(Me().Mentalhelth, c.strainAfter);
        EXPECT_EQ(Me().Down, 0) << "the breakdown counts when the event is over";
        Me().Mentalhelth = 0; // keep the rest of the chain free of a second breakdown
        FinishChain();
        EXPECT_EQ(Me().Down, c.downs);
    }
}

TEST_F(ConfirmEventManagerTest, PayDayIncomeRepaymentAndDialogs) {
    struct Case {
        const char* what;
        // Money and debt are weighed together for the debt game over, so the 2,000,000 of the
        // third row also keep its debt of 1,000,000 from ending the game.
        int money;
        int debt;
        std::string dialogs; // what must appear, in order
        int debtAfter;
        bool repaymentShown;
    };
    // The fresh employee earns pay + bonus − 70000; read it from the game, not restated here.
    const int pay = PlayerManager::GetInstance()->Mystatus.GetCharacterPay();
    const int lead = PlayerManager::GetInstance()->Mystatus.LevelOf(AbilityNumber::Leadership);
    // The division drops the remainder: the bonus is 20000 for every three full levels, so level 5
    // earns the same as level 3.
    const int income = pay + lead / 3 * 20000 - 70000;
    ASSERT_GT(income, 50000);
    const Case cases[] = {
        {"no debt", 100000, 0, "円の\\n利益を得た！", 0, false},
        {"small debt repaid whole", 100000, -50000, "50,000円分の\\n借金を返済した！", 0, true},
        {"large debt repays a tenth", 2000000, -1000000, "100,000円分の\\n借金を返済した！", -900000, true},
        {"cannot cover: nothing repaid", 0, -400000, "円の\\n利益を得た！", -400000, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Me().Money = c.money;
        Me().Debt = c.debt;
        // The rows replay the same pay day with different debts. Two months without a shrinking
        // debt end the game, so the count must not carry over.
        Me().Dissatisfaction = 0;
        EXPECT_EQ(RunTurnChecksDirectlyAt(Date(0, 0, 0)), Path(W::PAYDAY));
        const std::string pages = FinishChain();
        EXPECT_NE(pages.find(c.dialogs), std::string::npos) << pages;
        // Checked both ways: the repayment dialog must also stay away when nothing was repaid.
        EXPECT_EQ(pages.find("借金を返済した") != std::string::npos, c.repaymentShown) << pages;
        EXPECT_EQ(Me().Debt, c.debtAfter);
    }
}

// The debt remembered at a repayment is compared at the next pay day even when the game screen
// (and so the turn checks) came up anew in between, as after a restart.
TEST_F(ConfirmEventManagerTest, TheRememberedDebtOutlivesTheTurnChecks) {
    Me().Money = 400000;
    Me().Debt = -300000;
    Me().Dissatisfaction = 0;
    EXPECT_EQ(RunTurnChecksDirectlyAt(Date(0, 0, 0)), Path(W::PAYDAY));
    FinishChain();
    // A tenth of 300,000 is repaid, and the remaining 270,000 is the debt to be remembered.
    ASSERT_EQ(Me().Debt, -270000);

    // Kept only to tell the new checks from the old ones; it is compared and not followed once the
    // game is loaded again.
    ConfirmEventManager* before = &Checks();
    TitleController::LoadGame();
    ASSERT_TRUE(kigyo::test::stepUntil(
        [before] { return ConfirmEventManager::Instance && ConfirmEventManager::Instance != before; }, 300));
    Run("idle");
    // Deeper in debt and unable to repay: compared with the debt of the last repayment.
    Me().Money = 0;
    // Deeper than the remembered 270,000 but short of the 500,000 that would end the game, so pay
    // day still comes.
    Me().Debt = -350000;
    PlayerManager::GetInstance()->SavePlayerData();
    // The fourth value is the month, so this is the next pay day.
    EXPECT_EQ(RunTurnChecksDirectlyAt(Date(0, 0, 0, 1)), Path(W::PAYDAY));
    FinishChain();
    EXPECT_EQ(Me().Dissatisfaction, 1);
}

TEST_F(ConfirmEventManagerTest, MorningSkipMovesTheEmployeeOnToTheAfternoon) {
    Checks().MorningWorkSkipFlg = true;
    EXPECT_EQ(RunTurnChecksDirectlyAt(Date(0, 3, 1)), "");
    // Still the same Thursday, now in the afternoon. The boss does not drink on Thursdays, so the
    // chain ends there without an event.
    EXPECT_EQ(Now(), (std::vector<int>{1, 3, 1, 0, 0}));
    // Pay day is not skipped with the morning work.
    EXPECT_EQ(RunTurnChecksDirectlyAt(Date(0, 0, 0)), Path(W::PAYDAY));
}

TEST_F(ConfirmEventManagerTest, TheChainRunsEveryHalfDayUntilAFreeOne) {
    // Wednesday morning work, then the afternoon evening with the boss, then Thursday morning's
    // work: three events before the free Thursday afternoon.
    Me().Money = 100000;
    // Level 1 is enough here, because a player with money is taken along at any level the table
    // above tries.
    SetBossFavoriteLevel(1);
    EXPECT_EQ(RunTurnChecksDirectlyAt(Date(0, 2, 1)), Path(W::WORKINGSAFETY));
    FinishChain();
    // Three half days on from Wednesday morning: Wednesday afternoon, Thursday morning, Thursday
    // afternoon.
    EXPECT_EQ(Now(), (std::vector<int>{1, 3, 1, 0, 0}));
    EXPECT_EQ(Me().Money, 100000 - 2000) << "the evening's end action takes the drinks";
}

TEST_F(ConfirmEventManagerTest, AGameEndStopsTheChainAfterItsScript) {
    Me().Debt = -600000;
    Me().Money = 0;
    // Tuesday afternoon has neither work nor drinks, so the ending is the only event that can
    // open.
    const std::string script = RunTurnChecksDirectlyAt(Date(1, 1, 1));
    EXPECT_EQ(script, Path(EventTextFile::GAMEOVER_STATE::GAMEOVER_DEBT));
    EXPECT_TRUE(Checks().EndFlg);
    EXPECT_EQ(PlayerManager::GetInstance()->clearPoint, ConfirmEnd::DebtPoint);
    // Later continuations are ignored.
    bool changed = false;
    // After an ending a new continuation must neither run at once nor when endCheckEvent is
    // called.
    Checks().ChangeCheckEventAction([&changed] { changed = true; });
    Checks().endCheckEvent();
    EXPECT_FALSE(changed);
}

TEST_F(ConfirmEventManagerTest, AnEndingFoundInTheTurnOfABreakdownIsPlayedAfterIt) {
    // Fatigue of 100 brings the breakdown, and the debt without money brings the ending, both in
    // the same turn.
    Me().Physicalhelth = 100;
    Me().Debt = -600000;
    Me().Money = 0;
    EXPECT_EQ(RunTurnChecksDirectlyAt(Date(0, 2, 1)), Path(E::PLAYERWORK_EVENT_PHYSICALDOWN))
        << "the requested event goes first";
    // The ending is already decided while the breakdown's script is still playing.
    EXPECT_TRUE(Checks().EndFlg);
    const std::string ending = Path(EventTextFile::GAMEOVER_STATE::GAMEOVER_DEBT);
    // Taps through the breakdown page by page until the ending's script is set. The limit of 3000
    // frames makes a lost ending fail the check below instead of hanging the test.
    for (int i = 0; i < 3000 && EventModalController::eventPath != ending; ++i) {
        if (auto page = driver.currentPage()) page->tap();
        driver.stepFrames(1);
    }
    EXPECT_EQ(EventModalController::eventPath, ending) << "the ending is not lost behind the breakdown";
    // The turn must not go back to the player between the breakdown and the ending.
    EXPECT_FALSE(Checks().PlayerTurn);
}

} // namespace
