#pragma once
// The turn checks: called when the player's action for a half-day is over (and once when a
// game is opened). Advances the calendar when asked and hands the half-day to the player.
// The check list itself arrives with the turn-check rules.
#include "engine/action.hpp"
#include "engine/component.hpp"

class ConfirmEventManager : public eng::Component {
public:
    static ConfirmEventManager* Instance;

    int LivingExpenses = 70000;
    int LimitBurdenEndure = 100;
    // A game-end event has been set; no further turns are requested.
    bool EndFlg = false;
    // Skip the employee's morning work (stored setting "Morning").
    bool MorningWorkSkipFlg = false;
    int EndNumber = -1;
    // What runs when the turn's event has finished.
    eng::Action endCheckEvent;

    // True once a turn check has handed the half-day to the player, until the next check.
    bool PlayerTurn = false;

    void awake() override;
    void onDestroy() override;

    // One turn check; with `timeFlg` the calendar first advances one half-day.
    void RequestCheckEvent(bool timeFlg);
    // Replaces the continuation of the current turn's event for one use. Ignored once EndFlg is set.
    void ChangeCheckEventAction(eng::Action changeAction);
    // Fade at Normal speed; behind the curtain, unless EndFlg is set, the next turn check.
    void DefaultEndCheckEvent();
};
