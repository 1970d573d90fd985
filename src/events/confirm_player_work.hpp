#pragma once
// The questions of a salaried player's day. For now: how friendly the boss is.
class ConfirmPlayerWork {
public:
    enum BOSS_STATE { Normal = 0, Good = 1, VeryGood = 2, BossStateNum = 3 };

    static constexpr int BossRiseFavoriteValue = 2;
    static constexpr int BossDrinkingFavoriteSecond = 6;
    static constexpr int BossDrinkingFavoriteThird = 10;
    static constexpr int PlayerNecessaryMoney = 5000;

    // Normal without a job or without the boss in the roster; otherwise by the boss's
    // Favorite level: VeryGood from 10, Good from 6.
    static BOSS_STATE GetBossState();
};
