/*
 * Checks how the roster and the player record are written to disk and what loading makes of
 * missing, damaged or out-of-range contents. Both files are encrypted JSON; the player's text also
 * carries a separator of ten # signs and the dispatch rank. Tests put raw contents in place and
 * then load them through the real readers. The roster is read anew by each GetCharacters call,
 * whereas the player is kept in memory, so InitInstance must run before a changed player file is
 * seen.
 */
#include "characters/character_data_controller.hpp"
#include "characters/characters_support.hpp"
#include "characters/player_data_controller.hpp"
#include "company/dispatch_manager.hpp"
#include "engine/base/log.hpp"
#include "engine/io/files.hpp"
#include "engine/io/prefs.hpp"
#include "persistence/crypt.hpp"
#include "persistence/json_util.hpp"
#include "support/day_dates.hpp"

#include <gtest/gtest.h>
#include <string>

using namespace kigyo::test;

namespace {

class CharacterFilesTest : public GameTest {
protected:
    // A missing file also reads as an empty string, so a test that cares about the difference has
    // to ask for the file's existence separately.
    static std::string Read(const std::string& gamePath) {
        return eng::files::readAll(DataFile(gamePath)).value_or("");
    }
    static void Write(const std::string& gamePath, const std::string& content) {
        ASSERT_TRUE(eng::files::writeAtomic(DataFile(gamePath), content));
    }
};

// Contents that are not a roster or a player record at all.
std::vector<std::string> Damaged() {
    // The entries fail at different stages: nothing to read, no Base64, no cipher text, no JSON,
    // and finally valid JSON of the wrong shape. The binary entry gives its length of 11 because
    // its leading zero byte would otherwise end the string at once.
    return {
        "",
        "  \n",
        "not base64 at all!",
        "QUJD", // Base64, but not a cipher text
        std::string("\x00\xff\xfe garbage", 11),
        Crypt::Encrypt("garbage"),
        Crypt::Encrypt("[1,2,3]"),
        Crypt::Encrypt(R"({"Mylist":5})"),
        Crypt::Encrypt(R"("just a string")"),
    };
}

TEST_F(CharacterFilesTest, MissingRosterFileIsCreatedEmpty) {
    EXPECT_TRUE(CharacterDataController::GetCharacters().empty());
    EXPECT_TRUE(eng::files::exists(DataFile("/data/character/NPCData.json")));
    // The file is created without any content, not with an encrypted empty list, so an empty file
    // must also load as an empty roster.
    EXPECT_EQ(Read("/data/character/NPCData.json"), "");
}

TEST_F(CharacterFilesTest, RosterRoundTripsAsOneEncryptedLine) {
    CharacterData a = Person("A田", {{AbilityNumber::Sales, 5}}, 1);
    // Each pair is a value and its slot number, in the order time, weekday, week, month, year.
    a.Daydata = {{1, 0}, {0, 1}, {2, 2}, {3, 3}, {0, 4}};
    a.BusinessName = "T社";
    a.Boss = "Yヒサ";
    CharacterData b = Person("K藤", {{AbilityNumber::Technique, 9}});
    ASSERT_TRUE(CharacterDataController::SaveCharacteres({CharacterStatus(a), CharacterStatus(b)}));

    const std::string file = Read("/data/character/NPCData.json");
    ASSERT_FALSE(file.empty());
    EXPECT_EQ(file.back(), '\n');
    // The first line break found is the last character, so the cipher text itself is not wrapped.
    EXPECT_EQ(file.find('\n'), file.size() - 1);
    const std::string plain = Crypt::Decrypt(file);
    // Searching backwards from position 0 can match only at the start, so this tests a prefix. It
    // fixes the order of the first fields in the file.
    EXPECT_EQ(plain.rfind(R"({"Mylist":[{"Name":"A田","Boss":"Yヒサ","Role":1,)", 0), 0u);

    const auto loaded = CharacterDataController::GetCharacters();
    ASSERT_EQ(loaded.size(), 2u);
    EXPECT_EQ(loaded[0].Mydata, a);
    EXPECT_EQ(loaded[1].Mydata, b);
    // The file holds points, and the level is derived from them again on loading.
    EXPECT_EQ(loaded[0].LevelOf(AbilityNumber::Sales), 5);
}

TEST_F(CharacterFilesTest, DamagedRosterFilesGiveAnEmptyRoster) {
    for (const auto& content : Damaged()) {
        Write("/data/character/NPCData.json", content);
        EXPECT_TRUE(CharacterDataController::GetCharacters().empty()) << content;
    }
}

TEST_F(CharacterFilesTest, OutOfRangeRecordsAreRepairedOnLoading) {
    // The text mixes three kinds of damage: values out of range, an ability list with two entries,
    // and a bare 7 between the records. The 7 is dropped and both records around it are kept.
    Write("/data/character/NPCData.json",
          Crypt::Encrypt(R"({"Mylist":[{"Name":"A田","Money":-7,"Personal":9,"Ability":[300,1],)"
                         R"("Daydata":[{"Num":3,"State":0},{"Num":-1,"State":1},{"Num":0,"State":2},)"
                         R"({"Num":0,"State":3},{"Num":2147483647,"State":4}]},7,)"
                         R"({"Name":"B田","Role":-2,"Physicalhelth":250}]})") +
              "\n");
    const auto loaded = CharacterDataController::GetCharacters();
    ASSERT_EQ(loaded.size(), 2u);
    EXPECT_EQ(loaded[0].Mydata.Money, 0);
    EXPECT_EQ(loaded[0].Mydata.Personal, 3);
    // 300 is lowered to the maximum of 165, which is level 15, and the five absent abilities are
    // filled with 0.
    EXPECT_EQ(loaded[0].Mydata.Ability, (std::array<int, 7>{165, 1, 0, 0, 0, 0, 0}));
    EXPECT_EQ(loaded[0].LevelOf(AbilityNumber::Technique), 15);
    EXPECT_EQ(loaded[1].Mydata.Role, 0);
    EXPECT_EQ(loaded[1].Mydata.Physicalhelth, 100);
    // Each slot is repaired on its own: time 3 becomes 1, weekday -1 becomes 0, and the huge year
    // becomes DayYearMax.
    EXPECT_EQ(loaded[0].Mydata.Daydata, dayDate(1, 0, 0, 0, DayYearMax));
    EXPECT_TRUE(
        eng::Log::contains("the date stored for A田 was outside the calendar", eng::LogLevel::Warning));
}

TEST_F(CharacterFilesTest, FilesLargerThanADataFileCanBeAreDamagedWithAWarning) {
    // Valid records padded past the limit, as a runaway writer or a hostile file could leave.
    const std::string huge(JsonUtil::MaxFileBytes, ' ');
    Write("/data/character/NPCData.json", Crypt::Encrypt(R"({"Mylist":[{"Name":"A田"}]})") + "\n" + huge);
    Write("/data/player/player.json", Crypt::Encrypt(R"({"Name":"K井","Money":5})") + "\n" + huge);
    EXPECT_TRUE(CharacterDataController::GetCharacters().empty());
    PlayerManager::InitInstance();
    // The player falls back to the thief even though the record in front of the padding is valid:
    // the size decides before the contents count.
    EXPECT_EQ(PlayerManager::GetInstance()->Mystatus.Mydata.Name, "どろぼう");
    for (const char* file : {"NPCData.json cannot be read", "player.json cannot be read"})
        EXPECT_TRUE(eng::Log::contains(file, eng::LogLevel::Warning)) << file;
}

TEST_F(CharacterFilesTest, NamesAreStoredAsPlainText) {
    // These names would cause trouble if treated as more than text: markup, a path, quotes and a
    // backslash, the player file's own separator, a placeholder, a line break and a character
    // outside the basic plane.
    const std::string names[] = {"<color=#FF0000>赤</color>", "../../etc/passwd", "\"引用\"\\", "##########",
                                 "{username}の友達",          "名前\n改行",       "😀絵文字"};
    std::vector<CharacterStatus> list;
    for (const auto& n : names)
        list.emplace_back(Person(n));
    list.emplace_back(Person(std::string("bad\xff\xfe", 5))); // not UTF-8: stored with a replacement
    ASSERT_TRUE(CharacterDataController::SaveCharacteres(list));
    const auto loaded = CharacterDataController::GetCharacters();
    ASSERT_EQ(loaded.size(), list.size());
    // The loop runs over the names array and so leaves out the last record, whose name does not
    // come back unchanged.
    for (std::size_t i = 0; i < std::size(names); ++i)
        EXPECT_EQ(loaded[i].Mydata.Name, names[i]);
    EXPECT_EQ(loaded.back().Mydata.Name.substr(0, 3), "bad");
    EXPECT_FALSE(eng::files::exists(dataDir() / "etc"));
}

TEST_F(CharacterFilesTest, DestroyNeedsTheResultScreen) {
    CharacterDataController::SaveCharacteres(std::vector<CharacterStatus>{CharacterStatus(Person("A田"))});
    CharacterDataController::DestroyMyData(nullptr);
    EXPECT_TRUE(eng::files::exists(DataFile("/data/character/NPCData.json")));
    // Any pointer other than null is accepted as proof of the result screen. The test object is
    // not such a controller, so this holds only while DestroyMyData does not read through the
    // pointer.
    CharacterDataController::DestroyMyData(reinterpret_cast<const ResultSceneController*>(this));
    EXPECT_FALSE(eng::files::exists(DataFile("/data/character/NPCData.json")));
}

TEST_F(CharacterFilesTest, FirstStartCreatesTheDefaultPlayer) {
    auto* player = PlayerManager::GetInstance();
    EXPECT_EQ(player->Mystatus.Mydata.Money, 100000);
    EXPECT_EQ(player->Mystatus.Mydata.Role, 1);
    // This text depends on the player's role: it is "退職" for role 1 and "バイト" for role 2, as the
    // round trip below shows.
    EXPECT_EQ(player->AditionalEvent, "退職");
    EXPECT_EQ(player->DispatchRank, "");
    EXPECT_EQ(player->LiquorStack, 1);

    const std::string file = Read("/data/player/player.json");
    EXPECT_EQ(file.back(), '\n');
    const std::string plain = Crypt::Decrypt(file);
    EXPECT_EQ(plain.rfind(R"({"Name":"","Boss":"non","Role":1,)", 0), 0u);
    // The separator is written even when there is no rank to follow it.
    EXPECT_EQ(plain.substr(plain.size() - 10), "##########");
}

TEST_F(CharacterFilesTest, PlayerFileRoundTripsRecordAndRank) {
    auto* player = PlayerManager::GetInstance();
    // A reader that split the text at the first separator would cut the record in the middle of
    // the name and lose it.
    player->Mystatus.Mydata.Name = "##########名前"; // the separator inside the name
    player->Mystatus.Mydata.Role = 2;
    player->Mystatus.Mydata.Daydata = {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {1, 4}};
    // No other save is made in this test, so updating the rank must write the whole record along
    // with it.
    player->UpdateDispatchRank(DispatchManager::GetBusinessRankToStr(DispatchManager::Two));
    const CharacterData saved = player->Mystatus.Mydata;

    PlayerManager::InitInstance();
    // The pointer is fetched again because InitInstance sets up the instance anew.
    player = PlayerManager::GetInstance();
    EXPECT_EQ(player->Mystatus.Mydata, saved);
    EXPECT_EQ(player->DispatchRank, "Two");
    EXPECT_EQ(player->AditionalEvent, "バイト");
}

TEST_F(CharacterFilesTest, UnreadablePlayerFilesGiveTheThief) {
    // An object, even an empty one, is a record with defaults; everything else is not.
    std::vector<std::string> contents = Damaged();
    // This entry is an object and so counts as a record. Removing it by value works because
    // encrypting the same text gives the same result each time.
    std::erase(contents, Crypt::Encrypt(R"({"Mylist":5})"));
    // A readable rank does not rescue a broken record: the rank is dropped as well.
    contents.push_back(Crypt::Encrypt("not json##########Two"));
    for (const auto& content : contents) {
        Write("/data/player/player.json", content);
        PlayerManager::InitInstance();
        const auto* player = PlayerManager::GetInstance();
        EXPECT_EQ(player->Mystatus.Mydata.Name, "どろぼう") << content;
        EXPECT_EQ(player->Mystatus.Mydata.Money, 1) << content;
        EXPECT_EQ(player->DispatchRank, "") << content;
    }
}

TEST_F(CharacterFilesTest, PlayerFileVariants) {
    struct Case {
        const char* plain;
        const char* name;
        int role;
        const char* rank;
    } cases[] = {
        {R"({"Name":"太郎","Role":1})", "太郎", 1, ""}, // no separator: no rank
        {R"({"Name":"太郎","Role":2}##########Three)", "太郎", 2, "Three"},
        {R"({"Name":"太郎","Role":4}##########)", "太郎", 2, ""}, // a standing above president
    };
    for (const auto& c : cases) {
        Write("/data/player/player.json", Crypt::Encrypt(c.plain));
        PlayerManager::InitInstance();
        const auto* player = PlayerManager::GetInstance();
        EXPECT_EQ(player->Mystatus.Mydata.Name, c.name) << c.plain;
        EXPECT_EQ(player->Mystatus.Mydata.Role, c.role) << c.plain;
        EXPECT_EQ(player->DispatchRank, c.rank) << c.plain;
    }
}

// 165 points alone are level 15, the highest that points can give. The owned item adds 2, so the
// player reaches 17 without any change to the stored points.
TEST_F(CharacterFilesTest, PlayerLevelsCarryTheItemBonusFromTheFile) {
    eng::Prefs::setInt("Technique", 1);
    Write("/data/player/player.json",
          Crypt::Encrypt(R"({"Name":"太郎","Ability":[165,0,0,0,0,0,0]}##########)"));
    EXPECT_EQ(PlayerManager::GetInstance()->Mystatus.LevelOf(AbilityNumber::Technique), 17);
}

} // namespace
