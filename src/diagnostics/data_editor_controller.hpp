#pragma once
// The controller of "DataEditor", the diagnostics screen behind the action menu's "データ操作":
// a value chosen from a drop-down (its current value and range shown) is set from a text field, members and
// acquaintances are added, the frame-rate display is switched, and the error log is shown. Loaded once, then
// shown and hidden like the other views of the menu; the screens below pause while it shows.
#include "diagnostics/data_editor.hpp"
#include "frame/scene_controller.hpp"

#include <cstddef>
#include <string>
#include <vector>

namespace eng {
class Button;
class Dropdown;
class InputField;
class Text;
} // namespace eng

class DataEditorController : public SceneController {
public:
    static constexpr const char* Myname = "DataEditor";
    static constexpr std::size_t ErrorLogLines = 14;

    void Loaded() override;
    void onEnable() override;
    void onDisable() override;
    void update(float dt) override;

private:
    void Shown();
    void ShowValue();
    void Say(const std::string& line);
    void ShowPerformanceLabel();
    void ShowErrorLog();

    std::vector<DataEditorField> fields_;
    eng::Dropdown* field_ = nullptr;
    eng::InputField* value_ = nullptr;
    eng::Text* current_ = nullptr;
    eng::Text* message_ = nullptr;
    eng::Text* errorLog_ = nullptr;
    eng::Button* performance_ = nullptr;
    std::size_t errorLogShown_ = 0;
    bool loaded_ = false;
};
