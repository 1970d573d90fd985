/*
 * Keeps a list of tutorial markers, each numbered from the name of the object it sits on, so that
 * callers can look one up. A marker joins the list in awake, waits for the story to be ready, and
 * removes itself if the tutorial is already over by then.
 */
#include "field/destinations.hpp"

#include "engine/core/object.hpp"
#include "engine/core/statics.hpp"
#include "events/main_story_manager.hpp"

#include <algorithm>

std::vector<Destinations*> Destinations::Instance;

namespace {
eng::OnReset reset{[] { Destinations::Instance.clear(); }};

bool storyReady() {
    return MainStoryManager::Instance && MainStoryManager::Instance->StoryData;
}
} // namespace

int Destinations::Discrimination(const std::string& objectName) {
    if (objectName == "GovernmentOffice") return 1;
    if (objectName == "Bar") return 2;
    return 0;
}

void Destinations::awake() {
    discrimination = Discrimination(object().name());
    if (discrimination == 0) {
        destroy();
        return;
    }
    Instance.push_back(this);
    startRoutine(RetireAfterTutorial(), "destination");
}

void Destinations::onDestroy() {
    std::erase(Instance, this);
}

// onDestroy is what takes a marker off the list, so the destroyed() test passes over one that is
// still listed after destroy().
Destinations* Destinations::Find(int number) {
    for (Destinations* marker : Instance)
        if (!marker->destroyed() && marker->discrimination == number) return marker;
    return nullptr;
}

bool Destinations::TutorialEnded() {
    return storyReady() && MainStoryManager::Instance->IsEndStory(MainStoryData::Tutorial);
}

eng::Routine Destinations::WaitForStory() {
    while (!storyReady())
        co_await eng::nextFrame();
}

eng::Routine Destinations::RetireAfterTutorial() {
    co_await WaitForStory();
    if (TutorialEnded()) destroy();
}
