/*
 * Runs three invitations to a bar, each with a way out: Invitation offers to go or refuse, GoBar
 * leads through a fade to Outing, and Refuse asks once more before it ends the arc. The chapter
 * number travels through the callbacks and picks the scripts, so going after a first refusal still
 * plays that chapter's outing. Every outing pays the bill and raises abilities, and the third then
 * makes the character a member.
 */
#include "stories/yhisa_story.hpp"

#include "characters/player_manager.hpp"
#include "dialogue/dialog_box_controller.hpp"
#include "events/story_conditions.hpp"
#include "frame/fade_contorller.hpp"

namespace {
using YHISA = EventTextFile::YHISASTORY_STATE;
constexpr std::array<YHISA, 3> Invitations{YHISA::YHISASTORY_FIRST, YHISA::YHISASTORY_SECOND,
                                           YHISA::YHISASTORY_END};
// Only chapters 0 and 1 have an entry; Outing handles chapter 2 apart, so an index must be checked
// against this size first.
constexpr std::array<YHISA, 2> Talks{YHISA::YHISASTORY_FIRST_TALK, YHISA::YHISASTORY_SECOND_TALK};
} // namespace

YhisaStory::YhisaStory(MainStoryData& owner) {
    Initalize(owner);
    SetStackAction(MainStoryData::Yhisa, YhisaStoryNum,
                   {[this] { Invitation(2); }, [this] { Invitation(1); }, [this] { Invitation(0); }});
    ThisState = MainStoryData::Yhisa;
    ThisName = MyName;
}

void YhisaStory::Register() {
    MainStoryData::RegisterStory(MainStoryData::Yhisa,
                                 [](MainStoryData& owner) { return std::make_unique<YhisaStory>(owner); });
}

bool YhisaStory::IsEndStory() const {
    return mainStoryData->Story[MainStoryData::Yhisa] > YhisaStoryNum - 1;
}

bool YhisaStory::IsCheckRequestEvent(int) const {
    // Unlike the mentors' arcs, this one opens once the founding has ended. The chapter number
    // plays no part, so all three invitations share the same conditions.
    if (!mainStoryData->IsEndStory(MainStoryData::Founding) || stackAction.empty()) return false;
    if (StoryConditions::PlayerMoney() < NecessaryMoney || StoryConditions::HalfDay() != DayData::PM)
        return false;
    const int day = StoryConditions::Weekday();
    return day == DayData::Wednesday || day == DayData::Friday;
}

void YhisaStory::Invitation(int chapter) {
    ChoiceModalController::ChoiceTable choice;
    choice.insert("行く", [this, chapter] { GoBar(chapter); });
    choice.insert("行けない", [this, chapter] { Refuse(chapter); });
    TalkChoiceEvent(Invitations[static_cast<std::size_t>(chapter)], std::move(choice));
}

void YhisaStory::GoBar(int chapter) {
    EventModalController::Load(
        GetPath(YHISA::YHISASTORY_GO_BAR),
        [this, chapter] { FadeContorller::Load([this, chapter] { Outing(chapter); }, FadeContorller::High); },
        ThisName, PEOPLE_NUM::All);
}

// A second refusal ends the arc from whichever chapter it comes: even at progress 0, adding 3
// already passes IsEndStory's test for more than 2.
void YhisaStory::Refuse(int chapter) {
    ChoiceModalController::ChoiceTable choice;
    choice.insert("やっぱり行く", [this, chapter] { GoBar(chapter); });
    choice.insert("それでも行けない", [this] {
        TalkEvent(YHISA::YHISASTORY_FAREWELL, [this] {
            // Three now and one by the chapter's end: the arc is over and Yヒサ never joins.
            mainStoryData->UpdateSaveData(MainStoryData::Yhisa, 3);
            // An empty stack makes IsCheckRequestEvent return false, so no further invitation
            // comes.
            stackAction = {};
        });
    });
    TalkChoiceEvent(YHISA::YHISASTORY_REFUSE, std::move(choice));
}

// Bill has to match the sum written in BillText, which the player reads just before. Three outings
// cost 6,000 in total.
void YhisaStory::PayTheEvening() {
    PlayerManager* me = PlayerManager::GetInstance();
    me->UpdateAbility(AbilityNumber::Charisma, 2);
    me->UpdateAbility(AbilityNumber::Sales, 2);
    me->WalletUpdate(-Bill);
}

void YhisaStory::Outing(int chapter) {
    if (chapter < static_cast<int>(Talks.size())) {
        DialogTalkEvent(Talks[static_cast<std::size_t>(chapter)], BillText, [] { PayTheEvening(); });
        return;
    }
    EventModalController::Load(
        GetPath(YHISA::YHISASTORY_END_TALK),
        [this] {
            DialogBoxController::Load(BillText, [this] {
                PayTheEvening();
                JoiningEventEndProcess(YhisaDataPath);
            });
        },
        ThisName, PEOPLE_NUM::All);
}
