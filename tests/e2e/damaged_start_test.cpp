// A game started over damaged files: one message names what was reset, the files are kept aside,
// and play goes on from the fallbacks.
#include "calendar/day_calendar.hpp"
#include "engine/io/files.hpp"
#include "persistence/crypt.hpp"
#include "support/driven_game.hpp"

#include <filesystem>
#include <fstream>
#include <string>

namespace {

class DamagedStartTest : public kigyo::test::DrivenGameTest {
protected:
    void startGame() override {
        std::filesystem::create_directories(dataDir() / "data/day");
        std::ofstream(dataDir() / "data/day/day-data.json") << Crypt::Encrypt("not the date");
        DrivenGameTest::startGame();
    }
};

TEST_F(DamagedStartTest, OneMessageNamesTheResetPartsAndTheFilesAreKept) {
    playToTheTown();
    const std::string shown = out.str();
    const auto at = shown.find("データが壊れていたため、");
    ASSERT_NE(at, std::string::npos) << shown;
    EXPECT_NE(shown.find("日付を", at), std::string::npos) << "the day file's part is named";
    EXPECT_EQ(shown.find("データが壊れていたため、", at + 1), std::string::npos) << "one message";
    int kept = 0;
    for (const auto& e : std::filesystem::directory_iterator(dataDir() / "data/day"))
        kept += e.path().filename().string().rfind("day-data.json.damaged-", 0) == 0;
    EXPECT_EQ(kept, 1);
    EXPECT_FALSE(date().empty()) << "the calendar runs from its first day";
}

} // namespace
