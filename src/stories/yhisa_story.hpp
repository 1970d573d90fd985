#pragma once
// Yヒサ's arc after the founding: three invitations to the bar. Going twice and a third time
// makes Yヒサ a company member; refusing one invitation twice ends the arc for good.
#include "dialogue/event_text_file.hpp"
#include "events/character_story_base.hpp"

#include <array>

class YhisaStory : public CharacterStoryBase {
public:
    static constexpr int YhisaStoryNum = 3;
    static constexpr int NecessaryMoney = 10000;
    static constexpr const char* YhisaDataPath = "Data/YhisaData";
    static constexpr const char* MyName = "Yヒサ";
    static constexpr const char* BillText = "飲み代として\n2,000円支払った。";
    static constexpr int Bill = 2000;

    explicit YhisaStory(MainStoryData& owner);
    static void Register();

    bool IsEndStory() const override;
    bool IsCheckRequestEvent(int progress) const override;

    // Chapter 0 (first), 1 (second) or 2 (end).
    void Invitation(int chapter);

private:
    void GoBar(int chapter);
    void Refuse(int chapter);
    void Outing(int chapter);
    static void PayTheEvening();
};
