#pragma once
// Copies between the live game and a save slot: what a save takes, what a load gives back and
// what a reset to a new game writes. No screens and no curtain here.
#include "saves/save_data.hpp"

class SaveDataTransfer {
public:
    // The story progress keys in the slot's order.
    static constexpr std::array<const char*, SaveData::StoryCount> StoryKeys{
        "tutorial", "founding", "ijichi", "asada", "ichikawa", "isobe", "yoshihisa"};

    // A slot numbered `number` holding the current game.
    static SaveData Capture(int number);
    // Writes the slot back as the game's files and keys and forgets the player and roster
    // managers, so that the next game screen reads it all again. A slot without a date keeps
    // the current date.
    static void Restore(const SaveData& slot);
    // A new game from `record` (a new, empty record): the keys of the record, "tutorial" 3, the
    // player salaried with 100,000 yen, no date (the next start begins at the first morning),
    // an empty roster and inventory. The slot file and the save allowance are kept.
    static void Reset(SaveData record);

private:
    static void WriteKeys(const SaveData& slot);
    static std::vector<CharacterStatus> Characters(const SaveData& slot);
};
