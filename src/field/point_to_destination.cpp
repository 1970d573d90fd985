#include "field/point_to_destination.hpp"

#include "engine/base/log.hpp"
#include "engine/core/object.hpp"
#include "engine/core/statics.hpp"
#include "engine/scene3d/math3d.hpp"
#include "events/main_story_manager.hpp"
#include "field/destinations.hpp"

#include <cmath>
#include <vector>

PointToDestination* PointToDestination::Instance = nullptr;

namespace {
eng::OnReset reset{[] { PointToDestination::Instance = nullptr; }};
}

PointToDestination::Placement PointToDestination::Place(const eng::Vec3& destination, const eng::Vec3& avatar,
                                                        float arrowWidth, eng::Vec2 screen) {
    // The camera looks down -z from behind: world +x shows to the left, -z upwards, and depth
    // is foreshortened.
    eng::Vec3 v = destination - avatar;
    v.z *= 0.75f;
    const float m = v.length();

    const int width = int(screen.x), height = int(screen.y);
    const int base = width / 2 - int(arrowWidth) / 2;
    const float r = m >= 10 ? float(base) : float(base) + float(base / 10) * (m - 10);

    eng::Vec2 dir{-v.x, -0.75f * v.z};
    const float len = dir.length();
    dir = len > 1e-6f ? dir * (1.0f / len) : eng::Vec2{};

    Placement out;
    out.position = eng::Vec2{float(width / 2), float(height / 2)} + dir * r;
    out.rotation = std::atan2(out.position.y - float(height) * 0.5f, out.position.x - float(width) * 0.5f) /
                       eng::math3d::kDegToRad -
                   90.0f;
    return out;
}

void PointToDestination::awake() {
    // Registered at once so the tutorial can reach the arrow before its first frame.
    if (!Instance) Instance = this;
}

void PointToDestination::start() {
    if (!Instance) Instance = this;
    // A layout builds the children after the components.
    ui = object().findChild("Arrow");
    ShowArrow(false);
    startRoutine(TakeTutorialProgress(), "point-to-destination");
}

eng::Routine PointToDestination::TakeTutorialProgress() {
    co_await Destinations::WaitForStory();
    if (Destinations::TutorialEnded()) {
        eng::Log::info("目的地確認用UI削除");
        destroy();
        co_return;
    }
    while (!Instance)
        co_await eng::nextFrame();
    // The story manager may have gone with its screen while this waited.
    if (!MainStoryManager::Instance || !MainStoryManager::Instance->StoryData) co_return;
    Tutorial = MainStoryManager::Instance->StoryData->Story[MainStoryData::Tutorial];
    eng::Log::info("完了");
}

void PointToDestination::onDestroy() {
    if (Instance == this) Instance = nullptr;
    // The markers only serve the arrow.
    for (Destinations* marker : std::vector<Destinations*>(Destinations::Instance))
        marker->destroy();
    Destinations::Instance.clear();
    object().destroy();
}

void PointToDestination::SetTutorial(int i) {
    if (i > 2) {
        Tutorial = -1;
        if (Instance == this) Instance = nullptr;
        destroy();
        return;
    }
    Tutorial = i;
}

void PointToDestination::Point(const eng::Vec3& avatar) {
    Destinations* marker = Tutorial > 0 ? Destinations::Find(Tutorial) : nullptr;
    if (!marker) {
        ShowArrow(false);
        return;
    }
    const float arrowWidth = object().rect().size.x;
    const Placement at = Place(marker->object().transform().localPosition, avatar, arrowWidth);
    // The arrow hangs from the canvas's top-left corner; the canvas's y points down.
    eng::RectTransform& r = object().rect();
    r.anchorMin = r.anchorMax = {0, 0};
    r.pivot = {0.5f, 0.5f};
    r.anchoredPosition = {at.position.x, ScreenSize.y - at.position.y};
    object().transform().localEulerAngles.z = at.rotation;
    ShowArrow(true);
}

void PointToDestination::ShowArrow(bool show) {
    if (ui) ui->setActive(show);
}
