/*
 * Decides from one Facts snapshot whether an ending is reached, and records it in the object. Each
 * check clears endFlg, runs its tests and returns the flag, which SetEndState raises; the tests
 * themselves return nothing. The player's Daydata splits the rules: when it is filled, the staff
 * game over and the weekly clears apply; when it is empty, the ability, employee and mahjong
 * endings do. The debt and breakdown game overs apply to both. A caller reads EndState, EndPeople
 * and TermsPoint after a check that returned true.
 */
#include "events/confirm_end.hpp"

#include "calendar/day_calendar.hpp"
#include "calendar/day_canvas_manager.hpp"
#include "characters/character_manager.hpp"
#include "characters/player_manager.hpp"
#include "engine/io/prefs.hpp"

#include <cstdint>

namespace {

// Only the upper bound is tested, so `index` must not be negative.
int slot(const DayDate& date, int index) {
    return index < static_cast<int>(date.size()) ? date[static_cast<std::size_t>(index)].Num : 0;
}

// The running calendar wins; the stored day is read only while no DayCanvasManager exists.
DayDate liveDate() {
    if (DayCanvasManager::Instance) return DayCanvasManager::Instance->NowTime();
    return DayCalendar::OrInit(DayCalendar::LoadToday());
}

// Goes by the role's text, not its number: a text containing "non" does not count as staff.
bool hasNamedRole(const CharacterStatus& c) {
    return CharacterStatus::GetRoleToString(c.Mydata.Role).find("non") == std::string::npos;
}

} // namespace

ConfirmEnd::Facts ConfirmEnd::LiveFacts() {
    Facts facts;
    facts.player = PlayerManager::GetInstance()->Mystatus;
    facts.roster = CharacterManager::GetInstance()->CharacterStatuses;
    facts.now = liveDate();
    // Read without fixing a default in the store.
    facts.mahjongWins = eng::Prefs::getInt(PlayerManager::MahjongKey, 0);
    return facts;
}

// Only endFlg is reset, so the other fields keep an earlier ending's values when nothing is found.
bool ConfirmEnd::CheckEvery(const Facts& facts) {
    endFlg = false;
    GameOverTest(facts);
    ClearTest(facts);
    return endFlg;
}

bool ConfirmEnd::CheckWeekly(const Facts& facts) {
    // This includes a clear CheckEvery recorded in the same turn. A game over leaves ClearFlg
    // false, so a weekly clear can still replace it.
    if (ClearFlg) return false;
    endFlg = false;
    WeeklyClearTest(facts);
    return endFlg;
}

// The first match wins. Debt is a negative number: Debt -600000 with Money 100000 gives -500000
// and ends the game, while Money 100001 does not.
void ConfirmEnd::GameOverTest(const Facts& facts) {
    const CharacterData& me = facts.player.Mydata;
    // Debt and money are each 32-bit; their sum is not.
    if (me.Dissatisfaction > GameoverDissatisfaction ||
        std::int64_t{me.Debt} + std::int64_t{me.Money} <= std::int64_t{GameoverDebt}) {
        SetEndState(GAMEOVER_STATE::GAMEOVER_DEBT, PEOPLE_NUM::User);
        TermsPoint = DebtPoint;
        return;
    }
    // A physical breakdown adds 1 and a mental one 2, so one of each reaches the limit of 3.
    if (me.Down >= GameoverDown) {
        SetEndState(GAMEOVER_STATE::GAMEOVER_DOWN, PEOPLE_NUM::User);
        TermsPoint = DownPoint;
        return;
    }
    // This branch returns even without an ending, which keeps the two tests below for players
    // whose Daydata is empty.
    if (!me.Daydata.empty()) {
        bool anyStaff = false;
        for (const CharacterStatus& c : facts.roster)
            if (hasNamedRole(c)) anyStaff = true;
        if (!anyStaff && DayCalendar::GetPassageDay(facts.now, me.Daydata) >= NonEmployeeGraceDays)
            SetEndState(GAMEOVER_STATE::GAMEOVER_NON_EMPLOYEE, PEOPLE_NUM::User);
        return;
    }
    const int cap = CharacterStatus::AbilityLimit;
    if (facts.player.AbilityPoints(AbilityNumber::Technique) >= cap &&
        facts.player.AbilityPoints(AbilityNumber::Sales) >= cap &&
        facts.player.AbilityPoints(AbilityNumber::Leadership) >= cap) {
        SetEndState(GAMEOVER_STATE::GAMEOVER_ALONE, PEOPLE_NUM::User);
        TermsPoint = AlonePoint;
        return;
    }
    if (slot(facts.now, DayData::Year) >= 1 && me.Role == static_cast<int>(RoleState::Employee)) {
        SetEndState(GAMEOVER_STATE::GAMEOVER_NON_COMPANY, PEOPLE_NUM::All);
        TermsPoint = NonCompanyPoint;
    }
}

void ConfirmEnd::ClearTest(const Facts& facts) {
    if (!facts.player.Mydata.Daydata.empty()) return;
    if (facts.mahjongWins >= ClearMahjongWin) {
        SetEndState(CLEAR_STATE::CLEAR_MAHJONG, PEOPLE_NUM::All);
        TermsPoint = MahjongPoint;
    }
}

void ConfirmEnd::WeeklyClearTest(const Facts& facts) {
    if (facts.player.Mydata.Daydata.empty()) return;
    std::int64_t members = 0;
    std::int64_t favorite = 0;
    for (const CharacterStatus& c : facts.roster) {
        // The roster also holds people with Role 0, such as a new phone book contact; they are not
        // members.
        if (c.Mydata.Role <= 0) continue;
        ++members;
        favorite += c.LevelOf(AbilityNumber::Favorite);
    }
    // One clear is recorded at most, money first, then staff, then favour. At the limit of 15
    // members, 140 levels means a little over 9 each.
    if (facts.player.Mydata.Money >= ClearMoney) {
        SetEndState(CLEAR_STATE::CLEAR_MONEY, PEOPLE_NUM::All);
        TermsPoint = MoneyPoint;
    } else if (members >= ClearLargeCompanies) {
        SetEndState(CLEAR_STATE::CLEAR_EMPLOYEE, PEOPLE_NUM::All);
        TermsPoint = EmployeePoint;
    } else if (favorite >= ClearFavoriteFavorite && members <= LimitEmployee) {
        SetEndState(CLEAR_STATE::CLEAR_FAVORITE, PEOPLE_NUM::All);
        TermsPoint = FavoritePoint;
    }
}

// EndState is a bare number that either enum could hold; ClearFlg picks the right one.
EventTextFile::TextFileId ConfirmEnd::EndScript() const {
    if (ClearFlg) return static_cast<CLEAR_STATE>(EndState);
    return static_cast<GAMEOVER_STATE>(EndState);
}

std::string ConfirmEnd::EndCharacterName(const std::vector<CharacterStatus>& roster) {
    const CharacterStatus* top = nullptr;
    for (const CharacterStatus& c : roster)
        if (c.Mydata.Role > 0 && (!top || c.Mydata.Role > top->Mydata.Role)) top = &c;
    return top ? top->Mydata.Name : std::string();
}

// SetEndState searches these names for "CLEAR", so a new value needs its case here; the ""
// fallback would record it as a game over.
const char* ConfirmEnd::MemberName(GAMEOVER_STATE state) {
    switch (state) {
    case GAMEOVER_STATE::GAMEOVER_ALONE:
        return "GAMEOVER_ALONE";
    case GAMEOVER_STATE::GAMEOVER_DEBT:
        return "GAMEOVER_DEBT";
    case GAMEOVER_STATE::GAMEOVER_DOWN:
        return "GAMEOVER_DOWN";
    case GAMEOVER_STATE::GAMEOVER_NON_COMPANY:
        return "GAMEOVER_NON_COMPANY";
    case GAMEOVER_STATE::GAMEOVER_NON_EMPLOYEE:
        return "GAMEOVER_NON_EMPLOYEE";
    }
    return "";
}

const char* ConfirmEnd::MemberName(CLEAR_STATE state) {
    switch (state) {
    case CLEAR_STATE::CLEAR_EMPLOYEE:
        return "CLEAR_EMPLOYEE";
    case CLEAR_STATE::CLEAR_FAVORITE:
        return "CLEAR_FAVORITE";
    case CLEAR_STATE::CLEAR_MAHJONG:
        return "CLEAR_MAHJONG";
    case CLEAR_STATE::CLEAR_MONEY:
        return "CLEAR_MONEY";
    }
    return "";
}
