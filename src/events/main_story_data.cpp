#include "events/main_story_data.hpp"

#include "characters/player_manager.hpp"
#include "engine/log.hpp"
#include "engine/prefs.hpp"
#include "engine/statics.hpp"

namespace {
std::map<MainStoryData::STORY_STATE, MainStoryData::ArcFactory>& arcFactories() {
    static std::map<MainStoryData::STORY_STATE, MainStoryData::ArcFactory> factories;
    return factories;
}

eng::OnReset reset{[] { arcFactories().clear(); }};

bool validState(int state) {
    return state >= 0 && state < MainStoryData::StoryStateNum;
}

bool playerHasFoundingDate() {
    return !PlayerManager::GetInstance()->Mystatus.Mydata.Daydata.empty();
}
} // namespace

void MainStoryData::RegisterArc(STORY_STATE state, ArcFactory factory) {
    if (validState(state)) arcFactories()[state] = std::move(factory);
}

int MainStoryData::ChapterTotal(STORY_STATE state) {
    switch (state) {
    case Tutorial:
        return 3;
    case Founding:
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

MainStoryData::MainStoryData() {
    for (int i = 0; i < StoryStateNum; ++i) {
        const auto state = static_cast<STORY_STATE>(i);
        Story[i] = GetSaveData(state);
        open_[i] = Story[i] < ChapterTotal(state);
        if (!open_[i]) continue;
        if (auto it = arcFactories().find(state); it != arcFactories().end() && it->second)
            if (RequestEventFn request = it->second(*this)) storyEventDict[state] = std::move(request);
    }
}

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

bool MainStoryData::IsEndStory(STORY_STATE state) const {
    if (!validState(state) || !open_[state]) return true;
    // The arcs' own end rules: the tutorial after its third chapter, the founding once the
    // player has a founding date, a character arc once its progress reaches its total.
    switch (state) {
    case Tutorial:
        return Story[Tutorial] > 2;
    case Founding:
        return playerHasFoundingDate();
    default:
        return Story[state] >= ChapterTotal(state);
    }
}

void MainStoryData::UpdateSaveData(STORY_STATE state, int value) {
    if (!validState(state)) return;
    Story[state] += value;
    eng::Prefs::setInt(MainStoryPref[state], Story[state]);
}

int MainStoryData::GetSaveData(STORY_STATE state) {
    if (!validState(state)) return 0;
    return eng::Prefs::getInt(MainStoryPref[state], 0);
}
