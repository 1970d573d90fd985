#pragma once
// Data files that could not be read are never destroyed: before the owner's fallback replaces
// one, it is moved aside (eng::files::keepAside) with a warning, and the part of the game that
// was reset is remembered for the one notice at the start.
#include "persistence/json_util.hpp"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

class DamagedFiles {
public:
    // The parts of the game, as the notice names them.
    static constexpr const char* DatePart = "日付";
    static constexpr const char* PlayerPart = "プレイヤー";
    static constexpr const char* RosterPart = "社員";
    static constexpr const char* ItemsPart = "アイテム";
    static constexpr const char* SettingsPart = "設定";

    // Moves the file at the game path aside, warns with `why` and remembers `part`.
    static void KeepAside(std::string_view gamePath, std::string_view part, std::string_view why);
    // The record of the data file at `gamePath`: none when there is no file; a file that does
    // not read as R is kept aside for `part` and also reads as none.
    template <class R>
    static std::optional<R> Load(std::string_view gamePath, std::string_view part);
    // The parts reset since the last call, each once, in the order found.
    static std::vector<std::string> TakeResetParts();
};

template <class R>
std::optional<R> DamagedFiles::Load(std::string_view gamePath, std::string_view part) {
    const auto plain = JsonUtil::ReadDecrypted(gamePath);
    if (!plain) return std::nullopt;
    auto record = JsonUtil::JsonClassData<R>(*plain);
    if (!record) KeepAside(gamePath, part, "the file does not read as its record");
    return record;
}
