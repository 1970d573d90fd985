#pragma once
// The settings access rule: a read with a default fixes that default in the store.
// Every key the game uses is named in PrefsKey.
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

// Keys of the settings store, which outlives updates of the game: never change a key's text.
struct PrefsKey {
    // Sound and text (settings screen, sound manager, text typing).
    static constexpr const char* BgmVolume = "BgmVolume";
    static constexpr const char* SeVolume = "SeVolume";
    static constexpr const char* ReadSpeed = "ReadSpeed"; // seconds per typed character
    static constexpr const char* Morning = "Morning";     // 1: skip the morning work event
    // Save slots and save tickets.
    static constexpr const char* SaveDataNum = "SaveDataNum"; // saves still allowed
    // The date (year × 10000 + month × 100 + day) of the last ticket earned from an advert.
    static constexpr const char* SaveTicketAdvertisement = "SaveTicketAdvertisement";
    // Story progress, one key per arc (the five characters by their full names).
    static constexpr const char* Tutorial = "tutorial";
    static constexpr const char* Founding = "founding";
    static constexpr const char* Ijichi = "ijichi";
    static constexpr const char* Asada = "asada";
    static constexpr const char* Ichikawa = "ichikawa";
    static constexpr const char* Isobe = "isobe";
    static constexpr const char* Yoshihisa = "yoshihisa";
    // Counters and flags.
    static constexpr const char* Mahjong = "Mahjong";                 // mahjong games won
    static constexpr const char* IbeFirstMeet = "IbeFirstMeet";       // 1 once I部 was first met
    static constexpr const char* CharacterRemove = "CharacterRemove"; // dismissals since founding
    // 1 once M上 has added the person of "Data/TsawaData" to the phone book.
    static constexpr const char* TsawaAddPhone = "TsawaAddPhone";
    // The debt remembered at the last repayment, for the next pay day's comparison.
    static constexpr const char* LastMonthDebt = "LastMonthDebt";
    // The seasonal and milestone scenes played: JSON {name: game year (from 0)}.
    static constexpr const char* SeasonScenes = "SeasonScenes";
    // Recruitments completed (0..3); "Recruit" misspelt.
    static constexpr const char* EmployeeRicruit = "EmployeeRicruit";
    // Permanent items used, by ability name; Favorite and LiquorPower are read but never written.
    static constexpr const char* Technique = "Technique";
    static constexpr const char* Charisma = "Charisma";
    static constexpr const char* Sales = "Sales";
    static constexpr const char* Leadership = "Leadership";
    static constexpr const char* Favorite = "Favorite";
    static constexpr const char* MahjongPower = "MahjongPower";
    static constexpr const char* LiquorPower = "LiquorPower";
    static constexpr const char* Dissatisfaction = "Dissatisfaction";
    // Permanent items bought: "Persistence" + the name above.
    static constexpr const char* Persistence = "Persistence";
    static constexpr const char* PersistenceTechnique = "PersistenceTechnique";
    static constexpr const char* PersistenceCharisma = "PersistenceCharisma";
    static constexpr const char* PersistenceSales = "PersistenceSales";
    static constexpr const char* PersistenceLeadership = "PersistenceLeadership";
    static constexpr const char* PersistenceMahjongPower = "PersistenceMahjongPower";
    static constexpr const char* PersistenceDissatisfaction = "PersistenceDissatisfaction";

    // "Persistence" + `name`, for keys built from an ability name at run time.
    static std::string PersistenceOf(std::string_view name) { return Persistence + std::string(name); }
};

class PrefsUtility {
public:
    // The stored value; when the key is missing, `def` is written under it and returned.
    static int GetInt(std::string_view key, int def);
    static float GetFloat(std::string_view key, float def);
    static std::string GetString(std::string_view key, std::string_view def);

    static void SetInt(std::string_view key, int value);
    static void SetFloat(std::string_view key, float value);
    static void SetString(std::string_view key, std::string_view value);

    // GetInt / GetFloat / GetString by type; std::nullopt for any other type.
    template <class T>
    static std::optional<T> Get(std::string_view key, const T& def) {
        if constexpr (std::is_same_v<T, int>)
            return GetInt(key, def);
        else if constexpr (std::is_same_v<T, float>)
            return GetFloat(key, def);
        else if constexpr (std::is_same_v<T, std::string>)
            return GetString(key, def);
        else
            return std::nullopt;
    }
};
