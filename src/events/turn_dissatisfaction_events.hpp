#pragma once
// The dissatisfaction events on the game's own event store, message window and turn checks;
// the turn-check manager hands one to CharacterDissatisfact when it comes up.
#include "characters/character_dissatisfact.hpp"

class TurnDissatisfactionEvents : public DissatisfactionEventSink {
public:
    bool HasEventStore() const override;
    std::size_t DropPending(const std::function<bool(const std::string& name)>& gone) override;
    bool HasPending(const std::string& name) const override;
    bool TurnEventSet() const override;
    void Push(const CharacterStatus& member, Kind kind) override;
    void ContinueWith(eng::Action action) override;
    void ShowMessage(const std::string& text, eng::Action then) override;
    void CloseCharacterWindow() override;
    void HandBackTheHalfDay() override;
    void NextTurn() override;
};
