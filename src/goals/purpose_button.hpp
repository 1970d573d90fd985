#pragma once
// The goals button on the map screen: counts the player's warnings and dangers and takes the
// colour of the worst (green, yellow, red); pressing it opens the goals screen.
#include "engine/core/component.hpp"
#include "goals/purpose_check.hpp"

namespace eng {
class Button;
class Image;
class Object;
class Text;
} // namespace eng

class PurposeButton : public eng::Component {
public:
    using PURPOSE_STATE = PurposeCheck::PURPOSE_STATE;
    static constexpr const char* SafetyColor = PurposeCheck::SafetyColor;
    static constexpr const char* WarningColor = PurposeCheck::WarningColor;
    static constexpr const char* DangerColor = PurposeCheck::DangerColor;

    static PurposeButton* Instance;

    eng::Button* purposeButton = nullptr;
    eng::Image* purposeImage = nullptr;
    eng::Object* purposeCountImage = nullptr;
    eng::Text* purposeCountText = nullptr;
    PurposeCheck purposeCheck;
    int PurposeWarningDangerCnt = 0;

    void awake() override;
    void start() override;
    void onDestroy() override;

    // Recounts and recolours the button.
    void RequestCheck();
    // Shows or hides the button.
    void ChangeActive(bool flg);

    // The count and colour for the current player, roster and date.
    struct Count {
        int count = 0;
        PURPOSE_STATE state = PurposeCheck::Safety;
    };
    static Count Evaluate();

private:
    void Resolve();
};
