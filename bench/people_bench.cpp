// Placing the people of both maps after a calendar step, on a roster of 1000: members with
// bosses and some dissatisfied, and acquaintances to draw from.
#include "characters/character_status.hpp"
#include "field/create_non_player.hpp"

#include <benchmark/benchmark.h>
#include <string>
#include <vector>

namespace {

std::vector<CharacterStatus> Roster(int people) {
    std::vector<CharacterStatus> roster;
    roster.reserve(static_cast<std::size_t>(people));
    for (int i = 0; i < people; ++i) {
        CharacterData d;
        d.Name = "人" + std::to_string(i);
        // Four in five are members, half of them under a boss; every seventh is dissatisfied.
        d.Role = i % 5 == 0 ? 0 : 1 + i % 4;
        d.Boss = i % 2 == 0 ? "non" : "人" + std::to_string(i - 1);
        d.Dissatisfaction = i % 7 == 0 ? 50 + i % 30 : i % 40;
        roster.emplace_back(std::move(d), false);
    }
    return roster;
}

void BM_PlaceBothMaps(benchmark::State& state) {
    const std::vector<CharacterStatus> roster = Roster(static_cast<int>(state.range(0)));
    const std::vector<std::string> story{"I知", "I部"};
    for (auto _ : state) {
        CreateNonPlayer::SetCompanyCharacters(roster);
        CreateNonPlayer::SetFieldCharacters(roster, story);
        benchmark::DoNotOptimize(CreateNonPlayer::FieldCharaName);
        benchmark::DoNotOptimize(CreateNonPlayer::CompanyCharaName);
    }
}
BENCHMARK(BM_PlaceBothMaps)->Arg(1000)->Unit(benchmark::kMicrosecond);

} // namespace
