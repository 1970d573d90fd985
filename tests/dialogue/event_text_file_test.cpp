/*
 * Checks the lookup that turns an enumerated speech event into the path of its text. One test
 * walks the whole list of paths for count, uniqueness and form; the other asks for single values
 * and compares the exact string. Neither test needs a fixture.
 */
#include "dialogue/event_text_file.hpp"

#include <gtest/gtest.h>

#include <set>

using E = EventTextFile;

TEST(EventTextFileTest, CatalogueHoldsOneDistinctPathPerScript) {
    const auto all = E::AllPaths();
    // A set drops duplicates, so the same size for list and set means no two scripts share a path.
    // A new script has to raise both numbers.
    const std::set<std::string> distinct(all.begin(), all.end());
    EXPECT_EQ(all.size(), 175u);
    EXPECT_EQ(distinct.size(), 175u);
    for (const auto& path : all) {
        EXPECT_TRUE(path.starts_with("SpeechText/")) << path;
        EXPECT_EQ(path.find('.'), std::string::npos) << path; // no extension
        EXPECT_EQ(path.find('\\'), std::string::npos) << path;
    }
}

// The enumeration's type selects the group and the number selects the entry in it. Expected paths
// are spelled out because their letter case does not follow from the value's name: WORKINGWARNING
// gives WorkingWarning, but BAR_ALREADYCHARA gives Bar_alreadychara.
TEST(EventTextFileTest, ValueNumberPicksThePathOfItsGroup) {
    struct Case {
        std::string path;
        std::string expected;
    };
    const Case cases[] = {
        {E::GetTextPath(E::TELEPHONE_STATE::TELEPHONE_INVITATION_SUCCESS),
         "SpeechText/CharaEvent/Telephone/Telephone_Invitation_success"},
        {E::GetTextPath(E::BAR_STATE::BAR_ALREADYCHARA), "SpeechText/Building/Bar/Bar_alreadychara"},
        {E::GetTextPath(E::WORKING_STATE::WORKINGWARNING), "SpeechText/PlayerWork/Working/WorkingWarning"},
        // Same value names in different groups resolve to different folders.
        {E::GetTextPath(E::MAHJONG_STATE::MAHJONG), "SpeechText/Building/Mahjong/Mahjong"},
        {E::GetTextPath(E::FACILITYOBJECT_STATE::MAHJONG),
         "SpeechText/Facility/GovernmentOffice/FacilityObject/Mahjong"},
        {E::GetTextPath(E::GOVERNMENTOFFICE_STATE::GOVERNMENTOFFICE),
         "SpeechText/Facility/GovernmentOffice/GovernmentOffice"},
        {E::GetTextPath(E::SUBCHARACTER_STATE::MKAMIADDPHONETSAWA),
         "SpeechText/MainStory/SubCharacter/MkamiAddPhoneTsawa"},
        {E::GetTextPath(E::TextFileId{E::GAMEOVER_STATE::GAMEOVER_DEBT}),
         "SpeechText/EndEvent/GameOver/GameOver_Debt"},
        // A number outside its enumeration has no path.
        {E::GetTextPath(static_cast<E::SHOP_STATE>(2)), ""},
        {E::GetTextPath(static_cast<E::SHOP_STATE>(-1)), ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.path, c.expected);
}
