#pragma once
// The questions of a salaried player's day: which morning-work script fits the player's
// health, how friendly the boss is, which boss-drinking script to play, whether the player can
// pay for drinks, and whether a drinking evening deepens the boss relation. Nothing is played
// here; the turn checks play what these answer.
#include "dialogue/event_text_file.hpp"
#include "goals/purpose_check.hpp"

#include <optional>
#include <string>

class ConfirmPlayerWork {
public:
    enum BOSS_STATE { Normal = 0, Good = 1, VeryGood = 2, BossStateNum = 3 };

    static constexpr int BossRiseFavoriteValue = 2;
    static constexpr int BossDrinkingFavoriteSecond = 6;
    static constexpr int BossDrinkingFavoriteThird = 10;
    static constexpr int PlayerNecessaryMoney = 5000;
    // What an evening with the boss costs a player who pays (taken by the script's end action).
    static constexpr int DrinkingMoney = 2000;

    static constexpr const char* BossTreatText = "T口課長がおごってくれた。";
    static constexpr const char* BossUpLevelText = "T口上司との仲が深まった！";

    // WORKINGDANGER when fatigue or strain is at the danger level, else WORKINGWARNING when
    // either is at the warning level, else WORKINGSAFETY.
    EventTextFile::WORKING_STATE CheckMorningWorkEvent();
    // Normal without a job or without the boss in the roster; otherwise by the boss's
    // Favorite level: VeryGood from 10, Good from 6.
    static BOSS_STATE GetBossState();
    // The evening for a player who pays, by the boss relation.
    static EventTextFile::BOSSDRINKING_STATE CheckBossDrinkingEvent();
    // The evening the boss pays for; the turn checks ask only above Normal.
    static EventTextFile::BOSSDRINKING_STATE CheckBossDrinkingNoMoneyEvent();
    // More than PlayerNecessaryMoney in the wallet.
    static bool HasDrinkingMoney();
    // Asked before the evening's end actions apply: whether the boss's Favorite gain of the
    // evening crosses the next relation threshold (6, or 10 from 6..9).
    static bool IsArrivesUpLevel();
    // "飲み代として\n2,000円支払った。".
    static std::string DrinkingMoneyText();

private:
    // The health thresholds of the goals, created on first use.
    std::optional<PurposeCheck> purposeCheck;
};
