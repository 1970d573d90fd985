// The city hall's topics, the tutorial and the items state numbers of the rules; each number
// here is the one the code uses, so a change of a rule that leaves its help text behind fails.
#include "characters/character_data.hpp"
#include "characters/character_dissatisfact.hpp"
#include "characters/player_manager.hpp"
#include "dialogue/speech_script.hpp"
#include "engine/io/assets.hpp"
#include "events/character_phone_event.hpp"
#include "events/confirm_player_work.hpp"
#include "field/house_collision.hpp"
#include "goals/purpose_check.hpp"
#include "persistence/money_utility.hpp"
#include "support/game_test.hpp"

#include <gtest/gtest.h>

#include <string>

namespace {

using std::to_string;

class HelpTextsTest : public kigyo::test::GameTest {};

// Every page of the script as one text, lines joined as the box shows them.
std::string spoken(const std::string& script) {
    const std::string path = "SpeechText/" + script;
    const auto text = eng::Assets::loadText(path);
    EXPECT_TRUE(text) << path;
    std::string all;
    for (const auto& page : SpeechScript::Parse(text.value_or(""), {path, "K井", "T口", ""}).pages)
        for (char c : page.speech)
            if (c != '\n') all += c;
    return all;
}

TEST_F(HelpTextsTest, NumbersInTheTextsAreTheRulesNumbers) {
    const std::string office = "Facility/GovernmentOffice/";
    const PurposeCheck goals;
    const int tired = goals.GetWarning().WarningPlayerDownVital;
    const auto [restFatigue, restStrain] = HouseCollision::BreakTimeHealValue;
    struct Case {
        std::string script;
        std::string states;
    };
    for (const Case& c : {
             // A drink is easy once its capacity (the level, set back after every drink) covers one.
             Case{office + "GovernmentOffice_Status/GovernmentOffice-Status-Liquor",
                  "酒力がレベル" + to_string(PlayerManager::LiquorDown) + "以上になりますと"},
             Case{office + "GovernmentOffice_Status/GovernmentOffice-Status-Liquor",
                  "一杯" + MoneyUtility::SplitMoney(CharacterPhoneEvent::DrinkPrice) + "円"},
             Case{office + "GovernmentOffice_TimeMoney/GovernmentOffice_TimeMoney_RoleTime",
                  "飲み代は" + MoneyUtility::SplitMoney(ConfirmPlayerWork::DrinkingMoney) + "円"},
             Case{office + "FacilityObject/Home_BreakTime",
                  "疲労が" + to_string(-restFatigue) + "、心労が" + to_string(-restStrain) + "回復します"},
             Case{office + "FacilityObject/Home_BreakTime", "疲労か心労が" + to_string(tired) + "以上"},
             Case{office + "FacilityObject/Home_BreakTime",
                  to_string(CharacterData::HealthMax) + "に達しますと"},
             Case{"MainStory/TutorialStory/TutorialMorning", "疲労か心労が" + to_string(tired) + "以上"},
             // Staff hired before the founding grow impatient and leave.
             Case{office + "GovernmentOffice_Founding/GovernmentOffice-Founding-Demerit",
                  "毎週不満が" + to_string(CharacterDissatisfact::nonEmployeeDissatisfact) + "ずつ溜まり、" +
                      to_string(CharacterData::DissatisfactionMax) + "に達すると去って"},
             Case{office + "GovernmentOffice_Founding/GovernmentOffice-Founding-Demerit",
                  to_string(CharacterDissatisfact::dissatisfactionRelay) + "を超えて親密度がレベル" +
                      to_string(CharacterDissatisfact::ReleaseFavoriteLevel) + "以下"},
             // The weekly rise has a floor: Charisma and the friendship book help only above it.
             Case{office + "GovernmentOffice_Status/GovernmentOffice-Status-Charisma",
                  "不満が週に" + to_string(CharacterDissatisfact::MinimumRise) + "より多く溜まる"},
             Case{office + "FacilityObject/Home_UseItem",
                  "不満が週に" + to_string(CharacterDissatisfact::MinimumRise) + "より多く"},
             Case{office + "GovernmentOffice_Founding/GovernmentOffice-Founding-Indication",
                  "レベル" + to_string(goals.GetSafety().FoundingPurposeStatusValue) + "以上"},
             Case{office + "GovernmentOffice_Founding/GovernmentOffice-Founding-Indication",
                  "親密度をレベル" + to_string(ConfirmPlayerWork::BossDrinkingFavoriteSecond) + "以上"},
             Case{office + "GovernmentOffice_Founding/GovernmentOffice-Founding-Indication",
                  "レベル" + to_string(ConfirmPlayerWork::BossDrinkingFavoriteThird) + "まで深まって"},
         }) {
        EXPECT_NE(spoken(c.script).find(c.states), std::string::npos)
            << c.script << " should say " << c.states;
    }
}

} // namespace
