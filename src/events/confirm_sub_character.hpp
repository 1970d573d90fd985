#pragma once
// When three side characters leave the company or bring a new contact. Consulted on every
// turn check; plays nothing itself, it only names the person (Wednesdays only).
#include "calendar/day_data.hpp"
#include "characters/character_status.hpp"

#include <optional>
#include <vector>

class ConfirmSubCharacter {
public:
    static constexpr int IbeRetirementCount = 3;
    static constexpr const char* MkamiName = "M上";
    // Yヒサ leaves after this many months in the company while the player stays weak.
    static constexpr int YhisaRetirementMonths = 12;
    static constexpr int YhisaTechniqueLimit = 11;
    // M上 brings T沢 while M上 is still newer to the company than this.
    static constexpr int MkamiRecentMonths = 6;

    // Everything the checks read. LiveFacts() gathers it from the running game; tests fill it.
    struct Facts {
        CharacterStatus player;
        std::vector<CharacterStatus> roster;
        DayDate now; // missing slots read as 0
        bool foundingEnded = false;
        bool ibeEnded = false;
        bool yhisaEnded = false;
        int tsawaAddPhone = 0;   // stored "TsawaAddPhone"
        int characterRemove = 0; // stored "CharacterRemove"
    };
    static Facts LiveFacts();

    // The person who leaves (a copy of the roster entry), or none.
    static std::optional<CharacterStatus> YhisaRetirement(const Facts& facts);
    static bool MkamiAddPhoneTsawa(const Facts& facts);
    static std::optional<CharacterStatus> IbeRetirement(const Facts& facts);

    std::optional<CharacterStatus> YhisaRetirement() const { return YhisaRetirement(LiveFacts()); }
    bool MkamiAddPhoneTsawa() const { return MkamiAddPhoneTsawa(LiveFacts()); }
    std::optional<CharacterStatus> IbeRetirement() const { return IbeRetirement(LiveFacts()); }
};
