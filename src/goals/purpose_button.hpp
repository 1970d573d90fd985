#pragma once
// The goals button on the map screen: counts the player's warnings and dangers and takes the
// colour of the worst (green, yellow, red). The goals screen it opens arrives later.
#include "engine/component.hpp"

namespace eng {
class Image;
class Object;
class Text;
} // namespace eng

class PurposeButton : public eng::Component {
public:
    enum class PURPOSE_STATE { Safety = 0, Warning = 1, Danger = 2 };
    static constexpr const char* SafetyColor = "#A1FF64";
    static constexpr const char* WarningColor = "#F6EC75";
    static constexpr const char* DangerColor = "#FF2A3C";

    static PurposeButton* Instance;

    eng::Image* purposeImage = nullptr;
    eng::Object* purposeCountImage = nullptr;
    eng::Text* purposeCountText = nullptr;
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
        PURPOSE_STATE state = PURPOSE_STATE::Safety;
    };
    static Count Evaluate();

private:
    void Resolve();
};
