/*
 * Checks when three side-character events fire: Yヒサ leaving, M上 passing on a new contact, and I部
 * leaving. Each rule is a function of a Facts value, so a base builder makes facts that satisfy
 * every condition and each case then alters one of them to show that it matters. The roster
 * positions in the builders are part of this arrangement, because the cases change entries by
 * index. The last test leaves Facts aside and lets the check gather its own from the player, the
 * roster, the calendar and the settings store, which must therefore be filled before the check is
 * asked.
 */
#include "events/confirm_sub_character.hpp"

#include "calendar/day_calendar.hpp"
#include "characters/characters_support.hpp"
#include "engine/io/prefs.hpp"
#include "support/day_dates.hpp"

#include <functional>
#include <gtest/gtest.h>

using namespace kigyo::test;

namespace {

using Facts = ConfirmSubCharacter::Facts;

// Months and years count from 0, so year 1 is the second year. The first index and the week are
// fixed, because the cases here vary only the weekday, month and year.
DayDate Date(int dayOfWeek, int month, int year) {
    return kigyo::test::dayDate(0, dayOfWeek, 1, month, year);
}

// The date is taken by value and moved into the record, so callers can hand over a temporary. The
// role 0 stands for an acquaintance, as the cases below use it.
CharacterStatus Joined(const char* name, int role, DayDate since) {
    CharacterData d = Person(name, {}, role);
    d.Daydata = std::move(since);
    return CharacterStatus(std::move(d), false);
}

// Replaces the whole player status, so a case can call it again after the base builder and the
// later level wins.
void SetTechnique(Facts& f, int level) {
    f.player = CharacterStatus(Person("{username}", {{AbilityNumber::Technique, level}}, 2), false);
}

// The change is applied to a freshly built base, so it need only touch the one fact that the case
// is about.
struct Case {
    const char* name;
    std::function<void(Facts&)> change;
    bool fires;
};

// Wednesday of the second year, month 0; Yヒサ joined exactly twelve months ago.
Facts YhisaBase() {
    Facts f;
    // Level 11 still lets the event fire, and the case with level 12 does not, so the base stands
    // right at the limit.
    SetTechnique(f, 11);
    f.now = Date(DayData::Wednesday, 0, 1);
    f.yhisaEnded = true;
    // Yヒサ must stay last, at index 1: the cases reach the entry as roster[1] and remove it with
    // pop_back.
    f.roster = {Joined("K部", 1, Date(0, 0, 0)), Joined("Yヒサ", 1, Date(0, 0, 0))};
    return f;
}

// Wednesday of the second year, month 5; M上 joined five months ago.
Facts MkamiBase() {
    Facts f;
    f.now = Date(DayData::Wednesday, 5, 1);
    f.foundingEnded = true;
    // M上 is alone in the roster, and the cases change the entry as roster[0].
    f.roster = {Joined("M上", 1, Date(0, 0, 1))};
    return f;
}

// Wednesday of the first year, month 3, with both arcs ended and exactly three dismissals, the
// smallest number that fires in the cases. I部 sits at index 1, where the acquaintance case lowers
// the role to 0.
Facts IbeBase() {
    Facts f;
    f.now = Date(DayData::Wednesday, 3, 0);
    f.foundingEnded = true;
    f.ibeEnded = true;
    f.characterRemove = 3;
    f.roster = {Joined("K部", 1, Date(0, 0, 0)), Joined("I部", 2, Date(0, 1, 0))};
    return f;
}

class ConfirmSubCharacterTest : public GameTest {};

// The stay is counted in whole months across the year change: from month 0 of year 0 to month 0 of
// year 1 is 12 and fires, while joining in month 1 gives 11 and does not. An entry without a join
// date never fires.
TEST_F(ConfirmSubCharacterTest, YhisaLeavesAWeakPlayerAfterAYear) {
    const Case cases[] = {
        {"as set up", [](Facts&) {}, true},
        {"Tuesday", [](Facts& f) { f.now[DayData::DayOfWeek].Num = DayData::Tuesday; }, false},
        {"Thursday", [](Facts& f) { f.now[DayData::DayOfWeek].Num = DayData::Thurshday; }, false},
        {"technique level 12", [](Facts& f) { SetTechnique(f, 12); }, false},
        {"eleven months", [](Facts& f) { f.roster[1].Mydata.Daydata = Date(0, 1, 0); }, false},
        {"arc not ended", [](Facts& f) { f.yhisaEnded = false; }, false},
        {"not in the roster", [](Facts& f) { f.roster.pop_back(); }, false},
        {"no join date", [](Facts& f) { f.roster[1].Mydata.Daydata.clear(); }, false},
    };
    for (const Case& c : cases) {
        // Built anew for each case, since the change edits it in place and would otherwise carry
        // over.
        Facts f = YhisaBase();
        c.change(f);
        const auto who = ConfirmSubCharacter::YhisaRetirement(f);
        // Asserted rather than expected, and compared as a bool, so the name is looked at only
        // when somebody was returned.
        ASSERT_EQ(who.has_value(), c.fires) << c.name;
        if (who) {
            EXPECT_EQ(who->Mydata.Name, "Yヒサ") << c.name;
        }
    }
}

// The limit on the stay is strict: five months after joining the event fires, at six it no longer
// does. The contact flag makes it a one-time event, since a value of 1 blocks it.
TEST_F(ConfirmSubCharacterTest, MkamiBringsANewContactWhileNew) {
    const Case cases[] = {
        {"as set up", [](Facts&) {}, true},
        {"six months in the company", [](Facts& f) { f.now[DayData::Month].Num = 6; }, false},
        {"first year", [](Facts& f) { f.now = Date(DayData::Wednesday, 5, 0); }, false},
        {"Friday", [](Facts& f) { f.now[DayData::DayOfWeek].Num = DayData::Friday; }, false},
        {"contact already added", [](Facts& f) { f.tsawaAddPhone = 1; }, false},
        {"company not founded", [](Facts& f) { f.foundingEnded = false; }, false},
        {"an acquaintance only", [](Facts& f) { f.roster[0].Mydata.Role = 0; }, false},
        {"no join date", [](Facts& f) { f.roster[0].Mydata.Daydata.clear(); }, false},
    };
    for (const Case& c : cases) {
        Facts f = MkamiBase();
        c.change(f);
        EXPECT_EQ(ConfirmSubCharacter::MkamiAddPhoneTsawa(f), c.fires) << c.name;
    }
}

// Two dismissals are too few and three are enough. Both the founding arc and Ibe's own arc must
// have ended, and I部 must be a member rather than an acquaintance.
TEST_F(ConfirmSubCharacterTest, IbeLeavesAfterThreeDismissals) {
    const Case cases[] = {
        {"as set up", [](Facts&) {}, true},
        {"two dismissals", [](Facts& f) { f.characterRemove = 2; }, false},
        {"Monday", [](Facts& f) { f.now[DayData::DayOfWeek].Num = DayData::Monday; }, false},
        {"Ibe's arc not ended", [](Facts& f) { f.ibeEnded = false; }, false},
        {"company not founded", [](Facts& f) { f.foundingEnded = false; }, false},
        {"an acquaintance only", [](Facts& f) { f.roster[1].Mydata.Role = 0; }, false},
    };
    for (const Case& c : cases) {
        Facts f = IbeBase();
        c.change(f);
        const auto who = ConfirmSubCharacter::IbeRetirement(f);
        ASSERT_EQ(who.has_value(), c.fires) << c.name;
        if (who) {
            EXPECT_EQ(who->Mydata.Name, "I部") << c.name;
        }
    }
}

TEST_F(ConfirmSubCharacterTest, LiveStateComesFromStoriesSettingsAndCalendar) {
    PlayerManager* player = SetPlayer({}, 2);
    player->Mystatus.Mydata.Daydata = Date(0, 0, 0); // founded, so the founding arc has ended
    AddToRoster(Joined("I部", 1, Date(0, 0, 0)).Mydata);
    // The check reads the date back from the saved calendar, so nothing after this line would mean
    // much if the save failed.
    ASSERT_TRUE(DayCalendar::SaveToday(Date(DayData::Wednesday, 2, 0)));
    eng::Prefs::setInt("CharacterRemove", 3);

    // One check object serves both calls below. The second sees the new "isobe" value, which shows
    // that the facts are gathered at each call and not kept from construction.
    const ConfirmSubCharacter check;
    EXPECT_FALSE(check.IbeRetirement()) << "Ibe's arc has not ended";
    eng::Prefs::setInt("isobe", 3);
    const auto who = check.IbeRetirement();
    ASSERT_TRUE(who);
    EXPECT_EQ(who->Mydata.Name, "I部");
    // False because no M上 is in the roster. The call is also needed for the next check: asking is
    // what leaves the contact flag in the store, so reading it with the default -1 then gives 0.
    EXPECT_FALSE(check.MkamiAddPhoneTsawa());
    // The contact flag is read with its default fixed in the store.
    EXPECT_EQ(eng::Prefs::getInt("TsawaAddPhone", -1), 0);
}

} // namespace
