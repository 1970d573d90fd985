// The bundle format: what is packed reads back byte for byte, and the reader never lets a name
// with a folder part through, whatever the caller's list of names says.
#include "engine/io/bundle.hpp"

#include <gtest/gtest.h>
#include <string>

namespace {

using eng::bundle::Entry;
using eng::bundle::Fault;

eng::bundle::Rules rules(bool knowsEverything = false) {
    return {"test-bundle", 2,
            [knowsEverything](std::string_view n) { return knowsEverything || n == "a" || n == "b"; }};
}

TEST(Bundle, ReadsBackWhatWasPackedByteForByte) {
    const std::vector<Entry> entries{{"a", std::string("line\nbreaks\0and nul\n", 21)}, {"b", ""}};
    const auto out = eng::bundle::unpack(eng::bundle::pack("test-bundle", 2, entries), rules());
    ASSERT_TRUE(out.ok()) << out.why;
    EXPECT_EQ(out.entries, entries);
}

TEST(Bundle, TellsAnotherFormatAndAnotherVersionApart) {
    const std::string other = eng::bundle::pack("other", 2, {{"a", "x"}});
    EXPECT_EQ(eng::bundle::unpack(other, rules()).fault, Fault::NotABundle);
    EXPECT_EQ(eng::bundle::unpack("", rules()).fault, Fault::NotABundle);
    const std::string newer = eng::bundle::pack("test-bundle", 3, {{"a", "x"}});
    EXPECT_EQ(eng::bundle::unpack(newer, rules()).fault, Fault::UnknownVersion);
}

TEST(Bundle, RefusesPathsEvenWhenTheCallerWouldTakeThem) {
    for (const char* name : {"../a", "x/a", "/etc/passwd", "..", "a\\b", "c:d"}) {
        const auto out = eng::bundle::unpack(eng::bundle::pack("test-bundle", 2, {{name, "x"}}), rules(true));
        EXPECT_EQ(out.fault, Fault::Damaged) << name;
    }
}

TEST(Bundle, Crc32MatchesTheStandardCheckValue) {
    EXPECT_EQ(eng::bundle::crc32("123456789"), 0xCBF43926u);
}

} // namespace
