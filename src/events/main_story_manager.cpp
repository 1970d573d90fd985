/*
 * Keeps the story registry alive with its component: awake creates it and publishes Instance, and
 * onDestroy withdraws that pointer.
 */
#include "events/main_story_manager.hpp"

#include "engine/core/statics.hpp"

MainStoryManager* MainStoryManager::Instance = nullptr;

namespace {
eng::OnReset reset{[] { MainStoryManager::Instance = nullptr; }};
}

void MainStoryManager::awake() {
    StoryData = std::make_unique<MainStoryData>();
    Instance = this;
}

void MainStoryManager::onDestroy() {
    // A manager that has since replaced this one stays published.
    if (Instance == this) Instance = nullptr;
}
