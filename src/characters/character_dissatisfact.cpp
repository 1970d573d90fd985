/*
 * Raises the dissatisfaction of company members and turns high values into events. The player's
 * Role, compared with PresidentRole, picks between the rules before and after the founding, for
 * the update and for the event check alike. Updates change the roster and save it, while event
 * checks only read it and push to the shared sink, without which they log and stop. Messages and
 * fades finish later through callbacks, which look up the sink again instead of keeping a pointer
 * to it.
 */
#include "characters/character_dissatisfact.hpp"

#include "calendar/day_calendar.hpp"
#include "calendar/day_canvas_manager.hpp"
#include "calendar/day_data.hpp"
#include "characters/character_manager.hpp"
#include "characters/player_manager.hpp"
#include "engine/base/log.hpp"
#include "engine/core/statics.hpp"
#include "engine/io/prefs.hpp"
#include "frame/fade_contorller.hpp"
#include "frame/prefs_utility.hpp"
#include "persistence/money_utility.hpp"

#include <algorithm>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

// A reset can clear this while a message or fade is still open, so each callback tests it before
// use.
std::unique_ptr<DissatisfactionEventSink> CharacterDissatisfact::Events;

namespace {

using Kind = DissatisfactionEventSink::Kind;

eng::OnReset reset{[] { CharacterDissatisfact::Events.reset(); }};

bool isMember(const CharacterStatus& c) {
    return c.Mydata.Role != static_cast<int>(RoleState::Non);
}

// Takes 64 bits so that the sum of two ints cannot overflow before it is clamped.
int clampDissatisfaction(std::int64_t value) {
    return static_cast<int>(std::clamp<std::int64_t>(value, 0, CharacterDissatisfact::dissatisfactionLimit));
}

int playerStanding() {
    return PlayerManager::GetInstance()->Mystatus.Mydata.Role;
}

// Points are a loss: a positive number lowers favourability.
void loseFavorite(CharacterStatus& c, int points) {
    c.UpdateAbility(AbilityNumber::Favorite, -points, false);
}

// Today's five slots; outside the game screen the calendar's file holds the date.
DayDate currentDate() {
    if (DayCanvasManager::Instance) return DayCanvasManager::Instance->NowTime();
    return DayCalendar::OrInit(DayCalendar::LoadToday());
}

bool isTuesdayAfternoon() {
    const DayDate now = currentDate();
    // Guards the two indexed reads below; a date with too few slots counts as not Tuesday
    // afternoon.
    if (now.size() < static_cast<std::size_t>(DayData::DayDataStateNum)) return false;
    return now[DayData::DayOfWeek].Num == DayData::Tuesday && now[DayData::Time].Num == DayData::PM;
}

// Pending events about people who have left the company since they were pushed would play
// for a missing name; they are dropped unplayed.
void dropEventsOfFormerMembers(DissatisfactionEventSink& events, const CharacterManager& roster) {
    // A name missing from the roster counts as gone, just like a person whose Role is back to Non.
    const std::size_t dropped = events.DropPending([&roster](const std::string& name) {
        const CharacterStatus* c = roster.Find(name);
        return !c || !isMember(*c);
    });
    if (dropped > 0)
        eng::Log::info("dropped " + std::to_string(dropped) +
                       " pending event(s) of people no longer in the company");
}

// After the continuation's dialog: close the character window behind a fade, half a day passes.
void fadeToNextTurn() {
    FadeContorller::Load(
        [] {
            if (DissatisfactionEventSink* events = CharacterDissatisfact::Events.get()) {
                events->CloseCharacterWindow();
                events->NextTurn();
            }
        },
        FadeContorller::Normal);
}

} // namespace

std::string CharacterDissatisfact::GoAwayText(const CharacterStatus& member) {
    return member.Mydata.Name + "さん用に確保しておいた\n" +
           MoneyUtility::SplitMoney(member.GetCharacterPay()) + "円を手元に戻した";
}

std::string CharacterDissatisfact::ScoldText(const CharacterStatus& member) {
    return "社員の" + member.Mydata.Name + "に\n怒られてしまった・・・。";
}

// Examples: 7 members give 3, raised to 5; 24 give 12; 60 give 30, cut to 20.
int CharacterDissatisfact::EmployeesPaidPenalty(int memberCount) {
    return std::clamp(memberCount / 2, 5, 20);
}

void CharacterDissatisfact::DissatisfactionCheck() {
    PlayerManager* player = PlayerManager::GetInstance();
    player->RefreshHealth();
    // The recovery is a change of the player's record like any other: it is written at once.
    player->SavePlayerData();
    // The branch before the founding saves the roster itself, so returning here loses nothing.
    if (player->Mystatus.Mydata.Role < PlayerManager::PresidentRole) {
        DissatisfactionNonEmployees();
        return;
    }
    CharacterManager* roster = CharacterManager::GetInstance();
    const auto members =
        std::count_if(roster->CharacterStatuses.begin(), roster->CharacterStatuses.end(), isMember);
    // Exactly at the limit there is no extra: with a limit of 10, ten members give 0 and eleven
    // give 15.
    const int base = members > player->GetLimitEmployeeNum() ? unControlledPenalty : 0;
    RiseAllMembers(base);
    roster->Save();
}

void CharacterDissatisfact::RiseAllMembers(int base) {
    auto& list = CharacterManager::GetInstance()->CharacterStatuses;
    // People led by each boss, counted once: a per-member scan is quadratic in a large company.
    std::unordered_map<std::string, std::int64_t> led;
    // Counts the whole roster, members or not, which matches the count in the two-argument
    // DissatisfactionUpdate. Nothing below changes a Boss, so the counts hold for the whole pass.
    for (const auto& c : list)
        ++led[c.Mydata.Boss];
    for (auto& c : list) {
        if (!isMember(c)) continue;
        if (c.Mydata.Dissatisfaction > dissatisfactionLimit) {
            // dissatisMax is -40, so the loss passed is 40 and the ability changes by -40. The
            // member then skips the usual rise.
            loseFavorite(c, -dissatisMax);
            continue;
        }
        const auto it = led.find(c.Mydata.Name);
        DissatisfactionUpdate(c, base, it == led.end() ? 0 : it->second);
        // Tested after the rise, so a member going from 45 to 50 loses the point in the same pass.
        if (c.Mydata.Dissatisfaction >= dissatisfactionRelay) loseFavorite(c, RelayFavoriteLoss);
    }
}

void CharacterDissatisfact::DissatisfactionUpdate(CharacterStatus& member, int penalty) {
    const auto& list = CharacterManager::GetInstance()->CharacterStatuses;
    const auto led = std::count_if(list.begin(), list.end(), [&member](const CharacterStatus& c) {
        return c.Mydata.Boss == member.Mydata.Name;
    });
    DissatisfactionUpdate(member, penalty, led);
}

void CharacterDissatisfact::DissatisfactionUpdate(CharacterStatus& member, int penalty, std::int64_t led) {
    const PlayerManager* player = PlayerManager::GetInstance();
    // Example: penalty 15, Role 1, no boss, nobody led, preference 0 and Charisma level 20 give 15
    // + 1 + 1 - 4 = 13. With penalty 0 the sum is -2, which the clamp below lifts to 5.
    std::int64_t p = std::int64_t{penalty} + member.Mydata.Role;
    if (member.Mydata.Boss == "non") p += 1;
    // Leaders, managers and division heads carry their people's troubles too.
    if (member.Mydata.Role > static_cast<int>(RoleState::Employee)) p += 3 * led;
    p -= 5 * std::int64_t{eng::Prefs::getInt(PrefsKey::PersistenceDissatisfaction, 0)};
    // Integer division: levels 0 to 4 take nothing off and level 9 takes 1. A negative level
    // counts as 0, so it cannot add to the rise.
    p -= std::max(player->Mystatus.LevelOf(AbilityNumber::Charisma), 0) / 5;
    const std::int64_t rise = std::clamp<std::int64_t>(p, MinimumRise, MaximumRise);
    member.Mydata.Dissatisfaction = clampDissatisfaction(std::int64_t{member.Mydata.Dissatisfaction} + rise);
}

void CharacterDissatisfact::DissatisfactionNonEmployees() {
    CharacterManager* roster = CharacterManager::GetInstance();
    for (auto& c : roster->CharacterStatuses) {
        if (!isMember(c)) continue;
        // Looks at the value before this rise, so a member who reaches the limit now first loses
        // favourability at the next update. Level 7 costs 7 + 2 * 2 = 11 points.
        if (c.Mydata.Dissatisfaction >= dissatisfactionLimit) {
            // The cost of the current level: about one level of liking is lost.
            const int l = std::max(c.LevelOf(AbilityNumber::Favorite), 0);
            loseFavorite(c, l + 2 * (l / 3));
        }
        // From 0 the steps are 14, 28, 42 and 56, so the relay of 50 is passed at the fourth
        // update.
        c.Mydata.Dissatisfaction =
            clampDissatisfaction(std::int64_t{c.Mydata.Dissatisfaction} + nonEmployeeDissatisfact);
    }
    roster->Save();
}

void CharacterDissatisfact::Dissatisfaction() {
    DissatisfactionEventSink* events = Events.get();
    if (!events || !events->HasEventStore()) {
        eng::Log::warning("Dissatisfaction: no event manager, no events raised");
        return;
    }
    CharacterManager* roster = CharacterManager::GetInstance();
    // Done before either branch, so the HasPending tests that follow do not meet events of people
    // who have left.
    dropEventsOfFormerMembers(*events, *roster);
    if (playerStanding() < PlayerManager::PresidentRole) {
        DissatisfactionNonEmployeesEvent();
        return;
    }
    for (const auto& c : roster->CharacterStatuses) {
        if (!isMember(c)) continue;
        // Exactly 50 is not enough here, although the favourability loss in RiseAllMembers already
        // starts at 50.
        if (c.Mydata.Dissatisfaction <= dissatisfactionRelay) continue;
        if (c.LevelOf(AbilityNumber::Favorite) > ReleaseFavoriteLevel) continue;
        // This check runs every half-day; without the test the same member's request would be
        // pushed again and again. Several members may still each get one in a single call.
        if (events->HasPending(c.Mydata.Name)) continue;
        events->Push(c, Kind::Release);
    }
}

void CharacterDissatisfact::DissatisfactionNonEmployeesEvent() {
    if (!isTuesdayAfternoon()) return;
    DissatisfactionEventSink* events = Events.get();
    // Tested again because this method is public and can be entered without passing through
    // Dissatisfaction.
    if (!events || !events->HasEventStore()) {
        eng::Log::warning("DissatisfactionNonEmployeesEvent: no event manager, no events raised");
        return;
    }
    // This check's follow-up belongs to its own event. When an earlier check of the turn has
    // already set the event that will be played, taking over the continuation would show the
    // follow-up after the wrong event, so the check waits for the next Tuesday afternoon.
    if (events->TurnEventSet()) return;

    const auto& list = CharacterManager::GetInstance()->CharacterStatuses;
    // Finds the first match in roster order, not the most dissatisfied member.
    const auto firstAtLeast = [&list](int threshold) {
        return std::find_if(list.begin(), list.end(), [threshold](const CharacterStatus& c) {
            return isMember(c) && c.Mydata.Dissatisfaction >= threshold;
        });
    };

    // Walking away goes before scolding. If the first such member already has a pending event, the
    // check ends without trying anyone else.
    if (const auto leaving = firstAtLeast(dissatisfactionLimit); leaving != list.end()) {
        if (events->HasPending(leaving->Mydata.Name)) return;
        events->Push(*leaving, Kind::GoAway);
        // The text is built now and captured by value, because the iterator into the roster may no
        // longer be valid when the continuation runs.
        events->ContinueWith([text = GoAwayText(*leaving)] {
            if (Events) Events->ShowMessage(text, [] { fadeToNextTurn(); });
        });
        return;
    }
    // Reached only when no member is at the limit, so the person found is between the relay and
    // the limit.
    if (const auto angry = firstAtLeast(dissatisfactionRelay); angry != list.end()) {
        if (events->HasPending(angry->Mydata.Name)) return;
        events->Push(*angry, Kind::Scold);
        events->ContinueWith([text = ScoldText(*angry)] {
            if (Events)
                Events->ShowMessage(text, [] {
                    // Tested a second time because the sink may have been cleared while the
                    // message was open.
                    if (!Events) return;
                    Events->CloseCharacterWindow();
                    Events->HandBackTheHalfDay();
                });
        });
    }
}

void CharacterDissatisfact::DissatisfactionUpdateToEmployees() {
    if (!Events) {
        eng::Log::warning("DissatisfactionUpdateToEmployees: no turn checks, nothing changes");
        return;
    }
    // The callbacks capture nothing, not even this object: it belongs to a roster that may be
    // replaced before they run.
    Events->ShowMessage(EmployeesPaidText, [] {
        FadeContorller::Load(
            [] {
                // The roster may have been reloaded since the dialog opened; use the live one.
                CharacterManager* roster = CharacterManager::GetInstance();
                const auto members = std::count_if(roster->CharacterStatuses.begin(),
                                                   roster->CharacterStatuses.end(), isMember);
                // The penalty is the base for each member; Role, people led and the reductions are
                // still applied on top, so the actual rise differs between members.
                roster->dissatis.RiseAllMembers(EmployeesPaidPenalty(static_cast<int>(members)));
                roster->Save();
                // Comes last, so the checks it starts see the raised values.
                if (Events) Events->NextTurn();
            },
            FadeContorller::Normal);
    });
}

void CharacterDissatisfact::DissatisfactionReset() {
    for (auto& c : CharacterManager::GetInstance()->CharacterStatuses)
        if (isMember(c)) c.Mydata.Dissatisfaction = 0;
}
