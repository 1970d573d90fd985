#pragma once
// Base of every story arc: the stack of chapter actions (top = the next chapter to play) and
// the progress bookkeeping that moves an arc from one chapter to the next.
#include "dialogue/event_modal_manager.hpp"
#include "dialogue/event_text_file.hpp"
#include "engine/base/action.hpp"
#include "events/main_story_data.hpp"

#include <deque>
#include <stack>
#include <string>

class StoryDataBase {
public:
    using STORY_STATE = MainStoryData::STORY_STATE;

    // The registry that owns this arc.
    MainStoryData* mainStoryData = nullptr;
    std::stack<eng::Action> stackAction;

    StoryDataBase() = default;
    StoryDataBase(const StoryDataBase&) = delete;
    StoryDataBase& operator=(const StoryDataBase&) = delete;
    virtual ~StoryDataBase() = default;

    // Initialize (misspelt as the arcs call it): keeps the owner and starts an empty stack.
    void Initalize(MainStoryData& storyData);
    // `queue` holds the arc's chapter actions from the last chapter to the first. Pushes the
    // chapters not yet completed so that the top is the first incomplete one.
    void SetStackAction(STORY_STATE state, int eventTotal, std::deque<eng::Action> queue);

    // Pops the top chapter and runs it; nothing when the stack is empty.
    void PlayAction();
    // Completes (count + 1) chapters, then plays the next one.
    void NextAction(STORY_STATE state, int count);
    void NextActionNonUpdate();
    // Completes the top chapter without playing it.
    void SkipAction(STORY_STATE state);
    void PopAction();

    // `action` is the arc's completion callback where an arc uses one; the base ignores it.
    virtual void RequestEvent(eng::Action action);
    virtual bool IsEndStory() const { return false; }
    // Whether the arc's character should be present on the town map at this progress.
    virtual bool IsCheckRequestEvent(int /*storyProgress*/) const { return false; }

    template <class T>
    static std::string GetPath(T state) {
        if (EventModalManager::Instance) return EventModalManager::Instance->RequestPath(state);
        return EventTextFile::GetTextPath(state);
    }

protected:
    void Update(STORY_STATE state, int value);
};
