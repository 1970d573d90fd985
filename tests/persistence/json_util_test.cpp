// Encrypted JSON files: writing, reading back, and surviving any damaged content.
#include "calendar/day_calendar.hpp"
#include "calendar/day_data_json.hpp"
#include "engine/base/log.hpp"
#include "engine/io/files.hpp"
#include "persistence/crypt.hpp"
#include "persistence/directory_util.hpp"
#include "persistence/json_util.hpp"
#include "support/game_test.hpp"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <random>
#include <string>

namespace kigyo::test {
namespace {

// Checks the layer that stores JSON records as encrypted files in the data folder. Most tests put
// content at a game path, read it through JsonUtil and compare the record, the raw text and the
// log. Reading has to cope with missing, damaged and oversized files without throwing, and a
// failed write has to report false and leave what is on disk alone. The last tests cover parsing
// of plain text, the making of folders, and decryption by the openssl tool.
class JsonUtilTest : public GameTest {
protected:
    // The result of resolve is used unchecked, so pass only game paths that stay inside the data
    // folder.
    std::filesystem::path file(const char* gamePath) const { return *eng::DataFolder::resolve(gamePath); }
    // Stores the content as it stands, without encrypting, which lets a test plant damage. A
    // failed ASSERT leaves just this helper and the test goes on.
    void write(const char* gamePath, const std::string& content) const {
        ASSERT_TRUE(eng::files::writeAtomic(file(gamePath), content));
    }
    // The marker keeps a missing file apart from an empty one, which reads as "".
    std::string read(const char* gamePath) const {
        return eng::files::readAll(file(gamePath)).value_or("<none>");
    }
};

constexpr const char* kDay = "/data/day/day-data.json";

TEST_F(JsonUtilTest, RecordRoundTripsAsOneEncryptedLineWithoutLineBreak) {
    DayDataJson record{DayCalendar::GetDayDataInit()};
    // The slot's State equals its place in the list, so this change must appear as the fourth
    // record, with Num 3 and State 3.
    record.DayData[DayData::Month].Num = 3;
    ASSERT_TRUE(JsonUtil::CreateJsonFileEncrypt(record, kDay));

    const std::string content = read(kDay);
    EXPECT_EQ(content.find('\n'), std::string::npos);
    EXPECT_EQ(Crypt::Decrypt(content),
              R"({"DayData":[{"Num":0,"State":0},{"Num":0,"State":1},{"Num":0,"State":2},)"
              R"({"Num":3,"State":3},{"Num":0,"State":4}]})");
    const auto back = JsonUtil::LoadJsonFileDecrypt<DayDataJson>(kDay);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->DayData, record.DayData);
    // Not even a warning may be logged on a clean round trip, so the log has to be empty and not
    // merely free of errors.
    EXPECT_TRUE(eng::Log::entries().empty());
}

TEST_F(JsonUtilTest, LineWrittenFileEndsWithOneLineBreakAndReadsBack) {
    ASSERT_TRUE(JsonUtil::WriteEncryptedLineLater(
        [plain = std::string(R"({"Name":"太郎"}##########Two)")] { return plain; },
        "/data/player/player.json"));
    const std::string content = read("/data/player/player.json");
    ASSERT_FALSE(content.empty());
    EXPECT_EQ(content.back(), '\n');
    // The first line break found is also the last character, which proves there is exactly one. It
    // lies outside the encrypted text, unlike the file of the record writer, which has none.
    EXPECT_EQ(content.find('\n'), content.size() - 1);
    EXPECT_EQ(JsonUtil::ReadDecrypted("/data/player/player.json"), R"({"Name":"太郎"}##########Two)");
    // The line form is accepted by the record reader too.
    write(kDay, Crypt::Encrypt(R"({"DayData":[]})") + "\n");
    EXPECT_TRUE(JsonUtil::LoadJsonFileDecrypt<DayDataJson>(kDay).has_value());
}

TEST_F(JsonUtilTest, MissingFileWarnsWithThePath) {
    EXPECT_FALSE(JsonUtil::LoadJsonFileDecrypt<DayDataJson>(kDay).has_value());
    EXPECT_FALSE(JsonUtil::ReadDecrypted("/data/item/item_data.json").has_value());
    // One warning for each of the two reads. This is counted before the calls with outside paths
    // further down, which could add entries of their own.
    ASSERT_EQ(eng::Log::entries().size(), 2u);
    // The message gives the game path as the caller wrote it, not the place on disk.
    EXPECT_EQ(eng::Log::entries()[0].text,
              "指定されたパスのJsonファイルがありませんでした。\n/data/day/day-data.json");
    EXPECT_EQ(eng::Log::entries()[0].level, eng::LogLevel::Warning);
    // A path that would leave the data folder is no file of ours.
    EXPECT_FALSE(JsonUtil::ReadDecrypted("/../outside.json").has_value());
    EXPECT_FALSE(
        JsonUtil::WriteEncryptedLineLater([plain = std::string("x")] { return plain; }, "/../outside.json"));
    // One step up from the data folder is where "/../outside.json" would have landed had the path
    // been followed.
    EXPECT_FALSE(std::filesystem::exists(dataDir().parent_path() / "outside.json"));
}

// Every kind of damage reads as "no record" with a warning, and nothing throws.
TEST_F(JsonUtilTest, DamagedContentReadsAsNoRecord) {
    // The fixed seed gives the same bytes on each run, so a failure can be repeated.
    std::mt19937 gen(7);
    std::string randomBytes(4096, '\0');
    for (char& c : randomBytes)
        c = static_cast<char>(gen());
    // These 14 bytes fill one block, so the line has 24 characters. Without its last three it has
    // 21, no multiple of four; its first 8 decode to 6 bytes, less than a block.
    const std::string good = Crypt::Encrypt(R"({"DayData":[]})");

    // The damage is set at different depths: the Base64, the cipher, the JSON text and the shape
    // of the record. The 64 random characters make 48 bytes, three whole blocks, so their length
    // gives nothing away. The number 4294967296 is 2 to the power 32, which would turn into a
    // harmless-looking 0 if it were cut to 32 bits. The nested case is balanced, yet must be
    // refused even as plain JSON.
    const struct {
        const char* name;
        std::string content;
        bool genericJsonReads; // still a JSON document, only of another shape
    } cases[] = {
        {"empty file", "", false},
        {"truncated Base64", good.substr(0, good.size() - 3), false},
        {"cut to a part of a block", good.substr(0, 8), false},
        {"wrong padding", good.substr(0, good.size() - 24) + Crypt::Encrypt("x").substr(0, 22) + "==", false},
        {"random bytes", randomBytes, false},
        {"random Base64 of whole blocks", Crypt::Encrypt(randomBytes).substr(0, 64), false},
        {"invalid UTF-8 inside", Crypt::Encrypt("{\"DayData\":\"\xff\xfe\"}"), false},
        {"not JSON", Crypt::Encrypt("DayData=1"), false},
        {"JSON with trailing text", Crypt::Encrypt(R"({"DayData":[]} tail)"), false},
        {"JSON array", Crypt::Encrypt("[1,2,3]"), true},
        {"JSON string", Crypt::Encrypt(R"("day")"), true},
        {"field of the wrong type", Crypt::Encrypt(R"({"DayData":5})"), true},
        {"slots that are not records", Crypt::Encrypt(R"({"DayData":[1,2]})"), true},
        {"slot number too large for int", Crypt::Encrypt(R"({"DayData":[{"Num":1e300,"State":0}]})"), true},
        {"slot number not whole", Crypt::Encrypt(R"({"DayData":[{"Num":0.5,"State":0}]})"), true},
        {"slot number beyond int", Crypt::Encrypt(R"({"DayData":[{"Num":4294967296,"State":0}]})"), true},
        {"deeply nested", Crypt::Encrypt(std::string(20000, '[') + std::string(20000, ']')), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        write(kDay, c.content);
        // Cleared for each case, or the warning of an earlier one would satisfy the check below.
        eng::Log::clear();
        std::optional<DayDataJson> day;
        EXPECT_NO_THROW(day = JsonUtil::LoadJsonFileDecrypt<DayDataJson>(kDay));
        EXPECT_FALSE(day.has_value());
        // Which warning comes depends on where the damage stops the read: the first is the one for
        // encryption, the second the one for a record that could not be made from the text.
        EXPECT_TRUE(eng::Log::contains("暗号化エラー", eng::LogLevel::Warning) ||
                    eng::Log::contains("失敗：\n", eng::LogLevel::Warning));
        std::optional<eng::Json> generic;
        // Reading as plain JSON skips the conversion to a day record, so damage in the shape alone
        // gets through here while broken text or encryption still fails.
        EXPECT_NO_THROW(generic = JsonUtil::LoadJsonFileDecrypt<eng::Json>(kDay));
        EXPECT_EQ(generic.has_value(), c.genericJsonReads);
    }
}

TEST_F(JsonUtilTest, FileAboveTheSizeLimitCountsAsDamaged) {
    // 50 MB of valid-looking Base64, made here and removed with the data folder.
    std::filesystem::create_directories(file(kDay).parent_path());
    {
        // The inner block closes the stream, so the last bytes are written out before the size is
        // checked.
        std::ofstream out(file(kDay), std::ios::binary | std::ios::trunc);
        // One MiB of a valid Base64 letter. Fifty of them are a multiple of four characters and
        // decode to whole 16-byte blocks, so neither the alphabet nor the length marks the file as
        // damaged.
        const std::string chunk(1 << 20, 'A');
        for (int i = 0; i < 50; ++i)
            out << chunk;
    }
    ASSERT_EQ(std::filesystem::file_size(file(kDay)), 50u << 20);
    std::optional<DayDataJson> day;
    EXPECT_NO_THROW(day = JsonUtil::LoadJsonFileDecrypt<DayDataJson>(kDay));
    EXPECT_FALSE(day.has_value());
    EXPECT_TRUE(eng::Log::contains("失敗：\n", eng::LogLevel::Warning));
    // A file that is there but refused gives an empty text, whereas a missing one gives no value
    // at all.
    EXPECT_EQ(JsonUtil::ReadDecrypted(kDay), "");
}

TEST_F(JsonUtilTest, FailedWriteReportsFalseAndKeepsTheOldFile) {
    // A name so long that the writer's temporary file beside it cannot be made, even as root.
    const std::string gamePath = "/data/day/" + std::string(240, 'd') + ".json";
    // The name has 240 + 5 = 245 bytes, within the usual limit of 255, so the target itself can
    // exist while a longer name beside it cannot.
    const auto path = *eng::DataFolder::resolve(gamePath);
    std::filesystem::create_directories(path.parent_path());
    {
        // Written with a plain stream because the game's own writer is meant to fail on this name.
        std::ofstream out(path, std::ios::binary);
        out << "old";
    }
    ASSERT_EQ(eng::files::readAll(path), "old");
    EXPECT_FALSE(JsonUtil::CreateJsonFileEncrypt(DayDataJson{DayCalendar::GetDayDataInit()}, gamePath));
    EXPECT_FALSE(JsonUtil::WriteEncryptedLineLater([plain = std::string("x")] { return plain; }, gamePath));
    // Read straight from the disk, as the game's reader may answer with content that is still
    // waiting to be written, which the folder test below relies on.
    std::ifstream in(path, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "old");
}

TEST_F(JsonUtilTest, WriteOntoAFolderPathFails) {
    // A folder where the file should be: a write must fail, not report success.
    std::filesystem::create_directories(file(kDay));
    EXPECT_FALSE(JsonUtil::CreateJsonFileEncrypt(DayDataJson{DayCalendar::GetDayDataInit()}, kDay));
    // The folder must still stand: replacing it with the file would lose whatever it held.
    EXPECT_TRUE(std::filesystem::is_directory(file(kDay)));
    // What could not be written is kept for the next try, and the game reads it meanwhile.
    EXPECT_TRUE(JsonUtil::LoadJsonFileDecrypt<DayDataJson>(kDay).has_value());
}

TEST_F(JsonUtilTest, DataTablesParseFromText) {
    // The text is plain JSON, not encrypted. Fields are found by name, so their order is free and
    // the unknown "Other" is ignored.
    const auto day = JsonUtil::JsonClassData<DayData>(R"({"State":3,"Num":11,"Other":true})");
    ASSERT_TRUE(day.has_value());
    EXPECT_EQ(*day, (DayData{11, 3}));
    const auto partial = JsonUtil::JsonClassData<DayData>(R"({"State":2})");
    ASSERT_TRUE(partial.has_value());
    // Num was not in the text and stays at 0.
    EXPECT_EQ(*partial, (DayData{0, 2}));

    EXPECT_FALSE(JsonUtil::JsonClassData<DayData>("").has_value());
    // Empty text gives no value but also no warning. This has to be checked before the broken text
    // below, which does log one.
    EXPECT_FALSE(eng::Log::contains("失敗"));
    EXPECT_FALSE(JsonUtil::JsonClassData<DayData>("{\"State\":").has_value());
    EXPECT_TRUE(eng::Log::contains("失敗：\n", eng::LogLevel::Warning));
}

TEST_F(JsonUtilTest, CreateDirectoryTakesTheFolderOfAFilePath) {
    // A last part with an extension is taken for a file name and dropped, so only savedata is
    // made; "b" has none and becomes a folder itself.
    EXPECT_TRUE(DirectoryUtil::CreateDirectory("/data/savedata/SaveData.json"));
    EXPECT_TRUE(std::filesystem::is_directory(dataDir() / "data/savedata"));
    EXPECT_FALSE(std::filesystem::exists(dataDir() / "data/savedata/SaveData.json"));
    EXPECT_TRUE(DirectoryUtil::CreateDirectory("/data/a/b"));
    EXPECT_TRUE(std::filesystem::is_directory(dataDir() / "data/a/b"));
    EXPECT_TRUE(DirectoryUtil::CreateDirectory("/data/a/b")); // already there
    EXPECT_FALSE(DirectoryUtil::CreateDirectory("/../escape/x.json"));
}

// The documented openssl command decrypts a file the game wrote.
TEST_F(JsonUtilTest, OpensslToolDecryptsAGameFile) {
    // The shell's exit code is not 0 when the tool is absent, and the test is then skipped and not
    // failed.
    if (std::system("command -v openssl >/dev/null 2>&1") != 0) GTEST_SKIP() << "openssl is not on PATH";
    ASSERT_TRUE(DayCalendar::SaveToday(DayCalendar::GetDayDataInit()));
    // Key and vector are 32 hex digits each, for 16 bytes, and have to match what the game uses,
    // so this line must change along with them. The -A option reads the Base64 as a single line,
    // which is how the record writer stores it, and the quotes keep a path with spaces in one
    // piece.
    const std::string cmd = "openssl enc -d -aes-128-cbc -K 4b6967796f536176654b657932303236 "
                            "-iv 4b6967796f496e697456656330303031 -base64 -A -in '" +
                            file(kDay).string() + "'";
    FILE* pipe = ::popen(cmd.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::string out;
    char buf[256];
    // fread returns 0 at the end of the output, which ends the loop; a short read before that is
    // simply appended.
    while (std::size_t n = std::fread(buf, 1, sizeof buf, pipe))
        out.append(buf, n);
    // Closing the pipe waits for the tool and gives its exit status, where 0 means that it
    // accepted the padding as well.
    EXPECT_EQ(::pclose(pipe), 0);
    EXPECT_EQ(out, R"({"DayData":[{"Num":0,"State":0},{"Num":0,"State":1},{"Num":0,"State":2},)"
                   R"({"Num":0,"State":3},{"Num":0,"State":4}]})");
}

} // namespace
} // namespace kigyo::test
