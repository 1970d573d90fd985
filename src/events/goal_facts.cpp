/*
 * Fills in the goal facts that come from the story registry, the turn checks and the boss
 * relation, writing into the caller's object.
 */
#include "events/goal_facts.hpp"

#include "events/confirm_event_manager.hpp"
#include "events/confirm_player_work.hpp"
#include "events/main_story_data.hpp"
#include "events/main_story_manager.hpp"

#include <optional>

// The optional owns a registry made here and keeps it alive until the function returns, as the
// reference may point into it. Without a ConfirmEventManager, livingExpenses keeps the caller's
// value.
void GoalFacts::Add(PurposeCheck::Facts& facts) {
    // Outside the game screen the stored progress is read afresh.
    std::optional<MainStoryData> stored;
    const MainStoryData& story = MainStoryManager::Instance && MainStoryManager::Instance->StoryData
                                     ? *MainStoryManager::Instance->StoryData
                                     : stored.emplace();
    facts.founded = story.IsEndStory(MainStoryData::Founding);
    facts.tutorialEnded = story.IsEndStory(MainStoryData::Tutorial);
    facts.tutorialProgress = story.Story[MainStoryData::Tutorial];
    if (ConfirmEventManager::Instance) facts.livingExpenses = ConfirmEventManager::Instance->LivingExpenses;
    facts.bossState = ConfirmPlayerWork::GetBossState();
}
