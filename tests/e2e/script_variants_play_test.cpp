// Scenes with several texts, played through the driver alone: the morning work reads
// differently on two mornings in a row, and a person with a version of their own gets it.
#include "characters/character_manager.hpp"
#include "characters/player_manager.hpp"
#include "dialogue/event_text_file.hpp"
#include "dialogue/script_variants.hpp"
#include "dialogue/speech_script.hpp"
#include "engine/io/assets.hpp"
#include "engine/io/prefs.hpp"
#include "support/driven_game.hpp"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace {

using kigyo::test::DrivenGameTest;

// One page of each of a script's texts, as the driver prints it for a call about `person`.
std::vector<std::string> pagesOf(const std::vector<std::string>& paths, const std::string& person,
                                 std::size_t page) {
    std::vector<std::string> out;
    for (const std::string& path : paths) {
        const auto text = eng::Assets::loadText(path);
        EXPECT_TRUE(text) << path;
        const SpeechScript script = SpeechScript::Parse(text.value_or(""), {path, "K井", person, ""});
        std::string shown = page < script.pages.size() ? script.pages[page].speech : std::string();
        // Names come wrapped so that they show literally; the driver prints them plain.
        for (const std::string tag : {"<noparse>", "</noparse>"})
            for (std::size_t at; (at = shown.find(tag)) != std::string::npos;)
                shown.erase(at, tag.size());
        for (std::size_t at = 0; (at = shown.find('\n', at)) != std::string::npos; at += 2)
            shown.replace(at, 1, "\\n");
        out.push_back(shown);
    }
    return out;
}

// Which of the pages a stretch of the driver's output shows; -1 for none, -2 for several.
int shownText(const std::string& printed, const std::vector<std::string>& pages) {
    int found = -1;
    for (std::size_t i = 0; i < pages.size(); ++i)
        if (printed.find(pages[i]) != std::string::npos) found = found == -1 ? static_cast<int>(i) : -2;
    return found;
}

// The pages the output shows, by index, in the order shown.
std::vector<int> shownInOrder(const std::string& printed, const std::vector<std::string>& pages) {
    std::vector<std::pair<std::size_t, int>> at;
    for (std::size_t i = 0; i < pages.size(); ++i)
        for (std::size_t p = printed.find(pages[i]); p != std::string::npos;
             p = printed.find(pages[i], p + 1))
            at.emplace_back(p, static_cast<int>(i));
    std::sort(at.begin(), at.end());
    std::vector<int> order;
    for (const auto& [p, i] : at)
        order.push_back(i);
    return order;
}

class WorkMorningsTest : public DrivenGameTest {};

TEST_F(WorkMorningsTest, MorningsInARowReadDifferentTexts) {
    const auto safety =
        ScriptVariants::Numbered(EventTextFile::GetTextPath(EventTextFile::WORKING_STATE::WORKINGSAFETY));
    ASSERT_GE(safety.size(), 2u) << "the morning work has several texts";

    // Tuesday's work, a rest at home, Wednesday's work and the boss's evening, Thursday's work.
    playToTheTown();
    run({"enter House", "idle", "tap 休憩する", "advance", "idle"});
    const std::vector<int> mornings = shownInOrder(out.str(), pagesOf(safety, "", 0));

    ASSERT_EQ(mornings.size(), 3u) << out.str();
    EXPECT_NE(mornings[0], mornings[1]);
    EXPECT_NE(mornings[1], mornings[2]);
}

// An unemployed player with money and two acquaintances, one with a phone evening of their own.
class OwnVersionTest : public DrivenGameTest {
protected:
    void startGame() override {
        eng::Prefs::setInt("tutorial", 3);
        CharacterData& me = PlayerManager::GetInstance()->Mystatus.Mydata;
        me.Name = "K井";
        me.Role = 0;
        me.Money = 1'000'000;
        me.Ability[ToIndex(AbilityNumber::LiquorPower)] = 30;
        PlayerManager::GetInstance()->SavePlayerData();
        for (const char* name : {"K部", "N塚"})
            CharacterManager::GetInstance()->CreateNewCharacter(name);
        CharacterManager::GetInstance()->Save();
        PlayerManager::InitInstance();
        CharacterManager::InitInstance();
        DrivenGameTest::startGame();
        run({"idle", "tap スタート", "idle", "advance"});
    }
    void callForADrink(const char* name) {
        out.str("");
        run({"tap アクション", "tap 電話帳", "idle", "tap " + std::string(name), "tap 電話をかける",
             "tap 飲みに誘う", "advance", "tap いいえ", "advance", "idle", "tap 閉じる", "idle"});
    }
};

TEST_F(OwnVersionTest, APersonWithTheirOwnVersionGetsItAndOthersTheCommonOne) {
    const std::string base = EventTextFile::GetTextPath(EventTextFile::TELEPHONE_STATE::TELEPHONE_LIQUOR);
    const auto own = ScriptVariants::PersonPath(base, "K部");
    ASSERT_TRUE(own && eng::Assets::locate(*own)) << "K部 has a phone evening of their own";
    std::vector<std::string> texts = ScriptVariants::Numbered(base);
    texts.push_back(*own);
    const int ownText = static_cast<int>(texts.size()) - 1;

    // The first page is the phone ringing in every text; the answer on the second tells them apart.
    callForADrink("K部");
    EXPECT_EQ(shownText(out.str(), pagesOf(texts, "K部", 1)), ownText) << out.str();

    callForADrink("N塚");
    const int common = shownText(out.str(), pagesOf(texts, "N塚", 1));
    EXPECT_GE(common, 0) << out.str();
    EXPECT_NE(common, ownText) << "K部's own text is K部's alone";
}

} // namespace
