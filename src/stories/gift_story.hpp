#pragma once
// The mentors' arcs (I知, A田, I河): talks before the founding, each chapter a scene that
// spends the half-day, the last one ending with a gift item in the inventory.
#include "characters/character_data.hpp"
#include "dialogue/dialog_box_controller.hpp"
#include "dialogue/event_modal_controller.hpp"
#include "events/character_story_base.hpp"
#include "events/story_conditions.hpp"
#include "items/item_manager.hpp"

#include <deque>
#include <utility>
#include <vector>

template <class SCRIPT>
class GiftStory : public CharacterStoryBase {
public:
    // A level the player must reach before the last chapter.
    struct Need {
        AbilityNumber ability;
        int level;
    };
    struct Arc {
        STORY_STATE state;
        const char* name;
        std::vector<SCRIPT> talks; // the chapters before the last, first to last
        SCRIPT endFirst;
        SCRIPT endSecond;
        ItemName::DISPOSABLE_STATE gift;
        bool keepLayer; // the gift scenes share one character layer
        int dayOff;     // the weekday the character is not in town
        std::vector<Need> needs;
    };

    GiftStory(MainStoryData& owner, Arc arc) : arc_(std::move(arc)) {
        Initalize(owner);
        std::deque<eng::Action> queue{[this] { GiftChapter(); }};
        for (auto it = arc_.talks.rbegin(); it != arc_.talks.rend(); ++it)
            queue.push_back([this, script = *it] { TalkEvent(script, {}); });
        SetStackAction(arc_.state, ChapterTotal(), std::move(queue));
        ThisState = arc_.state;
        ThisName = arc_.name;
        MyName = ThisName;
    }

    std::string MyName;

    int ChapterTotal() const { return static_cast<int>(arc_.talks.size()) + 1; }

    bool IsEndStory() const override { return mainStoryData->Story[arc_.state] > ChapterTotal() - 1; }

    bool IsCheckRequestEvent(int progress) const override {
        if (mainStoryData->IsEndStory(MainStoryData::Founding) || stackAction.empty()) return false;
        if (StoryConditions::Weekday() == arc_.dayOff) return false;
        if (!mainStoryData->IsEndStory(MainStoryData::Tutorial)) return false;
        if (progress < ChapterTotal() - 1) return true;
        for (const Need& need : arc_.needs)
            if (StoryConditions::PlayerLevel(need.ability) < need.level) return false;
        return true;
    }

    ItemName Gift() const { return GetItemName(ItemName::ITEM_TYPE::Disposable, arc_.gift); }

private:
    void GiftChapter() {
        if (arc_.keepLayer) EventCharacterModalController::survivalFlg = true;
        EventModalController::Load(
            GetPath(arc_.endFirst),
            [this] {
                const ItemName gift = Gift();
                const auto shown =
                    ItemManager::Instance ? ItemManager::Instance->GetItemName(gift) : std::nullopt;
                DialogBoxController::Load(shown.value_or(gift.State) + "を貰った！", [this, gift] {
                    TalkEvent(arc_.endSecond, [gift] {
                        if (!ItemManager::Instance) return;
                        ItemManager::Instance->AddItem(gift);
                        ItemManager::Instance->SaveItem();
                    });
                });
            },
            ThisName, PEOPLE_NUM::All);
    }

    Arc arc_;
};
