#pragma once
// The employee screen "ViewEmployees", opened from the menu bar's 社員: the member list with its
// views, sorting and search, the member count against the player's limit, the character panel
// and the dispatch button.
#include "frame/scene_controller.hpp"

#include <string>

namespace eng {
class Object;
class Text;
} // namespace eng
class EmployeesList;
class ForcusCharacter;
class SetWorkButton;

class ViewEmployeeController : public SceneController {
public:
    static constexpr const char* Myname = "ViewEmployees";
    static constexpr const char* ButtonTemplate = "Prefab/EmployeButton";

    eng::Text* employeeNum = nullptr;
    EmployeesList* list = nullptr;
    eng::Object* details = nullptr; // the character panel
    eng::Object* view = nullptr;    // the search panel
    eng::Object* nonData = nullptr;
    eng::Object* setWork = nullptr;

    // "社員人数  :  n / L人", n in red above the limit.
    static std::string EmployeeCountText(int members, int limit);

    void awake() override;
    void Loaded() override;
    void onEnable() override;
    void onDisable() override;
    void TextInit();
    void SetEmployeeText(const std::string& text);

private:
    void Shown();
    ForcusCharacter* forcus_ = nullptr;
    SetWorkButton* setWorkButton_ = nullptr;
    bool loaded_ = false;
};
