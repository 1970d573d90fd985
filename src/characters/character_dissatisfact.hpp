#pragma once
// The dissatisfaction rules of company members (roster characters with a Role other than 0).
// The roster owns one instance and forwards its operations of the same names here. Every
// roster change made here is saved at the end of the operation, except by DissatisfactionReset.
#include "characters/character_status.hpp"
#include "engine/base/action.hpp"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

// What the dissatisfaction events need of the event store, the message window and the turn
// checks, which sit above this folder; implemented there and set by the turn checks.
class DissatisfactionEventSink {
public:
    enum class Kind { Release, GoAway, Scold };

    virtual ~DissatisfactionEventSink() = default;
    // False while there is no event store: the event checks then raise nothing.
    virtual bool HasEventStore() const = 0;
    // Drops the pending company events about people `gone` says have left; returns how many.
    virtual std::size_t DropPending(const std::function<bool(const std::string& name)>& gone) = 0;
    // Whether a dissatisfaction event about `name` is pending.
    virtual bool HasPending(const std::string& name) const = 0;
    // Whether an earlier check of this turn has already set the event that will be played.
    virtual bool TurnEventSet() const = 0;
    virtual void Push(const CharacterStatus& member, Kind kind) = 0;
    // What the turn runs once the event is over, in place of its usual continuation.
    virtual void ContinueWith(eng::Action action) = 0;
    // A message box; `then` runs once it is closed.
    virtual void ShowMessage(const std::string& text, eng::Action then) = 0;
    // Closes the character window that outlived its event.
    virtual void CloseCharacterWindow() = 0;
    // The turn ends without spending time: the half-day is the player's again.
    virtual void HandBackTheHalfDay() = 0;
    // Half a day passes and the checks run again.
    virtual void NextTurn() = 0;
};

// "Dissatisfaction" cut short, as the class is named everywhere.
class CharacterDissatisfact {
public:
    // Set by the turn checks when they come up; cleared with the class-wide state.
    static std::unique_ptr<DissatisfactionEventSink> Events;

    // Not a relay: the threshold of high dissatisfaction (favourability starts to fall; scolding
    // and release requests).
    static constexpr int dissatisfactionRelay = 50;
    // The cap every change clamps to, and the walking-away threshold.
    static constexpr int dissatisfactionLimit = CharacterData::DissatisfactionMax;
    // The weekly extra while the company has more members than the player can lead.
    static constexpr int unControlledPenalty = 15;
    // The weekly rise of every employee before the company is founded.
    static constexpr int nonEmployeeDissatisfact = 14;
    // Not a maximum: a member whose dissatisfaction is above 80 loses 40 favourability a week
    // (applied as −dissatisMax).
    static constexpr int dissatisMax = -40;

    // A weekly rise is never smaller than this, however many reductions apply.
    static constexpr int MinimumRise = 5;
    static constexpr int MaximumRise = 99;
    // Favourability lost each week by a member at high dissatisfaction.
    static constexpr int RelayFavoriteLoss = 1;
    // A member asks for release above the relay only while this little liked.
    static constexpr int ReleaseFavoriteLevel = 2;

    static constexpr const char* EmployeesPaidText = "経費は社員が支払った。社員全員から不満が出た";

    // The weekly update (weekly turn check): the player's health recovers, then the weekly
    // rise of every member, before or after the founding of the company.
    void DissatisfactionCheck();
    // The per-half-day event check (every turn check): release requests in a company,
    // walking away or scolding before it exists.
    void Dissatisfaction();
    // One member's weekly rise while the company exists (not saved here).
    void DissatisfactionUpdate(CharacterStatus& member, int penalty);
    // The same with the number of people the member leads already counted.
    void DissatisfactionUpdate(CharacterStatus& member, int penalty, std::int64_t led);
    // The weekly rise before the company exists.
    void DissatisfactionNonEmployees();
    // The event check before the company exists (Tuesday afternoons only).
    void DissatisfactionNonEmployeesEvent();
    // The consequence of letting the employees pay an expense: a message, then behind a fade
    // the rise of every member and the next turn check.
    void DissatisfactionUpdateToEmployees();
    // Every member's dissatisfaction becomes 0; the caller saves.
    void DissatisfactionReset();

    // "<name>さん用に確保しておいた\n<pay>円を手元に戻した".
    static std::string GoAwayText(const CharacterStatus& member);
    // "社員の<name>に\n怒られてしまった・・・。".
    static std::string ScoldText(const CharacterStatus& member);
    // The base of every member's rise when the employees pay an expense: ⌊members / 2⌋, 5..20.
    static int EmployeesPaidPenalty(int memberCount);

private:
    // The rise of every member with `base`, and the favourability high dissatisfaction costs.
    void RiseAllMembers(int base);
};
