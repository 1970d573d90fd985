/*
 * Connects the dissatisfaction rules to the running game. Events wait in the event store's company
 * stack, where they can be pushed, looked up and dropped, while the confirm manager carries the
 * follow-up action and the turn. Either manager may be absent: queries then report nothing
 * pending, and requests to it do nothing.
 */
#include "events/turn_dissatisfaction_events.hpp"

#include "dialogue/dialog_box_controller.hpp"
#include "dialogue/event_character_modal_controller.hpp"
#include "dialogue/event_modal_manager.hpp"
#include "events/confirm_event_manager.hpp"

#include <algorithm>
#include <variant>

namespace {

using DISSATISFACTION_STATE = EventTextFile::DISSATISFACTION_STATE;

// The company stack holds events of several kinds; the type held by the variant tells which kind
// an entry is.
bool isDissatisfactionEvent(const EventStackData::CompanyEvent& e) {
    return std::holds_alternative<DISSATISFACTION_STATE>(e.state);
}

// Scold leaves the switch and gets the founding script, which is also the fallback for a value
// outside the listed kinds.
DISSATISFACTION_STATE scriptOf(DissatisfactionEventSink::Kind kind) {
    switch (kind) {
    case DissatisfactionEventSink::Kind::Release:
        return DISSATISFACTION_STATE::DISSATISFACTION_RELEASE;
    case DissatisfactionEventSink::Kind::GoAway:
        return DISSATISFACTION_STATE::DISSATISFACTION_GOAWAY;
    case DissatisfactionEventSink::Kind::Scold:
        break;
    }
    return DISSATISFACTION_STATE::DISSATISFACTION_FOUNDING;
}

} // namespace

bool TurnDissatisfactionEvents::HasEventStore() const {
    return EventModalManager::Instance != nullptr;
}

// Drops each company event whose member's name satisfies gone, whatever its kind, whereas
// HasPending looks at dissatisfaction events alone. The remaining events keep their order.
std::size_t TurnDissatisfactionEvents::DropPending(const std::function<bool(const std::string&)>& gone) {
    if (!EventModalManager::Instance) return 0;
    auto& stack = EventModalManager::Instance->StackData.CompanyEventStack;
    const auto removed =
        std::remove_if(stack.begin(), stack.end(),
                       [&gone](const EventStackData::CompanyEvent& e) { return gone(e.status.Mydata.Name); });
    // Counted before the erase, which invalidates the iterators: with 5 events and 2 matches,
    // removed stands at index 3 and the count is 2.
    const auto count = static_cast<std::size_t>(stack.end() - removed);
    stack.erase(removed, stack.end());
    return count;
}

bool TurnDissatisfactionEvents::HasPending(const std::string& name) const {
    if (!EventModalManager::Instance) return false;
    const auto& stack = EventModalManager::Instance->StackData.CompanyEventStack;
    return std::any_of(stack.begin(), stack.end(), [&name](const EventStackData::CompanyEvent& e) {
        return isDissatisfactionEvent(e) && e.status.Mydata.Name == name;
    });
}

bool TurnDissatisfactionEvents::TurnEventSet() const {
    const EventModalManager* events = EventModalManager::Instance;
    return events && (events->StackData.RequestEvent || events->StackData.CompulsionEvent);
}

// Without an event store the event is lost silently; HasEventStore lets the caller find that out
// beforehand.
void TurnDissatisfactionEvents::Push(const CharacterStatus& member, Kind kind) {
    if (EventModalManager::Instance)
        EventModalManager::Instance->SetCharaCompanyEvent(member, scriptOf(kind));
}

// The action is discarded, not run, when there is no confirm manager, so nothing may rely on it
// being called.
void TurnDissatisfactionEvents::ContinueWith(eng::Action action) {
    if (ConfirmEventManager::Instance)
        ConfirmEventManager::Instance->ChangeCheckEventAction(std::move(action));
}

void TurnDissatisfactionEvents::ShowMessage(const std::string& text, eng::Action then) {
    DialogBoxController::Load(text, std::move(then));
}

void TurnDissatisfactionEvents::CloseCharacterWindow() {
    EventCharacterModalController::Unload(true);
}

void TurnDissatisfactionEvents::HandBackTheHalfDay() {
    // This only sets the flag; unlike NextTurn, it does not request another event check.
    if (ConfirmEventManager::Instance) ConfirmEventManager::Instance->PlayerTurn = true;
}

void TurnDissatisfactionEvents::NextTurn() {
    if (ConfirmEventManager::Instance) ConfirmEventManager::Instance->RequestCheckEvent(true);
}
