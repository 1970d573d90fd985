// The settings access rule: a read with a default fixes the default in the store.
#include "engine/io/prefs.hpp"
#include "frame/prefs_utility.hpp"
#include "support/game_test.hpp"

#include <gtest/gtest.h>

namespace kigyo::test {
namespace {

// Checks PrefsUtility against eng::Prefs, the store it writes to. Defaults are asked for through
// the first and looked up in the second, so a default that is returned but never written is
// noticed. The cases reuse keys, and both the first and the third need "Name" to be missing when
// they start.
class PrefsUtilityTest : public GameTest {};

TEST_F(PrefsUtilityTest, MissingKeyGetsTheDefaultWrittenAndKeptAcrossRuns) {
    EXPECT_EQ(PrefsUtility::GetInt(PrefsKey::SaveDataNum, 10), 10);
    EXPECT_FLOAT_EQ(PrefsUtility::GetFloat(PrefsKey::ReadSpeed, 0.05f), 0.05f);
    EXPECT_EQ(PrefsUtility::GetString("Name", "太郎"), "太郎");

    // Nothing here asks for a save before the reload, so the three reads above must have stored
    // their defaults by themselves.
    eng::Prefs::load(); // as at the next start
    EXPECT_TRUE(eng::Prefs::hasKey(PrefsKey::SaveDataNum));
    EXPECT_EQ(eng::Prefs::getInt(PrefsKey::SaveDataNum), 10);
    EXPECT_FLOAT_EQ(eng::Prefs::getFloat(PrefsKey::ReadSpeed), 0.05f);
    EXPECT_EQ(eng::Prefs::getString("Name"), "太郎");

    // Once fixed, another default does not replace it.
    EXPECT_EQ(PrefsUtility::GetInt(PrefsKey::SaveDataNum, 3), 10);
    EXPECT_FLOAT_EQ(PrefsUtility::GetFloat(PrefsKey::ReadSpeed, 0.1f), 0.05f);
    EXPECT_EQ(PrefsUtility::GetString("Name", "花子"), "太郎");
}

TEST_F(PrefsUtilityTest, StoredValuesWinOverTheDefault) {
    PrefsUtility::SetInt(PrefsKey::Mahjong, 4);
    PrefsUtility::SetFloat(PrefsKey::BgmVolume, 0.25f);
    PrefsUtility::SetString("Name", "次郎");
    EXPECT_EQ(PrefsUtility::GetInt(PrefsKey::Mahjong, 0), 4);
    EXPECT_FLOAT_EQ(PrefsUtility::GetFloat(PrefsKey::BgmVolume, 1.0f), 0.25f);
    // An empty default gives way to the stored text as well.
    EXPECT_EQ(PrefsUtility::GetString("Name", ""), "次郎");
    // 0 is a stored value like any other, not "missing".
    PrefsUtility::SetInt(PrefsKey::Tutorial, 0);
    EXPECT_EQ(PrefsUtility::GetInt(PrefsKey::Tutorial, 3), 0);
}

TEST_F(PrefsUtilityTest, GetDispatchesByTypeAndRefusesOthers) {
    EXPECT_EQ(PrefsUtility::Get<int>(PrefsKey::Morning, 1), 1);
    // Get returns an optional, which EXPECT_FLOAT_EQ cannot take. Plain equality is enough, as 0.5
    // is exact in binary.
    EXPECT_EQ(PrefsUtility::Get<float>(PrefsKey::SeVolume, 0.5f), 0.5f);
    EXPECT_EQ(PrefsUtility::Get<std::string>("Name", std::string("三郎")), "三郎");
    EXPECT_EQ(eng::Prefs::getInt(PrefsKey::Morning), 1);
    EXPECT_EQ(eng::Prefs::getString("Name"), "三郎");

    // An unsupported type gives an empty result, not the default passed in, and must leave no key
    // behind.
    EXPECT_FALSE(PrefsUtility::Get<double>("Other", 2.0).has_value());
    EXPECT_FALSE(PrefsUtility::Get<bool>("Flag", true).has_value());
    EXPECT_FALSE(eng::Prefs::hasKey("Other"));
    EXPECT_FALSE(eng::Prefs::hasKey("Flag"));
}

TEST_F(PrefsUtilityTest, PersistenceKeysAreThePrefixAndTheAbilityName) {
    // Only the pairs listed here are checked, so a new ability needs its own row.
    const std::pair<const char*, const char*> pairs[] = {
        {PrefsKey::Technique, PrefsKey::PersistenceTechnique},
        {PrefsKey::Charisma, PrefsKey::PersistenceCharisma},
        {PrefsKey::Sales, PrefsKey::PersistenceSales},
        {PrefsKey::Leadership, PrefsKey::PersistenceLeadership},
        {PrefsKey::MahjongPower, PrefsKey::PersistenceMahjongPower},
        {PrefsKey::Dissatisfaction, PrefsKey::PersistenceDissatisfaction},
    };
    for (const auto& [name, persistent] : pairs)
        EXPECT_EQ(PrefsKey::PersistenceOf(name), persistent);
}

} // namespace
} // namespace kigyo::test
