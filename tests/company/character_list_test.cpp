// The character list base, through the phone book's list: entries kept in step with the
// roster across showings, the nine sort keys, stable sorting, and names that repeat.
#include "characters/character_manager.hpp"
#include "company/phone_book_controller.hpp"
#include "company/phone_character_button.hpp"
#include "company/phonebook_chara_list.hpp"
#include "company/switch_sort_view.hpp"
#include "dialogue/dialogue_screens.hpp"
#include "engine/base/log.hpp"
#include "engine/engine_fixture.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/widgets/button.hpp"
#include "engine/ui/widgets/scroll_list.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace kigyo::test {
namespace {

using ::testing::ElementsAre;
using Key = CharacterListManager::SORT_KEY_STATE;

// Builds a canvas with a scroll list and the phone book's list on it, then leaves roster and
// showing to the tests. The helpers read the list from two sides, the entries it holds and the
// child objects on screen, because a sort or an update has to keep both in the same order.
class CharacterListTest : public EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        PhoneBookController::Register();
        eng::Object& canvas = eng::World::create("Canvas");
        canvas.addComponent<eng::Canvas>();
        listObject = &eng::World::create("List", &canvas);
        listObject->addComponent<eng::ScrollList>();
        list = listObject->addComponent<PhonebookCharaList>();
        // The template is asked for by screen name, hence the Register call above. Its result is
        // dereferenced here, so it must not be null.
        list->statusButton =
            *DialogueScreens::Template(PhoneBookController::Myname, PhoneBookController::ButtonTemplate);
    }
    static CharacterManager& roster() { return *CharacterManager::GetInstance(); }
    // Entry names in display order, and the entry objects in child order.
    std::vector<std::string> entries() const {
        std::vector<std::string> names;
        for (const auto& b : list->buttons)
            names.push_back(b->Status.Mydata.Name);
        return names;
    }
    // Skips objects that are marked destroyed but still hang under the list, so a removed entry
    // does not count as a child.
    std::vector<std::string> children() const {
        std::vector<std::string> names;
        for (const eng::Object* o : listObject->children())
            if (!o->destroyed()) names.push_back(o->name());
        return names;
    }
    // Gives the first entry of that name, so of two people with one name the second is out of
    // reach here. The result is null when no entry matches.
    PhoneCharacterButton* entry(const std::string& name) const {
        for (const auto& b : list->buttons)
            if (b->Status.Mydata.Name == name) return dynamic_cast<PhoneCharacterButton*>(b.get());
        return nullptr;
    }

    eng::Object* listObject = nullptr;
    PhonebookCharaList* list = nullptr;
};

TEST_F(CharacterListTest, EveryShowingBringsTheEntriesInStepWithTheRoster) {
    for (const char* name : {"A田", "B藤", "C宮"})
        roster().CreateNewCharacter(name);
    list->Open();
    ASSERT_THAT(entries(), ElementsAre("A田", "B藤", "C宮"));
    // Kept as a pointer so that the later comparison can tell an entry updated in place from one
    // rebuilt under the same name.
    PhoneCharacterButton* kept = entry("B藤");

    // While the list is hidden: one joins the company, one changes, one is met.
    listObject->setActive(false);
    roster().AddCharacterToCompany("A田");
    roster().Find("B藤")->UpdateAbility(AbilityNumber::Technique, 165, false);
    roster().CreateNewCharacter("D村");
    listObject->setActive(true);
    list->Open();
    step(1);

    EXPECT_THAT(entries(), ElementsAre("B藤", "C宮", "D村"));
    EXPECT_THAT(children(), ElementsAre("B藤", "C宮", "D村"));
    EXPECT_EQ(entry("B藤"), kept) << "a changed person is redrawn in place";
    EXPECT_THAT(kept->button->label(), ::testing::HasSubstr("技術力:15"));
    // Down counts from 0 over the whole roster, not over the entries: A田 has left the list but
    // still holds position 0, so D村 is at 3 although it is the third entry shown.
    EXPECT_EQ(entry("D村")->Status.Mydata.Down, 3) << "the roster position";

    roster().RemoveCharacterData(*roster().Find("C宮"));
    // Initialize alone brings the entries in step; the list need not be opened again after a
    // removal.
    list->Initialize();
    EXPECT_THAT(entries(), ElementsAre("B藤", "D村"));
}

// Each case raises one field of one record. Its own key must then order the pair one way and not
// the other, while the remaining eight keys must see a tie. A comparison that reads a second
// field, or falls back to another as a tie-break, fails here.
TEST_F(CharacterListTest, EachSortKeyComparesItsOwnField) {
    struct Case {
        int key;
        std::function<void(CharacterStatus&)> raise;
    };
    const std::vector<Case> cases{
        {Key::Down, [](CharacterStatus& c) { c.Mydata.Down = 4; }},
        {Key::Technique, [](CharacterStatus& c) { c.Level[0] = 9; }},
        {Key::Charisma, [](CharacterStatus& c) { c.Level[1] = 9; }},
        {Key::Sales, [](CharacterStatus& c) { c.Level[2] = 9; }},
        {Key::Leadership, [](CharacterStatus& c) { c.Level[3] = 9; }},
        {Key::Favorite, [](CharacterStatus& c) { c.Level[4] = 9; }},
        {Key::Role, [](CharacterStatus& c) { c.Mydata.Role = 3; }},
        {Key::Name, [](CharacterStatus& c) { c.Mydata.Name = "B田"; }},
        {Key::Dissatisfaction, [](CharacterStatus& c) { c.Mydata.Dissatisfaction = 40; }},
    };
    for (const Case& k : cases) {
        CharacterStatus low, high;
        // Equal names keep the Name key at a tie in the other cases; only the Name case replaces
        // the second one, with "B田".
        low.Mydata.Name = "A田";
        high.Mydata.Name = "A田";
        k.raise(high);
        EXPECT_TRUE(CharacterListManager::SortKeyLess(low, high, k.key)) << "key " << k.key;
        EXPECT_FALSE(CharacterListManager::SortKeyLess(high, low, k.key)) << "key " << k.key;
        for (const Case& other : cases) {
            if (other.key == k.key) continue;
            EXPECT_FALSE(CharacterListManager::SortKeyLess(low, high, other.key))
                << "key " << other.key << " must not see the field of key " << k.key;
        }
    }
    CharacterStatus a, b;
    // The names differ so that an unknown key falling back to a comparison by name would return
    // true and be noticed.
    b.Mydata.Name = "Z谷";
    for (int unknown : {-1, 9})
        EXPECT_FALSE(CharacterListManager::SortKeyLess(a, b, unknown));
}

TEST_F(CharacterListTest, SortingIsStableAndMovesTheEntryObjects) {
    for (const char* name : {"B藤", "A田", "C宮", "D村"})
        roster().CreateNewCharacter(name);
    // Technique: A田 and D村 level 6, the other two level 1.
    for (CharacterStatus& c : roster().CharacterStatuses) {
        // Writing Ability directly leaves Level as it was, so SetLevel has to follow; 30 points
        // give level 6 and 0 points give level 1.
        c.Mydata.Ability[ToIndex(AbilityNumber::Technique)] =
            c.Mydata.Name == "A田" || c.Mydata.Name == "D村" ? 30 : 0;
        c.SetLevel(false);
    }
    list->Open();

    // The second argument is the direction: -1 sorts descending and 1 ascending.
    list->SortCharacter(Key::Name, -1);
    EXPECT_THAT(entries(), ElementsAre("D村", "C宮", "B藤", "A田"));
    EXPECT_THAT(children(), ElementsAre("D村", "C宮", "B藤", "A田"));

    // Ties keep the order the previous sort left, in both directions.
    list->SortCharacter(Key::Technique, -1);
    // From D村, C宮, B藤, A田, the two at level 6 come first as D村, A田 and the two at level 1 follow
    // as C宮, B藤, each pair in the order it had.
    EXPECT_THAT(entries(), ElementsAre("D村", "A田", "C宮", "B藤"));
    list->SortCharacter(Key::Technique, 1);
    // Ascending is not the reverse of the descending result: the level groups change places, but
    // C宮 stays before B藤 and D村 before A田.
    EXPECT_THAT(entries(), ElementsAre("C宮", "B藤", "D村", "A田"));
    list->SortCharacter(Key::Down, 1);
    EXPECT_THAT(children(), ElementsAre("B藤", "A田", "C宮", "D村")) << "back to roster order";
    list->SortCharacter(42, 1);
    EXPECT_THAT(entries(), ElementsAre("B藤", "A田", "C宮", "D村")) << "an unknown key keeps the order";
}

TEST_F(CharacterListTest, TwoPeopleOfOneNameKeepAnEntryEachWithAWarning) {
    roster().CreateNewCharacter("A田");
    // Copied out before the push_back below, which may move the roster's storage and leave
    // pointers from Find dangling.
    CharacterStatus twin = *roster().Find("A田");
    twin.UpdateAbility(AbilityNumber::Favorite, 165, false);
    // Pushed straight into the roster, so the list meets two records that nothing but their
    // content tells apart.
    roster().CharacterStatuses.push_back(twin);
    list->Open();
    ASSERT_THAT(entries(), ElementsAre("A田", "A田"));
    EXPECT_EQ(list->buttons[1]->Status.LevelOf(AbilityNumber::Favorite), 15) << "each shows its own record";
    EXPECT_TRUE(eng::Log::contains("同じ名前の人物が複数います: A田", eng::LogLevel::Warning));

    // One of them joins: only the other's entry stays, and a second showing changes nothing.
    roster().CharacterStatuses[0].Mydata.Role = 1;
    list->Initialize();
    // The name still matches two records, one of them now in the company. A repeat pass must not
    // drop the remaining entry or tie it to the wrong record; level 15 below shows it is still the
    // twin's.
    list->Initialize();
    ASSERT_THAT(entries(), ElementsAre("A田"));
    EXPECT_EQ(list->buttons[0]->Status.LevelOf(AbilityNumber::Favorite), 15);
}

TEST_F(CharacterListTest, SearchFilterHidesEntriesAndEachShowingClearsIt) {
    for (const char* name : {"A田", "B藤", "A村"})
        roster().CreateNewCharacter(name);
    eng::Object& empty = eng::World::create("NoData", listObject->parent());
    list->nodata_text = &empty;
    eng::Object& view = eng::World::create("View");
    eng::Object& search = eng::World::create("Search");
    auto* panels = eng::World::create("Switch").addComponent<SwitchSortView>();
    panels->view = &view;
    panels->sort = &search;
    list->switchSortView = panels;
    std::string wanted = "A";
    // Find gets its predicate by calling sortTerms. The outer lambda refers to wanted and the
    // inner one copies it, so a change to wanted takes effect at the next Find. The string has to
    // outlive the list's use of the function.
    list->sortTerms = [&wanted] {
        return
            [wanted](const ListButton* b) { return b->Status.Mydata.Name.find(wanted) != std::string::npos; };
    };
    list->Open();
    panels->ShowSort();
    EXPECT_FALSE(view.activeSelf());

    list->Find();
    // Entries that fail the search stay in buttons with their object inactive, so the names shown
    // are read from the active state and not from the size of the list.
    const auto shownNames = [this] {
        std::vector<std::string> names;
        for (const auto& b : list->buttons)
            if (b->object().activeSelf()) names.push_back(b->Status.Mydata.Name);
        return names;
    };
    EXPECT_THAT(shownNames(), ElementsAre("A田", "A村"));
    EXPECT_FALSE(empty.activeSelf());
    wanted = "Z";
    list->Find();
    EXPECT_TRUE(shownNames().empty());
    EXPECT_TRUE(empty.activeSelf()) << "the empty-list text";

    // wanted is still "Z" here, so seeing all three names proves that Open drops the search
    // instead of running it again.
    list->Open();
    EXPECT_THAT(shownNames(), ElementsAre("A田", "B藤", "A村")) << "a showing clears the search";
    EXPECT_TRUE(view.activeSelf());
    EXPECT_FALSE(search.activeSelf()) << "and shows the list panel";
}

} // namespace
} // namespace kigyo::test
