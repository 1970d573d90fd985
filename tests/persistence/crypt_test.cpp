// The data-file envelope: round trips, the fixed file format, and refusal of damaged text.
#include "engine/base/log.hpp"
#include "persistence/crypt.hpp"
#include "support/game_test.hpp"

#include <cctype>
#include <cstdlib>
#include <gtest/gtest.h>
#include <string>

namespace kigyo::test {
namespace {

// Pins down how text is turned into the encrypted Base64 line of a data file and back. Good text
// must survive the round trip, and one known pair of plain and encrypted text fixes the format.
// Damaged text must come back as an empty string with a warning in the log. Two environment
// variables can replace the key and the vector, so those tests set them for one scope and compare
// against a line made with the built-in values. The log is shared by the whole program, so loops
// that look for a warning clear it first.
class CryptTest : public GameTest {};

// Checks the alphabet and the length only: an '=' passes at any position, so this tells the form
// of the line and not that it decodes.
bool isBase64Line(const std::string& s) {
    if (s.empty() || s.size() % 4 != 0) return false;
    // The cast matters because isalnum is undefined for negative values, which a plain char holds
    // for bytes above 127.
    for (char c : s)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '+' || c == '/' || c == '=')) return false;
    return true;
}

TEST_F(CryptTest, RoundTripsSingleLineTexts) {
    const std::string texts[] = {
        "x",
        R"({"DayData":[{"Num":1,"State":0}]})",
        "所持金：1,234円 {username} T口",
        std::string(1000, 'a') + "終",
        std::string(15, 'b'), // one byte short of a block
        std::string(16, 'c'), // a whole block: padding adds a second
    };
    for (const auto& t : texts) {
        SCOPED_TRACE(t.substr(0, 40));
        const std::string cipher = Crypt::Encrypt(t);
        EXPECT_TRUE(isBase64Line(cipher)) << cipher;
        EXPECT_EQ(Crypt::Decrypt(cipher), t);
    }
    EXPECT_FALSE(eng::Log::contains("暗号化エラー"));
}

// The key and vector are part of the file format: this value was made with the openssl tool
// from the hex of AES_Key and AES_IV, so a change of cipher, mode, padding or key shows here.
TEST_F(CryptTest, FileFormatIsFixed) {
    const std::string plain = R"({"DayData":[{"Num":0,"State":0},{"Num":0,"State":1},{"Num":0,"State":2},)"
                              R"({"Num":0,"State":3},{"Num":0,"State":4}]})";
    const std::string expected =
        "y6WvqpE5sjjpdI6x4CC66g4sIoY04PV2fAPq3/NNDU5sBZeKUOJ1BvVy6ZM/UGcQqQcguUCKVefhI7HZRhdaJaIS/"
        "v2apKcIWUVpa2hNqauCCjWGM34CCMDLojzllgpmFqOuppjanrl0s/ymNAWPu4iqwikJOts2Xhr2TQzzoUE=";
    EXPECT_EQ(Crypt::Encrypt(plain), expected);
    // Equal input gives equal output because the vector is fixed and not drawn anew for each call;
    // other tests here compare encrypted lines directly and rely on it.
    EXPECT_EQ(Crypt::Encrypt(plain), Crypt::Encrypt(plain));
    EXPECT_EQ(Crypt::Decrypt(expected), plain);
}

TEST_F(CryptTest, EmptyTextEncryptsToOneBlockAndDecryptsToNothing) {
    const std::string cipher = Crypt::Encrypt("");
    // The 16 bytes take six Base64 groups of up to three bytes, and six groups of four characters
    // make 24.
    EXPECT_EQ(cipher.size(), 24u); // 16 bytes of padding
    EXPECT_EQ(Crypt::Decrypt(cipher), "");
    EXPECT_FALSE(eng::Log::contains("暗号化エラー"));
}

TEST_F(CryptTest, SurroundingWhiteSpaceAndLineBreaksAreIgnored) {
    const std::string cipher = Crypt::Encrypt("{\"a\":1}");
    for (const std::string& wrapped :
         {cipher + "\n", cipher + "\r\n", "  " + cipher + " \t\n", "\n" + cipher}) {
        EXPECT_EQ(Crypt::Decrypt(wrapped), "{\"a\":1}");
    }
    EXPECT_FALSE(eng::Log::contains("暗号化エラー"));
}

TEST_F(CryptTest, OnlyTheFirstLineOfThePlainTextIsRead) {
    // The cut is made after decryption, at the first line break, and a carriage return before it
    // goes too. A text that begins with a break therefore reads as empty.
    EXPECT_EQ(Crypt::Decrypt(Crypt::Encrypt("first\nsecond")), "first");
    EXPECT_EQ(Crypt::Decrypt(Crypt::Encrypt("first\r\nsecond")), "first");
    EXPECT_EQ(Crypt::Decrypt(Crypt::Encrypt("\nsecond")), "");
}

TEST_F(CryptTest, DamagedTextIsRefusedWithAWarning) {
    const std::string good = Crypt::Encrypt("{\"a\":1}");
    std::string flippedLastBlock = good;
    // The 7 bytes of plain text fill one block, which gives 24 characters ending in two '='.
    // Position 24 - 6 = 18 thus lies before the padding signs, and swapping in A or B keeps the
    // line valid Base64 while its bytes change.
    flippedLastBlock[flippedLastBlock.size() - 6] =
        flippedLastBlock[flippedLastBlock.size() - 6] == 'A' ? 'B' : 'A';
    // The cases fail at different stages. Twelve characters of the good line decode to 9 bytes and
    // "QUJD" to 3, both short of a 16-byte block. The raw bytes are given with their length, since
    // they begin with a zero byte that would end a C string at once.
    const struct {
        const char* name;
        std::string text;
    } cases[] = {
        {"empty", ""},
        {"only white space", " \n\t"},
        {"length not a multiple of four", good.substr(0, good.size() - 1)},
        {"truncated to part of a block", good.substr(0, 12)},
        {"characters outside Base64", "!!!!" + good.substr(4)},
        {"white space inside", good.substr(0, 8) + " " + good.substr(8)},
        {"padding in the middle", "QQ==" + good},
        {"too much padding", "Q==="},
        {"bytes that are not a whole block", "QUJD"},
        {"last block damaged (padding check)", flippedLastBlock},
        {"raw bytes", std::string("\x00\xff\x80\x7f", 4)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        eng::Log::clear();
        EXPECT_EQ(Crypt::Decrypt(c.text), "");
        // An empty result is also what an encrypted empty text gives, so the warning is what tells
        // a refusal from it.
        EXPECT_TRUE(eng::Log::contains("暗号化エラー", eng::LogLevel::Warning));
        EXPECT_EQ(Crypt::Decrypt(good), "{\"a\":1}") << "a refused text leaves the next one readable";
        EXPECT_EQ(Crypt::Encrypt("{\"a\":1}"), good);
    }
}

// Restores an environment variable when the test ends.
class ScopedEnv {
public:
    // Keeps the name as a bare pointer, so the string passed in must outlive the object; the
    // literals used here do.
    ScopedEnv(const char* name, const char* value) : name_(name) {
        // Copied before setenv, because the pointer from getenv may not stay valid once the
        // variable changes.
        if (const char* old = std::getenv(name)) old_ = old;
        ::setenv(name, value, 1);
    }
    ~ScopedEnv() {
        // An empty old_ stands for no earlier value, so the variable is removed and not set to an
        // empty text.
        if (old_.empty())
            ::unsetenv(name_);
        else
            ::setenv(name_, old_.c_str(), 1);
    }

private:
    const char* name_;
    std::string old_;
};

TEST_F(CryptTest, EnvironmentReplacesKeyAndVector) {
    const std::string builtIn = Crypt::Encrypt("{\"a\":1}");
    {
        // The override works from the next call on and ends with the block, so the key in use has
        // to follow the environment while the program runs.
        ScopedEnv key("KIGYO_AES_KEY", "0123456789abcdef");
        const std::string other = Crypt::Encrypt("{\"a\":1}");
        EXPECT_NE(other, builtIn);
        EXPECT_EQ(Crypt::Decrypt(other), "{\"a\":1}");
        eng::Log::clear();
        // A wrong key may give an empty text or stray bytes, depending on how the padding check
        // falls, so the test asks only that the real text does not appear.
        EXPECT_NE(Crypt::Decrypt(builtIn), "{\"a\":1}"); // a file of the other key is not ours
    }
    {
        ScopedEnv iv("KIGYO_AES_IV", "fedcba9876543210");
        EXPECT_NE(Crypt::Encrypt("{\"a\":1}"), builtIn);
    }
    EXPECT_EQ(Crypt::Encrypt("{\"a\":1}"), builtIn);
}

TEST_F(CryptTest, OverrideOfTheWrongLengthIsIgnoredWithOneWarning) {
    const std::string builtIn = Crypt::Encrypt("{\"a\":1}");
    // AES-128 takes a key of 16 bytes, and these have 5, 17 and 18. The last has just six
    // characters, which shows that bytes are counted.
    for (const char* bad : {"short", "0123456789abcdefX", "鍵鍵鍵鍵鍵鍵"}) { // 18 bytes of UTF-8
        SCOPED_TRACE(bad);
        ScopedEnv key("KIGYO_AES_KEY", bad);
        eng::Log::clear();
        EXPECT_EQ(Crypt::Encrypt("{\"a\":1}"), builtIn);
        // The second call checks that the warning is not repeated for the same bad value, while
        // each new value in the loop must bring one again.
        EXPECT_EQ(Crypt::Encrypt("{\"a\":1}"), builtIn);
        int warnings = 0;
        for (const auto& e : eng::Log::entries())
            warnings += e.text.find("KIGYO_AES_KEY") != std::string::npos;
        EXPECT_EQ(warnings, 1);
    }
}

} // namespace
} // namespace kigyo::test
