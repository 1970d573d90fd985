#pragma once
// The settings panel: music and effect volumes, text speed, the morning-work skip (shown only
// to a salaried player) and deleting the game's data. Values are stored when it is hidden.
#include "engine/core/component.hpp"

namespace eng {
class Object;
class Slider;
class Toggle;
} // namespace eng

class ConfigEvents : public eng::Component {
public:
    static constexpr float ReadSpeedMax = 0.1f;
    static constexpr const char* DeleteQuestion =
        "セーブデータ以外の\nゲームデータを全て削除して\n最初から始めますか？";

    eng::Slider* bgmSlider = nullptr;
    eng::Slider* seSlider = nullptr;
    eng::Slider* textReadSpeedSlider = nullptr;
    float readSpeedValue = 0;
    eng::Toggle* morning = nullptr;
    // The row that carries the morning toggle and its caption.
    eng::Object* morningRow = nullptr;

    // The first showing: the sliders take the stored values and get their listeners.
    void Setup();
    // Each showing: the morning row only for a salaried player, with the turn checks' flag.
    void Shown();
    // Each hiding: the volumes and the text speed go to the settings store.
    void Store();

    // The delete button: asks first, then DeleteMyData.
    void RequestDelete();
    // Resets the game to a new one (keeping the save slots and the allowance) and shows the title.
    static void DeleteMyData();

private:
    bool setUp_ = false;
    bool asking_ = false;
};
