#pragma once
// The result screen "Result": the score of the finished game, the end music, and a close
// button that wipes the game and returns to the title.
#include "calendar/day_data.hpp"
#include "events/score_result.hpp"
#include "frame/scene_controller.hpp"

namespace eng {
class Button;
class Text;
} // namespace eng

class ResultSceneController : public SceneController {
public:
    static constexpr const char* SceneName = "Result";

    // Working days of the finished game.
    static int ElapsedDate;
    // True after a game over, false after a clear.
    static bool clearFlg;

    ScoreResult scoreResult;
    eng::Text* level = nullptr;
    eng::Text* money = nullptr;
    eng::Text* employee = nullptr;
    eng::Text* terms = nullptr;
    eng::Text* day = nullptr;
    eng::Text* downs = nullptr;
    eng::Text* score = nullptr;
    eng::Button* closeButton = nullptr;

    // Registers the screen and lets the game-end scripts open it.
    static void Register();
    // Opens the result for the date `day`; loaded alone, it closes every other screen.
    static void Load(const DayDate& day, bool clear);

    void Loaded() override;

    // The close button: no game data remains afterwards, and the title comes up.
    void CloseResultView();

private:
    bool closed_ = false;
};
