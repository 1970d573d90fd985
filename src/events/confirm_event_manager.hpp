#pragma once
// The turn checks: called when the player's action for a half-day is over (and once when a
// game is opened). Advances the calendar when asked, runs the ordered check list, and plays the
// one event that won the turn; when that event is over the chain fades, advances one more
// half-day and checks again, until a turn has no event and the half-day is the player's.
#include "characters/character_status.hpp"
#include "engine/base/action.hpp"
#include "engine/core/component.hpp"
#include "events/confirm_end.hpp"
#include "events/confirm_player_work.hpp"
#include "events/confirm_sub_character.hpp"
#include "events/season_scenes.hpp"

#include <optional>
#include <string>
#include <vector>

class ConfirmEventManager : public eng::Component {
public:
    static ConfirmEventManager* Instance;

    static constexpr const char* TsawaDataPath = "Data/TsawaData";
    static constexpr const char* PayChoice = "払う";
    static constexpr const char* NoPayChoice = "払わない";
    // Company members and balance (after living costs) above which the expense event comes.
    static constexpr int ExpenseMembers = 9;
    static constexpr int ExpenseBalance = 499999;

    int LivingExpenses = 70000;
    // The fatigue or strain at which the player breaks down.
    int LimitBurdenEndure = 100;
    // A game-end event has been set; no further turns are requested.
    bool EndFlg = false;
    // Skip the employee's morning work (stored setting "Morning").
    bool MorningWorkSkipFlg = false;
    int EndNumber = -1;
    // What runs when the turn's event has finished.
    eng::Action endCheckEvent;

    ConfirmEnd confirmEnd;
    // Only for a salaried player (made when the manager comes up, or when first needed).
    std::optional<ConfirmPlayerWork> ConfirmPlayerWork_;
    ConfirmSubCharacter confirmSubCharacter;

    // True once a turn check has handed the half-day to the player, until the next check.
    bool PlayerTurn = false;
    // The script of the last event a turn check opened, and how many it has opened (for the
    // automation and the tests: a repeated script is still a new event).
    std::string OpenedEventPath;
    int OpenedEvents = 0;
    // The debt remembered at the last repayment (compared at the next pay day); kept in the
    // settings store so that a restart forgets nothing.
    int lastMonthDebt = 0;

    void awake() override;
    void onDestroy() override;

    // One turn check; with `timeFlg` the calendar first advances one half-day.
    void RequestCheckEvent(bool timeFlg);
    // Replaces the continuation of the current turn's event for one use. Ignored once EndFlg is set.
    void ChangeCheckEventAction(eng::Action changeAction);
    // Fade at Normal speed; behind the curtain, unless EndFlg is set, the next turn check.
    void DefaultEndCheckEvent();

    // The check list of one turn, in its order of precedence (public for the tests).
    void CheckStart();

private:
    void CheckPlayerEmployee();
    void CheckPlayerWork();
    void CheckBossDrinking();
    void CheckHelth(); // the player's health check ("Health" misspelt)
    void CheckGameEndEvery();
    void CheckGameEndWeekly();
    void EndProcess();
    void CheckSubCharacterEvent();
    void RetirementSequence(const CharacterStatus& person, EventTextFile::TextFileId script);
    void CheckMkamiPhoneEvent();
    void CheckDayOfWeek();
    void CheckMoney();
    void CheckManageCost();
    void ManagementCostEvent(const std::string& target);
    // The weekly update of members, skipped on the first check after start-up (FirstAwake).
    void CheckUnFirstAwake();
    void CheckPurpose();

    ConfirmPlayerWork& PlayerWork();
    // Fade at Normal; behind the curtain the character layer closes and, unless the game has
    // ended, the turn check runs without moving time (the breakdowns have moved it already).
    void BreakdownContinuation();
    void FadeToNextCheck(bool timeFlg);
    // With EndFlg set: plays the game-end event if it has not been shown, so that an ending
    // found in the same turn as a breakdown is still played.
    bool PlayPendingEndEvent();
    void OpenEvent(const EventTextFile::TextFileId& state, EventCharacterModalController::PEOPLE_NUM people,
                   const std::string& name, const CharacterStatus* member);
    void OpenEvent(const std::string& path, EventCharacterModalController::PEOPLE_NUM people,
                   const std::string& name, const CharacterStatus* member);
    // On a half-day with no other event: a seasonal or milestone scene that is due, after which
    // the same half-day is the player's. False when none is due or a window is open.
    bool PlaySeasonScene();

    bool endEventPending_ = false;
    std::vector<SeasonScene> seasonTable_;
};
