// A character list of company size and beyond: building its entries, bringing them in step
// with an unchanged roster, sorting them, and a frame with the list on screen (only the rows
// in view are walked).
#include "characters/character_manager.hpp"
#include "company/phone_book_controller.hpp"
#include "company/phonebook_chara_list.hpp"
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

// A headless engine with a list of `people` acquaintances on a canvas, entries not yet built.
class Book {
public:
    // game_ is a member, so the fresh game is already set up when this body runs. The engine comes
    // first here, then the screen's registration, the roster and last the widgets. Nothing calls
    // Open, so each benchmark decides whether the building of entries is timed.
    explicit Book(int people) {
        eng::Engine::current().init(eng::makeHeadlessBackend());
        PhoneBookController::Register();
        CharacterManager* roster = CharacterManager::GetInstance();
        for (int i = 0; i < people; ++i) {
            CharacterData d;
            d.Name = "知人" + std::to_string(i);
            // Spreads the people over the values 0 to 3: person 6 gets 2.
            d.Personal = i % 4;
            roster->CharacterStatuses.emplace_back(std::move(d), false);
        }
        eng::Object& canvas = eng::World::create("Canvas");
        canvas.addComponent<eng::Canvas>();
        eng::Object& box = eng::World::create("List", &canvas);
        box.rect().size = {600, 1300};
        box.addComponent<eng::ScrollList>()->setSpacing(16);
        list_ = box.addComponent<PhonebookCharaList>();
        // Set before any Open, since that is when the entries are built, and looked up only after
        // Register has run.
        list_->statusButton =
            *DialogueScreens::Template(PhoneBookController::Myname, PhoneBookController::ButtonTemplate);
    }
    PhonebookCharaList& list() { return *list_; }

private:
    const kigyo::test::FreshGame game_;
    PhonebookCharaList* list_ = nullptr;
};

// Each pass needs a new Book, because a second Open on the same one would find its entries built,
// which is the case BM_ListShowingAgain times.
void BM_ListFirstShowing(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        Book book(int(state.range(0)));
        state.ResumeTiming();
        book.list().Open();
    }
}
BENCHMARK(BM_ListFirstShowing)->Arg(50)->Arg(500)->Unit(benchmark::kMillisecond);

void BM_ListShowingAgain(benchmark::State& state) {
    Book book(int(state.range(0)));
    book.list().Open();
    for (auto _ : state)
        book.list().Open();
}
BENCHMARK(BM_ListShowingAgain)->Arg(500)->Unit(benchmark::kMillisecond);

void BM_ListSortByName(benchmark::State& state) {
    Book book(int(state.range(0)));
    book.list().Open();
    // Flips between 1 and -1 so that each pass has a list to reorder; the same direction again
    // would sort a list already in order.
    int order = 1;
    for (auto _ : state) {
        book.list().SortCharacter(CharacterListManager::Name, order);
        order = -order;
    }
}
BENCHMARK(BM_ListSortByName)->Arg(500)->Unit(benchmark::kMillisecond);

void BM_FrameWithListShown(benchmark::State& state) {
    Book book(int(state.range(0)));
    book.list().Open();
    // One untimed frame takes the first showing's work, so the loop times a settled list.
    eng::Engine::current().step();
    for (auto _ : state)
        eng::Engine::current().step();
}
BENCHMARK(BM_FrameWithListShown)->Arg(500)->Unit(benchmark::kMillisecond);

} // namespace
