/*
 * Runs a three-chapter recruiting arc from a stack of chapter actions, top first: an outing that
 * raises one ability, then two questions. IsCheckRequestEvent decides whether a chapter may be
 * offered, from the weekday, the progress of other arcs and, for the last chapter, the player's
 * levels. A wrong answer goes through FailedEvent, which sets the saved progress to zero and
 * stacks the chapters again. Progress and stack have to move together, since one gates the
 * chapters and the other runs them.
 */
#include "stories/ibe_story.hpp"

#include "characters/player_manager.hpp"
#include "engine/base/random.hpp"
#include "engine/io/prefs.hpp"
#include "events/confirm_event_manager.hpp"
#include "events/story_conditions.hpp"
#include "frame/fade_contorller.hpp"

namespace {
using IBE = EventTextFile::IBESTORY_STATE;
constexpr const char* Go = "に行く";
} // namespace

IbeStory::IbeStory(MainStoryData& owner) {
    // Stored apart from the arc's progress, so the meeting still plays the re-meeting script after
    // a wrong answer or a restart of the game.
    reMeetFlg = eng::Prefs::getInt(IbeFirstMeetKey, 0) != 0;
    Initalize(owner);
    // Listed last to first: the stack gives up its last entry first, so MeetingChapter opens the
    // arc.
    SetStackAction(
        MainStoryData::Ibe, IbeStoryNum,
        {[this] { SolicitationChapter(); }, [this] { PersuasionChapter(); }, [this] { MeetingChapter(); }});
    ThisState = MainStoryData::Ibe;
    ThisName = MyName;
}

void IbeStory::Register() {
    MainStoryData::RegisterStory(MainStoryData::Ibe,
                                 [](MainStoryData& owner) { return std::make_unique<IbeStory>(owner); });
}

bool IbeStory::IsEndStory() const {
    return mainStoryData->Story[MainStoryData::Ibe] > IbeStoryNum - 1;
}

bool IbeStory::IsCheckRequestEvent(int progress) const {
    const int day = StoryConditions::Weekday();
    if (day != DayData::Tuesday && day != DayData::Thurshday) return false;
    if (stackAction.empty() || mainStoryData->IsEndStory(MainStoryData::Founding)) return false;
    if (!mainStoryData->IsEndStory(MainStoryData::Tutorial)) return false;
    // Progress 0 and 1 ask for no levels. At 2 only the sum counts: levels 3, 3 and 2 make 8 and
    // pass, while 3, 3 and 1 make 7 and wait.
    if (progress < IbeStoryNum - 1) return true;
    using StoryConditions::PlayerLevel;
    return PlayerLevel(AbilityNumber::Technique) + PlayerLevel(AbilityNumber::Sales) +
               PlayerLevel(AbilityNumber::Leadership) >=
           IbeEndStatusValue;
}

// The ability gain is paid on each outing, so an arc sent back by a wrong answer pays it again.
void IbeStory::Outing(const std::string& place, AbilityNumber ability, int value) {
    DialogTalkEvent(IBE::IBESTORY_FIRSTGOEVENT,
                    ThisName + "と共に" + place + "に行き、\n自身の起業への想いを語った。",
                    [this, ability, value] {
                        PlayerManager::GetInstance()->UpdateAbility(ability, value);
                        reMeetFlg = true;
                        eng::Prefs::setInt(IbeFirstMeetKey, 1);
                    });
}

void IbeStory::MeetingChapter() {
    EventCharacterModalController::survivalFlg = true;
    ChoiceModalController::ChoiceTable outing;
    outing.insert(std::string("居酒屋") + Go, [this] { Outing("居酒屋", AbilityNumber::LiquorPower, 2); });
    outing.insert(std::string("麻雀荘") + Go, [this] { Outing("麻雀荘", AbilityNumber::MahjongPower, 2); });
    outing.insert(std::string("食事") + Go, [this] { Outing("食事", AbilityNumber::Sales, 1); });
    TalkChoiceEvent(reMeetFlg ? IBE::IBESTORY_REMEET : IBE::IBESTORY_MEET, std::move(outing));
}

void IbeStory::PersuasionChapter() {
    const eng::Action wrong = [this] { FailedEvent(); };
    TalkChoiceEvent(
        IBE::IBESTORY_PERSUASION,
        CreateChoice({{"たくさんの部下がいる会社", wrong},
                      {"自分が有名になれる会社", wrong},
                      {"世の中の役に立つ会社", [this] { TalkEvent(IBE::IBESTORY_PERSUASION_ANSWER, {}); }}}));
}

void IbeStory::SolicitationChapter() {
    const eng::Action wrong = [this] { FailedEvent(); };
    // Ends through JoiningEventEndProcess instead of TalkEvent, because this chapter also has to
    // make the character a member.
    const eng::Action right = [this] {
        EventModalController::Load(
            GetPath(IBE::IBESTORY_SOLICITATION_ANSWER), [this] { JoiningEventEndProcess(IbeDataPath); },
            ThisName, PEOPLE_NUM::All);
    };
    TalkChoiceEvent(IBE::IBESTORY_SOLICITATION, CreateChoice({{"学生時代にお世話になったから", wrong},
                                                              {"一番仲の良い先輩だから", wrong},
                                                              {"３年も留年している先輩だから", wrong},
                                                              {"自分と違う考えを持っているから", right}}));
}

ChoiceModalController::ChoiceTable
IbeStory::CreateChoice(std::vector<std::pair<std::string, eng::Action>> answers) {
    ChoiceModalController::ChoiceTable table;
    while (!answers.empty()) {
        // Relies on range leaving out its upper bound: with four answers the index runs from 0 to
        // 3, and 4 would be end(). The entry is erased once moved from, so no answer is drawn
        // twice.
        const auto at = answers.begin() + eng::Random::range(0, static_cast<int>(answers.size()));
        table.insert(std::move(at->first), std::move(at->second));
        answers.erase(at);
    }
    return table;
}

void IbeStory::PushChapters() {
    stackAction.push([this] { SolicitationChapter(); });
    stackAction.push([this] { PersuasionChapter(); });
    stackAction.push([this] { MeetingChapter(); });
}

void IbeStory::FailedEvent() {
    EventModalController::Load(
        GetPath(IBE::IBESTORY_QUESTION_FAILED),
        [this] {
            FadeContorller::Load(
                [this] {
                    // The value is added to the stored progress, so passing its negative brings it
                    // to zero: at 2 it adds -2.
                    mainStoryData->UpdateSaveData(MainStoryData::Ibe,
                                                  -mainStoryData->Story[MainStoryData::Ibe]);
                    PushChapters();
                    EventCharacterModalController::Unload(true);
                    // Asked last, when progress and stack already stand at the first chapter
                    // again.
                    if (ConfirmEventManager::Instance) ConfirmEventManager::Instance->RequestCheckEvent(true);
                },
                FadeContorller::Normal);
        },
        ThisName, PEOPLE_NUM::All);
}
