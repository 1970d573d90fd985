#pragma once
// The small "fetching the advert" panel: while shown it sits above every screen and its text
// grows dots, one every 0.75 s.
#include "engine/core/component.hpp"
#include "engine/core/routine.hpp"

namespace eng {
class Canvas;
class Text;
} // namespace eng

class PreparationAdvertisementPanel : public eng::Component {
public:
    static constexpr float TextUpdateWaitTime = 0.75f;
    static constexpr const char* AdvertisementText = "広告を取得中です";
    static constexpr int RaisedSortOrder = 500;

    eng::Canvas* canvas = nullptr;
    eng::Text* text = nullptr;

    void onEnable() override;
    void onDisable() override;

private:
    eng::Routine TextRoutine();
    int defaultCanvasSort = 0;
    eng::RoutineHandle routine_;
};
