#pragma once
// Names of the fixed story characters, spelled as the speech scripts and the roster spell them
// (the player's boss is PlayerManager::BossName).
struct StoryCast {
    static constexpr const char* Clerk = "Y員"; // the city-hall clerk
    static constexpr const char* Yhisa = "Yヒサ";
    static constexpr const char* Ibe = "I部";
};
