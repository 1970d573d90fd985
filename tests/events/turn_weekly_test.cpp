// Turn checks that need a prepared game before it boots: the weekly update skipped on the
// first check after start-up, and the side characters' retirement and phone-book sequences.
#include "events/turn_test_fixture.hpp"

#include "characters/character_data_controller.hpp"
#include "dialogue/event_text_file.hpp"
#include "events/main_story_data.hpp"
#include "frame/prefs_utility.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

using kigyo::test::TurnGameTest;

// Every field not passed here keeps its CharacterData default, so a second call with the same
// arguments can stand as the untrained baseline in the growth test.
CharacterStatus Member(const std::string& name, int role, DayDate joined = {}) {
    CharacterData d;
    d.Name = name;
    d.Role = role;
    d.Daydata = std::move(joined);
    return CharacterStatus(d);
}

// Each test stores the roster, and where needed the prefs and the founder, before Boot. A check
// that opens a script leaves its chain running, so FinishChain has to come before the next check
// is tried.
class TurnWeeklyTest : public TurnGameTest {
protected:
    // A president who founded the company on `founded`, written before the game boots.
    static void Founder(const DayDate& founded) {
        // The edits go to the shared PlayerManager and are then saved, so the live player and the
        // stored one agree when Boot runs.
        PlayerManager* p = PlayerManager::GetInstance();
        p->Mystatus.Mydata.Name = "K井";
        p->Mystatus.Mydata.Role = 2;
        p->Mystatus.Mydata.Daydata = founded;
        p->Mystatus.Mydata.Money = 1000; // no evening with the boss
        p->SavePlayerData();
    }

    // Gives -1 for a name missing from the roster, so a lost member cannot pass for one whose
    // value is 0.
    static int DissatisfactionOf(const std::string& name) {
        const CharacterStatus* c = CharacterManager::GetInstance()->Find(name);
        return c ? c->Mydata.Dissatisfaction : -1;
    }
};

TEST_F(TurnWeeklyTest, TheWeeklyUpdateIsSkippedOnTheFirstCheckAfterStartUp) {
    CharacterDataController::SaveCharacteres(std::vector<CharacterStatus>{Member("谷A", 1)});
    Boot(Date(0, 0, 1)); // opened on a Monday morning: the update ran before the game was saved
    EXPECT_EQ(DissatisfactionOf("谷A"), 0);
    FinishChain();
    // The next Monday morning, with the game running, updates as usual.
    RunTurnChecksDirectlyAt(Date(0, 0, 2));
    // The value was still 0 after the boot, so the whole 14 comes from this second Monday.
    EXPECT_EQ(DissatisfactionOf("谷A"), 14) << "the weekly rise before the founding";
}

TEST_F(TurnWeeklyTest, TheWeeklyGrowthIsStoredAtOnce) {
    CharacterDataController::SaveCharacteres(std::vector<CharacterStatus>{Member("谷A", 1)});
    Boot(Date(0, 0, 1));
    FinishChain();
    RunTurnChecksDirectlyAt(Date(0, 0, 2));
    const CharacterStatus* grown = CharacterManager::GetInstance()->Find("谷A");
    ASSERT_TRUE(grown);
    // Read back before any FinishChain, so the growth must have been stored during the check
    // itself and not at the end of the chain.
    const std::vector<CharacterStatus> stored = CharacterDataController::GetCharacters();
    const auto onDisk = std::find_if(stored.begin(), stored.end(),
                                     [](const CharacterStatus& c) { return c.Mydata.Name == "谷A"; });
    ASSERT_NE(onDisk, stored.end());
    // Without this, the comparison below would also pass if neither copy had changed.
    EXPECT_NE(grown->Mydata.Ability, Member("谷A", 1).Mydata.Ability) << "the member grew";
    EXPECT_EQ(onDisk->Mydata.Ability, grown->Mydata.Ability) << "and the roster file holds the growth";
}

TEST_F(TurnWeeklyTest, IbeRetiresWithItsScriptAndLeavesTheRoster) {
    const DayDate founded = Date(0, 0, 0);
    CharacterDataController::SaveCharacteres(
        std::vector<CharacterStatus>{Member("I部", 1, founded), Member("谷A", 1, founded)});
    // Both prefs are in place before the boot, with the story counter at its full chapter total,
    // so that the retirement is the script that Wednesday's check opens.
    eng::Prefs::setInt("isobe", MainStoryData::ChapterTotal(MainStoryData::Ibe));
    eng::Prefs::setInt("CharacterRemove", 3);
    Founder(founded);
    Boot(Date(1, 1, 1));

    EXPECT_EQ(RunTurnChecksDirectlyAt(Date(1, 2, 1)),
              EventTextFile::GetTextPath(EventTextFile::IBESTORY_STATE::IBESTORY_RETIREMENT));
    EXPECT_EQ(EventModalController::characterName, "I部");
    // The check only opens the script; the member leaves the roster somewhere in the chain that
    // FinishChain taps through.
    EXPECT_NE(CharacterManager::GetInstance()->Find("I部"), nullptr) << "still there while the script plays";
    const std::string pages = FinishChain();
    // The doubled backslash matches a literal backslash and n, because the driver's output shows a
    // page's line break in that escaped form.
    EXPECT_NE(pages.find("I部が会社を辞めて\\nしまった・・・。"), std::string::npos) << pages;
    EXPECT_EQ(CharacterManager::GetInstance()->Find("I部"), nullptr);
}

TEST_F(TurnWeeklyTest, MkamiBringsTsawaIntoThePhoneBookOnce) {
    // Joined in month index 10 of year 0, while the game boots in month index 0 of year 1, so the
    // membership spans the turn of the year.
    const DayDate joined = Date(0, 0, 0, 10, 0);
    CharacterDataController::SaveCharacteres(std::vector<CharacterStatus>{Member("M上", 1, joined)});
    Founder(joined);
    Boot(Date(1, 1, 1, 0, 1));
    // An ended game would never hand the half-day back, so stop here before trying the check.
    ASSERT_FALSE(Checks().EndFlg);

    EXPECT_EQ(RunTurnChecksDirectlyAt(Date(1, 2, 1, 0, 1)),
              EventTextFile::GetTextPath(EventTextFile::SUBCHARACTER_STATE::MKAMIADDPHONETSAWA));
    const std::string pages = FinishChain();
    EXPECT_NE(pages.find("T沢が\\n電話帳に追加されました。"), std::string::npos) << pages;
    const CharacterStatus* tsawa = CharacterManager::GetInstance()->Find("T沢");
    ASSERT_NE(tsawa, nullptr);
    EXPECT_EQ(tsawa->Mydata.Role, 0) << "an acquaintance, not a member";
    // The fallback is 0, so reading 1 proves that the chain wrote the flag.
    EXPECT_EQ(PrefsUtility::GetInt(PrefsKey::TsawaAddPhone, 0), 1);
    // The next Wednesday brings nobody new.
    EXPECT_EQ(RunTurnChecksDirectlyAt(Date(1, 2, 2, 0, 1)), "");
}

} // namespace
