#pragma once
// The one message at the start that says which parts of the game were reset because their
// files could not be read (the files themselves are kept aside).
#include <string>
#include <vector>

class DamageNotice {
public:
    // "データが壊れていたため、\n日付・設定を\n最初の状態に戻しました。"; empty for no parts.
    static std::string Text(const std::vector<std::string>& parts);
    // Shows the message for the parts reset so far, if any (once: the parts are taken).
    static void Show();
};
