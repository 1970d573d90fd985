/*
 * Turns a snapshot of the game into yes/no conditions, then into either a count for the button or
 * rows of text for the screen. LiveFacts gathers the snapshot, Evaluate compares it with the
 * threshold records, and CountProblems and BuildScreen both start from that one result. The two
 * choose separately which conditions apply before and after founding, so a new condition has to be
 * added to both or the badge and the rows disagree.
 */
#include "goals/purpose_check.hpp"

#include "calendar/day_calendar.hpp"
#include "calendar/day_canvas_manager.hpp"
#include "characters/character_manager.hpp"
#include "characters/player_manager.hpp"
#include "engine/core/statics.hpp"

#include <algorithm>
#include <cstdint>

namespace {

// A date with too few slots reads as 0 instead of out of bounds, so an empty date counts as year
// 0, month 0 and raises no month condition.
int slot(const DayDate& date, int index) {
    return index < static_cast<int>(date.size()) ? date[static_cast<std::size_t>(index)].Num : 0;
}

bool isStaff(const CharacterStatus& c) {
    return c.Mydata.Role > 0;
}

// A member counts towards the company's size when its role has a name (roles 1..4).
bool hasNamedRole(const CharacterStatus& c) {
    return CharacterStatus::GetRoleToString(c.Mydata.Role).find("non") == std::string::npos;
}

// Prefers the running clock of the day canvas; without one, the date comes from what LoadToday
// returns, passed through OrInit.
DayDate liveDate() {
    if (DayCanvasManager::Instance) return DayCanvasManager::Instance->NowTime();
    return DayCalendar::OrInit(DayCalendar::LoadToday());
}

// Appends rows while slots remain; remembers how many were actually shown.
struct RowSink {
    std::vector<PurposeCheck::Row>& rows;
    std::size_t slots;
    void add(PurposeCheck::PURPOSE_STATE state, const char* text) {
        // A full list drops the row silently, so the order of the add calls is the order of
        // priority.
        if (rows.size() >= slots) return;
        rows.push_back({state, text});
    }
};

} // namespace

std::function<void(PurposeCheck::Facts&)> PurposeCheck::AddTurnFacts;

namespace {
eng::OnReset reset{[] { PurposeCheck::AddTurnFacts = {}; }};
} // namespace

PurposeCheck::Facts PurposeCheck::LiveFacts() {
    Facts facts;
    PlayerManager* player = PlayerManager::GetInstance();
    CharacterManager* roster = CharacterManager::GetInstance();
    facts.player = player->Mystatus;
    facts.roster = roster->CharacterStatuses;
    facts.now = liveDate();
    facts.employeeLimit = player->GetLimitEmployeeNum();
    facts.staffBalance = roster->GetEmployeeMoney();
    // Runs last, so the hook sees the gathered facts and may overwrite any of them.
    if (AddTurnFacts) AddTurnFacts(facts);
    return facts;
}

const PurposeDanger& PurposeCheck::GetDanger() const {
    // The record is built inside a const call, which is why the member is mutable; later calls
    // return the same object.
    if (!danger_) danger_.emplace();
    return *danger_;
}

const PurposeWarning& PurposeCheck::GetWarning() const {
    if (!warning_) warning_.emplace();
    return *warning_;
}

const PurposeSafety& PurposeCheck::GetSafety() const {
    if (!safety_) safety_.emplace();
    return *safety_;
}

bool PurposeCheck::DangerVital(int value) const {
    return value >= GetDanger().DangerPlayerDownVital;
}

bool PurposeCheck::WarningVital(int value) const {
    return value >= GetWarning().WarningPlayerDownVital && !DangerVital(value);
}

PurposeCheck::Conditions PurposeCheck::Evaluate(const Facts& facts) const {
    const PurposeDanger& danger = GetDanger();
    const PurposeWarning& warning = GetWarning();
    const CharacterData& me = facts.player.Mydata;
    const std::int64_t year = slot(facts.now, DayData::Year);
    const int month = slot(facts.now, DayData::Month);
    Conditions c;

    // The money lines grow with the years played; the year slot has no upper bound.
    const std::int64_t money = me.Money;
    c.dangerMoney = money <= std::int64_t{danger.MoneyValue} * (year + 1);
    c.warningMoney = !c.dangerMoney && money <= std::int64_t{warning.MoneyValue} *
                                                    (warning.WarningMoneySubYearValue + year + 1);

    c.dangerFatigue = DangerVital(me.Physicalhelth);
    c.dangerMental = DangerVital(me.Mentalhelth);
    c.warningFatigue = WarningVital(me.Physicalhelth);
    c.warningMental = WarningVital(me.Mentalhelth);

    int staff = 0;
    int named = 0;
    for (const CharacterStatus& person : facts.roster) {
        // Counted before the staff filter below: named decides whether the company is too small,
        // staff whether it exceeds the employee limit.
        if (hasNamedRole(person)) ++named;
        if (!isStaff(person)) continue;
        ++staff;
        // One person is enough. Someone at 70 passes both thresholds and sets both flags; the line
        // after the loop then drops the warning, even if another person at 50 raised it too.
        if (person.Mydata.Dissatisfaction >= danger.DangerDissatisfactionValue)
            c.dangerDissatisfaction = true;
        if (person.Mydata.Dissatisfaction >= warning.WarningDissatisfactionValue)
            c.warningDissatisfaction = true;
        if (person.Mydata.BusinessName.empty()) c.dangerIdleEmployee = true;
    }
    c.warningDissatisfaction = c.warningDissatisfaction && !c.dangerDissatisfaction;

    c.dangerEmployeeLimit = facts.employeeLimit < staff;
    // With a limit of 10, 7 to 10 staff leave three places or fewer and warn, while 11 is a
    // danger.
    c.warningEmployeeLimit =
        !c.dangerEmployeeLimit && facts.employeeLimit - staff <= warning.WarningEmployeeLimitValue;

    const bool hasFoundingDate = !me.Daydata.empty();
    // Without a founding date on the player neither size condition can hold. With one, 0 or 1
    // named members are a danger, 2 or 3 a warning.
    c.dangerFewEmployees = hasFoundingDate && named < 2;
    c.warningFewEmployees =
        !c.dangerFewEmployees && hasFoundingDate && named <= warning.WarningLossEmployeeValue;

    int able = 0;
    for (AbilityNumber a : {AbilityNumber::Technique, AbilityNumber::Sales, AbilityNumber::Leadership})
        if (facts.player.AbilityPoints(a) >= CharacterStatus::AbilityLimit) ++able; // above 164: capped
    c.dangerTooAble = able >= danger.DangerExcellenceValue;

    // Months 6 to 9 give the warning, 10 and later the danger, never both.
    c.dangerTenMonths = month > 9;
    c.warningHalfYear = !c.dangerTenMonths && month > 5;

    c.noStaff = staff == 0;
    // Money 60000 and a balance of 5000 against expenses of 70000 give -5000, which is short;
    // exactly 0 is not.
    c.shortOfMoney = money + facts.staffBalance - std::int64_t{facts.livingExpenses} < 0;
    return c;
}

PurposeCheck::ButtonState PurposeCheck::CountProblems(const Facts& facts) const {
    const Conditions c = Evaluate(facts);
    const bool employed = facts.player.Mydata.Role == 1;

    // Each flag adds 1 when true. Warning flags exclude their danger counterparts, so one problem
    // is not counted at both levels.
    int warnings = c.warningMoney + c.warningFatigue + c.warningMental + c.warningDissatisfaction;
    if (facts.founded) {
        // A company size danger already says it; the size warnings stay quiet then.
        if (!c.dangerEmployeeLimit && !c.dangerFewEmployees &&
            (c.warningFewEmployees || c.warningEmployeeLimit))
            ++warnings;
    } else if (c.warningHalfYear && employed) {
        ++warnings;
    }

    int dangers = c.dangerMoney + c.dangerFatigue + c.dangerMental + c.dangerDissatisfaction;
    if (facts.founded) {
        // Unlike the size warnings, which add at most 1 together, each of these dangers adds its
        // own.
        dangers += c.dangerFewEmployees + c.dangerIdleEmployee + c.dangerEmployeeLimit;
    } else {
        dangers += c.dangerTooAble;
        dangers += c.dangerTenMonths && employed;
    }

    ButtonState state;
    // Not limited by the screen's slots, so the badge can show more problems than there are rows.
    // Advice is not counted.
    state.count = warnings + dangers;
    // A single danger outweighs any number of warnings.
    state.state = dangers > 0 ? Danger : warnings > 0 ? Warning : Safety;
    state.badgeShown = state.count != 0;
    state.badgeText = std::to_string(state.count);
    return state;
}

// Adds dangers, then warnings, then advice, so a short screen loses advice first. The tutorial and
// the founded company each end the advice early with a single row.
PurposeCheck::Screen PurposeCheck::BuildScreen(const Facts& facts, std::size_t slotCount) const {
    const Conditions c = Evaluate(facts);
    const bool employed = facts.player.Mydata.Role == 1;
    const bool founded = facts.founded;
    Screen screen;
    RowSink sink{screen.rows, slotCount};

    if (c.dangerMoney) sink.add(Danger, "所持金が少なすぎです！");
    if (c.dangerFatigue) sink.add(Danger, "疲労が限界に近いです！");
    if (c.dangerMental) sink.add(Danger, "心労が限界に近いです！");
    if (c.dangerDissatisfaction)
        sink.add(Danger,
                 founded ? "社員の不満を解消しましょう！" : "社員の不満が限界です！\n起業しましょう！");
    if (founded) {
        if (c.dangerIdleEmployee) sink.add(Danger, "働いていない社員がいます！");
        if (c.dangerEmployeeLimit) {
            // Set even when the row finds no free slot, so the size warnings below stay quiet
            // whenever a size danger exists.
            screen.dangerEmployeeLossLimitFlg = true;
            sink.add(Danger, "これ以上社員を管理出来ません！");
        }
        if (c.dangerFewEmployees) {
            screen.dangerEmployeeLossLimitFlg = true;
            sink.add(Danger, "社員が少なすぎです！");
        }
    } else {
        if (c.dangerTooAble) sink.add(Danger, "実力が付きすぎて、\n大企業への就職に目が眩み始めています！");
        if (c.dangerTenMonths && employed) sink.add(Danger, "起業せずに１０か月経過しています！");
    }

    if (c.warningMoney) sink.add(Warning, "所持金が少なくなってきています");
    if (c.warningFatigue) sink.add(Warning, "疲労が溜まっています");
    if (c.warningMental) sink.add(Warning, "心労が溜まっています");
    if (c.warningDissatisfaction)
        sink.add(Warning,
                 founded ? "不満が溜まってる社員がいるようです" : "社員が起業しないのか不安になっています");
    if (founded && !screen.dangerEmployeeLossLimitFlg) {
        // Both size warnings merge into one row, matching the single warning CountProblems adds
        // for them.
        if (c.warningFewEmployees && c.warningEmployeeLimit)
            sink.add(Warning, "統率力を上げて\n社員を増やしましょう");
        else if (c.warningFewEmployees)
            sink.add(Warning, "社員が少ないです");
        else if (c.warningEmployeeLimit)
            sink.add(Warning, "これ以上社員を増やすと\n管理が大変そうです");
    }
    if (!founded && c.warningHalfYear && employed) sink.add(Warning, "起業せずに半年経過しています");

    if (!facts.tutorialEnded) {
        if (facts.tutorialProgress == 1) {
            sink.add(Safety, "役所へ行こう");
            // The destination is set whether or not the row found a slot, so the arrow does not
            // depend on the screen's size.
            screen.tutorialDestination = 1;
        } else {
            sink.add(Safety, "居酒屋へ行こう");
            screen.tutorialDestination = 2;
        }
        return screen;
    }
    if (founded) {
        sink.add(Safety, "会社を大きくするために\n色々とやってみよう");
        return screen;
    }
    // The clamp keeps the index within the three texts: -1 reads the first, 5 the last.
    if (employed)
        sink.add(Safety, BossFrendlyText[static_cast<std::size_t>(std::clamp(facts.bossState, 0, 2))]);
    if (c.noStaff) sink.add(Safety, "社員を増やそう");
    if (c.shortOfMoney) sink.add(Safety, "お金を増やそう");
    const int need = GetSafety().FoundingPurposeStatusValue;
    const bool lowT = facts.player.LevelOf(AbilityNumber::Technique) < need;
    const bool lowS = facts.player.LevelOf(AbilityNumber::Sales) < need;
    const bool lowL = facts.player.LevelOf(AbilityNumber::Leadership) < need;
    // Three low abilities share one row; one or two get a row each. Level 3 is low, level 4 is
    // enough.
    if (lowT && lowS && lowL) {
        sink.add(Safety, "ステータスを磨こう");
    } else {
        if (lowT) sink.add(Safety, "技術力を磨こう");
        if (lowS) sink.add(Safety, "営業力を磨こう");
        if (lowL) sink.add(Safety, "統率力を磨こう");
    }
    // Needs a list with no danger, warning or other advice. An employed player always has the boss
    // row when there is a slot, so this reaches only players in another role.
    if (screen.rows.empty()) sink.add(Safety, "準備が出来たら\n起業しよう！");
    return screen;
}

const char* PurposeCheck::ColorOf(PURPOSE_STATE state) {
    switch (state) {
    case Warning:
        return WarningColor;
    case Danger:
        return DangerColor;
    // Safety and any value outside the enum get the green.
    default:
        return SafetyColor;
    }
}
