// The terminal front end played through its input and output streams.
#include "frame/game_boot.hpp"
#include "frame/terminal_front_end.hpp"
#include "support/game_test.hpp"

#include <sstream>
#include <string>

namespace {

// Feeds a typed script into a freshly started game and hands back the printed text as one string.
// Each line of the script is one answer, so a test reads as the list of choices a player makes.
// The tests then search that text for the prompts they expect and show the whole of it on a miss.
class TerminalFrontEndTest : public kigyo::test::GameTest {
protected:
    std::string play(const std::string& input) {
        GameBoot::Start();
        std::istringstream in(input);
        std::ostringstream out;
        TerminalFrontEnd front(in, out);
        // In the refusal test the script just runs out after two bad answers, so the end of input
        // has to count as a normal exit with 0.
        EXPECT_EQ(front.Run(), 0);
        return out.str();
    }
};

TEST_F(TerminalFrontEndTest, FromTheTitleThroughTheNameEntryToTheFirstWorkday) {
    // Start, a typed name, confirm, no tutorial, then the morning's speech pages.
    const std::string out = play(":set-pref tutorial 3\n1\n太郎\n1\n1\n2\n1\n1\n1\n1\n");
    EXPECT_NE(out.find("1) スタート"), std::string::npos) << out;
    EXPECT_NE(out.find("[NameInputModal] 名前を入力してください K井"), std::string::npos) << out;
    EXPECT_NE(out.find("太郎でよろしいですか？"), std::string::npos) << out;
    EXPECT_NE(out.find("1) はい\n2) いいえ"), std::string::npos) << out;
    EXPECT_NE(out.find("太郎: よし、体の調子もいい。"), std::string::npos) << "speaker without markup\n"
                                                                           << out;
    EXPECT_NE(out.find("[DayCanvas] 1年目 1月 第1週 火水木金 PM 所持金：100,000円"), std::string::npos)
        << out;
    EXPECT_NE(out.find(") アクション"), std::string::npos) << out;
}

TEST_F(TerminalFrontEndTest, AnswersOutOfRangeOrWithoutAFieldAreRefused) {
    // The title offers one choice, hence the range "1 から 1": 7 is a number outside it and abc is
    // no number, and each gets its own message.
    const std::string out = play("7\nabc\n");
    EXPECT_NE(out.find("1 から 1 の番号を選んでください"), std::string::npos) << out;
    EXPECT_NE(out.find("番号を入力してください"), std::string::npos) << out;
}

} // namespace
