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

TEST(RecordTextsTest, AListIsTheJsonOfItsRecordsWhateverTheLastListWas) {
    const CharacterData a = member("A\"田", 1), b = member("B\\中", 2), c = member("C", 3),
                        b2 = member("B\\中", 5);
    // Saves one after another, as the roster changes: the same, one changed, one gone,
    // reordered, twins, none.
    const std::vector<std::vector<CharacterData>> saves = {{a, b, c}, {a, b, c}, {a, b2, c}, {a, c},
                                                           {c, a, b}, {b, b, b}, {},         {a}};
    RecordTexts texts;
    for (const auto& records : saves) {
        SCOPED_TRACE(records.size());
        EXPECT_EQ(texts.List(records), eng::dumpText(eng::Json(records)));
    }
    for (const CharacterData& record : {a, a, b2, a})
        EXPECT_EQ(texts.Of(record), eng::dumpText(eng::Json(record)));
}

} // namespace
