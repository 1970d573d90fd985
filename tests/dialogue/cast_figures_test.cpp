// Who is drawn for a name and which place is drawn behind a script.
#include "dialogue/cast_figures.hpp"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

TEST(CastFigures, NamesTheCastTheirFiguresAndEveryoneElseAStableGenericOne) {
    // A title after the name leads to the same figure, as "T口" and "T口課長" show. An empty name
    // gives an empty path and not a generic figure.
    const struct {
        const char* name;
        const char* sprite;
    } cases[] = {
        {"T口", "Texture/People/Taguchi"},
        {"T口課長", "Texture/People/Taguchi"},
        {"Y員", "Texture/People/Yin"},
        {"Yヒサ", "Texture/People/Yhisa"},
        {"チュートリアルパイセン", "Texture/People/Senpai"},
        {"B社の社長", "Texture/People/President"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CastFigures::SpriteOf(c.name), c.sprite) << c.name;

    // A name that only begins like a cast member's is somebody else.
    const std::string other = CastFigures::SpriteOf("T口田");
    // "T口課長" and "T口田" both begin with "T口", so a plain prefix match would give the second one
    // Taguchi's figure as well.
    EXPECT_TRUE(other.starts_with("Texture/People/Generic")) << other;
    EXPECT_EQ(CastFigures::SpriteOf("T口田"), other) << "the same person looks the same";
    // The set drops duplicates, so its size is the number of different figures. Ten names may
    // share some of them, but at least three must turn up.
    std::set<std::string> generics;
    for (const char* n : {"A山", "B川", "C田", "D野", "E森", "F原", "G谷", "H井", "J木", "L村"})
        generics.insert(CastFigures::SpriteOf(n));
    EXPECT_GE(generics.size(), 3u) << "acquaintances do not all share one face";
}

// The script's path is looked at before the field: several rows are in town and still get an
// indoor place. The last two rows have the same path and differ in the flag alone, which then
// decides between the street and the company floor.
TEST(CastFigures, ChoosesThePlaceFromTheScriptAndTheField) {
    const struct {
        const char* path;
        bool town;
        const char* place;
    } cases[] = {
        {"SpeechText/Building/Bar/Bar_newchara", true, "Izakaya"},
        {"SpeechText/MainStory/TutorialStory/TutorialBar-Start", true, "Izakaya"},
        {"SpeechText/Facility/GovernmentOffice/GovernmentOffice", true, "CityHall"},
        {"SpeechText/PlayerWork/Working/WorkingSafety", true, "Office"},
        {"SpeechText/Building/Mahjong/Mahjong", true, "Mahjong"},
        {"SpeechText/Building/Building_House/House_BreakTime", true, "Home"},
        {"SpeechText/CharaEvent/FieldCharacter/FieldCharacter", true, "Street"},
        {"SpeechText/CharaEvent/FieldCharacter/FieldCharacter", false, "CompanyFloor"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(CastFigures::PlaceOf(c.path, c.town), std::string("Texture/Places/") + c.place) << c.path;
}

} // namespace
