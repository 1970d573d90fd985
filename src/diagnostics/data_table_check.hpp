#pragma once
// The data tables: each must read into the game's own records, and the values must be the
// ones the rules can work with (the game's readers quietly clamp or skip what is out of range,
// so the raw JSON is looked at as well).
#include "diagnostics/asset_report.hpp"

#include <string_view>

class DataTableCheck {
public:
    // "Data/item_base": the sixteen items once each, prices and effect sizes in range.
    static void Items(AssetReport& report);
    // "Data/BusinessData": ranks 0, 0, 1..5 with the fixed names; conditions and prices rising.
    static void Business(AssetReport& report);
    // The fixed characters ("Data/TsawaData" …): one fresh acquaintance each.
    static void Characters(AssetReport& report);

    struct FixedCharacter {
        std::string_view asset;
        std::string_view name;
    };
    static constexpr FixedCharacter FixedCharacters[] = {
        {"Data/TsawaData", "T沢"}, {"Data/HdumeData", "H爪"},   {"Data/MkamiData", "M上"},
        {"Data/IbeData", "I部"},   {"Data/YhisaData", "Yヒサ"}, {"Data/KbuData", "K部"},
        {"Data/NdukaData", "N塚"}, {"Data/SmotoData", "S本"},
    };
};
