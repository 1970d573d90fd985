// The data-file envelope: writing and reading a roster-sized file, and one settings write.
#include "engine/base/json.hpp"
#include "frame/prefs_utility.hpp"
#include "persistence/crypt.hpp"
#include "persistence/json_util.hpp"
#include "support/fresh_game.hpp"

#include <benchmark/benchmark.h>

#include <string>

namespace {

constexpr const char* kRoster = "/data/character/NPCData.json";

// About 1000 characters of JSON shaped like the roster file.
std::string rosterText() {
    eng::Json list = eng::Json::array();
    const char* names[] = {"T口", "Yヒサ", "I部", "A田", "S本", "K部"};
    // The list is serialised anew for each size check, which is affordable because the callers
    // build the text outside their timed loops. Size is in bytes, and the list ends with the
    // record that brings it to 1000 or more.
    for (int i = 0; list.dump().size() < 1000; ++i)
        list.push_back({{"Name", names[i % 6]},
                        {"Boss", "T口"},
                        {"Role", i % 5},
                        {"Money", 1000 * i},
                        {"Ability", {10 * i, 20, 30, 40, 50, 60, 70}}});
    return eng::Json{{"Mylist", list}}.dump();
}

void BM_EncryptAndWriteRoster(benchmark::State& state) {
    const kigyo::test::FreshGame game;
    const std::string plain = rosterText();
    // The lambda hands over a copy of the prepared text, so building the JSON stays out of the
    // timing.
    for (auto _ : state)
        if (!JsonUtil::WriteEncryptedLineLater([&plain] { return plain; }, kRoster))
            state.SkipWithError("write failed");
    state.SetLabel(std::to_string(plain.size()) + " characters");
}
BENCHMARK(BM_EncryptAndWriteRoster)->Unit(benchmark::kMicrosecond);

void BM_ReadRosterBack(benchmark::State& state) {
    const kigyo::test::FreshGame game;
    // Written once before the loop, so that each round times only loading, decrypting and parsing.
    JsonUtil::WriteEncryptedLineLater(rosterText, kRoster);
    for (auto _ : state) {
        auto record = JsonUtil::LoadJsonFileDecrypt<eng::Json>(kRoster);
        if (!record) state.SkipWithError("read failed");
        benchmark::DoNotOptimize(record);
    }
}
BENCHMARK(BM_ReadRosterBack)->Unit(benchmark::kMicrosecond);

// Touches no file, so it needs no FreshGame; set against BM_EncryptAndWriteRoster it shows how
// much of that time is encryption.
void BM_EncryptOnly(benchmark::State& state) {
    const std::string plain = rosterText();
    for (auto _ : state)
        benchmark::DoNotOptimize(Crypt::Encrypt(plain));
}
BENCHMARK(BM_EncryptOnly)->Unit(benchmark::kMicrosecond);

void BM_OneSettingsWrite(benchmark::State& state) {
    const kigyo::test::FreshGame game;
    int i = 0;
    // Counting up gives each write a value different from the last, so none can be passed over as
    // unchanged.
    for (auto _ : state)
        PrefsUtility::SetInt("Mahjong", ++i);
}
BENCHMARK(BM_OneSettingsWrite)->Unit(benchmark::kMicrosecond);

} // namespace
