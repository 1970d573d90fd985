/*
 * Exercises the singleton that keeps the game's characters: naming recruits, hiring and dismissing
 * them, changing them by name, placing them with partners, adding up pay and training them each
 * week. Tests fill the live list through AddToRoster or CreateNewCharacter, call roster methods,
 * then check the list in memory or a copy loaded back from the file. The player's record takes
 * part too, because its Role and date influence refunds, removal counts and balances. Random
 * results are checked by range or over many draws.
 */
#include "characters/character_manager.hpp"

#include "app/game_boot.hpp"
#include "calendar/day_calendar.hpp"
#include "calendar/day_canvas_controller.hpp"
#include "calendar/day_canvas_manager.hpp"

#include "characters/characters_support.hpp"
#include "company/dispatch_manager.hpp"
#include "engine/base/log.hpp"
#include "engine/io/files.hpp"
#include "engine/io/prefs.hpp"
#include "persistence/crypt.hpp"

#include <algorithm>
#include <gtest/gtest.h>
#include <set>

using namespace kigyo::test;

namespace {

class CharacterManagerTest : public GameTest {
protected:
    CharacterManager* roster = nullptr;
    void SetUp() override {
        GameTest::SetUp();
        GameBoot::RegisterScreens(); // whether the founding has ended comes from the stories
        roster = CharacterManager::GetInstance();
    }
    // Keeps list order, so comparing with a literal vector also checks that new people go to the
    // end.
    std::vector<std::string> Names() const {
        std::vector<std::string> out;
        for (const auto& c : roster->CharacterStatuses)
            out.push_back(c.Mydata.Name);
        return out;
    }
    // The roster as the file holds it.
    static std::vector<CharacterStatus> Stored() {
        // Drops the current instance so that GetInstance loads the file again. A test that goes on
        // working with the roster afterwards has to fetch the instance anew.
        CharacterManager::InitInstance();
        return CharacterManager::GetInstance()->CharacterStatuses;
    }
    // Raw points, not the level they give: 15 points are level 5.
    static int Points(const CharacterStatus& c, AbilityNumber a) { return c.AbilityPoints(a); }
};

TEST_F(CharacterManagerTest, RandomNamesAreALetterAndASurname) {
    std::set<char> letters;
    std::set<std::string> surnames;
    // The sets below must come out complete, so there are enough draws for all 25 letters and the
    // whole surname table to turn up.
    for (int i = 0; i < 1000; ++i) {
        const std::string name = roster->RandomName();
        ASSERT_GE(name[0], 'A');
        ASSERT_LE(name[0], 'Y');
        letters.insert(name[0]);
        // The letter is a single ASCII byte, so substr(1) cuts cleanly even though the surname is
        // multi-byte text.
        surnames.insert(name.substr(1));
    }
    EXPECT_EQ(letters.size(), 25u); // "Z" never occurs
    EXPECT_EQ(surnames, (std::set<std::string>(CharacterManager::characterConstName.begin(),
                                               CharacterManager::characterConstName.end())));
}

TEST_F(CharacterManagerTest, DuplicateNamesGetLetters) {
    AddToRoster(Person("Yヒサ", {}, 1)).Mydata.Boss = "A田";
    // The first A田 keeps the plain name until a second one arrives. Then the earlier person
    // becomes A田A, the new one A田B, and a Boss field holding the old name is rewritten.
    roster->CreateNewCharacter("A田");
    roster->CreateNewCharacter("A田");
    EXPECT_EQ(Names(), (std::vector<std::string>{"Yヒサ", "A田A", "A田B"}));
    EXPECT_EQ(roster->Find("Yヒサ")->Mydata.Boss, "A田A"); // the subordinate follows its boss

    // 24 more people take the letters C to Z, which makes 26 holders of the name. The suffix then
    // grows to two letters, AA and AB, like spreadsheet columns.
    for (char c = 'C'; c <= 'Z'; ++c)
        roster->CreateNewCharacter("A田");
    EXPECT_EQ(roster->CharacterStatuses.back().Mydata.Name, "A田Z");
    roster->CreateNewCharacter("A田");
    EXPECT_EQ(roster->CharacterStatuses.back().Mydata.Name, "A田AA");
    roster->CreateNewCharacter("A田");
    EXPECT_EQ(roster->CharacterStatuses.back().Mydata.Name, "A田AB");

    // A gap left by someone who went is filled first.
    roster->Dismissal("A田B");
    EXPECT_EQ(roster->CreateNewCharacter("A田").Mydata.Name, "A田B");
    // AA is free again although the later suffix AB is still in use, so the search has to start
    // from the beginning and not from the last suffix given.
    roster->RemoveCharacterData(*roster->Find("A田AA"));
    EXPECT_EQ(roster->CreateNewCharacter("A田").Mydata.Name, "A田AA");
}

TEST_F(CharacterManagerTest, DuplicateNamesStayUniqueBeyondTwoLetters) {
    for (int i = 0; i < 60; ++i)
        roster->CreateNewCharacter("K藤");
    auto names = Names();
    // Sorting puts equal names side by side, the only place adjacent_find looks.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(std::adjacent_find(names.begin(), names.end()), names.end());
    // Index 52 is the 53rd person: 0 to 25 hold A to Z, 26 to 51 hold AA to AZ, and 52 opens the
    // next block with BA.
    EXPECT_EQ(roster->CharacterStatuses[52].Mydata.Name, "K藤BA");
}

TEST_F(CharacterManagerTest, ChangingAnUnknownNameCreatesThatPerson) {
    roster->CreateNewCharacter("A田");
    roster->CreateNewCharacter("A田");
    // Both holders now carry a suffix, so the bare name matches nobody. UpdateAbility then creates
    // the person, who gets the next free letter, C.
    roster->UpdateAbility("A田", AbilityNumber::Technique, 2); // the exact name is gone
    EXPECT_EQ(Names(), (std::vector<std::string>{"A田A", "A田B", "A田C"}));
    const auto stored = Stored();
    ASSERT_EQ(stored.size(), 3u);
    // At least 2 rather than exactly 2, because a created person can already start with points in
    // Technique.
    EXPECT_GE(Points(stored[2], AbilityNumber::Technique), 2); // the change is stored too

    // An empty name creates nobody. The instance is fetched again because Stored() has reset it.
    CharacterManager::GetInstance()->UpdateAbility("", AbilityNumber::Technique, 2);
    EXPECT_EQ(CharacterManager::GetInstance()->CharacterStatuses.size(), 3u);
}

TEST_F(CharacterManagerTest, NewCharactersStartFromTheirEmphasis) {
    for (int i = 0; i < 40; ++i) {
        const CharacterStatus c = roster->CreateNewCharacter();
        // Personal doubles as the index of the emphasised ability, so it converts straight to
        // AbilityNumber.
        const auto p = static_cast<AbilityNumber>(c.Mydata.Personal);
        ASSERT_GE(c.Mydata.Personal, 0);
        ASSERT_LE(c.Mydata.Personal, 3);
        // 15 points lie between the thresholds 14 and 21, which makes level 5.
        EXPECT_EQ(Points(c, p), 15);
        EXPECT_EQ(c.LevelOf(p), 5);
        EXPECT_EQ(Points(c, AbilityNumber::Favorite), 0);
        for (int a = 0; a < AbilityCount; ++a) {
            if (a == c.Mydata.Personal || a == ToIndex(AbilityNumber::Favorite)) continue;
            // At most one point below the emphasis, so the emphasised ability is strictly the
            // highest.
            EXPECT_LE(c.Mydata.Ability[static_cast<std::size_t>(a)], 14);
        }
        EXPECT_EQ(c.Mydata.Role, 0);
        EXPECT_EQ(c.Mydata.Boss, "non");
    }
    // The first two of a game are salespeople.
    EXPECT_EQ(roster->CharacterStatuses[0].Mydata.Personal, 2);
    EXPECT_EQ(roster->CharacterStatuses[1].Mydata.Personal, 2);
    std::set<int> later;
    // The 38 recruits after the two forced ones must between them show all four emphases, 0 to 3.
    for (std::size_t i = 2; i < roster->CharacterStatuses.size(); ++i)
        later.insert(roster->CharacterStatuses[i].Mydata.Personal);
    EXPECT_EQ(later.size(), 4u);
    EXPECT_EQ(Stored().size(), 40u);
}

TEST_F(CharacterManagerTest, ADebtorsFirstRecruitsAreNotForcedToSales) {
    // The value 1 on the player's own record is what lifts the rule that the first recruits get
    // emphasis 2.
    PlayerManager::GetInstance()->Mystatus.Mydata.Dissatisfaction = 1;
    std::set<int> first;
    for (int i = 0; i < 30; ++i) {
        CharacterManager::InitInstance();
        // CreateNewCharacter saves the roster, so the reload brings back the recruit of the round
        // before. Clearing the list makes the next person a first recruit again.
        CharacterManager::GetInstance()->CharacterStatuses.clear();
        first.insert(CharacterManager::GetInstance()->CreateNewCharacter().Mydata.Personal);
    }
    EXPECT_GT(first.size(), 1u);
}

TEST_F(CharacterManagerTest, DismissalRefundsOnlyBeforeTheCompanyExists) {
    // The refund equals the dismissed person's pay: Technique level 4 and Sales level 1 give
    // 150000 + 4000 × 5 = 170000, written here as 158000 + 4000 × 3. In these cases standing 2
    // gets none, while the removal counter depends on the player having a date, so the third case
    // shows both a refund and a count.
    struct Case {
        int standing;
        bool founded;
        int refund, removals;
    } cases[] = {{1, false, 158000 + 4000 * 3, 0}, {2, true, 0, 1}, {0, true, 158000 + 4000 * 3, 1}};
    for (const auto& c : cases) {
        CharacterManager::InitInstance();
        roster = CharacterManager::GetInstance();
        // The case before left B田 and C田 in the file and its count in the prefs, so both are reset
        // by hand.
        roster->CharacterStatuses.clear();
        eng::Prefs::setInt("CharacterRemove", 0);
        auto* player = SetPlayer({}, c.standing);
        player->Mystatus.Mydata.Money = 1000;
        player->Mystatus.Mydata.Daydata = c.founded ? DayDate(5) : DayDate{};

        AddToRoster(Person("A田", {{AbilityNumber::Technique, 4}}, 2));
        AddToRoster(Person("B田", {}, 1)).Mydata.Boss = "A田";
        AddToRoster(Person("C田", {}, 0));
        roster->Dismissal("A田");

        EXPECT_EQ(Names(), (std::vector<std::string>{"B田", "C田"}));
        // A name that has left must not stay behind in Boss; the field falls back to "non", the
        // value for having no boss.
        EXPECT_EQ(roster->Find("B田")->Mydata.Boss, "non");
        EXPECT_EQ(roster->Find("B田")->Mydata.Dissatisfaction, 5);
        EXPECT_EQ(roster->Find("C田")->Mydata.Dissatisfaction, 0); // acquaintances do not mind
        EXPECT_EQ(player->Mystatus.Mydata.Money, 1000 + c.refund) << "standing " << c.standing;
        EXPECT_EQ(eng::Prefs::getInt("CharacterRemove", 0), c.removals);
        EXPECT_EQ(Stored().size(), 2u);
        EXPECT_EQ(PlayerManager::GetInstance()->Mystatus.Mydata.Money, 1000 + c.refund);
    }
}

TEST_F(CharacterManagerTest, JoiningTheCompanyStampsTodaysDate) {
    const DayDate stored = {{1, 0}, {3, 1}, {2, 2}, {4, 3}, {1, 4}};
    ASSERT_TRUE(DayCalendar::SaveToday(stored));
    AddToRoster(Person("A田"));
    AddToRoster(Person("B田"));
    roster->AddCharacterToCompany("A田"); // no strip on screen: the calendar file's date
    // Joining under an unknown name creates nobody: the list read back at the end holds two
    // people.
    roster->AddCharacterToCompany("誰か");
    EXPECT_EQ(roster->Find("A田")->Mydata.Role, 1);
    EXPECT_EQ(roster->Find("A田")->Mydata.Daydata, stored);

    // With the strip up, its current date; later steps do not move the stamp.
    auto& strip = eng::World::create("DayCanvas");
    auto* controller = strip.addComponent<DayCanvasController>();
    auto* calendar = strip.addComponent<DayCanvasManager>();
    calendar->Controller = controller;
    controller->DayData = {{0, 0}, {4, 1}, {3, 2}, {11, 3}, {2, 4}};
    roster->AddCharacterToCompany("B田");
    // Moves the calendar on after B田 has joined. The saved date must still be the earlier one, so
    // the stamp has to be a copy and not a link to the strip.
    calendar->NextTime({});
    const auto saved = Stored();
    ASSERT_EQ(saved.size(), 2u);
    EXPECT_EQ(saved[0].Mydata.Daydata, stored);
    EXPECT_EQ(saved[1].Mydata.Daydata, (DayDate{{0, 0}, {4, 1}, {3, 2}, {11, 3}, {2, 4}}));
    EXPECT_EQ(saved[1].Mydata.Role, 1);
}

TEST_F(CharacterManagerTest, RetirementRemovesWithoutRefundOrComplaints) {
    // Standing 1 brings a refund through Dismissal, so unchanged money here shows that this route
    // pays none.
    auto* player = SetPlayer({}, 1);
    AddToRoster(Person("I部", {}, 3));
    AddToRoster(Person("B田", {}, 1)).Mydata.Boss = "I部";
    // The argument has role 0 while the listed I部 has role 3: the person is found by name, not by
    // comparing whole records.
    roster->RemoveCharacterData(CharacterStatus(Person("I部")));
    EXPECT_EQ(Names(), (std::vector<std::string>{"B田"}));
    EXPECT_EQ(roster->Find("B田")->Mydata.Boss, "non");
    EXPECT_EQ(roster->Find("B田")->Mydata.Dissatisfaction, 0);
    // 100000 is what a new player starts with.
    EXPECT_EQ(player->Mystatus.Mydata.Money, 100000);

    roster->RemoveCharacterData(CharacterStatus(Person("誰か")));
    EXPECT_TRUE(eng::Log::contains("キャラクターが存在しなかったため、除外することが出来ませんでした。"));
    EXPECT_EQ(Stored().size(), 1u);
}

TEST_F(CharacterManagerTest, ChangesByName) {
    AddToRoster(Person("A田", {}, 1)).Mydata.Dissatisfaction = 51;
    // The amounts are added and then clamped: 0 + 120 stops at 100.
    roster->UpdateState("A田", 30, 120);
    // Halving rounds down, so 51 becomes 25.
    roster->DissatisfactionHalved("A田");
    // 8 points are exactly the threshold of level 4.
    roster->UpdateAbility("A田", AbilityNumber::Leadership, 8);
    // Unlike UpdateAbility, these two calls do nothing for an unknown name, so the stored roster
    // keeps its one member.
    roster->UpdateState("誰か", 30, 30);
    roster->DissatisfactionHalved("誰か");
    const auto stored = Stored();
    ASSERT_EQ(stored.size(), 1u);
    EXPECT_EQ(stored[0].Mydata.Physicalhelth, 30);
    EXPECT_EQ(stored[0].Mydata.Mentalhelth, 100);
    EXPECT_EQ(stored[0].Mydata.Dissatisfaction, 25);
    EXPECT_EQ(stored[0].LevelOf(AbilityNumber::Leadership), 4);
}

TEST_F(CharacterManagerTest, ThePlayerTagAddressesThePlayer) {
    roster->UpdateAbility("{username}", AbilityNumber::Sales, 3);
    // The tag also counts behind a title. Both gains land on the player, 3 + 5 = 8, and no
    // character named after the tag is created.
    roster->UpdateAbility("社長{username}", AbilityNumber::Sales, 5);
    EXPECT_TRUE(roster->CharacterStatuses.empty());
    PlayerManager::InitInstance();
    EXPECT_EQ(PlayerManager::GetInstance()->Mystatus.AbilityPoints(AbilityNumber::Sales), 8);
}

TEST_F(CharacterManagerTest, DispatchAssignmentReplacesThePartnersStaff) {
    for (const char* n : {"A田", "B田", "C田", "D田"})
        AddToRoster(Person(n, {}, 1));
    roster->Find("A田")->Mydata.BusinessName = "T社";
    roster->Find("D田")->Mydata.BusinessName = "B社";
    // The list is the partner's complete new staff. A田 is missing from it and is released, while
    // D田 works for another partner and is left alone.
    roster->UpdateDispatch({CharacterStatus(Person("B田")), CharacterStatus(Person("C田"))}, "T社");
    auto partner = [&](const char* n) { return roster->Find(n)->Mydata.BusinessName; };
    EXPECT_EQ(partner("A田"), "");
    EXPECT_EQ(partner("B田"), "T社");
    EXPECT_EQ(partner("C田"), "T社");
    EXPECT_EQ(partner("D田"), "B社");

    // One unknown entry: nothing changes, in memory or in the file.
    roster->UpdateDispatch({CharacterStatus(Person("A田")), CharacterStatus(Person("誰か"))}, "T社");
    EXPECT_EQ(partner("A田"), "");
    EXPECT_EQ(partner("B田"), "T社");
    const auto stored = Stored();
    EXPECT_EQ(stored[1].Mydata.BusinessName, "T社");
    EXPECT_EQ(stored[0].Mydata.BusinessName, "");
}

TEST_F(CharacterManagerTest, EmphasisAbilityNames) {
    AddToRoster(Person("A田")).Mydata.Personal = 3;
    // 12 lies outside the emphases 0 to 3. Asking for the name also repairs the record, so the
    // name returned and the number kept in Personal agree.
    AddToRoster(Person("B田")).Mydata.Personal = 12;
    EXPECT_EQ(roster->GetEmphasisAbility("A田"), "統率力");
    // A person who is not in the roster gets a neutral label instead of an ability name.
    EXPECT_EQ(roster->GetEmphasisAbility("誰か"), "ステータス");
    const std::string replaced = roster->GetEmphasisAbility("B田");
    EXPECT_EQ(CharacterManager::GetEmphasisAbilityNumber(replaced), roster->Find("B田")->Mydata.Personal);
    EXPECT_EQ(CharacterManager::GetEmphasisAbilityNumber("営業力"), 2);
    EXPECT_EQ(CharacterManager::GetEmphasisAbilityNumber("麻雀"), -1);
}

TEST_F(CharacterManagerTest, MonthlyEmployeeBalance) {
    UseCharacterFixtures();
    SetPlayer({}, 2);
    // Rank Two opens B社, the partner C田 is placed with below.
    PlayerManager::GetInstance()->DispatchRank = "Two";
    auto& dispatch = *AttachToGame<DispatchManager>();
    dispatch.SetEnabled(true);

    AddToRoster(Person("A田", {}, 1));                                                         // paid 158,000
    AddToRoster(Person("B田", {{AbilityNumber::Technique, 2}, {AbilityNumber::Sales, 4}}, 3)); // 174,000
    AddToRoster(Person("C田", {{AbilityNumber::Sales, 15}}, 1)).Mydata.BusinessName = "B社";   // 160 × 3000
    AddToRoster(Person("D田", {{AbilityNumber::Sales, 15}}, 0)); // an acquaintance costs nothing
    EXPECT_EQ(roster->GetEmployeeMoney(), 0) << "nobody has a join date yet";
    roster->Find("A田")->Mydata.Daydata = DayDate(5);
    // One join date in the roster is enough to switch the balance on. C田 brings in 480000 without
    // his own pay being taken off, and the two idle members cost 332000, which leaves 148000.
    EXPECT_EQ(roster->GetEmployeeMoney(), 480000 - 158000 - 174000);
    // Capital counts pay alone: C田's 150000 + 4000 × (1 + 15) = 214000 is included and his
    // dispatch income is not.
    EXPECT_EQ(roster->GetCapital(), -(158000 + 174000 + 214000));

    SetPlayer({}, 1);
    EXPECT_EQ(roster->GetEmployeeMoney(), 0) << "no company yet";
}

TEST_F(CharacterManagerTest, BalanceOfAHugeCompanyDoesNotOverflow) {
    SetPlayer({}, 2);
    // Each member costs 150000 + 4000 × 30 = 270000, so 20000 of them come to 5.4 billion, more
    // than twice what an int can hold. The result must stop at INT_MIN instead of wrapping to a
    // positive balance.
    for (int i = 0; i < 20000; ++i) {
        auto& c = roster->CharacterStatuses.emplace_back(
            Person("社員" + std::to_string(i), {{AbilityNumber::Technique, 15}, {AbilityNumber::Sales, 15}},
                   1),
            false);
        c.Mydata.Daydata = DayDate(5);
    }
    EXPECT_EQ(roster->GetEmployeeMoney(), INT_MIN);
    EXPECT_EQ(roster->GetCapital(), INT_MIN);
}

TEST_F(CharacterManagerTest, WeeklyGrowth) {
    AddToRoster(Person("A田", {}, 2)).Mydata.Personal = 0; // trains Technique
    // B田 has emphasis 0 as well, so the +2 goes to Technique, and the point taught by the boss
    // lands there too instead of in a random ability.
    AddToRoster(Person("B田", {}, 1)).Mydata.Boss = "A田"; // taught Technique by A田
    AddToRoster(Person("C田", {}, 1)).Mydata.Personal = 3;
    AddToRoster(Person("D田", {}, 0)).Mydata.Personal = 1; // acquaintance
    roster->CharactersStatusUp();

    auto total = [](const CharacterStatus& c) {
        int sum = 0;
        for (int a = 0; a < 4; ++a)
            sum += c.Mydata.Ability[static_cast<std::size_t>(a)];
        return sum;
    };
    const auto& a = *roster->Find("A田");
    const auto& b = *roster->Find("B田");
    const auto& c = *roster->Find("C田");
    EXPECT_GE(Points(a, AbilityNumber::Technique), 2);
    EXPECT_EQ(total(a), 3); // +2 emphasis, +1 in one of the four
    EXPECT_EQ(Points(b, AbilityNumber::Technique), 3);
    EXPECT_EQ(total(b), 3);
    EXPECT_GE(Points(c, AbilityNumber::Leadership), 2);
    EXPECT_EQ(total(c), 3);
    EXPECT_EQ(total(*roster->Find("D田")), 0);
}

TEST_F(CharacterManagerTest, ACappedMemberEndsTheWeeksGrowth) {
    CharacterData capped = Person("A田", {}, 1);
    // Ability 2 is full at 165, as are 0 and 1, so the +2 and the +1 both go to ability 3: 40 + 3
    // = 43. The pass over the roster stops there, and B田, next in the list, gains nothing that
    // week.
    capped.Personal = 2;
    capped.Ability = {165, 165, 165, 40, 0, 0, 0};
    AddToRoster(Person("Z田", {}, 0));
    AddToRoster(capped);
    AddToRoster(Person("B田", {}, 1));
    roster->CharactersStatusUp();
    EXPECT_EQ(roster->Find("A田")->Mydata.Ability, (std::array<int, 7>{165, 165, 165, 43, 0, 0, 0}));
    EXPECT_EQ(roster->Find("B田")->Mydata.Ability, (std::array<int, 7>{}));

    // All five trainable abilities full: nothing at all happens.
    roster->Find("A田")->Mydata.Ability = {165, 165, 165, 165, 165, 0, 0};
    roster->CharactersStatusUp();
    EXPECT_EQ(roster->Find("A田")->Mydata.Ability, (std::array<int, 7>{165, 165, 165, 165, 165, 0, 0}));
    EXPECT_EQ(roster->Find("B田")->Mydata.Ability, (std::array<int, 7>{}));
}

TEST_F(CharacterManagerTest, UnreadableRosterStartsEmptyAndIsRewritten) {
    CharacterManager::InitInstance();
    // Written between InitInstance and GetInstance, so it is what the next load finds.
    ASSERT_TRUE(eng::files::writeAtomic(DataFile("/data/character/NPCData.json"), "garbage\n"));
    EXPECT_TRUE(CharacterManager::GetInstance()->CharacterStatuses.empty());
    // The replacement is stored encrypted like any roster and holds an empty list, so the
    // following load succeeds.
    EXPECT_EQ(Crypt::Decrypt(eng::files::readAll(DataFile("/data/character/NPCData.json")).value()),
              R"({"Mylist":[]})");
}

TEST_F(CharacterManagerTest, SnapshotIsTheStoredRoster) {
    roster->CreateNewCharacter("A田");
    // CreateNewCharacter has already saved, so the file can be read without a separate save.
    const std::string file = eng::files::readAll(DataFile("/data/character/NPCData.json")).value();
    EXPECT_EQ(roster->Snapshot().dump(), Crypt::Decrypt(file));
}

} // namespace
