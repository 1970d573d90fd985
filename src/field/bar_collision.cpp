/*
 * Runs an evening at the bar as a chain of windows, each continuing in the callback of the one
 * before. RequestEnterEvent checks the wallet and offers the choice to go in, BarEvent picks whom
 * the player meets and plays the meeting, and AfterMeeting raises that person's favor and offers
 * the answers. All three answers finish by ending the half-day. State travels along the chain in
 * copies captured by the callbacks, and people are found again in the roster by name.
 */
#include "field/bar_collision.hpp"

#include "characters/character_manager.hpp"
#include "characters/player_manager.hpp"
#include "dialogue/choice_modal_controller.hpp"
#include "dialogue/dialog_box_controller.hpp"
#include "dialogue/event_character_modal_controller.hpp"
#include "dialogue/event_modal_controller.hpp"
#include "engine/base/random.hpp"
#include "engine/core/statics.hpp"
#include "field/building_visit.hpp"
#include "field/touch_game_panel.hpp"
#include "persistence/money_utility.hpp"

#include <algorithm>

// Supplies the names of people who should not also be met in the bar; while it is unset, BarEvent
// leaves nobody out on that account.
std::function<std::vector<std::string>()> BarCollision::WalkingNames;

namespace {
eng::OnReset reset{[] { BarCollision::WalkingNames = {}; }};

using PEOPLE = EventCharacterModalController::PEOPLE_NUM;
using BAR = EventTextFile::BAR_STATE;

// Role 0 characters, leaving out those whose names are in `skip`.
std::vector<CharacterStatus> acquaintances(const std::vector<std::string>& skip) {
    // The entries are copies, so a later change to the roster does not reach them, and the list
    // must be built again to see new characters.
    std::vector<CharacterStatus> out;
    for (const CharacterStatus& c : CharacterManager::GetInstance()->CharacterStatuses)
        if (c.Mydata.Role == 0 && std::find(skip.begin(), skip.end(), c.Mydata.Name) == skip.end())
            out.push_back(c);
    return out;
}

BarCollision::Visit newAcquaintance() {
    return {CharacterManager::GetInstance()->CreateNewCharacter(), 1, BAR::BAR_NEWCHARA};
}

// The list must not be empty, and the index relies on range leaving out its upper bound.
const CharacterStatus& drawFrom(const std::vector<CharacterStatus>& candidates) {
    return candidates[std::size_t(eng::Random::range(0, int(candidates.size())))];
}
} // namespace

void BarCollision::RequestEnterEvent(eng::Object&) {
    if (BuildingVisit::Busy()) return;
    // The comparison is strict: a wallet holding exactly the necessary sum is turned away.
    if (PlayerManager::GetInstance()->Mystatus.Mydata.Money > PlayerNecessaryMoney) {
        ChoiceModalController::ChoiceTable table;
        table.insert(GoIn, [] { BarEvent(); });
        table.insert(NeverMind, [] { EventCharacterModalController::Unload(false); });
        ChoiceModalController::Load(std::move(table), PEOPLE::All);
        return;
    }
    if (TouchGamePanel::Instance) TouchGamePanel::Instance->ResetEvent();
    DialogBoxController::Load(NoMoneyText);
}

// Below the roster limit the guest is a new character when the draw is 0 or no acquaintance is
// free, and otherwise a known one. At the limit known people are preferred, even those out
// walking, so that the roster does not keep growing.
BarCollision::Visit BarCollision::ChooseTarget(const std::vector<std::string>& walkers,
                                               const std::string& bossName) {
    const int a = eng::Random::range(0, 3);
    std::vector<CharacterStatus> candidates = acquaintances(walkers);
    const int n = int(CharacterManager::GetInstance()->CharacterStatuses.size());
    if (n < RosterLimit && (a == 0 || candidates.empty())) return newAcquaintance();

    Visit visit{{}, 2, BAR::BAR_ALREADYCHARA};
    if (n >= RosterLimit) {
        candidates = acquaintances({});
        // A full roster can consist entirely of people with other roles. One character is then
        // added beyond the limit, and the list is read again so that the draw below has someone to
        // pick.
        if (candidates.empty()) {
            CharacterManager::GetInstance()->CreateNewCharacter();
            CharacterManager::GetInstance()->Save();
            candidates = acquaintances({});
            // This person counts as a first meeting, so the favor gain and script match those of
            // newAcquaintance.
            visit.upFavoriteValue = 1;
            visit.path = BAR::BAR_NEWCHARA;
        }
    }
    visit.target = drawFrom(candidates);
    // The boss is not met here after hours.
    while (visit.target.Mydata.Name == bossName) {
        if (candidates.size() == 1) return newAcquaintance();
        visit.target = drawFrom(candidates);
    }
    return visit;
}

bool BarCollision::Hireable(const CharacterStatus& target, int money, int pendingMoney) {
    // Widened before adding so that the sum cannot overflow an int. The pay must be strictly below
    // the result: with 200000 left, a pay of 199999 passes and 200000 does not.
    const long long left = (long long)money + pendingMoney - HireReserve;
    return target.ApprovalJoinCompany() && target.GetCharacterPay() < left;
}

void BarCollision::BarEvent() {
    const std::vector<std::string> walkers = WalkingNames ? WalkingNames() : std::vector<std::string>{};
    Visit visit = ChooseTarget(walkers, PlayerManager::GetInstance()->GetBossName());
    EventCharacterModalController::survivalFlg = true;
    const std::string name = visit.target.Mydata.Name;
    // The callback holds its own copy of visit, because it can run after BarEvent has returned.
    EventModalController::Load(
        EventTextFile::GetTextPath(visit.path), [visit] { AfterMeeting(visit); }, name, PEOPLE::All);
}

void BarCollision::AfterMeeting(Visit visit) {
    const std::string name = visit.target.Mydata.Name;
    CharacterManager* roster = CharacterManager::GetInstance();
    // Favor goes up before the lookup, so approval and pay are judged on the updated roster entry.
    // If the name is not found, the copy from the draw is used.
    roster->UpdateAbility(name, AbilityNumber::Favorite, visit.upFavoriteValue);
    const CharacterStatus* met = roster->Find(name);
    const CharacterStatus target = met ? *met : visit.target;
    const int pay = target.GetCharacterPay();
    // The drink is paid behind the next curtain; the pay set aside must leave room for it.
    const bool hireable = Hireable(target, PlayerManager::GetInstance()->Mystatus.Mydata.Money,
                                   BuildingVisit::PendingPlayerMoney(EventTextFile::GetTextPath(visit.path)));

    // Builds the handler for one answer: it plays the given script with this person and then runs
    // the follow-up. Everything is captured by value because the handler outlives this call.
    const auto answer = [name](BAR script, eng::Action then) {
        return [name, script, then] {
            EventModalController::Load(EventTextFile::GetTextPath(script), then, name, PEOPLE::All);
        };
    };
    ChoiceModalController::ChoiceTable table;
    // Hire and Earn exclude each other, so the player sees two choices, with Goodbye always the
    // second.
    if (hireable)
        table.insert(Hire, answer(BAR::BAR_YES, [name, pay] {
                         // Joining happens once the acceptance script is over. The two messages
                         // follow one after the other, and only when the second is closed is the
                         // pay taken and the half-day ended.
                         CharacterManager::GetInstance()->AddCharacterToCompany(name);
                         DialogBoxController::Load(name + "が社員になった！", [pay] {
                             DialogBoxController::Load(MoneyUtility::SplitMoney(pay) +
                                                           "の給料を別途確保しておくことにした!",
                                                       [pay] {
                                                           // Uses the pay captured before the choice, so the
                                                           // sum deducted is the one the message named.
                                                           PlayerManager::GetInstance()->WalletUpdate(-pay);
                                                           BuildingVisit::EndWithHalfDay();
                                                       });
                         });
                     }));
    else
        table.insert(Earn, answer(BAR::BAR_NO, [] { BuildingVisit::EndWithHalfDay(); }));
    table.insert(Goodbye, answer(BAR::BAR_CANSEL, [] { BuildingVisit::EndWithHalfDay(); }));
    ChoiceModalController::Load(std::move(table), PEOPLE::All);
}
