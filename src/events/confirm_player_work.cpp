/*
 * Answers, from the live player and the roster, which script fits a salaried player's morning or
 * evening with the boss. GetBossState turns the boss's Favorite level into three grades, and both
 * drinking checks map that grade to a script. Everything is looked up again on each call; only the
 * health thresholds are kept between calls.
 */
#include "events/confirm_player_work.hpp"

#include "characters/character_manager.hpp"
#include "characters/player_manager.hpp"
#include "persistence/money_utility.hpp"

#include <algorithm>

namespace {

using WORKING_STATE = EventTextFile::WORKING_STATE;
using BOSSDRINKING_STATE = EventTextFile::BOSSDRINKING_STATE;

const CharacterStatus* findBoss() {
    return CharacterManager::GetInstance()->Find(PlayerManager::GetInstance()->GetBossName());
}

} // namespace

WORKING_STATE ConfirmPlayerWork::CheckMorningWorkEvent() {
    if (!purposeCheck) purposeCheck.emplace();
    const CharacterData& me = PlayerManager::GetInstance()->Mystatus.Mydata;
    // Danger is tested for both values before warning, so one value in danger outweighs the other
    // being merely at warning.
    if (purposeCheck->DangerVital(me.Physicalhelth) || purposeCheck->DangerVital(me.Mentalhelth))
        return WORKING_STATE::WORKINGDANGER;
    if (purposeCheck->WarningVital(me.Physicalhelth) || purposeCheck->WarningVital(me.Mentalhelth))
        return WORKING_STATE::WORKINGWARNING;
    return WORKING_STATE::WORKINGSAFETY;
}

ConfirmPlayerWork::BOSS_STATE ConfirmPlayerWork::GetBossState() {
    if (PlayerManager::GetInstance()->Mystatus.Mydata.Role == 0) return Normal;
    const CharacterStatus* boss = findBoss();
    if (!boss) return Normal;
    // The higher threshold comes first, since a level of 10 also passes the test for 6.
    const int f = boss->LevelOf(AbilityNumber::Favorite);
    if (f >= BossDrinkingFavoriteThird) return VeryGood;
    if (f >= BossDrinkingFavoriteSecond) return Good;
    return Normal;
}

BOSSDRINKING_STATE ConfirmPlayerWork::CheckBossDrinkingEvent() {
    switch (GetBossState()) {
    case VeryGood:
        return BOSSDRINKING_STATE::BOSSDRINKINGTHIRD;
    case Good:
        return BOSSDRINKING_STATE::BOSSDRINKINGSECOND;
    default:
        return BOSSDRINKING_STATE::BOSSDRINKINGFIRST;
    }
}

BOSSDRINKING_STATE ConfirmPlayerWork::CheckBossDrinkingNoMoneyEvent() {
    switch (GetBossState()) {
    case VeryGood:
        return BOSSDRINKING_STATE::BOSSDRINKINGTHIRD_NOMONEY;
    case Good:
        return BOSSDRINKING_STATE::BOSSDRINKINGSECOND_NOMONEY;
    // Normal has no separate script here and shares the first evening with the paying case.
    default:
        return BOSSDRINKING_STATE::BOSSDRINKINGFIRST;
    }
}

bool ConfirmPlayerWork::HasDrinkingMoney() {
    // Strictly more: a wallet of exactly 5000 answers false.
    return PlayerNecessaryMoney < PlayerManager::GetInstance()->Mystatus.Mydata.Money;
}

bool ConfirmPlayerWork::IsArrivesUpLevel() {
    const CharacterStatus* boss = findBoss();
    if (!boss) return false;
    const int f = boss->LevelOf(AbilityNumber::Favorite);
    // At level 10 or above no threshold is left to cross.
    if (f >= BossDrinkingFavoriteThird) return false;
    const int points = std::min(boss->AbilityPoints(AbilityNumber::Favorite) + BossRiseFavoriteValue,
                                CharacterStatus::AbilityLimit);
    const int n = CharacterStatus::LevelForPoints(points);
    // Below 6 the gain must reach 6; from 6 to 9 it must reach 10. So 5 to 6 is true, and 7 to 8
    // is false.
    if (n < BossDrinkingFavoriteSecond || f < BossDrinkingFavoriteSecond)
        return n >= BossDrinkingFavoriteSecond;
    return n >= BossDrinkingFavoriteThird;
}

std::string ConfirmPlayerWork::DrinkingMoneyText() {
    return "飲み代として\n" + MoneyUtility::SplitMoney(DrinkingMoney) + "円支払った。";
}
