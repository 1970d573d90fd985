#pragma once
// Whether the game has reached one of its endings, and which: five game overs and four clears.
// The turn checks ask every half-day (CheckEvery) and on Monday mornings (CheckWeekly); when an
// ending is found they play its script and stop the turn chain.
#include "calendar/day_data.hpp"
#include "characters/character_status.hpp"
#include "dialogue/event_character_modal_controller.hpp"
#include "dialogue/event_text_file.hpp"

#include <string>
#include <string_view>
#include <vector>

class ConfirmEnd {
public:
    using PEOPLE_NUM = EventCharacterModalController::PEOPLE_NUM;
    using GAMEOVER_STATE = EventTextFile::GAMEOVER_STATE;
    using CLEAR_STATE = EventTextFile::CLEAR_STATE;

    static constexpr int ClearMoney = 50000000;
    static constexpr int GameoverDebt = -500000;
    static constexpr int GameoverDown = 3;
    static constexpr int ClearLargeCompanies = 50;    // members for the employee clear
    static constexpr int ClearFavoriteFavorite = 140; // members' total Favorite level for the favour clear
    static constexpr int LimitEmployee = 15;
    static constexpr int ClearMahjongWin = 100;
    // Months in which the debt did not shrink that the player may survive.
    static constexpr int GameoverDissatisfaction = 1;
    // Working days a founded company may stay without staff.
    static constexpr int NonEmployeeGraceDays = 6;
    // Points of each ending (the no-employee game over leaves TermsPoint as it is).
    static constexpr int DebtPoint = -10000;
    static constexpr int DownPoint = -20000;
    static constexpr int AlonePoint = 80000;
    static constexpr int NonCompanyPoint = 10000;
    static constexpr int MahjongPoint = 100000;
    static constexpr int MoneyPoint = 600000;
    static constexpr int EmployeePoint = 800000;
    static constexpr int FavoritePoint = 1000000;

    // The ending: a GAMEOVER_STATE value, or a CLEAR_STATE value when ClearFlg is set.
    int EndState = 0;
    PEOPLE_NUM EndPeople = PEOPLE_NUM::None;
    bool ClearFlg = false;
    // An ending was found by the current check.
    bool endFlg = false;
    int TermsPoint = 0; // the points the ending found adds to the score

    // Everything the tests read. LiveFacts() gathers it from the running game; tests fill it.
    struct Facts {
        CharacterStatus player;
        std::vector<CharacterStatus> roster;
        DayDate now;         // missing slots read as 0
        int mahjongWins = 0; // stored "Mahjong"
    };
    static Facts LiveFacts();

    // The game-over test, then the clear test (a clear replaces a game over of the same call).
    bool CheckEvery(const Facts& facts);
    bool CheckEvery() { return CheckEvery(LiveFacts()); }
    // The clear tests of a company, on Monday mornings; false at once after a clear.
    bool CheckWeekly(const Facts& facts);
    bool CheckWeekly() { return CheckWeekly(LiveFacts()); }

    // Records an ending; it is a clear when the value's name contains "CLEAR".
    template <class T>
    void SetEndState(T state, PEOPLE_NUM people) {
        EndState = static_cast<int>(state);
        EndPeople = people;
        ClearFlg = std::string_view(MemberName(state)).find("CLEAR") != std::string_view::npos;
        endFlg = true;
    }

    // The script of the recorded ending (CLEAR_STATE when ClearFlg, else GAMEOVER_STATE).
    EventTextFile::TextFileId EndScript() const;
    // The person shown in the ending: the member with the highest role (the first in roster
    // order on ties), or "" when the company has none.
    static std::string EndCharacterName(const std::vector<CharacterStatus>& roster);

    static const char* MemberName(GAMEOVER_STATE state);
    static const char* MemberName(CLEAR_STATE state);

private:
    void GameOverTest(const Facts& facts);
    void ClearTest(const Facts& facts);
    void WeeklyClearTest(const Facts& facts);
};
