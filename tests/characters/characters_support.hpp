#pragma once
// Small builders shared by the character, item and dispatch tests.
#include "characters/character_manager.hpp"
#include "characters/player_manager.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/world.hpp"
#include "engine/io/assets.hpp"
#include "engine/io/files.hpp"
#include "support/game_test.hpp"

#include <filesystem>
#include <initializer_list>
#include <string>
#include <utility>

namespace kigyo::test {

// Points that give exactly `level` (1..15).
inline int PointsForLevel(int level) {
    int points = 0;
    for (int i = 1; i < level; ++i)
        points += i + 2 * (i / 3);
    return points;
}

inline CharacterData Person(std::string name,
                            std::initializer_list<std::pair<AbilityNumber, int>> levels = {}, int role = 0) {
    CharacterData d;
    d.Name = std::move(name);
    d.Role = role;
    for (auto [ability, level] : levels)
        d.Ability[static_cast<std::size_t>(ToIndex(ability))] = PointsForLevel(level);
    return d;
}

// Adds a character to the live roster (no file write).
inline CharacterStatus& AddToRoster(CharacterData d) {
    auto* roster = CharacterManager::GetInstance();
    roster->CharacterStatuses.emplace_back(std::move(d), false);
    return roster->CharacterStatuses.back();
}

// Sets the player's levels and standing in memory.
inline PlayerManager* SetPlayer(std::initializer_list<std::pair<AbilityNumber, int>> levels, int role = 1) {
    auto* player = PlayerManager::GetInstance();
    for (auto [ability, level] : levels)
        player->Mystatus.Mydata.Ability[static_cast<std::size_t>(ToIndex(ability))] = PointsForLevel(level);
    player->Mystatus.Mydata.Role = role;
    player->CheckMyLevel();
    return player;
}

inline std::filesystem::path DataFile(const std::string& gamePath) {
    return *eng::DataFolder::resolve(gamePath);
}

// A component on a fresh object, as the game screen attaches its managers (awake runs now).
template <class T>
T* AttachToGame() {
    return eng::World::create("Game").addComponent<T>();
}

// Destroys the component's object; it is gone once the frame has ended.
inline void DestroyAndStep(eng::Component& component) {
    component.object().destroy();
    eng::Engine::current().step();
}

// Test-only data tables (partners, item catalogue) replace the game's.
inline void UseCharacterFixtures() {
    eng::Assets::setRoot(std::filesystem::path(KIGYO_TEST_FIXTURES) / "characters");
}

} // namespace kigyo::test
