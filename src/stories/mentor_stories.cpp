/*
 * Defines three arcs by data alone: each constructor fills one Arc, and GiftStory does the
 * stacking, gating and gift giving from it. The braces fill Arc by position, so the values must
 * keep the order of its fields. The talks are listed first to last, and GiftStory adds the gift
 * chapter after them.
 */
#include "stories/mentor_stories.hpp"

namespace {
using DISPOSABLE = ItemName::DISPOSABLE_STATE;
using ICHI = EventTextFile::ICHISTORY_STATE;
using ADA = EventTextFile::ADASTORY_STATE;
using IKAWA = EventTextFile::IKAWASTORY_STATE;

// The state must be the one T's constructor puts in its Arc, since the arc reads its own progress
// by that one.
template <class T>
void registerArc(MainStoryData::STORY_STATE state) {
    MainStoryData::RegisterStory(state, [](MainStoryData& owner) { return std::make_unique<T>(owner); });
}
} // namespace

IchiStory::IchiStory(MainStoryData& owner)
    : GiftStory(owner,
                {MainStoryData::Ichi,
                 "I知",
                 {ICHI::ICHISTORY_MEET, ICHI::ICHISTORY_PERSUASION_FIRST, ICHI::ICHISTORY_PERSUASION_SECOND},
                 ICHI::ICHISTORY_END_FIRST,
                 ICHI::ICHISTORY_END_SECOND,
                 DISPOSABLE::NotForSale_IchiBook,
                 true,
                 DayData::Wednesday,
                 {{AbilityNumber::Technique, IchiEndStatusValue},
                  {AbilityNumber::Leadership, IchiEndStatusValue}}}) {}

// Both levels are required: Sales 3 with Technique 1 still holds back the last chapter.
AdaStory::AdaStory(MainStoryData& owner)
    : GiftStory(owner,
                {MainStoryData::Ada,
                 "A田",
                 {ADA::ADASTORY_MEET, ADA::ADASTORY_CONSULTATION_FIRST, ADA::ADASTORY_CONSULTATION_SECOND},
                 ADA::ADASTORY_END_FIRST,
                 ADA::ADASTORY_END_SECOND,
                 DISPOSABLE::NotForSale_AdaEndorset,
                 true,
                 DayData::Monday,
                 {{AbilityNumber::Sales, AdaEndStatusSalesValue},
                  {AbilityNumber::Technique, AdaEndStatusTechniqueValue}}}) {}

// Two talks and the gift chapter make three chapters, so the Leadership level is first asked for
// at progress 2.
IkawaStory::IkawaStory(MainStoryData& owner)
    : GiftStory(owner, {MainStoryData::Ikawa,
                        "I河",
                        {IKAWA::IKAWASTORY_MEET, IKAWA::IKAWASTORY_CONSULTATION},
                        IKAWA::IKAWASTORY_END_FIRST,
                        IKAWA::IKAWASTORY_END_SECOND,
                        DISPOSABLE::NotForSale_IkawaBook,
                        false,
                        DayData::Friday,
                        {{AbilityNumber::Leadership, IkawaEndStatusValue}}}) {}

void MentorStories::Register() {
    registerArc<IchiStory>(MainStoryData::Ichi);
    registerArc<AdaStory>(MainStoryData::Ada);
    registerArc<IkawaStory>(MainStoryData::Ikawa);
}
