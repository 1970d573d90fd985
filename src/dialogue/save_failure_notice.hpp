#pragma once
// A save that could not be written is told to the player at once, with a retry. What was not
// written stays in memory (engine/io/staged_writes.hpp) and is tried again at the next save.
class SaveFailureNotice {
public:
    static constexpr const char* Question = "データを保存できませんでした。\nもう一度保存しますか？";
    static constexpr const char* RetryText = "もう一度";
    static constexpr const char* LaterText = "あとで";

    // Hands the engine the handler that asks (boot).
    static void Register();
};
