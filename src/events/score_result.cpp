#include "events/score_result.hpp"

#include "characters/character_manager.hpp"
#include "characters/player_manager.hpp"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace {

int slot(const DayDate& date, int index) {
    return index < static_cast<int>(date.size()) ? date[static_cast<std::size_t>(index)].Num : 0;
}

int clampToInt(std::int64_t value) {
    return static_cast<int>(
        std::clamp<std::int64_t>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// An integer product rounded once to single precision (computed wide, so it cannot wrap).
float term(std::int64_t factor, int value) {
    return static_cast<float>(factor * value);
}

} // namespace

int ScoreResult::ElapsedDate(const DayDate& day) {
    const std::int64_t days =
        std::int64_t{slot(day, DayData::DayOfWeek)} + 5 * std::int64_t{slot(day, DayData::Weekly)} +
        20 * std::int64_t{slot(day, DayData::Month)} + 240 * std::int64_t{slot(day, DayData::Year)};
    return clampToInt(days);
}

ScoreResult ScoreResult::FromGame(int elapsedDate) {
    const PlayerManager* player = PlayerManager::GetInstance();
    const CharacterStatus& me = player->Mystatus;
    ScoreResult result;
    result.playerLevelNum = me.LevelOf(AbilityNumber::Technique) + me.LevelOf(AbilityNumber::Charisma) +
                            me.LevelOf(AbilityNumber::Leadership) + me.LevelOf(AbilityNumber::Sales);
    result.playerMoney = me.Mydata.Money;
    result.employeeNum =
        static_cast<int>(std::count_if(CharacterManager::GetInstance()->CharacterStatuses.begin(),
                                       CharacterManager::GetInstance()->CharacterStatuses.end(),
                                       [](const CharacterStatus& c) { return c.Mydata.Role > 0; }));
    result.termsPoint = player->clearPoint;
    result.daysElapsed = elapsedDate;
    result.downNum = me.Mydata.Down;
    return result;
}

float ScoreResult::Score() const {
    // One rounding per step, in the order the terms are listed; the build keeps float
    // contraction off, so no fused multiply-add changes a result.
    float score = term(1000, playerLevelNum);
    score += static_cast<float>(playerMoney) * 0.01f;
    score += term(2500, employeeNum);
    score += static_cast<float>(termsPoint);
    score += term(50, daysElapsed);
    score -= term(5000, downNum);
    return score;
}

ScoreResult::Texts ScoreResult::GetTexts() const {
    Texts texts;
    texts.level = std::to_string(playerLevelNum) + "×1000";
    texts.money = std::to_string(playerMoney) + "÷100";
    texts.employee = std::to_string(employeeNum) + "×2500";
    texts.terms = std::to_string(termsPoint);
    texts.day = std::to_string(daysElapsed) + "日×50";
    texts.downs = std::to_string(downNum) + "×-5000";
    texts.score = FormatScore(Score());
    return texts;
}

// The fewest decimals that read back as the same float (what std::to_chars gives, which the
// browser build's standard library lacks for floats).
std::string ScoreResult::FormatScore(float score) {
    char buffer[64];
    for (int decimals = 0;; ++decimals) {
        std::snprintf(buffer, sizeof buffer, "%.*f", decimals, double(score));
        // A float needs at most 45 decimals (the smallest subnormal); NaN never reads back equal.
        if (std::strtof(buffer, nullptr) == score || decimals >= 45) return buffer;
    }
}
