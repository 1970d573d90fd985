#pragma once
// The menu bar: five buttons at the bottom of the game screen, the action menu and the company
// menu they open, and the screens opened from the bar (created once, then shown and hidden).
#include "engine/base/action.hpp"
#include "engine/core/handle.hpp"
#include "frame/scene_controller.hpp"

#include <array>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace eng {
class Button;
class Object;
} // namespace eng
class CompanyDataPullDown;
class EmployeeRicruit;
class PulldownController;

class MenuButtonController : public SceneController {
public:
    // Infomation ("Information" misspelt) is the company button of the menu bar.
    enum BUTTON_STATE { Home = 0, Action = 1, Infomation = 2, Member = 3, Setting = 4, ButtonStateNum = 5 };

    static constexpr const char* SceneName = "MenuButton";
    static constexpr const char* NoEmployeeText = "社員が一人もいないため、起業出来ません。";
    static constexpr const char* LastWeekText = "月の最終週に\n起業は出来ません。";
    static constexpr const char* CompanyLabel = "\n会社情報";
    static constexpr const char* EmployeesView = "ViewEmployees";
    static constexpr const char* ConfigView = "Config";
    static constexpr const char* CompanyInfoView = "ViewCompanyInfomation"; // a screen's name, spelt so
    static constexpr const char* HierarchyView = "CompanyHierarchy";
    // The company menu opens this far above the Infomation button.
    static constexpr float CompanyMenuRise = 260;

    // True hides the bar (an event or item window is on screen).
    static bool EventModalFlg;

    PulldownController* actionPulldown = nullptr;
    CompanyDataPullDown* companyDataPull = nullptr;
    // The bar's drawing layer; its first child holds the five buttons.
    eng::Object* canvas = nullptr;
    std::array<eng::Button*, ButtonStateNum> button{};
    // The screens opened from the bar so far (their root objects).
    std::vector<eng::Handle<eng::Object>> uiList;
    // The recruitment, created on first use.
    std::unique_ptr<EmployeeRicruit> ricruit;

    MenuButtonController();
    ~MenuButtonController() override;

    // Loads "MenuButton" on top; `successAction` runs once it has loaded.
    static void Load(eng::Action successAction);

    void Loaded() override;
    void update(float dt) override;

    // Adds a tap handler to a button that first makes all five non-interactive, then runs `action`.
    void SetButtonAction(BUTTON_STATE state, eng::Action action);
    void SetButtonInteractable(bool flg);
    // Closes what the bar opened and makes the buttons interactive again.
    void SettingInteractable();
    // From founding on, the Infomation button toggles the company menu.
    void SettingInfomationButtonCompany();
    void SetCanvasActive(bool flg);

    // The company menu's entries.
    void RecruitInfo();
    void ViewCompanyInfo();
    void ViewCompanyHierarchy();

    // A button's centre in the bar's coordinates (from the bar's left edge and its middle, y up).
    std::pair<float, float> ButtonPosition(BUTTON_STATE state) const;

private:
    void RequestFounding();
    void ToggleCompanyMenu();
    void ToggleScreen(const std::string& name);
    bool loaded_ = false;
};
