// The employee list with 500 members: its showing, a sort by every key, a search, and a frame
// while it scrolls (only the rows in view are laid out and drawn).
#include "characters/character_manager.hpp"
#include "company/list_button.hpp"
#include "company/sort_terms.hpp"
#include "company_screens/company_screens.hpp"
#include "company_screens/employees_list.hpp"
#include "company_screens/view_employee_controller.hpp"
#include "dialogue/dialogue_screens.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/object.hpp"
#include "engine/core/world.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/widgets/scroll_list.hpp"
#include "platform/headless/headless_backend.hpp"
#include "support/fresh_game.hpp"

#include <benchmark/benchmark.h>
#include <string>

namespace {

// A headless engine with the employee list of `members` members on a canvas.
class Staff {
public:
    // Fills the roster before the list component exists and leaves the entries to Show, so that a
    // benchmark can time the first showing or keep it out of its figure.
    explicit Staff(int members) {
        eng::Engine::current().init(eng::makeHeadlessBackend());
        CompanyScreens::Register();
        CharacterManager* roster = CharacterManager::GetInstance();
        for (int i = 0; i < members; ++i) {
            CharacterData d;
            d.Name = "社員" + std::to_string(i);
            d.Role = 1 + i % 4;
            d.Personal = i % 4;
            d.Dissatisfaction = i % 80;
            // Gives all of a member's abilities one value from 0 to 165. As 37 and 166 share no
            // factor, the first 166 members all differ and neighbours lie far apart: members 4, 5
            // and 6 get 148, 19 and 56, so a sort by ability does not meet a roster already in
            // order.
            d.Ability.fill((i * 37) % 166);
            roster->CharacterStatuses.emplace_back(std::move(d), false);
        }
        eng::Object& canvas = eng::World::create("Canvas");
        canvas.addComponent<eng::Canvas>();
        eng::Object& box = eng::World::create("List", &canvas);
        box.rect().size = {920, 1000};
        scroll_ = box.addComponent<eng::ScrollList>();
        scroll_->setSpacing(10);
        list_ = box.addComponent<EmployeesList>();
        list_->statusButton = *DialogueScreens::Template(ViewEmployeeController::Myname,
                                                         ViewEmployeeController::ButtonTemplate);
    }
    // As the screen shows it: in step with the roster, every entry at view 0.
    void Show() {
        list_->Initialize();
        // Set before SwitchButtonState, which takes no argument and so has to find the wanted view
        // here.
        list_->state = 0;
        list_->SwitchButtonState();
    }
    EmployeesList& list() { return *list_; }
    eng::ScrollList& scroll() { return *scroll_; }

private:
    // Declared first, so it is built before the constructor's body touches the roster and outlives
    // the two pointers below, which own nothing.
    const kigyo::test::FreshGame game_;
    EmployeesList* list_ = nullptr;
    eng::ScrollList* scroll_ = nullptr;
};

// A new Staff for each pass, built with the clock stopped: showing the same one twice would
// measure BM_EmployeeListShownAgain instead.
void BM_EmployeeListOpens(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        Staff staff(int(state.range(0)));
        state.ResumeTiming();
        staff.Show();
    }
}
BENCHMARK(BM_EmployeeListOpens)->Arg(500)->Unit(benchmark::kMillisecond);

void BM_EmployeeListShownAgain(benchmark::State& state) {
    Staff staff(int(state.range(0)));
    staff.Show();
    for (auto _ : state)
        staff.Show();
}
BENCHMARK(BM_EmployeeListShownAgain)->Arg(500)->Unit(benchmark::kMillisecond);

// Each key in turn, alternating directions: the figure is one sort.
void BM_EmployeeListSortsByAnyKey(benchmark::State& state) {
    Staff staff(int(state.range(0)));
    staff.Show();
    int key = 0;
    int order = 1;
    for (auto _ : state) {
        // Key and direction both change after every sort: the first calls are (0, 1), (1, -1), (2,
        // 1). The key wraps to 0 after SortKeyStateNum - 1, so the figure is an average over the
        // keys, and a run shorter than one lap leaves some out.
        staff.list().SortCharacter(key, order);
        key = (key + 1) % CharacterListManager::SortKeyStateNum;
        order = -order;
    }
}
BENCHMARK(BM_EmployeeListSortsByAnyKey)->Arg(500)->Unit(benchmark::kMillisecond);

void BM_EmployeeListFilters(benchmark::State& state) {
    Staff staff(int(state.range(0)));
    staff.Show();
    SortTerms::Terms terms;
    terms.ranges[0] = {"5", "12"};
    terms.role = SortTerms::RoleLeader;
    terms.name = "1";
    // Captures the terms by copy, so later changes to the local would not reach the filter.
    const CharacterListManager::Filter filter = [terms](const ListButton* b) {
        return terms.Matches(b->Status);
    };
    for (auto _ : state) {
        // Drops the previous pass's search first, so that each pass filters from the same starting
        // point.
        staff.list().FindClear();
        staff.list().ButtonEvent(filter);
    }
}
BENCHMARK(BM_EmployeeListFilters)->Arg(500)->Unit(benchmark::kMillisecond);

void BM_FrameScrollingEmployeeList(benchmark::State& state) {
    Staff staff(int(state.range(0)));
    staff.Show();
    eng::Engine::current().step();
    float at = 0;
    for (auto _ : state) {
        // Moves a hundredth of the scroll range per frame, about a hundred frames from end to end,
        // then jumps back to 0. The check comes before the addition, so the position can pass 1 by
        // less than one step.
        at = at >= 1 ? 0 : at + 0.01f;
        staff.scroll().setScrollPosition(at);
        eng::Engine::current().step();
    }
}
BENCHMARK(BM_FrameScrollingEmployeeList)->Arg(500)->Unit(benchmark::kMillisecond);

} // namespace
