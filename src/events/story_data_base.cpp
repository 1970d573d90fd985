/*
 * Moves a story arc through its chapters by keeping a stack of actions in step with the saved
 * progress. Initalize has to come before SetStackAction, which adds to the stack without clearing
 * it.
 */
#include "events/story_data_base.hpp"

#include <utility>

void StoryDataBase::Initalize(MainStoryData& storyData) {
    mainStoryData = &storyData;
    stackAction = {};
}

void StoryDataBase::SetStackAction(STORY_STATE state, int eventTotal, std::deque<eng::Action> queue) {
    const int progress = mainStoryData ? mainStoryData->Story[state] : MainStoryData::GetSaveData(state);
    if (progress >= eventTotal) return;
    // A queue shorter than the total only yields what it has.
    for (int i = 0; i < eventTotal - progress && !queue.empty(); ++i) {
        // With 5 chapters and progress 2, the first three entries (chapters 5, 4, 3) are pushed,
        // leaving chapter 3 on top and the completed ones in the queue.
        stackAction.push(std::move(queue.front()));
        queue.pop_front();
    }
}

void StoryDataBase::PlayAction() {
    if (stackAction.empty()) return;
    // Popped before running: the chapter may itself move the stack on.
    eng::Action action = std::move(stackAction.top());
    stackAction.pop();
    if (action) action();
}

void StoryDataBase::NextAction(STORY_STATE state, int count) {
    // The bound is inclusive: count 0 still records one completed chapter.
    for (int i = 0; i <= count; ++i)
        Update(state, 1);
    PlayAction();
}

void StoryDataBase::NextActionNonUpdate() {
    PlayAction();
}

void StoryDataBase::SkipAction(STORY_STATE state) {
    // Progress and stack move together here; a pop without the update would bring the chapter back
    // when the stack is next built.
    Update(state, 1);
    PopAction();
}

void StoryDataBase::PopAction() {
    if (!stackAction.empty()) stackAction.pop();
}

void StoryDataBase::RequestEvent(eng::Action) {
    PlayAction();
}

void StoryDataBase::Update(STORY_STATE state, int value) {
    if (mainStoryData) mainStoryData->UpdateSaveData(state, value);
}
