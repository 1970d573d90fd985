// The roster's weekly and monthly passes and its file, on rosters of company size and beyond.
#include "characters/character_manager.hpp"
#include "characters/player_manager.hpp"
#include "company/dispatch_manager.hpp"
#include "engine/base/random.hpp"
#include "support/fresh_game.hpp"

#include <benchmark/benchmark.h>
#include <string>
#include <vector>

namespace {

// A fresh data folder, the game's assets and a company of `members` employees (every third
// one dispatched), with the dispatch table loaded.
class Company {
public:
    explicit Company(int members) {
        PlayerManager* player = PlayerManager::GetInstance();
        player->Mystatus.Mydata.Role = 2;
        player->Mystatus.Mydata.Daydata = DayDate(5);
        player->DispatchRank = "Five";
        dispatch_.awake();
        dispatch_.SetEnabled(true);

        roster_ = CharacterManager::GetInstance();
        for (int i = 0; i < members; ++i) {
            CharacterData d;
            d.Name = "社員" + std::to_string(i);
            d.Role = 1 + i % 4;
            d.Personal = i % 4;
            d.Boss = i % 5 == 0 || i == 0 ? "non" : "社員" + std::to_string(i - 1);
            for (auto& a : d.Ability)
                a = eng::Random::range(0, 120);
            d.Daydata = DayDate(5);
            if (i % 3 == 0)
                d.BusinessName = DispatchManager::BusinessName[static_cast<std::size_t>(1 + i % 5)];
            roster_->CharacterStatuses.emplace_back(std::move(d), false);
        }
    }
    ~Company() { dispatch_.onDestroy(); }
    CharacterManager* roster() { return roster_; }
    // Growth soon caps everyone, which would end each pass early; start every pass afresh.
    void Restore() {
        if (initial_.empty()) initial_ = roster_->CharacterStatuses;
        roster_->CharacterStatuses = initial_;
    }

private:
    kigyo::test::FreshGame game_;
    DispatchManager dispatch_;
    CharacterManager* roster_ = nullptr;
    std::vector<CharacterStatus> initial_;
};

void BM_GetEmployeeMoney(benchmark::State& state) {
    Company company(static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(company.roster()->GetEmployeeMoney());
}
BENCHMARK(BM_GetEmployeeMoney)->Arg(50)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_CharactersStatusUp(benchmark::State& state) {
    Company company(static_cast<int>(state.range(0)));
    company.Restore();
    for (auto _ : state) {
        state.PauseTiming();
        company.Restore();
        state.ResumeTiming();
        company.roster()->CharactersStatusUp();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_CharactersStatusUp)->Arg(50)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_SaveRoster(benchmark::State& state) {
    Company company(static_cast<int>(state.range(0)));
    for (auto _ : state)
        company.roster()->Save();
}
BENCHMARK(BM_SaveRoster)->Arg(1000)->Unit(benchmark::kMillisecond);

// What the weekly turn check costs the roster: growth of every member, then one save.
void BM_WeeklyGrowthWithSave(benchmark::State& state) {
    Company company(static_cast<int>(state.range(0)));
    company.Restore();
    for (auto _ : state) {
        state.PauseTiming();
        company.Restore();
        state.ResumeTiming();
        company.roster()->CharactersStatusUp();
        company.roster()->Save();
    }
}
BENCHMARK(BM_WeeklyGrowthWithSave)->Arg(1000)->Unit(benchmark::kMillisecond);

} // namespace
