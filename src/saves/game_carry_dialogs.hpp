#pragma once
// The player's side of moving a game: the settings screen's export and import buttons (and a
// bundle dropped on the window) ask first and then say how it went.
#include <functional>

class GameCarryDialogs {
public:
    static constexpr const char* ExportQuestion = "いまのゲームを\nファイルに書き出しますか？";
    static constexpr const char* ExportedText = "ゲームを書き出しました。";
    static constexpr const char* ExportFailedText = "ゲームを書き出せませんでした。";
    static constexpr const char* ImportQuestion =
        "ファイルのゲームを読み込みますか？\nいまのゲームは置き換わります。";
    static constexpr const char* NoFileText = "読み込むファイルが\n見つかりませんでした。";
    static constexpr const char* ImportedText = "ゲームを読み込みました。";

    static void RequestExport();
    // `beforeWrite` runs once the bundle has been accepted, before the game's files change.
    static void RequestImport(std::function<void()> beforeWrite = {});
    // A file dropped on the window asks the import question (boot).
    static void Register();
};
