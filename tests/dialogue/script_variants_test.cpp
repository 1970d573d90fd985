// Which file a script is read from when it has several texts.
#include "dialogue/script_variants.hpp"

#include "engine/io/assets.hpp"
#include "engine/io/files.hpp"
#include "support/game_test.hpp"

#include <gtest/gtest.h>

#include <set>

namespace {

constexpr const char* Talk = "SpeechText/Talk";

// Points the asset root at a folder below the fixture's data directory, so `Choose` works on the
// scripts a test writes itself.
class ScriptVariantsTest : public kigyo::test::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        root_ = dataDir() / "assets";
        eng::Assets::setRoot(root_);
    }
    // Takes the path as `Choose` does, without the extension, and adds ".txt" here. A failed
    // ASSERT leaves only this helper; the test that called it goes on.
    void Write(const std::string& path) {
        std::filesystem::create_directories((root_ / path).parent_path());
        ASSERT_TRUE(eng::files::writeAtomic(root_ / (path + ".txt"), "A\nb\n"));
    }
    std::filesystem::path root_;
};

TEST_F(ScriptVariantsTest, ABaseAloneIsAlwaysItself) {
    Write(Talk);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(ScriptVariants::Choose(Talk, "I部"), Talk);
    // A missing script stays the missing path, for the caller's warning.
    EXPECT_EQ(ScriptVariants::Choose("SpeechText/Gone", ""), "SpeechText/Gone");
}

TEST_F(ScriptVariantsTest, NumberedVariantsTakeTurnsWithoutRepeatingAndStopAtAGap) {
    // Talk_4 is left out on purpose: it is the gap that cuts off Talk_5.
    for (const char* p : {"SpeechText/Talk", "SpeechText/Talk_2", "SpeechText/Talk_3", "SpeechText/Talk_5"})
        Write(p);
    std::set<std::string> seen;
    std::string last;
    // Forty draws give each of the three variants ample chance to turn up, which the set
    // comparison below relies on.
    for (int i = 0; i < 40; ++i) {
        const std::string chosen = ScriptVariants::Choose(Talk, "");
        EXPECT_NE(chosen, last) << "the one shown last is not drawn again";
        last = chosen;
        seen.insert(chosen);
    }
    EXPECT_EQ(seen, (std::set<std::string>{"SpeechText/Talk", "SpeechText/Talk_2", "SpeechText/Talk_3"}))
        << "Talk_5 follows a gap and never plays";
}

TEST_F(ScriptVariantsTest, APersonsOwnVersionComesFirstForThatPersonOnly) {
    for (const char* p : {"SpeechText/Talk", "SpeechText/Talk_2", "SpeechText/Talk@I部"})
        Write(p);
    // The own version wins on every call, so the rule against repeating the last text doesn't
    // apply to it.
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(ScriptVariants::Choose(Talk, "I部"), "SpeechText/Talk@I部");
    EXPECT_NE(ScriptVariants::Choose(Talk, "Yヒサ"), "SpeechText/Talk@I部");
    // A name that could leave the folder or is markup names no file.
    EXPECT_FALSE(ScriptVariants::PersonPath(Talk, "../x"));
    // Talk@I部 exists here, so the empty result also shows that the markup isn't stripped to find
    // it.
    EXPECT_FALSE(ScriptVariants::PersonPath(Talk, "<noparse>I部</noparse>"));
}

// Splitting looks at the path text alone, so no fixture and no files are needed.
TEST(ScriptVariantsSplitTest, TellsVariantsFromOtherNames) {
    struct Case {
        const char* path;
        const char* base; // nullptr: no variant
        const char* person;
    };
    for (const Case& c : {
             // Only the end of the file name counts: Bar_newchara_12 gives Bar_newchara, while the
             // _2 in A_2/Talk belongs to a folder. Numbers start at 2 and have no leading zero,
             // and an @ needs a name after it.
             Case{"SpeechText/A/WorkingSafety_2", "SpeechText/A/WorkingSafety", ""},
             Case{"SpeechText/A/Talk@I部", "SpeechText/A/Talk", "I部"},
             Case{"SpeechText/A/Bar_newchara_12", "SpeechText/A/Bar_newchara", ""},
             Case{"SpeechText/A/Bar_newchara", nullptr, nullptr},
             Case{"SpeechText/A/Talk_1", nullptr, nullptr},
             Case{"SpeechText/A/Talk_02", nullptr, nullptr},
             Case{"SpeechText/A/Dissatisfaction_Dismisal_Do", nullptr, nullptr},
             Case{"SpeechText/A_2/Talk", nullptr, nullptr},
             Case{"SpeechText/A/Talk@", nullptr, nullptr},
         }) {
        SCOPED_TRACE(c.path);
        const auto parts = ScriptVariants::Split(c.path);
        // From here on a row has both a result and a base or neither, so `c.base` is never null in
        // the comparisons below.
        ASSERT_EQ(parts.has_value(), c.base != nullptr);
        if (!parts) continue;
        EXPECT_EQ(parts->base, c.base);
        EXPECT_EQ(parts->person, c.person);
    }
}

} // namespace
