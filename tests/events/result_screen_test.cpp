// The result screen: the score texts of a finished game, the end music and effects, opening
// from a game-end script's end action, and closing, which wipes the game for a new start.
#include "app/game_boot.hpp"
#include "calendar/day_calendar.hpp"
#include "characters/character_data_controller.hpp"
#include "characters/characters_support.hpp"
#include "characters/player_data_controller.hpp"
#include "dialogue/dialogue_hooks.hpp"
#include "engine/audio/audio.hpp"
#include "engine/io/files.hpp"
#include "engine/io/prefs.hpp"
#include "engine/ui/screens.hpp"
#include "engine/ui/widgets/button.hpp"
#include "engine/ui/widgets/text.hpp"
#include "events/result_scene_controller.hpp"
#include "frame/scene_manager.hpp"
#include "frame/sound_manager.hpp"
#include "support/day_dates.hpp"
#include "support/silent_wav.hpp"

#include <cstdint>
#include <string>

using namespace kigyo::test;

namespace {

// Weekday, week, month and year all count from 0. The first index stays 0.
DayDate dateAt(int dow, int week, int month, int year) {
    return kigyo::test::dayDate(0, dow, week, month, year);
}

// Gives each test silent sound files in a temporary folder, a scene manager, a sound manager and
// the registered screens, so opening and closing run through the real controllers.
class ResultScreenTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        sounds = makeTempDir("kigyo-result-sound");
        // Short silent files under the names that these tests request, so music and effects can
        // start without the game's own assets.
        for (const char* bgm : {"ClearBgm", "TitleBgm"})
            eng::files::writeAtomic(sounds / "Sound" / "BGM" / (std::string(bgm) + ".wav"),
                                    kigyo::test::silentWav(0.1f));
        for (const char* se : {"AtherGameOver", "Clear"})
            eng::files::writeAtomic(sounds / "Sound" / "SE" / (std::string(se) + ".wav"),
                                    kigyo::test::silentWav(0.1f));
        // The search root is added before the sound manager is created, so the files can be found
        // from its first use.
        eng::Audio::addSearchRoot(sounds);
        eng::World::create("Root").addComponent<SceneManager>();
        SoundManager::Create(&eng::World::create("Common"));
        GameBoot::RegisterScreens();
    }
    // The folder goes last, after the base fixture has shut down what may still be using the
    // sounds.
    void TearDown() override {
        GameTest::TearDown();
        std::filesystem::remove_all(sounds);
    }
    static void step(int frames = 1) { eng::Engine::current().run(frames); }
    // Opening takes some frames, so this steps up to 20 of them. It returns null if the screen has
    // not appeared by then, which callers must check before using the result.
    static ResultSceneController* waitForResult() {
        for (int i = 0; i < 20 && !eng::Screens::isLoaded(ResultSceneController::SceneName); ++i)
            step();
        eng::Object* root = eng::Screens::root(ResultSceneController::SceneName);
        return root ? root->getComponent<ResultSceneController>() : nullptr;
    }
    // Looks only for the name among the effect sources; it does not ask the audio device whether
    // the sound is still running.
    static bool effectPlaying(const char* name) {
        for (const auto& p : SoundManager::Instance->seSource)
            if (p.name == name) return true;
        return false;
    }
    // The stated example: levels 20, money 1000000, 3 members, 600000 points, 1 breakdown.
    static void finishedGame() {
        // Four abilities at level 5 make the 20 levels of the score.
        PlayerManager* player = SetPlayer({{AbilityNumber::Technique, 5},
                                           {AbilityNumber::Charisma, 5},
                                           {AbilityNumber::Sales, 5},
                                           {AbilityNumber::Leadership, 5}});
        player->Mystatus.Mydata.Money = 1000000;
        player->Mystatus.Mydata.Down = 1;
        player->clearPoint = 600000;
        for (const char* name : {"K部", "N塚", "S本"})
            AddToRoster(Person(name, {}, 1));
        // An acquaintance with role 0, who must not be counted: the employee term stays at 3.
        AddToRoster(Person("T沢", {}, 0));
    }
    std::filesystem::path sounds;
};

TEST_F(ResultScreenTest, AGameOverShowsTheScoreTermsWithTheEndMusic) {
    finishedGame();
    // The second argument selects the ending: 1 is the game over and 0 the clear.
    DialogueHooks::OpenResult(dateAt(0, 0, 5, 0), 1); // the end action "GameOver", 100 days in
    ResultSceneController* result = waitForResult();
    ASSERT_NE(result, nullptr);
    // Month 5 with 20 counted days per month gives 100.
    EXPECT_EQ(ResultSceneController::ElapsedDate, 100);
    // The flag is true after a game over and false after a clear, so it must not be read as "the
    // game was cleared".
    EXPECT_TRUE(ResultSceneController::clearFlg);
    const std::pair<eng::Text*, const char*> expected[] = {
        {result->level, "20×1000"}, {result->money, "1000000÷100"}, {result->employee, "3×2500"},
        {result->terms, "600000"},  {result->day, "100日×50"},      {result->downs, "1×-5000"},
        {result->score, "637500"},
    };
    for (const auto& [widget, text] : expected) {
        ASSERT_NE(widget, nullptr) << text;
        EXPECT_EQ(widget->text(), text);
    }
    EXPECT_EQ(SoundManager::Instance->beginBgm, SoundManager::BGM::ClearBgm);
    EXPECT_TRUE(effectPlaying("AtherGameOver"));
    EXPECT_FALSE(effectPlaying("Clear"));
}

TEST_F(ResultScreenTest, AClearStopsTheMusicAndPlaysTheClearEffect) {
    // Music has to be running first, or finding it stopped later would prove nothing. Its voice id
    // is kept so that this very voice can be checked after the screen has opened.
    SoundManager::Instance->RequestBGM(SoundManager::BGM::TitleBgm);
    const eng::VoiceId music = SoundManager::Instance->bgmSource;
    ASSERT_TRUE(eng::Audio::device().isPlaying(music));
    DialogueHooks::OpenResult(dateAt(1, 2, 0, 1), 0); // "GameClear"
    ASSERT_NE(waitForResult(), nullptr);
    // Weekday 1, two weeks of 5 days, no months and one year of 240 days.
    EXPECT_EQ(ResultSceneController::ElapsedDate, 1 + 10 + 240);
    EXPECT_FALSE(ResultSceneController::clearFlg);
    EXPECT_FALSE(eng::Audio::device().isPlaying(music));
    EXPECT_TRUE(effectPlaying("Clear"));
    EXPECT_FALSE(effectPlaying("AtherGameOver"));
}

// Fills every store with something first, then closes the screen and checks both what is left in
// the files and settings and what the managers hold in memory.
TEST_F(ResultScreenTest, ClosingWipesTheGameAndReturnsToTheTitle) {
    finishedGame();
    PlayerManager::GetInstance()->SavePlayerData();
    CharacterManager::GetInstance()->Save();
    // Only the file's existence matters here, so any content will do.
    eng::files::writeAtomic(*eng::DataFolder::resolve(DayCalendar::FilePath), "x");
    // Nonzero values, so that the zeros found after closing can only come from the reset.
    eng::Prefs::setInt("ijichi", 2);
    eng::Prefs::setInt("Mahjong", 40);
    const auto file = [](const std::string& p) { return *eng::DataFolder::resolve(p); };
    ASSERT_TRUE(eng::files::exists(file(PlayerDataController::FilePath())));
    ASSERT_TRUE(eng::files::exists(file(CharacterDataController::FilePath())));

    ResultSceneController::Load(dateAt(0, 0, 5, 0), true);
    ResultSceneController* result = waitForResult();
    ASSERT_NE(result, nullptr);
    ASSERT_NE(result->closeButton, nullptr);
    result->closeButton->click();
    // The click comes before any frame has run, so the controller itself has to ignore it while
    // the first close is still under way.
    result->closeButton->click(); // a second press does nothing more

    EXPECT_FALSE(eng::files::exists(file(PlayerDataController::FilePath())));
    // The roster is handled differently from the player file and the calendar: it is read back as
    // empty, not checked for absence.
    EXPECT_TRUE(CharacterDataController::GetCharacters().empty()) << "an empty roster is written";
    EXPECT_FALSE(eng::files::exists(file(DayCalendar::FilePath)));
    // The default of -1 tells a key that was written as 0 from one that is merely missing.
    EXPECT_EQ(eng::Prefs::getInt("ijichi", -1), 0);
    // The tutorial progress is set to 3, not to 0 like the other two keys.
    EXPECT_EQ(eng::Prefs::getInt("tutorial", -1), 3);
    EXPECT_EQ(eng::Prefs::getInt("Mahjong", -1), 0);
    // The finished game had one breakdown in memory and on disk, so 0 shows that the manager did
    // not keep its old state.
    EXPECT_EQ(PlayerManager::GetInstance()->Mystatus.Mydata.Down, 0) << "the player is read anew";
    EXPECT_TRUE(CharacterManager::GetInstance()->CharacterStatuses.empty()) << "the roster is read anew";

    // The return to the title also takes frames; the limit of 200 makes a missing title fail
    // instead of hanging.
    for (int i = 0; i < 200 && !eng::Screens::isLoaded("Title"); ++i)
        step();
    EXPECT_TRUE(eng::Screens::isLoaded("Title"));
    EXPECT_FALSE(eng::Screens::isLoaded(ResultSceneController::SceneName));
}

} // namespace
