#pragma once
// The registry of the seven story arcs and their stored progress (chapters completed).
#include "engine/base/action.hpp"

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <string>

class StoryDataBase;

class MainStoryData {
public:
    enum STORY_STATE {
        Tutorial = 0,
        Founding = 1,
        Ichi = 2,
        Ada = 3,
        Ikawa = 4,
        Ibe = 5,
        Yhisa = 6,
        StoryStateNum = 7
    };

    // Settings key of each arc's progress, by STORY_STATE.
    static constexpr std::array<const char*, StoryStateNum> MainStoryPref{
        "tutorial", "founding", "ijichi", "asada", "ichikawa", "isobe", "yoshihisa"};
    // The side characters of the arcs Ichi … Yhisa (index i belongs to arc i + 2).
    static constexpr std::array<const char*, 5> SubStoryCharacterName{"I知", "A田", "I河", "I部", "Yヒサ"};

    // Plays the next chapter of an arc; `act` is the arc's completion callback where it uses one.
    using RequestEventFn = std::function<void(eng::Action act)>;

    // Progress of each arc, read from the settings store at creation.
    std::array<int, StoryStateNum> Story{};
    // The arc objects, by STORY_STATE; none for an arc complete at creation.
    std::array<std::unique_ptr<StoryDataBase>, StoryStateNum> storyData;
    // The request operation of every arc that has an object.
    std::map<STORY_STATE, RequestEventFn> storyEventDict;

    // Reads the progress and creates the arcs below their totals.
    MainStoryData();
    ~MainStoryData();
    // The arcs point back at their registry.
    MainStoryData(const MainStoryData&) = delete;
    MainStoryData& operator=(const MainStoryData&) = delete;

    // Chapter total of an arc; the founding arc has none left once the player has a founding date.
    static int ChapterTotal(STORY_STATE state);
    static const char* StateName(STORY_STATE state);

    void RequestStoryEvent(STORY_STATE state, eng::Action act);
    void RequestStoryEvent(const std::string& name);
    static bool HasSubCharacter(const std::string& name);
    bool IsEndStory(STORY_STATE state) const;
    // The end rule of an arc that has no object of its own: the tutorial after its third
    // chapter, the founding once the player has a founding date, the rest at their totals.
    bool DefaultIsEndStory(STORY_STATE state) const;
    // Whether the side character of arc `state` should stand on the town map now.
    bool IsCheckRequestSubCharacterEvent(STORY_STATE state) const;
    // Story[state] += value, stored at once.
    void UpdateSaveData(STORY_STATE state, int value);
    static int GetSaveData(STORY_STATE state);

    // How the arcs attach themselves: each arc registers a factory of its object per state
    // (the object's constructor calls Initalize and SetStackAction). The tutorial and the
    // founding live above this folder and register where the screens are registered; a reset
    // clears every factory. An arc without a factory has no chapters to play in this build.
    using StoryFactory = std::function<std::unique_ptr<StoryDataBase>(MainStoryData& owner)>;
    static void RegisterStory(STORY_STATE state, StoryFactory factory);
    // The same for an arc given only as its request operation.
    using ArcFactory = std::function<RequestEventFn(MainStoryData& owner)>;
    static void RegisterArc(STORY_STATE state, ArcFactory factory);
    // Creates the arc object of that state (null when no arc is registered for it).
    std::unique_ptr<StoryDataBase> GetStoryDataInstance(STORY_STATE state);

private:
    // Arcs that were below their total when the registry was created ("have an object").
    std::array<bool, StoryStateNum> open_{};
};
