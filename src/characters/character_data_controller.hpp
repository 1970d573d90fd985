#pragma once
// The non-player character file "/data/character/NPCData.json": the whole roster as one
// encrypted line.
#include "characters/character_status.hpp"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

class ResultSceneController;

class CharacterDataController {
public:
    static constexpr const char* filename = "/NPCData.json";
    static constexpr const char* directory = "/data/character";
    static constexpr int ascii_A = 65; // the code of 'A'
    // Not the alphabet's 26: a random name's initial is one of the 25 letters A..Y.
    static constexpr int alphabetsNum = 25;

    // "/data/character/NPCData.json".
    static std::string FilePath();

    // The whole file in file order; empty, damaged or unreadable content gives an empty list.
    static std::vector<CharacterStatus> GetCharacters();
    // One record from JSON text (no bonus), or std::nullopt when it is not a JSON object.
    static std::optional<CharacterStatus> GetCharacters(std::string_view json);
    // Writes every status's record in list order ("Characters" misspelt). Returns false when
    // the write failed.
    static bool SaveCharacteres(const std::vector<CharacterStatus>& list);
    static bool SaveCharacteres(const std::vector<CharacterData>& list);
    // Creates the folder and an empty file when they are missing.
    static void CheckFolder();
    // Deletes the file; only the result screen may ask, so nothing happens without it.
    static void DestroyMyData(const ResultSceneController* resultScreen);
};
