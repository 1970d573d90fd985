#pragma once
// The menu bar: five buttons at the bottom of the game screen. The screens they open arrive
// with their own subsystems; the bar's visibility rule and the common close step are here.
#include "engine/action.hpp"
#include "engine/handle.hpp"
#include "frame/scene_controller.hpp"

#include <array>
#include <vector>

namespace eng {
class Button;
class Object;
} // namespace eng

class MenuButtonController : public SceneController {
public:
    enum BUTTON_STATE { Home = 0, Action = 1, Infomation = 2, Member = 3, Setting = 4, ButtonStateNum = 5 };

    static constexpr const char* SceneName = "MenuButton";

    // True hides the bar (an event or item window is on screen).
    static bool EventModalFlg;

    // The bar's drawing layer; its first child holds the five buttons.
    eng::Object* canvas = nullptr;
    std::array<eng::Button*, ButtonStateNum> button{};
    // The screens opened from the bar so far (their root objects).
    std::vector<eng::Handle<eng::Object>> uiList;

    // Loads "MenuButton" on top; `successAction` runs once it has loaded.
    static void Load(eng::Action successAction);

    void Loaded() override;
    void update(float dt) override;

    // Adds a tap handler to a button that first makes all five non-interactive, then runs `action`.
    void SetButtonAction(BUTTON_STATE state, eng::Action action);
    void SetButtonInteractable(bool flg);
    // Closes what the bar opened and makes the buttons interactive again.
    void SettingInteractable();
    void SetCanvasActive(bool flg);

private:
    bool loaded_ = false;
};
