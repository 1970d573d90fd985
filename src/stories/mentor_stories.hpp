#pragma once
// The three mentors' arcs, each a GiftStory with its scripts, gift, day off and the levels its
// last chapter waits for.
#include "dialogue/event_text_file.hpp"
#include "stories/gift_story.hpp"

class IchiStory : public GiftStory<EventTextFile::ICHISTORY_STATE> {
public:
    static constexpr int IchiStoryNum = 4;
    static constexpr int IchiEndStatusValue = 2; // Technique and Leadership levels
    explicit IchiStory(MainStoryData& owner);
};

class AdaStory : public GiftStory<EventTextFile::ADASTORY_STATE> {
public:
    static constexpr int AdaStoryNum = 4;
    static constexpr int AdaEndStatusSalesValue = 3;
    static constexpr int AdaEndStatusTechniqueValue = 2;
    explicit AdaStory(MainStoryData& owner);
};

class IkawaStory : public GiftStory<EventTextFile::IKAWASTORY_STATE> {
public:
    static constexpr int IkawaStoryNum = 3;
    static constexpr int IkawaEndStatusValue = 3; // Leadership level
    explicit IkawaStory(MainStoryData& owner);
};

namespace MentorStories {
// Makes these the arcs MainStoryData creates for Ichi, Ada and Ikawa.
void Register();
} // namespace MentorStories
