#pragma once
// A whole game as one file, to move it between devices: the encrypted files of the data folder
// byte for byte, the slot file and the settings store, packed as a bundle (engine/io/bundle.hpp).
// An import replaces the game's files in one save step and reloads the game in memory.
#include "engine/io/bundle.hpp"

#include <functional>
#include <string>
#include <string_view>

class GameCarry {
public:
    static constexpr const char* Format = "kigyo-game";
    static constexpr int Version = 1;
    static constexpr const char* Extension = ".kigyo";

    // The current game's files as a bundle.
    static std::string Pack();
    // "kigyo-YYYYMMDD-HHMMSS.kigyo" at the local time: the newest sorts last.
    static std::string FileName();

    // Reads `bytes` and, when it is a whole game, puts its files in place of the current ones
    // (files it lacks are removed) and rereads the settings and the managers; `beforeWrite`
    // runs just before the files change. A refused bundle changes nothing.
    static eng::bundle::Fault Apply(std::string_view bytes, const std::function<void()>& beforeWrite = {});
    // The player's words for a refused bundle.
    static const char* FaultText(eng::bundle::Fault fault);

    static constexpr const char* NotABundleText = "このゲームのファイルではありません。";
    static constexpr const char* UnknownVersionText =
        "新しい版のゲームで作られたファイルのため\n読み込めませんでした。";
    static constexpr const char* DamagedText = "ファイルが壊れているため\n読み込めませんでした。";
};
