/*
 * Keeps the progress of the story arcs and passes chapter requests to the arc objects. Factories
 * are registered first; creating a MainStoryData then reads each progress, marks the arcs below
 * their total as open and builds their objects. Requests and end checks look at that mark before
 * they turn to an object, and UpdateSaveData writes progress to memory and settings together.
 */
#include "events/main_story_data.hpp"

#include "events/story_data_base.hpp"

#include "characters/player_manager.hpp"
#include "engine/base/log.hpp"
#include "engine/core/statics.hpp"
#include "engine/io/prefs.hpp"

namespace {
using Factories = std::map<MainStoryData::STORY_STATE, MainStoryData::StoryFactory>;

// A function-local static is created on first use, so factories can be registered from other
// static initialisers whatever their order.
Factories& arcFactories() {
    static Factories factories;
    return factories;
}

// An arc known only by its request operation.
class RequestOnlyStory : public StoryDataBase {
public:
    RequestOnlyStory(MainStoryData::STORY_STATE state, MainStoryData::RequestEventFn fn)
        : state_(state), fn_(std::move(fn)) {}
    void RequestEvent(eng::Action action) override { fn_(std::move(action)); }
    // Asks the default rule directly. Calling the registry's IsEndStory would come straight back
    // to this object and never finish.
    bool IsEndStory() const override { return mainStoryData->DefaultIsEndStory(state_); }

private:
    MainStoryData::STORY_STATE state_;
    MainStoryData::RequestEventFn fn_;
};

eng::OnReset reset{[] { arcFactories().clear(); }};

// Guards every array index taken from a state; StoryStateNum itself is refused.
bool validState(int state) {
    return state >= 0 && state < MainStoryData::StoryStateNum;
}

bool playerHasFoundingDate() {
    return !PlayerManager::GetInstance()->Mystatus.Mydata.Daydata.empty();
}
} // namespace

// Registering a state again replaces its factory. Registries already built keep the objects they
// have.
void MainStoryData::RegisterStory(STORY_STATE state, StoryFactory factory) {
    if (validState(state)) arcFactories()[state] = std::move(factory);
}

// Wraps the operation in a factory that builds a RequestOnlyStory. The inner factory runs once per
// registry, and an empty operation from it leaves the arc without an object.
void MainStoryData::RegisterArc(STORY_STATE state, ArcFactory factory) {
    if (!factory) return;
    RegisterStory(
        state, [state, factory = std::move(factory)](MainStoryData& owner) -> std::unique_ptr<StoryDataBase> {
            RequestEventFn fn = factory(owner);
            if (!fn) return nullptr;
            auto story = std::make_unique<RequestOnlyStory>(state, std::move(fn));
            story->Initalize(owner);
            return story;
        });
}

std::unique_ptr<StoryDataBase> MainStoryData::GetStoryDataInstance(STORY_STATE state) {
    if (!validState(state)) return nullptr;
    auto it = arcFactories().find(state);
    if (it == arcFactories().end() || !it->second) return nullptr;
    return it->second(*this);
}

int MainStoryData::ChapterTotal(STORY_STATE state) {
    switch (state) {
    case Tutorial:
        return 3;
    case Founding:
        // With a founding date the total is 0, so the arc is never below it, whatever progress is
        // stored.
        return playerHasFoundingDate() ? 0 : 1;
    case Ichi:
        return 4;
    case Ada:
        return 4;
    case Ikawa:
        return 3;
    case Ibe:
        return 3;
    case Yhisa:
        return 3;
    default:
        return 0;
    }
}

const char* MainStoryData::StateName(STORY_STATE state) {
    switch (state) {
    case Tutorial:
        return "Tutorial";
    case Founding:
        return "Founding";
    case Ichi:
        return "Ichi";
    case Ada:
        return "Ada";
    case Ikawa:
        return "Ikawa";
    case Ibe:
        return "Ibe";
    case Yhisa:
        return "Yhisa";
    default:
        return "StoryStateNum";
    }
}

// Factories receive this registry while it is still being filled: during the call for one state,
// the progress of later states still reads 0. An arc with 4 chapters and progress 4 is not open
// and gets no object; with progress 3 it is open.
MainStoryData::MainStoryData() {
    for (int i = 0; i < StoryStateNum; ++i) {
        const auto state = static_cast<STORY_STATE>(i);
        Story[i] = GetSaveData(state);
        open_[i] = Story[i] < ChapterTotal(state);
        if (!open_[i]) continue;
        storyData[i] = GetStoryDataInstance(state);
        // The raw pointer stays valid because storyData owns the arc for as long as the registry
        // exists.
        if (StoryDataBase* arc = storyData[i].get())
            storyEventDict[state] = [arc](eng::Action act) { arc->RequestEvent(std::move(act)); };
    }
}

// Defined here, where StoryDataBase is a complete type, as the unique_ptr members need that to
// delete their objects.
MainStoryData::~MainStoryData() = default;

// Both early returns drop the action without running it, so a caller's continuation does not
// follow from a refused request.
void MainStoryData::RequestStoryEvent(STORY_STATE state, eng::Action act) {
    if (!validState(state) || !open_[state]) {
        eng::Log::warning(std::string("ストーリー入ってないよ。\n終了済みかバグだよ。  ") +
                          StateName(validState(state) ? state : StoryStateNum));
        return;
    }
    auto it = storyEventDict.find(state);
    if (it == storyEventDict.end()) {
        eng::Log::warning(std::string("story arc ") + StateName(state) + " has no chapters in this build");
        return;
    }
    it->second(std::move(act));
}

void MainStoryData::RequestStoryEvent(const std::string& name) {
    for (std::size_t i = 0; i < SubStoryCharacterName.size(); ++i)
        if (name == SubStoryCharacterName[i]) {
            // The names start at Ichi, so index 3 becomes state 5, Ibe. The action passed on is
            // empty.
            RequestStoryEvent(static_cast<STORY_STATE>(i + 2), {});
            return;
        }
    eng::Log::info("その名前のサブキャラクターは存在しません");
}

bool MainStoryData::HasSubCharacter(const std::string& name) {
    for (const char* n : SubStoryCharacterName)
        if (name == n) return true;
    return false;
}

// An arc that was not open at creation counts as ended for the life of this registry. An open one
// is asked through its object, or by the default rule if no factory built one.
bool MainStoryData::IsEndStory(STORY_STATE state) const {
    if (!validState(state) || !open_[state]) return true;
    if (storyData[state]) return storyData[state]->IsEndStory();
    return DefaultIsEndStory(state);
}

bool MainStoryData::DefaultIsEndStory(STORY_STATE state) const {
    if (!validState(state)) return true;
    // The arcs' own end rules: the tutorial after its third chapter, the founding once the
    // player has a founding date, a character arc once its progress reaches its total.
    switch (state) {
    case Tutorial:
        // Progress counts completed chapters, so 3 ends the tutorial and 2 does not.
        return Story[Tutorial] > 2;
    case Founding:
        return playerHasFoundingDate();
    default:
        return Story[state] >= ChapterTotal(state);
    }
}

bool MainStoryData::IsCheckRequestSubCharacterEvent(STORY_STATE state) const {
    // An arc without an object, whether complete or unregistered, never asks for its character.
    if (!validState(state) || !storyData[state]) return false;
    return storyData[state]->IsCheckRequestEvent(Story[state]);
}

// Takes a step to add, not a new total. The open mark is left as it was, so an arc finished during
// play still answers through its object.
void MainStoryData::UpdateSaveData(STORY_STATE state, int value) {
    if (!validState(state)) return;
    Story[state] += value;
    eng::Prefs::setInt(MainStoryPref[state], Story[state]);
}

int MainStoryData::GetSaveData(STORY_STATE state) {
    if (!validState(state)) return 0;
    // A key that was never stored reads as 0, an arc not yet begun.
    return eng::Prefs::getInt(MainStoryPref[state], 0);
}
