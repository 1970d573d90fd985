// The tolerant list reader: bad entries are left out with a warning, the rest keep their order.
#include "engine/base/log.hpp"
#include "persistence/json_read.hpp"

#include <gtest/gtest.h>
#include <stdexcept>
#include <string>
#include <vector>

namespace kigyo::test {
namespace {

// Feeds small JSON texts to the list reader with a made-up record type. An entry can fail in three
// ways: it is no object, its conversion throws, or the caller's check refuses it. The tests
// compare the surviving numbers and the warnings, so the shared log is cleared around each test.
struct Entry {
    int Id = 0;
};

// The exception text becomes the reason given in the warning, which is how "a broken entry" gets
// into the expected message.
void from_json(const eng::Json& j, Entry& e) {
    if (j.contains("broken")) throw std::invalid_argument("a broken entry");
    e.Id = JsonRead::Int(j, "Id", 0);
}

std::vector<int> ids(const std::vector<Entry>& list) {
    std::vector<int> out;
    for (const auto& e : list)
        out.push_back(e.Id);
    return out;
}

class JsonReadListTest : public ::testing::Test {
protected:
    void SetUp() override { eng::Log::clear(); }
    void TearDown() override { eng::Log::clear(); }
};

TEST_F(JsonReadListTest, KeepsTheGoodEntriesInOrderAndWarnsOfEachBadOneByPosition) {
    const auto j = eng::Json::parse(R"({"L":[{"Id":1},7,{"broken":true},{"Id":-3},{"Id":4}]})");
    // An empty string accepts the entry; any other text refuses it and is used as the reason.
    const auto refuseNegative = [](const Entry& e) {
        return e.Id < 0 ? std::string("negative") : std::string();
    };

    EXPECT_EQ(ids(JsonRead::List<Entry>(j, "L", "table.json", refuseNegative)), (std::vector<int>{1, 4}));

    EXPECT_TRUE(eng::Log::contains("table.json: L entry 2 skipped (not an object)", eng::LogLevel::Warning));
    EXPECT_TRUE(eng::Log::contains("table.json: L entry 3 skipped (a broken entry)", eng::LogLevel::Warning));
    EXPECT_TRUE(eng::Log::contains("table.json: L entry 4 skipped (negative)", eng::LogLevel::Warning));
    // Positions count from 1, and the two good entries, first and fifth, must not be mentioned.
    EXPECT_FALSE(eng::Log::contains("entry 1 ") || eng::Log::contains("entry 5 "));
}

TEST_F(JsonReadListTest, AMissingOrMisshapenListIsEmptyWithoutAWarning) {
    // The fourth text is an array at the top, so there is no field to look up at all.
    for (const char* text : {R"({})", R"({"L":5})", R"({"L":{"Id":1}})", R"([{"Id":1}])", R"({"L":[]})"}) {
        EXPECT_TRUE(JsonRead::List<Entry>(eng::Json::parse(text), "L", "table.json").empty()) << text;
    }
    EXPECT_TRUE(eng::Log::entries().empty());
}

} // namespace
} // namespace kigyo::test
