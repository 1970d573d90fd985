// The remembered texts of character records: always the text the record itself gives.
#include "characters/record_texts.hpp"
#include "engine/base/json.hpp"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

CharacterData member(std::string name, int money) {
    CharacterData d;
    d.Name = std::move(name);
    d.Money = money;
    return d;
}

// Texts JSON writes as they are and texts it must escape or mend.
TEST(RecordTextsTest, ARecordsTextIsItsJson) {
    // A C++ hex escape takes in every hex digit that follows it, so the space after \xfe and \x81
    // keeps the letters of "bad" and "cut" out of the byte. A new case needs the same care.
    const std::vector<std::string> texts = {"",
                                            "T口",
                                            "plain",
                                            "quote\" back\\slash",
                                            "tab\tline\nfeed\x01\x1f",
                                            "del\x7f",
                                            "😀 four bytes",
                                            "\xff\xfe bad",
                                            "\xc0\x80 overlong",
                                            "\xed\xa0\x80 surrogate",
                                            "\xf4\x90\x80\x80 too high",
                                            "\xe3\x81 cut",
                                            "名\xe3"};
    RecordTexts records;
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        CharacterData d = member(text, -2'000'000);
        d.Boss = text;
        // Name ends where the text ends, but here a valid character follows it, so a cut sequence
        // is met both at the end of a string and in front of a new lead byte.
        d.BusinessName = text + "社";
        d.Ability = {0, 165, 3, -1, 7, 8, 9};
        d.Daydata = {DayData{1, 0}, DayData{-3, 4}};
        d.Debt = -5;
        EXPECT_EQ(records.Of(d), eng::dumpText(eng::Json(d)));
    }
}

TEST(RecordTextsTest, AListIsTheJsonOfItsRecordsWhateverTheLastListWas) {
    // b and b2 share a name and differ in Money, 2 against 5, so a text looked up by name alone
    // would be the wrong one.
    const CharacterData a = member("A\"田", 1), b = member("B\\中", 2), c = member("C", 3),
                        b2 = member("B\\中", 5);
    // Saves one after another, as the roster changes: the same, one changed, one gone,
    // reordered, twins, none.
    const std::vector<std::vector<CharacterData>> saves = {{a, b, c}, {a, b, c}, {a, b2, c}, {a, c},
                                                           {c, a, b}, {b, b, b}, {},         {a}};
    // One object serves every save, so a text left over from the list before would show up as a
    // mismatch.
    RecordTexts texts;
    for (const auto& records : saves) {
        SCOPED_TRACE(records.size());
        EXPECT_EQ(texts.List(records), eng::dumpText(eng::Json(records)));
    }
    // Single records after the lists: the same one twice, then one with other content, then back
    // to the first.
    for (const CharacterData& record : {a, a, b2, a})
        EXPECT_EQ(texts.Of(record), eng::dumpText(eng::Json(record)));
}

} // namespace
