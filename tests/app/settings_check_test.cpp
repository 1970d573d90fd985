// The settings' ranges at start-up: a value out of range, or of the wrong kind, is removed with
// a warning (so it reads as its default) and every other key is kept.
#include "app/settings_check.hpp"
#include "engine/base/log.hpp"
#include "engine/io/files.hpp"
#include "engine/io/prefs.hpp"
#include "support/game_test.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kigyo::test {
namespace {

class SettingsCheckTest : public GameTest {
protected:
    // Writes the settings file as a hand edit would, then starts as the game does.
    int startWith(const std::string& json) {
        eng::files::writeAtomic(eng::DataFolder::root() / eng::Prefs::kFileName, json);
        eng::Prefs::load();
        eng::Log::clear();
        return SettingsCheck::Run();
    }
};

TEST_F(SettingsCheckTest, ABadValueResetsItsKeyOnlyWithAWarning) {
    struct Case {
        const char* key;
        const char* value; // as JSON
        bool kept;
    };
    const std::vector<Case> cases{
        {"ReadSpeed", "1e30", false}, // would lock every dialog
        {"ReadSpeed", "-0.5", false},
        {"ReadSpeed", "0.1", true},
        {"ReadSpeed", "0", true},
        {"ReadSpeed", "\"fast\"", false},
        {"BgmVolume", "1.5", false},
        {"BgmVolume", "1", true}, // a whole number in a real key
        {"SeVolume", "-1.0", false},
        {"tutorial", "3", true},
        {"tutorial", "2.5", false},
        {"ijichi", "4", true},
        {"founding", "1", true},
        {"isobe", "3", true},
        {"Mahjong", "2147483647", false}, // one more win would overflow
        {"Mahjong", "12", true},
        {"CharacterRemove", "-3", false},
        {"SaveDataNum", "10", true},
        {"SaveDataNum", "-1", false},
        {"SaveTicketAdvertisement", "20261225", true},
        {"Morning", "2", false},
        {"Morning", "1", true},
        {"PersistenceSales", "7", false},
        {"Technique", "\"1\"", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " = " + c.value);
        const std::string json = std::string(R"({"Other":"keep me",")") + c.key + "\":" + c.value + "}";
        EXPECT_EQ(startWith(json), c.kept ? 0 : 1);
        EXPECT_EQ(eng::Prefs::hasKey(c.key), c.kept);
        EXPECT_EQ(eng::Log::contains(std::string("settings: ") + c.key, eng::LogLevel::Warning), !c.kept);
        EXPECT_EQ(eng::Prefs::getString("Other"), "keep me");
        eng::Prefs::load(); // the reset is stored
        EXPECT_EQ(eng::Prefs::hasKey(c.key), c.kept);
    }
}

// A story's progress out of range is brought to the nearest end: past the last chapter the arc is
// over (the tutorial must not replay over a running game), below 0 it starts again.
TEST_F(SettingsCheckTest, StoryProgressOutOfRangeIsBroughtToTheNearestEnd) {
    const struct {
        const char* key;
        const char* value;
        int reads;
    } cases[] = {{"tutorial", "99", 3},
                 {"tutorial", "-1", 0},
                 {"ijichi", "5", 4},
                 {"founding", "2", 1},
                 {"isobe", "-4", 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " = " + c.value);
        EXPECT_EQ(startWith(std::string("{\"") + c.key + "\":" + c.value + "}"), 1);
        EXPECT_EQ(eng::Prefs::getInt(c.key, -100), c.reads);
        EXPECT_TRUE(eng::Log::contains(std::string("settings: ") + c.key, eng::LogLevel::Warning));
    }
}

TEST_F(SettingsCheckTest, AWholeNumberInARealKeyReadsAsThatReal) {
    EXPECT_EQ(startWith(R"({"BgmVolume":0,"ReadSpeed":0.05})"), 0);
    EXPECT_FLOAT_EQ(eng::Prefs::getFloat("BgmVolume", 1.0f), 0.0f) << "not the default 1";
    EXPECT_FLOAT_EQ(eng::Prefs::getFloat("ReadSpeed", 0.0f), 0.05f);
}

TEST_F(SettingsCheckTest, AFileLargerThanTheLimitStartsEmptyWithAWarning) {
    std::string json = R"({"tutorial":3,"pad":")";
    json += std::string(eng::Prefs::kMaxFileBytes, 'x') + "\"}";
    eng::files::writeAtomic(eng::DataFolder::root() / eng::Prefs::kFileName, json);
    eng::Log::clear();
    eng::Prefs::load();
    EXPECT_FALSE(eng::Prefs::hasKey("tutorial"));
    EXPECT_TRUE(eng::Log::contains("larger than 16 MiB", eng::LogLevel::Warning));
}

} // namespace
} // namespace kigyo::test
