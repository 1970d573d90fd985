#pragma once
// The compact JSON of character records, each kept with the record it was made from. The player
// and the roster are saved at every change, and most records of a save are those of the last.
#include "characters/character_data.hpp"

#include <string>
#include <vector>

class RecordTexts {
public:
    // The JSON list of `records`, as eng::dumpText gives it: "[…,…]".
    std::string List(const std::vector<CharacterData>& records);
    // The JSON of one record.
    std::string Of(const CharacterData& record);

private:
    struct Entry {
        CharacterData record;
        std::string text;
    };
    const std::string& Text(const CharacterData& record, std::vector<Entry>& next);
    // The records of the last call, in its order.
    std::vector<Entry> last_;
};
