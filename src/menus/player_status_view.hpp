#pragma once
// The player's status: levels (with the +2 mark of a lasting book read), fatigue and strain,
// money, collapse points, standing, and the debt with a button that repays all of it at once.
#include "engine/core/component.hpp"

#include <array>

namespace eng {
class Button;
class Object;
class Text;
} // namespace eng

class PlayerStatusView : public eng::Component {
public:
    static constexpr std::array<const char*, 3> workStatus{"無職", "社員", "社長"};
    static constexpr int maxlevel = 15;
    static constexpr const char* NoMoneyText = "借金を返済出来るほど\n所持金がありません！";
    static constexpr const char* RepayQuestion = "借金を全額返済しますか？";
    static constexpr const char* RepaidText = "円</color>の\n借金を全て返済しました！";

    eng::Text* playerName = nullptr;
    eng::Text* state = nullptr;
    eng::Text* physical = nullptr;
    eng::Text* mental = nullptr;
    eng::Text* money = nullptr;
    eng::Text* down = nullptr;
    eng::Text* debt = nullptr;
    // Technique, Charisma, Sales, Leadership, MahjongPower, LiquorPower.
    std::array<eng::Text*, 6> ability{};
    eng::Object* debtTextObj = nullptr;
    eng::Button* debtButton = nullptr;
    // A repay question or message is open.
    bool buttonPushFlg = false;

    // Fills the screen from the player's record.
    void Initalize();
    // The repay button.
    void RequestRepay();

    // A level as the screen writes it: red above 14, and with a read lasting book the level
    // without its bonus followed by a small yellow "+2".
    static std::string LevelText(int level, bool bonus, int fontSize);

private:
    void Bind();
    bool bound_ = false;
};
