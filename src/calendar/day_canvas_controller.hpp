#pragma once
// The calendar strip "DayCanvas" at the top of the game screen: the five date slots and the
// player's money and debt. The date rules and the file live in DayCalendar.
#include "calendar/day_calendar.hpp"
#include "calendar/day_canvas_data.hpp"
#include "calendar/day_data.hpp"
#include "engine/base/action.hpp"
#include "frame/scene_controller.hpp"

#include <array>
#include <functional>

namespace eng {
class Text;
}

class DayCanvasController : public SceneController {
public:
    static constexpr const char* SceneName = "DayCanvas";

    // The player's money and debt as the strip shows them.
    struct Wallet {
        int Money = 0;
        int Debt = 0;
    };
    // Reads the player's wallet; set where the screens are registered, since the player sits
    // above this folder. Empty shows an empty wallet. Cleared with the class-wide state.
    static std::function<Wallet()> ReadWallet;

    // One text per slot, indexed like the date.
    std::array<eng::Text*, ::DayData::DayDataStateNum> textDay{};
    eng::Text* textMoney = nullptr;
    eng::Text* textDebt = nullptr;
    DayCanvasData Data;
    // The current date (five slots once loaded; empty means no date).
    DayDate DayData;

    // Loads "DayCanvas" on top; `successAction` runs once it has loaded.
    static void Load(eng::Action successAction);
    void Loaded() override;

    // One half-day on, then saved.
    void NextTime();
    // Redraws the date slots and the player's money and debt lines.
    void DrawText();
    // The date from the file, or no date (empty) when there is no readable file.
    void LoadToday();
    void SaveToday();
    // Writes a save slot's date as the calendar file; the date in memory stays as it is.
    static void SaveToday(const DayDate& saved);
    // Takes a save slot's date as the current date and saves it.
    void SaveDataLoad(const DayDate& day);
};
