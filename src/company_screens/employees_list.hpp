#pragma once
// The employee list of "ViewEmployees": one entry per member, five information views in turn,
// the search filter, and the selection mode in which the player picks a partner's staff.
#include "company/character_list_manager.hpp"
#include "engine/base/color.hpp"
#include "engine/core/handle.hpp"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace eng {
class Button;
class Object;
class Text;
} // namespace eng
class EmployeButton;
struct BusinessData;

class EmployeesList : public CharacterListManager {
public:
    static constexpr float ScrollViewSizeChangeValue = 250;
    static constexpr eng::Color ButtonDefaultColor{0.64f, 1, 0.51f, 1};
    static constexpr eng::Color AnotherDispatchButtonColor{1, 0.7791f, 0.4664f, 1};
    static constexpr eng::Color SelectedColor{0, 1, 1, 1};

    // The next view the view button shows.
    int state = 0;
    // The member count text's owner: sets and restores the heading (ViewEmployeeController).
    std::function<void(const std::string&)> setHeading;
    std::function<void()> restoreHeading;
    // The screen's root, hidden while a confirmed dispatch is carried out.
    eng::Handle<eng::Object> screen;
    // Ends the partner choice of the dispatch button (after a confirmed dispatch).
    std::function<void()> selectEnd;

    // Selection mode.
    int dispatchMaxNum = 0;
    std::string dispatchName;
    std::optional<std::vector<std::string>> selectEmployee;
    std::vector<std::string> dispatchedCharacterName;
    bool nonAlreadyDispatchFlg = false;
    eng::Object* dispatchButton = nullptr;
    eng::Object* noDispatchText = nullptr;

    void awake() override;

    void SetCharacterList() override;
    void ButtonEvent(const Filter& filter) override;
    void SwitchButtonState() override;
    // The member's entry leaves the list.
    void Dismissal(const std::string& name);
    // The member's entry shows its live record in the view now shown.
    void UpdateButtonData(const std::string& name);
    // True outside the selection mode.
    bool CheckMode() const { return !selectEmployee.has_value(); }

    // Enters the selection for a partner (its staff, its size), or leaves it with none.
    void ChangeSetWorkMode(const std::vector<CharacterStatus>& staff,
                           const std::optional<BusinessData>& partner, int max);
    void RequestDispacthMode(const std::vector<CharacterStatus>& staff, const BusinessData& partner, int max);
    // A press on an entry while selecting. True when it was taken as a selection.
    bool SetCharacterWorkButton(const CharacterStatus& character);
    void SetEmployeeText();
    // The confirm button.
    void RequestDispatch();
    void RequestEmployeeViewMode();

private:
    EmployeButton* Entry(const std::string& name) const;
    void Tint(ListButton* b, eng::Color color);
    void ShortenList(bool shorten);
    bool shortened_ = false;
};
