#pragma once
// The story registry on the game screen (class-wide Instance while it lives).
#include "engine/core/component.hpp"
#include "events/main_story_data.hpp"

#include <memory>

class MainStoryManager : public eng::Component {
public:
    static MainStoryManager* Instance;

    std::unique_ptr<MainStoryData> StoryData;

    void awake() override;
    void onDestroy() override;

    bool IsEndStory(MainStoryData::STORY_STATE state) const { return StoryData->IsEndStory(state); }
    bool IsCheckRequestSubCharacterStory(MainStoryData::STORY_STATE state) const {
        return StoryData->IsCheckRequestSubCharacterEvent(state);
    }
};
