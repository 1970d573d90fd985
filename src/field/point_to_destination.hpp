#pragma once
// The tutorial's guide arrow: sits at the screen edge and points towards the next destination
// (1 city hall, 2 bar), closing on the centre as the avatar comes near. Lives until the
// tutorial ends.
#include "engine/base/geometry.hpp"
#include "engine/core/component.hpp"
#include "engine/core/coro.hpp"

namespace eng {
class Object;
}

class PointToDestination : public eng::Component {
public:
    static PointToDestination* Instance;

    // The destination pointed at: 1 city hall, 2 bar; 0 or less no arrow; -1 once retired.
    int Tutorial = 0;
    // The drawn arrow (child "Arrow"): shown only while it points at a destination.
    eng::Object* ui = nullptr;

    // Where the arrow goes, in screen coordinates (origin bottom-left, y up, canvas units), and
    // its turn about the screen normal in degrees (0 points up).
    struct Placement {
        eng::Vec2 position;
        float rotation = 0;
    };
    static constexpr eng::Vec2 ScreenSize{eng::kCanvasWidth, eng::kCanvasHeight};
    static Placement Place(const eng::Vec3& destination, const eng::Vec3& avatar, float arrowWidth,
                           eng::Vec2 screen = ScreenSize);

    void awake() override;
    void start() override;
    void onDestroy() override;

    // 1 and 2 point the arrow; anything above 2 retires it for good.
    void SetTutorial(int i);
    // Called each frame by the map panel with the avatar's position.
    void Point(const eng::Vec3& avatar);

private:
    eng::Routine TakeTutorialProgress();
    void ShowArrow(bool show);
};
