#include "events/confirm_player_work.hpp"

#include "characters/character_manager.hpp"
#include "characters/player_manager.hpp"

ConfirmPlayerWork::BOSS_STATE ConfirmPlayerWork::GetBossState() {
    PlayerManager* player = PlayerManager::GetInstance();
    if (player->Mystatus.Mydata.Role == 0) return Normal;
    const CharacterStatus* boss = CharacterManager::GetInstance()->Find(player->GetBossName());
    if (!boss) return Normal;
    const int f = boss->LevelOf(AbilityNumber::Favorite);
    if (f >= BossDrinkingFavoriteThird) return VeryGood;
    if (f >= BossDrinkingFavoriteSecond) return Good;
    return Normal;
}
