#pragma once
// The goals screen "Purpose": the dangers (red), then the warnings (yellow), then advice
// (green), one per row slot. Loaded once on top of the map, afterwards hidden and refreshed.
#include "engine/base/action.hpp"
#include "frame/scene_controller.hpp"
#include "goals/purpose_check.hpp"

#include <optional>
#include <vector>

namespace eng {
class Button;
class Image;
} // namespace eng

class PurposeController : public SceneController {
public:
    static constexpr const char* SceneName = "Purpose";
    static constexpr auto BossFrendlyText = PurposeCheck::BossFrendlyText;

    static PurposeController* instance;
    // Folds the action menu and the company menu away; set by the action menu, which sits above
    // this folder. Empty does nothing; cleared with the class-wide state.
    static eng::Action FoldActionMenu;

    // The fixed row slots; each row's text is on its first child.
    std::vector<eng::Image*> images;
    int imageCount = 0;
    eng::Button* endButton = nullptr;
    PurposeCheck purposeCheck;
    bool dangerEmployeeLossLimitFlg = false;
    // Where the tutorial arrow should point (1 city hall, 2 bar) after the last refresh.
    std::optional<int> tutorialDestination;

    // The goals button's press: opens the screen the first time, refreshes it afterwards.
    static void Load();
    // Hides the screen if it exists.
    static void ActiveOff();

    void Loaded() override;
    void onDestroy() override;

    // The text of row slot `index` ("" when there is no such slot).
    std::string RowText(int index) const;

private:
    void Refresh();
    void AddRow(PurposeCheck::PURPOSE_STATE state, const std::string& text);
    void Resolve();
};
