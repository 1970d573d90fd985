/*
 * Drives the turn chain: each check may move the clock, lets the rules propose events, and opens a
 * script or gives the player the turn. RequestCheckEvent is the hub. It calls CheckStart, whose
 * checks offer an event to the EventModalManager, queue end actions that change the game, and
 * replace endCheckEvent, the step that follows the script. OpenEvent runs endCheckEvent when the
 * script closes, and by default that fades out and requests the next check. Once EndFlg is set,
 * the chain plays a waiting ending and then stops.
 */
#include "events/confirm_event_manager.hpp"

#include "calendar/day_canvas_manager.hpp"
#include "calendar/day_data.hpp"
#include "characters/character_data.hpp"
#include "characters/character_manager.hpp"
#include "characters/player_manager.hpp"
#include "dialogue/choice_modal_controller.hpp"
#include "dialogue/dialog_box_controller.hpp"
#include "dialogue/dialogue_hooks.hpp"
#include "dialogue/event_character_modal_controller.hpp"
#include "dialogue/event_modal_controller.hpp"
#include "dialogue/event_modal_manager.hpp"
#include "engine/base/json.hpp"
#include "engine/base/log.hpp"
#include "engine/core/handle.hpp"
#include "engine/core/statics.hpp"
#include "engine/io/assets.hpp"
#include "engine/io/prefs.hpp"
#include "events/confirm_end.hpp"
#include "events/main_story_data.hpp"
#include "events/main_story_manager.hpp"
#include "events/pay_day.hpp"
#include "events/turn_dissatisfaction_events.hpp"
#include "frame/fade_contorller.hpp"
#include "frame/prefs_utility.hpp"
#include "goals/purpose_button.hpp"
#include "persistence/money_utility.hpp"
#include "start/root.hpp"

#include <algorithm>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>

ConfirmEventManager* ConfirmEventManager::Instance = nullptr;

namespace {
eng::OnReset reset{[] { ConfirmEventManager::Instance = nullptr; }};

using PEOPLE_NUM = EventCharacterModalController::PEOPLE_NUM;
using TextFileId = EventTextFile::TextFileId;

PlayerManager& player() {
    return *PlayerManager::GetInstance();
}
CharacterData& me() {
    return PlayerManager::GetInstance()->Mystatus.Mydata;
}

// Slots beyond the date's size read as 0, so an empty date can be passed in.
int slot(const DayDate& date, int index) {
    return index < static_cast<int>(date.size()) ? date[static_cast<std::size_t>(index)].Num : 0;
}

// There is no fallback on the stored day here: without a calendar the date is empty. CheckStart
// therefore leaves before the day-based checks in that case.
DayDate now() {
    return DayCanvasManager::Instance ? DayCanvasManager::Instance->NowTime() : DayDate{};
}

bool isEmployee() {
    return me().Role == static_cast<int>(RoleState::Employee);
}

// Asks the running story manager, or a default MainStoryData while no manager holds one.
bool storyEnded(MainStoryData::STORY_STATE story) {
    if (MainStoryManager::Instance && MainStoryManager::Instance->StoryData)
        return MainStoryManager::Instance->IsEndStory(story);
    return MainStoryData{}.IsEndStory(story);
}

bool foundingEnded() {
    return storyEnded(MainStoryData::Founding);
}

// `top` is the member with the highest role, while `leader` and `partner` are the first matches in
// roster order. One person can fill several of these parts.
SeasonScenes::Facts seasonFacts() {
    SeasonScenes::Facts f;
    const DayDate date = now();
    f.month = slot(date, DayData::Month);
    f.year = slot(date, DayData::Year);
    f.employee = isEmployee();
    f.president = !f.employee && foundingEnded();
    if (f.employee) f.boss = player().GetBossName();
    const std::vector<CharacterStatus>& roster = CharacterManager::GetInstance()->CharacterStatuses;
    f.top = ConfirmEnd::EndCharacterName(roster);
    for (const CharacterStatus& c : roster) {
        if (c.Mydata.Role <= 0) continue;
        ++f.members;
        if (f.leader.empty() && c.Mydata.Role >= static_cast<int>(RoleState::Leader))
            f.leader = c.Mydata.Name;
        if (f.partner.empty() && !c.Mydata.BusinessName.empty()) f.partner = c.Mydata.Name;
    }
    return f;
}

EventModalManager* events() {
    return EventModalManager::Instance;
}

// Without an event store the offer is dropped, while the end actions that belong to it still apply
// through queueEndAction.
template <class T>
void offer(T state, PEOPLE_NUM people, std::string name) {
    if (events()) events()->SetCompulsionEvent(state, people, std::move(name));
}

// Holds back a change to the game until its event has been shown. The action outlives the function
// that queues it, so it must capture values and not references to locals.
void queueEndAction(eng::Action action) {
    if (events())
        events()->AddEndEventAction(std::move(action));
    else
        action(); // no event store: nothing will fade, so apply at once
}
} // namespace

void ConfirmEventManager::awake() {
    Instance = this;
    // The hook goes through Instance and not `this`, so it answers false once the manager is gone.
    DialogueHooks::GameEnding = [] { return Instance && Instance->EndFlg; };
    CharacterDissatisfact::Events = std::make_unique<TurnDissatisfactionEvents>();
    MorningWorkSkipFlg = eng::Prefs::getInt("Morning", 0) != 0;
    // Restored from the store because the month-to-month debt comparison in CheckMoney has to
    // survive a restart.
    lastMonthDebt = eng::Prefs::getInt(PrefsKey::LastMonthDebt, 0);
    endCheckEvent = [this] { DefaultEndCheckEvent(); };
    if (isEmployee()) ConfirmPlayerWork_.emplace();
    seasonTable_ = SeasonScenes::Table();
}

// A newer manager may already have put itself into Instance in its own awake(); its pointer must
// not be cleared by the older one going away.
void ConfirmEventManager::onDestroy() {
    if (Instance == this) Instance = nullptr;
}

ConfirmPlayerWork& ConfirmEventManager::PlayerWork() {
    // The player may have become an employee after the manager came up (a loaded save slot).
    if (!ConfirmPlayerWork_) ConfirmPlayerWork_.emplace();
    return *ConfirmPlayerWork_;
}

// Runs one full check; `timeFlg` spends the half-day first. PlayerTurn drops at once and comes
// back only when neither an event nor a season scene takes the turn, so it stays false while a
// script is open.
void ConfirmEventManager::RequestCheckEvent(bool timeFlg) {
    PlayerTurn = false;
    // The queue is emptied before CheckStart fills it, so actions left from an earlier event
    // cannot run with the next one.
    if (events()) events()->EndEventActionQueue.clear();
    DayCanvasManager* calendar = DayCanvasManager::Instance;
    // The clock moves before the checks, which therefore judge the new half-day.
    if (timeFlg && calendar) {
        calendar->NextTime({});
        calendar->DrawText();
    }
    // The check that opens a game tells what was pending; a scene of the season waits a turn.
    const bool opening = Root::FirstAwake;
    CheckStart();
    // Cleared only after CheckStart, because CheckUnFirstAwake reads it to skip the weekly growth
    // on the check that opens a game. `opening` keeps the old value for the season scene below.
    Root::FirstAwake = false;

    std::optional<EventStackData::Event> forced;
    // Read before GetCompulsionEvent, so it tells how the checks left the request. A set request
    // means a breakdown is shown first; without one, the forced event is the ending itself if one
    // was found.
    const bool requested = events() && events()->StackData.RequestEvent.has_value();
    if (events()) forced = events()->GetCompulsionEvent();
    if (forced) {
        // A breakdown shown first leaves an ending of the same turn waiting for its own turn.
        if (!requested) endEventPending_ = false;
        OpenEvent(forced->state, forced->people, forced->charaName, nullptr);
        return;
    }
    // A company event has its chance only when nothing was forced. It passes on the member's
    // status as well as the name.
    std::optional<EventStackData::CompanyEvent> company;
    if (events()) company = events()->GetCharaCompanyEvent();
    if (company) {
        OpenEvent(company->state, PEOPLE_NUM::All, company->status.Mydata.Name, &company->status);
        return;
    }
    // No event this turn: the half-day is the player's, unless the morning work is skipped.
    if (MorningWorkSkipFlg && isEmployee() && slot(now(), DayData::Time) == DayData::AM) {
        // The nested call is a complete check for the next half-day and may open an event of its
        // own or hand over the turn, so this one has to return without touching PlayerTurn.
        RequestCheckEvent(true);
        return;
    }
    if (!opening && PlaySeasonScene()) return;
    PlayerTurn = true;
}

// Opens the season scene that is due, if the tutorial is over and no script, message or choice is
// open. A scene costs no half-day: its continuation gives the player the turn directly instead of
// requesting another check. Returns false when nothing was opened, and the caller then gives the
// turn itself.
bool ConfirmEventManager::PlaySeasonScene() {
    if (!DayCanvasManager::Instance || !storyEnded(MainStoryData::Tutorial) ||
        EventModalController::drawEventModal || DialogBoxController::Current() ||
        ChoiceModalController::Current())
        return false;
    const auto due = SeasonScenes::Next(seasonTable_, seasonFacts(), SeasonScenes::Played());
    if (!due) return false;
    // Remembered behind the curtain with the scene's own end actions: a game killed during the
    // scene plays it again rather than keeping half of it.
    const std::string name = due->name;
    // The year is taken now and captured, so the scene is remembered under the year it was shown
    // in.
    const int year = slot(now(), DayData::Year);
    queueEndAction([name, year] { SeasonScenes::Remember(name, year); });
    // The closures run after the script and after a fade, when the manager may be gone. They hold
    // a handle and test it instead of relying on `this`.
    eng::Handle<ConfirmEventManager> self(this);
    ChangeCheckEventAction([self] {
        FadeContorller::Load(
            [self] {
                EventCharacterModalController::Unload(true);
                if (ConfirmEventManager* manager = self.get()) {
                    manager->PlayerTurn = true;
                    manager->CheckPurpose();
                }
            },
            FadeContorller::Normal);
    });
    // A scene without a character shows the player alone; a named one shows the whole cast.
    OpenEvent(due->script, due->charaName.empty() ? PEOPLE_NUM::User : PEOPLE_NUM::All, due->charaName,
              nullptr);
    return true;
}

void ConfirmEventManager::OpenEvent(const TextFileId& state, PEOPLE_NUM people, const std::string& name,
                                    const CharacterStatus* member) {
    OpenEvent(EventTextFile::GetTextPath(state), people, name, member);
}

// Opens the script and ties its end to endCheckEvent. The continuation is looked up when the
// script closes, not captured here, so one installed while the event is open still takes effect.
void ConfirmEventManager::OpenEvent(const std::string& path, PEOPLE_NUM people, const std::string& name,
                                    const CharacterStatus* member) {
    EventCharacterModalController::survivalFlg = true;
    OpenedEventPath = path;
    ++OpenedEvents;
    eng::Handle<ConfirmEventManager> self(this);
    EventModalController::Load(
        OpenedEventPath,
        [self] {
            ConfirmEventManager* manager = self.get();
            if (!manager) return;
            // The continuation may replace endCheckEvent while it runs.
            eng::Action act = manager->endCheckEvent;
            if (act) act();
        },
        name, people, {}, member);
}

// Installs a continuation for one event. When it runs, it restores the default first and calls the
// action second, so the action may install another continuation without having it overwritten.
// Once EndFlg is set the call is ignored: checks that run later in the same turn cannot divert the
// ending's continuation.
void ConfirmEventManager::ChangeCheckEventAction(eng::Action changeAction) {
    if (EndFlg) return;
    endCheckEvent = [this, changeAction] {
        // Reassigning endCheckEvent destroys this closure, so the action is copied out first.
        eng::Action once = changeAction;
        endCheckEvent = [this] { DefaultEndCheckEvent(); };
        if (once) once();
    };
}

// The ordinary end of an event: the half-day is spent and the next check follows.
void ConfirmEventManager::DefaultEndCheckEvent() {
    FadeToNextCheck(true);
}

// Opens the ending that a breakdown of the same turn pushed back. It relies on the ending still
// being in CompulsionEvent, which CheckStart resets, so no check may run in between. It returns
// false when nothing waits, for instance after the ending itself has played, and the chain stops
// there.
bool ConfirmEventManager::PlayPendingEndEvent() {
    if (!endEventPending_ || !events() || !events()->StackData.CompulsionEvent) return false;
    endEventPending_ = false;
    endCheckEvent = [this] { DefaultEndCheckEvent(); };
    const EventStackData::Event end = *events()->StackData.CompulsionEvent;
    OpenEvent(end.state, end.people, end.charaName, nullptr);
    return true;
}

// The next check runs without spending a half-day, because CheckHelth moves the calendar itself
// where a breakdown costs time.
void ConfirmEventManager::BreakdownContinuation() {
    FadeToNextCheck(false);
}

// Behind a Normal fade: close the character layer, then the next check (or the ending that
// waited for this event).
void ConfirmEventManager::FadeToNextCheck(bool timeFlg) {
    eng::Handle<ConfirmEventManager> self(this);
    FadeContorller::Load(
        [self, timeFlg] {
            EventCharacterModalController::Unload(true);
            ConfirmEventManager* manager = self.get();
            if (!manager) return;
            if (!manager->EndFlg)
                manager->RequestCheckEvent(timeFlg);
            else
                manager->PlayPendingEndEvent();
        },
        FadeContorller::Normal);
}

// Runs the checks in an order that matters. Health comes before the game end, so EndProcess can
// replace a breakdown's continuation and let the ending follow it. The points a breakdown adds to
// Down are queued, so they count towards a game over from the next check on. The date-based checks
// come last.
void ConfirmEventManager::CheckStart() {
    if (events()) events()->StackData.CompulsionEvent.reset();
    endCheckEvent = [this] { DefaultEndCheckEvent(); };

    // Without the calendar strip there is no date, so nothing that depends on the day runs.
    const bool dated = DayCanvasManager::Instance != nullptr;
    if (dated) CheckPlayerEmployee();
    CheckHelth();
    CheckGameEndEvery();
    CharacterManager::GetInstance()->Dissatisfaction();
    CheckPurpose();
    if (!dated) return;
    CheckSubCharacterEvent();
    // The Monday checks belong to the first half of the day; without this return the afternoon
    // check would pay and grow the staff a second time.
    if (slot(now(), DayData::Time) == DayData::PM) return;
    CheckDayOfWeek();
    // Asked again because the Monday checks can change the roster after the request above.
    CheckPurpose();
}

void ConfirmEventManager::CheckPurpose() {
    if (PurposeButton::Instance) PurposeButton::Instance->RequestCheck();
}

// With morning work skipped no work script is offered, and RequestCheckEvent passes the morning by
// itself. The boss's evening applies either way.
void ConfirmEventManager::CheckPlayerEmployee() {
    if (!isEmployee()) return;
    if (!MorningWorkSkipFlg) CheckPlayerWork();
    CheckBossDrinking();
}

void ConfirmEventManager::CheckPlayerWork() {
    const DayDate date = now();
    if (slot(date, DayData::Time) != DayData::AM) return;
    // Monday of the first week is pay day instead.
    if (slot(date, DayData::DayOfWeek) == DayData::Monday && slot(date, DayData::Weekly) == DayData::One)
        return;
    offer(PlayerWork().CheckMorningWorkEvent(), PEOPLE_NUM::User, "");
}

// Evenings on weekdays with an even number, and only if no other event has been offered. A player
// with enough money goes drinking at their own cost; without it the boss treats, but only on a
// Friday and when his state is above Normal. In the remaining cases nothing happens.
void ConfirmEventManager::CheckBossDrinking() {
    const DayDate date = now();
    const int day = slot(date, DayData::DayOfWeek);
    if (slot(date, DayData::Time) != DayData::PM || day % 2 != 0) return;
    if (!events() || events()->StackData.CompulsionEvent) return;

    ConfirmPlayerWork& work = PlayerWork();
    EventTextFile::BOSSDRINKING_STATE script;
    std::string message;
    if (work.HasDrinkingMoney()) {
        script = work.CheckBossDrinkingEvent();
        message = ConfirmPlayerWork::DrinkingMoneyText();
    } else if (day == DayData::Friday && work.GetBossState() > ConfirmPlayerWork::Normal) {
        script = work.CheckBossDrinkingNoMoneyEvent();
        message = ConfirmPlayerWork::BossTreatText;
    } else {
        return;
    }
    offer(script, PEOPLE_NUM::All, player().GetBossName());
    // Asked now, before the evening's end actions raise the boss's favourability.
    const bool upLevel = work.IsArrivesUpLevel();
    // After the script comes the cost or treat message, then the level message if one is due. Both
    // ways end in the default step, so the half-day is spent once.
    ChangeCheckEventAction([this, message, upLevel] {
        DialogBoxController::Load(message, [this, upLevel] {
            if (upLevel)
                DialogBoxController::Load(ConfirmPlayerWork::BossUpLevelText,
                                          [this] { DefaultEndCheckEvent(); });
            else
                DefaultEndCheckEvent();
        });
    });
}

// Tests both burdens against LimitBurdenEndure, the physical one first, so one check causes at
// most one breakdown. The breakdown goes into RequestEvent, apart from the CompulsionEvent slot,
// which leaves room for an ending found in the same turn.
void ConfirmEventManager::CheckHelth() {
    PlayerManager& p = player();
    CharacterData& data = me();
    p.LiquorStack = p.Mystatus.LevelOf(AbilityNumber::LiquorPower);

    if (data.Physicalhelth >= LimitBurdenEndure) {
        // Reset at once, or the check after the event would find the same breakdown again.
        data.Physicalhelth = 0;
        // The physical breakdown adds 20 to the mental burden but stops one below the limit, so it
        // cannot set off a mental breakdown by itself. Even a burden already at the limit is
        // brought down to limit - 1.
        data.Mentalhelth = std::min(data.Mentalhelth + 20, LimitBurdenEndure - 1);
        p.SavePlayerData();
        if (events())
            events()->StackData.RequestEvent = EventStackData::Event{
                EventTextFile::WORKEVENT_STATE::PLAYERWORK_EVENT_PHYSICALDOWN, PEOPLE_NUM::User, ""};
        DayCanvasManager* calendar = DayCanvasManager::Instance;
        // In the afternoon the day is lost right here, before the script opens, so the rest of
        // CheckStart already sees the new day. A morning breakdown leaves the calendar alone.
        if (calendar && slot(now(), DayData::Time) == DayData::PM) {
            calendar->NextDay({});
            calendar->DrawText();
        }
        queueEndAction([] {
            me().Down += 1;
            player().SavePlayerData();
        });
        ChangeCheckEventAction([this] { BreakdownContinuation(); });
    } else if (data.Mentalhelth >= LimitBurdenEndure) {
        // A mental breakdown clears both burdens, unlike the physical one, which passes some on.
        data.Physicalhelth = 0;
        data.Mentalhelth = 0;
        p.SavePlayerData();
        if (events())
            events()->StackData.RequestEvent = EventStackData::Event{
                EventTextFile::WORKEVENT_STATE::PLAYERWORK_EVENT_MENTALDOWN, PEOPLE_NUM::User, ""};
        // Here the day changes with the end action, after the event, and at any time of day. Down
        // rises by 2, against 1 for a physical breakdown.
        queueEndAction([] {
            if (DayCanvasManager* calendar = DayCanvasManager::Instance) {
                calendar->NextDay({});
                calendar->DrawText();
            }
            me().Down += 2;
            player().SavePlayerData();
        });
        ChangeCheckEventAction([this] { BreakdownContinuation(); });
    }
}

void ConfirmEventManager::CheckGameEndEvery() {
    if (confirmEnd.CheckEvery()) EndProcess();
}

void ConfirmEventManager::CheckGameEndWeekly() {
    if (confirmEnd.CheckWeekly()) EndProcess();
}

// Turns the ending held by confirmEnd into the turn's forced event and passes its points to the
// player.
void ConfirmEventManager::EndProcess() {
    // Set directly, because a breakdown or the boss's evening may have installed its own
    // continuation earlier in this check. With EndFlg set below, the default step leads to the
    // waiting ending and not to another check.
    endCheckEvent = [this] { DefaultEndCheckEvent(); };
    const std::string name = ConfirmEnd::EndCharacterName(CharacterManager::GetInstance()->CharacterStatuses);
    if (events()) events()->SetGameEndCompulsionEvent(confirmEnd.EndScript(), confirmEnd.EndPeople, name);
    player().clearPoint = confirmEnd.TermsPoint;
    EndFlg = true;
    EndNumber = confirmEnd.EndState;
    // Stays set while a breakdown is shown first; RequestCheckEvent clears it when the ending
    // opens straight away.
    endEventPending_ = true;
}

// The conditions are tried in turn and the first that holds is taken, so one check starts at most
// one of these events.
void ConfirmEventManager::CheckSubCharacterEvent() {
    if (auto yhisa = confirmSubCharacter.YhisaRetirement()) {
        RetirementSequence(*yhisa, EventTextFile::YHISASTORY_STATE::YHISASTORY_RETIREMENT);
    } else if (confirmSubCharacter.MkamiAddPhoneTsawa()) {
        CheckMkamiPhoneEvent();
    } else if (auto ibe = confirmSubCharacter.IbeRetirement()) {
        RetirementSequence(*ibe, EventTextFile::IBESTORY_STATE::IBESTORY_RETIREMENT);
    }
}

void ConfirmEventManager::RetirementSequence(const CharacterStatus& person, TextFileId script) {
    offer(script, PEOPLE_NUM::All, person.Mydata.Name);
    // `person` is captured as a copy, since the roster entry behind the reference may be gone by
    // the time the action runs.
    queueEndAction([person] { CharacterManager::GetInstance()->RemoveCharacterData(person); });
    // Built now, so the message does not depend on the entry that the end action removes.
    const std::string text = person.Mydata.Name + "が会社を辞めて\nしまった・・・。";
    ChangeCheckEventAction(
        [this, text] { DialogBoxController::Load(text, [this] { DefaultEndCheckEvent(); }); });
}

void ConfirmEventManager::CheckMkamiPhoneEvent() {
    offer(EventTextFile::SUBCHARACTER_STATE::MKAMIADDPHONETSAWA, PEOPLE_NUM::All,
          ConfirmSubCharacter::MkamiName);
    CharacterData data;
    if (const auto text = eng::Assets::loadText(TsawaDataPath)) {
        try {
            data = eng::Json::parse(*text).get<CharacterData>();
        } catch (const std::exception& e) {
            eng::Log::error(std::string("TsawaData読み込みエラー: ") + e.what());
        }
    } else {
        eng::Log::error(std::string("TsawaData読み込みエラー: ") + TsawaDataPath);
    }
    // Role 0 puts the person in the roster as a contact: the member counts here and in ConfirmEnd
    // leave such entries out.
    data.Role = 0;
    // The roster entry and the phone flag are written in the same action, so they change together.
    queueEndAction([data] {
        CharacterManager* roster = CharacterManager::GetInstance();
        roster->CharacterStatuses.emplace_back(data);
        roster->SaveCharacterData(roster->CharacterStatuses);
        PrefsUtility::SetInt(PrefsKey::TsawaAddPhone, 1);
    });
    const std::string text = data.Name + "が\n電話帳に追加されました。";
    ChangeCheckEventAction(
        [this, text] { DialogBoxController::Load(text, [this] { DefaultEndCheckEvent(); }); });
}

// Growth runs before the weekly clear test, so levels gained this morning count towards the favour
// clear. Income still waiting in CheckMoney's end action is not in the wallet yet, so the money
// clear sees it at a later weekly test.
void ConfirmEventManager::CheckDayOfWeek() {
    if (slot(now(), DayData::DayOfWeek) != DayData::Monday) return;
    CheckMoney();
    CheckManageCost();
    CheckUnFirstAwake();
    CheckGameEndWeekly();
}

// Pay day, on the first Monday of the month. Income and repayment are worked out now, while the
// wallet and the debt change in the end action. The income and repayment messages follow the
// script.
void ConfirmEventManager::CheckMoney() {
    if (slot(now(), DayData::Weekly) != DayData::One) return;
    CharacterData& data = me();
    const CharacterStatus& status = player().Mystatus;
    std::int64_t income = 0;
    EventTextFile::WORKING_STATE script;
    if (isEmployee()) {
        // The subtraction makes this class's LivingExpenses count in place of PayDay's: if it is
        // 1000 higher, the income drops by 1000, and if they are equal nothing changes. The two
        // branches below do the same.
        income = PayDay::EmployeeIncome(status.GetCharacterPay(), status.LevelOf(AbilityNumber::Leadership)) -
                 (LivingExpenses - PayDay::LivingExpenses);
        script = EventTextFile::WORKING_STATE::PAYDAY;
    } else if (foundingEnded()) {
        income = PayDay::FoundedIncome(CharacterManager::GetInstance()->GetEmployeeMoney(),
                                       status.LevelOf(AbilityNumber::Technique)) -
                 (LivingExpenses - PayDay::LivingExpenses);
        script = EventTextFile::WORKING_STATE::FOUNDINGPAYDAY;
    } else {
        income = PayDay::UnemployedIncome(CharacterManager::GetInstance()->GetEmployeeMoney()) -
                 (LivingExpenses - PayDay::LivingExpenses);
        script = EventTextFile::WORKING_STATE::UNEMPLOYEEPAYDAY;
    }

    const PayDay::Repayment repay = PayDay::Repay(income, data.Money, data.Debt);
    // Stored at once: a pay day replayed after a kill remembers the same debt again.
    if (repay.remember) {
        // Takes the debt as it stands before this repayment, so the end action can compare old and
        // new.
        lastMonthDebt = data.Debt;
        eng::Prefs::setInt(PrefsKey::LastMonthDebt, lastMonthDebt);
    }
    offer(script, PEOPLE_NUM::User, "");

    // The repayment and the wallet change are stored together, once the pay day has been shown:
    // a game killed before that replays the whole pay day when it is started again, rather than
    // keeping a repaid debt whose money and message never came.
    const int change = PayDay::WalletChange(income, repay.repaid);
    const int debt = repay.debt;
    eng::Handle<ConfirmEventManager> self(this);
    queueEndAction([self, change, debt] {
        PlayerManager& p = player();
        // The debt is set before WalletUpdate, so both new values are in place when the wallet is
        // updated.
        p.Mystatus.Mydata.Debt = debt;
        p.WalletUpdate(change);
        CharacterData& d = p.Mystatus.Mydata;
        const ConfirmEventManager* manager = self.get();
        const int last = manager ? manager->lastMonthDebt : 0;
        // Debts are negative, so `last >= d.Debt` means the debt did not shrink. From -300000 to
        // -300000 adds a point of Dissatisfaction; after repaying 50000 the debt is -250000 and
        // none is added. A cleared debt, or no remembered one, adds nothing either.
        if (d.Debt != 0 && last != 0 && last >= d.Debt) {
            d.Dissatisfaction += 1;
            p.SavePlayerData();
        }
    });

    // The wording tells profit from loss, so the figure is shown without its sign: -30000 becomes
    // 30000 with the loss text. It is capped at the largest int before the cast, which could not
    // hold more.
    const std::int64_t shown = income < 0 ? -income : income;
    const int shownMoney = static_cast<int>(std::min<std::int64_t>(shown, std::numeric_limits<int>::max()));
    const std::string incomeText = MoneyUtility::SplitMoney(shownMoney) +
                                   (income < 0 ? "円の\n損失をした・・・。" : "円の\n利益を得た！");
    const std::int64_t repaid = repay.repaid;
    ChangeCheckEventAction([this, incomeText, repaid] {
        DialogBoxController::Load(incomeText, [this, repaid] {
            // `repaid` is carried as a negative amount, so the minus gives the figure to show:
            // -50000 is passed on as 50000. Without a repayment this message is left out.
            if (repaid != 0)
                DialogBoxController::Load(MoneyUtility::SplitMoney(static_cast<int>(-repaid)) +
                                              "円分の\n借金を返済した！",
                                          [this] { DefaultEndCheckEvent(); });
            else
                DefaultEndCheckEvent();
        });
    });
}

// Offers the expense scene on the Mondays of weeks two to four, the first being pay day. It needs
// a founded company, more than ExpenseMembers members and staff earnings that exceed
// ExpenseBalance after living expenses. The person asking is the highest-ranked member whose Boss
// is "non", the first in roster order on ties.
void ConfirmEventManager::CheckManageCost() {
    const int week = slot(now(), DayData::Weekly);
    if (!foundingEnded() || week < DayData::Two || week > DayData::Four) return;
    CharacterManager* roster = CharacterManager::GetInstance();
    int members = 0;
    const CharacterStatus* target = nullptr;
    for (const CharacterStatus& c : roster->CharacterStatuses) {
        if (c.Mydata.Role == 0) continue;
        ++members;
        if (c.Mydata.Boss == "non" && (!target || c.Mydata.Role > target->Mydata.Role)) target = &c;
    }
    if (members <= ExpenseMembers ||
        std::int64_t{roster->GetEmployeeMoney()} - LivingExpenses <= ExpenseBalance || !target)
        return;
    // Copied out because `target` points into the roster and the continuation runs later.
    const std::string name = target->Mydata.Name;
    offer(EventTextFile::EXPENCE_STATE::PLAYERPRESIDENT_EXPENCE, PEOPLE_NUM::All, name);
    ChangeCheckEventAction([this, name] { ManagementCostEvent(name); });
}

// Shows the cost first and the choice after it. The answer table is built beforehand and captured
// by value, as are the name and the cost, so the sum shown is the sum paid.
void ConfirmEventManager::ManagementCostEvent(const std::string& target) {
    const int cost = player().GetManagementCost();
    eng::Handle<ConfirmEventManager> self(this);
    ChoiceModalController::ChoiceTable answers;
    // Paying is offered only when money is left afterwards: with a cost of 30000 and exactly 30000
    // in the wallet, refusing is the one answer.
    if (cost < me().Money) {
        answers.insert(PayChoice, [self, target, cost] {
            EventModalController::Load(
                EventTextFile::GetTextPath(EventTextFile::EXPENCE_STATE::PLAYERPRESIDENT_EXPENCE_YES),
                [self, cost] {
                    EventCharacterModalController::Unload(true);
                    // ManagementCostPay hands back a text and a payment step. The text is shown
                    // first, and the payment runs behind the fade, before the next check is
                    // requested, so that check already sees the changed wallet.
                    player().ManagementCostPay(cost,
                                               [self](const std::string& text, std::function<void()> pay) {
                                                   DialogBoxController::Load(text, [self, pay] {
                                                       FadeContorller::Load(
                                                           [self, pay] {
                                                               if (pay) pay();
                                                               EventCharacterModalController::Unload(true);
                                                               ConfirmEventManager* manager = self.get();
                                                               if (manager && !manager->EndFlg)
                                                                   manager->RequestCheckEvent(true);
                                                           },
                                                           FadeContorller::Normal);
                                                   });
                                               });
                },
                target, PEOPLE_NUM::All);
        });
    }
    // Added whatever the wallet holds, so the choice window has at least one answer.
    answers.insert(NoPayChoice, [target] {
        EventModalController::Load(
            EventTextFile::GetTextPath(EventTextFile::EXPENCE_STATE::PLAYERPRESIDENT_EXPENCE_NO),
            [] {
                EventCharacterModalController::Unload(true);
                CharacterManager::GetInstance()->DissatisfactionUpdateToEmployees();
            },
            target, PEOPLE_NUM::All);
    });
    const std::string text = "経費として" + MoneyUtility::SplitMoney(cost) + "円必要なようだ";
    DialogBoxController::Load(text, [text, answers] {
        EventCharacterModalController::LogQueueData.push_back("");
        EventCharacterModalController::LogQueueData.push_back(text);
        ChoiceModalController::Load(answers, PEOPLE_NUM::All);
    });
}

// Skipped on the check that opens a game; otherwise each start on a Monday morning would raise the
// members again.
void ConfirmEventManager::CheckUnFirstAwake() {
    if (Root::FirstAwake) return;
    CharacterManager* roster = CharacterManager::GetInstance();
    roster->DissatisfactionCheck();
    roster->CharactersStatusUp();
    // The growth is stored at once, or a quit before the roster's next save would lose it.
    roster->Save();
}
