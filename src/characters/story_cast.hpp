#pragma once
// Names of the fixed story characters, spelled as the speech scripts and the roster spell them
// (the player's boss is PlayerManager::BossName).
#include <array>
#include <string_view>

struct StoryCast {
    static constexpr const char* Clerk = "Y員"; // the city-hall clerk
    static constexpr const char* Yhisa = "Yヒサ";
    static constexpr const char* Ibe = "I部";
    // The side characters with arcs of their own, in the order of their arcs.
    static constexpr std::array<const char*, 5> SubStory{"I知", "A田", "I河", "I部", "Yヒサ"};
    static constexpr bool IsSubStory(std::string_view name) {
        for (const char* n : SubStory)
            if (name == n) return true;
        return false;
    }
};
