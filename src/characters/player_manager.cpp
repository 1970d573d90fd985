/*
 * Holds the one live player and applies what happens to them: study, drink, mahjong, money, rank
 * and rest. The constructor loads the record, writes it back and recomputes the levels. Wallet,
 * rank and mahjong changes are saved at once, while UpdateState, RefreshHealth, SetRole and
 * LoadData change memory only and need a later SavePlayerData. Drinking and mahjong are linked,
 * since one drink value starts a game.
 */
#include "characters/player_manager.hpp"

#include "characters/character_manager.hpp"
#include "engine/base/log.hpp"
#include "engine/base/random.hpp"
#include "engine/core/statics.hpp"
#include "engine/io/prefs.hpp"
#include "persistence/money_utility.hpp"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <limits>

std::unique_ptr<PlayerManager> PlayerManager::instance_;
PlayerManager::MahjongContinuation PlayerManager::MahjongPresentation;

namespace {

eng::OnReset reset{[] {
    PlayerManager::InitInstance();
    PlayerManager::MahjongPresentation = nullptr;
}};

// The item bonus of the player's levels: only the studied abilities have a lasting book.
bool levelBonus(AbilityNumber ability) {
    switch (ability) {
    case AbilityNumber::Technique:
    case AbilityNumber::Charisma:
    case AbilityNumber::Sales:
    case AbilityNumber::Leadership:
    case AbilityNumber::MahjongPower:
        return CharacterStatus::StoredBonus(ability);
    default:
        return false;
    }
}

} // namespace

PlayerManager::PlayerManager() {
    auto [status, rank] = GetPlayerData();
    Mystatus = std::move(status);
    DispatchRank = std::move(rank);
    // Must follow both assignments, as it writes the record and the rank together. Levels are not
    // part of the player file, so they can be recomputed afterwards.
    SavePlayerData();
    LiquorStack = Mystatus.LevelOf(AbilityNumber::LiquorPower);
    CheckMyLevel();
}

PlayerManager* PlayerManager::GetInstance() {
    // The pointer is set only once the constructor has returned, so nothing the constructor calls
    // may come back here.
    if (!instance_) instance_.reset(new PlayerManager());
    return instance_.get();
}

void PlayerManager::InitInstance() {
    // Nothing is saved here, and pointers obtained from GetInstance become invalid.
    instance_.reset();
}

bool PlayerManager::HasInstance() {
    return instance_ != nullptr;
}

void PlayerManager::SavePlayerData() {
    // The label is refreshed only here, so a new role shows in it from the next save on.
    AditionalEvent = Mystatus.Mydata.Role == 1 ? QuitLabel : PartTimeLabel;
    PlayerDataController::SavePlayerData(Mystatus, DispatchRank);
}

void PlayerManager::LoadData(const CharacterStatus& status, std::string_view dispatchRank) {
    Mystatus = status;
    // Normalise first, then CheckMyLevel: the levels that came with the given status are replaced
    // by ones computed from its points.
    Mystatus.Mydata.Normalise(true);
    DispatchRank = std::string(dispatchRank);
    CheckMyLevel();
}

void PlayerManager::UpdateAbility(AbilityNumber ability, int value) {
    if (ability == AbilityNumber::LiquorPower) {
        DrinkLiquor(value);
    } else {
        Mystatus.UpdateAbility(ability, value, CharacterStatus::StoredBonus(ability));
    }
    // Has the last word on bonuses: all seven levels are rebuilt by the levelBonus rule.
    CheckMyLevel();
}

void PlayerManager::CheckMyLevel() {
    for (int i = 0; i < AbilityCount; ++i) {
        const auto ability = static_cast<AbilityNumber>(i);
        Mystatus.UpdateAbility(ability, 0, levelBonus(ability));
    }
}

// The value selects the case: 3 plays mahjong and leaves the stack alone, below 2 only lowers the
// stack, and anything else is a full evening with strain, training and a refilled stack.
void PlayerManager::DrinkLiquor(int value) {
    if (value == 3) {
        // The parlour enters a game of mahjong this way.
        MahjongFight();
        return;
    }
    const int stack = LiquorStack;
    // Near the lowest int the stack stays where it is, because subtracting further would overflow.
    LiquorStack = stack > std::numeric_limits<int>::min() + LiquorDown ? stack - LiquorDown : stack;
    if (value < 2) return;

    // A third of the level softens the strain: at level 9, d is 3, so an evening within capacity
    // adds 2 physical strain and one over capacity adds 14.
    const int d = Mystatus.LevelOf(AbilityNumber::LiquorPower) / 3;
    int gain = 1;
    if (stack - LiquorDown < 0) {
        // Over capacity: a heavy evening, but it trains the stomach.
        Mystatus.UpdateState(20 - 2 * d, 0);
        gain = 3;
    } else {
        Mystatus.UpdateState(5 - d, -1);
    }
    // The points are changed directly, since this class's UpdateAbility would lead straight back
    // into this method.
    auto& points = Mystatus.Mydata.Ability[static_cast<std::size_t>(ToIndex(AbilityNumber::LiquorPower))];
    points = std::clamp(points + gain, 0, CharacterStatus::AbilityLimit);
    Mystatus.CheckLevel(AbilityNumber::LiquorPower, false);
    // Refilled from the level just recomputed, so a gained level counts from the next drink on.
    LiquorStack = Mystatus.LevelOf(AbilityNumber::LiquorPower);
}

MahjongRoll PlayerManager::RollMahjong(int level) {
    // The upper bound is excluded, so b is 0 to 99. At level 10, c is 50 and b must be at least 51
    // to win; c stops at 25 and 75, so neither result is ever certain.
    const int b = eng::Random::range(0, 100);
    const int c = std::clamp(5 * level, 25, 75);
    MahjongRoll roll;
    roll.A = eng::Random::range(level, 2 * level + 1);
    roll.Win = b + c >= 101;
    return roll;
}

MahjongOutcome PlayerManager::MahjongFight(const MahjongContinuation& then) {
    const int level = Mystatus.LevelOf(AbilityNumber::MahjongPower);
    const MahjongRoll roll = RollMahjong(level);
    const int a = roll.A;

    MahjongOutcome outcome;
    outcome.Win = roll.Win;
    if (outcome.Win) {
        // With a = 10 a win brings 17,000 and a loss costs 1,000 × (3 + 5) = 8,000.
        outcome.Money = 1000 * a + 7000;
        outcome.Strain = level / 3 - MAHJONG_MENTAL_HELTH;
        outcome.ResultText = MoneyUtility::SplitMoney(outcome.Money) + "円勝った！";
    } else {
        const int loss = 1000 * (3 + a / 2);
        outcome.Money = -loss;
        outcome.Strain = level / 3 + MAHJONG_MENTAL_HELTH;
        outcome.ResultText = MoneyUtility::SplitMoney(loss) + "円\n負けてしまった・・・。";
    }

    Mystatus.WalletUpdate(outcome.Money);
    Mystatus.UpdateState(0, outcome.Strain);
    // A loss teaches more than a win. The level used for money and strain was read beforehand, so
    // this gain counts only from the next game.
    UpdateAbility(AbilityNumber::MahjongPower, outcome.Win ? 1 : 2);
    if (outcome.Win) {
        const int wins = eng::Prefs::getInt(MahjongKey, 0) + 1;
        eng::Prefs::setInt(MahjongKey, wins);
        eng::Log::info("Win:" + std::to_string(outcome.Money));
        eng::Log::info("Win Num:" + std::to_string(wins));
    } else {
        eng::Log::info("Lose:" + std::to_string(outcome.Money));
    }
    // One write after every change, so that strain and skill are stored with the money.
    SavePlayerData();

    // A continuation passed in replaces the class-wide presentation for this game. Either one runs
    // after the save and sees the finished state.
    if (then) {
        then(outcome);
    } else if (MahjongPresentation) {
        MahjongPresentation(outcome);
    }
    return outcome;
}

void PlayerManager::WalletUpdate(int pay) {
    // The save that follows writes the whole record, including earlier changes that were still
    // only in memory.
    Mystatus.WalletUpdate(pay);
    SavePlayerData();
}

void PlayerManager::SetRole(int standing) {
    Mystatus.Mydata.Role = std::clamp(standing, 0, 2);
}

void PlayerManager::UpdateDispatchRank(const std::string& rankName) {
    if (rankName.empty()) {
        eng::Log::warning("UpdateDispatchRank: no rank name");
        return;
    }
    DispatchRank = rankName;
    SavePlayerData();
}

void PlayerManager::UpdateState(int physic, int mental) {
    Mystatus.UpdateState(physic, mental);
}

void PlayerManager::RefreshHealth() {
    // Both values are read before either changes. From 60 and 40, physical strain falls by 15 and
    // mental strain rises by 12 - 4 = 8; below 50, only a tenth of the physical strain carries
    // over.
    const int f = Mystatus.Mydata.Physicalhelth;
    const int s = Mystatus.Mydata.Mentalhelth;
    Mystatus.UpdateState(-(f / 4), (f < 50 ? f / 10 : f / 5) - s / 10);
}

int PlayerManager::GetLimitEmployeeNum() const {
    const int l = std::max(Mystatus.LevelOf(AbilityNumber::Leadership), 0);
    // Each full three levels give ten places and each level beyond gives two: level 7 allows 10 ×
    // 2 + 2 × 1 = 22.
    return 10 * (l / 3) + 2 * (l % 3);
}

int PlayerManager::GetManagementCost() const {
    const std::int64_t balance = CharacterManager::GetInstance()->GetEmployeeMoney();
    // A balance of 570,000 gives a base of 50; the random extra adds at most half of that, so the
    // cost lies between 50,000 and 75,000.
    const std::int64_t base = (balance - 70000) / 10000;
    const auto extra = static_cast<std::int64_t>(eng::Random::range(0.0f, static_cast<float>(base) * 0.5f));
    // A company that earns less than its living costs has no expense to pay.
    return static_cast<int>(
        std::clamp<std::int64_t>((base + extra) * 1000, 0, std::numeric_limits<int>::max()));
}

std::string PlayerManager::ManagementCostPay(int cost, const DialogThenFade& present) {
    // An expense is never income.
    const int amount = std::max(cost, 0);
    const auto pick = static_cast<std::size_t>(eng::Random::range(0, static_cast<int>(Expense.size())));
    const std::string text =
        std::string(Expense[pick]) + "費用、" + MoneyUtility::SplitMoney(amount) + "円を支払った";
    // The player is looked up when the payment runs, not now, because a dialog may call it later.
    // With a presenter, nothing is paid until it calls this.
    auto pay = [amount] { PlayerManager::GetInstance()->WalletUpdate(-amount); };
    if (present) {
        present(text, pay);
    } else {
        pay();
    }
    return text;
}

eng::Json PlayerManager::Snapshot() const {
    eng::Json j = eng::Json::object();
    // Goes through the CharacterStatus conversion, so levels are included here, unlike in the
    // player file.
    j["Mystatus"] = Mystatus;
    j["DispatchRank"] = DispatchRank;
    j["LiquorStack"] = LiquorStack;
    j["AditionalEvent"] = AditionalEvent;
    j["clearPoint"] = clearPoint;
    return j;
}
