/*
 * Keeps the pending events and runs the end actions when the fade calls for them. awake publishes
 * the instance and hooks the fade to it; the hook looks Instance up on each call instead of
 * holding a pointer, so a fade after onDestroy does nothing.
 */
#include "dialogue/event_modal_manager.hpp"

#include "engine/base/guarded.hpp"
#include "engine/core/statics.hpp"
#include "frame/fade_contorller.hpp"

#include <exception>

EventModalManager* EventModalManager::Instance = nullptr;

namespace {
eng::OnReset reset{[] { EventModalManager::Instance = nullptr; }};
} // namespace

void EventModalManager::awake() {
    Instance = this;
    EndEventAction = [this] { RunEndEventActions(); };
    FadeContorller::RunEndEventActions = [] {
        if (Instance && Instance->EndEventAction) Instance->EndEventAction();
    };
}

void EventModalManager::onDestroy() {
    // A manager that has already been replaced must not clear its successor.
    if (Instance == this) Instance = nullptr;
}

void EventModalManager::NotAnEnumeration() {
    eng::Log::error("引数Tには列挙体enumを入れてください");
}

std::optional<EventStackData::Event> EventModalManager::GetCompulsionEvent() {
    if (StackData.RequestEvent) {
        auto event = std::move(StackData.RequestEvent);
        // Moving out of an optional leaves it engaged, so the reset is what clears the request.
        StackData.RequestEvent.reset();
        return event;
    }
    return StackData.CompulsionEvent;
}

std::optional<EventStackData::CompanyEvent> EventModalManager::GetCharaCompanyEvent() {
    if (StackData.CompanyEventStack.empty()) return std::nullopt;
    auto event = std::move(StackData.CompanyEventStack.back());
    StackData.CompanyEventStack.pop_back();
    return event;
}

void EventModalManager::AddEndEventAction(eng::Action addAction) {
    oneShots_.push_back(std::move(addAction));
}

void EventModalManager::RunEndEventActions() {
    // One-shots added while these run wait for the next fade, as a chain does that is read once.
    auto shots = std::move(oneShots_);
    oneShots_.clear();
    // Each action is popped before it runs, so script actions queued meanwhile still run in this
    // loop. Those queued by a one-shot wait for the next fade.
    while (!EndEventActionQueue.empty()) {
        eng::Action action = std::move(EndEventActionQueue.front());
        EndEventActionQueue.pop_front();
        // One failing action must not keep the others from running behind the curtain.
        if (action) eng::guarded("end action", action);
        eng::Log::info("終了後処理");
    }
    for (const auto& shot : shots)
        if (shot) eng::guarded("end action", shot);
}
