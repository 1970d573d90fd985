#pragma once
// The player file "/data/player/player.json": the player's record as JSON, the separator
// "##########" and the dispatch rank, sealed as one encrypted line.
#include "characters/character_status.hpp"

#include <array>
#include <string>
#include <string_view>
#include <utility>

class PlayerDataController {
public:
    static constexpr const char* directory = "/data/player";
    static constexpr const char* filename = "/player.json";
    // Not punctuation: the separator between the record and the dispatch rank in the player
    // file (a list for the splitting call). Part of the file format; never change it.
    static constexpr std::array<const char*, 1> JsonPunctuate{"##########"};
    // The record used when the file cannot be read.
    static constexpr const char* FallbackName = "どろぼう";
    static constexpr int FallbackMoney = 1;
    static constexpr int DefaultMoney = 100000;

    // "/data/player/player.json".
    static std::string FilePath();

    // Writes seal(JSON of status.Mydata + "##########" + dispatchRank). False when it failed.
    static bool SavePlayerData(const CharacterStatus& status, std::string_view dispatchRank);
    // Creates the folder, and the file with the default record, when they are missing.
    static void CheckPlayerData();
    // The sealed default record: money 100,000, salaried, no rank.
    static std::string EncryptDefaultData();
    // The player's record (levels with item bonuses) and dispatch rank; the fallback
    // "どろぼう" with 1 yen and no rank when the file is empty or cannot be read.
    static std::pair<CharacterStatus, std::string> GetPlayerData();
    static void DestroyMyData();

    // The plain text of the file for a record and rank.
    static std::string PlainText(const CharacterStatus& status, std::string_view dispatchRank);
};
