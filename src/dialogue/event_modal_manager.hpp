#pragma once
// The game's store of pending events and of the actions that take effect at the next fade.
// A component of the game screen, reachable as EventModalManager::Instance while it lives.
#include "characters/character_status.hpp"
#include "dialogue/event_character_modal_controller.hpp"
#include "dialogue/event_text_file.hpp"
#include "engine/base/action.hpp"
#include "engine/base/log.hpp"
#include "engine/core/component.hpp"

#include <deque>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

struct EventStackData {
    using PEOPLE_NUM = EventCharacterModalController::PEOPLE_NUM;

    // A forced event: which script, who is shown, and the name put in for "CharaName".
    struct Event {
        EventTextFile::TextFileId state;
        PEOPLE_NUM people = PEOPLE_NUM::None;
        std::string charaName;
    };
    // An event about a company member.
    struct CompanyEvent {
        CharacterStatus status;
        EventTextFile::TextFileId state;
    };

    // The forced event of the current turn.
    std::optional<Event> CompulsionEvent;
    // Takes precedence over CompulsionEvent (written by the health check).
    std::optional<Event> RequestEvent;
    // Last pushed is served first (the back of the vector is the top).
    std::vector<CompanyEvent> CompanyEventStack;
    // Kept for its place in the store; nothing uses it.
    std::vector<CompanyEvent> FieldEventStack;
};

class EventModalManager : public eng::Component {
public:
    // A value of one of the script enumerations, or a stored identifier that holds one.
    template <class T>
    static constexpr bool IsScriptId = EventTextFileState<std::remove_cvref_t<T>> ||
                                       std::is_same_v<std::remove_cvref_t<T>, EventTextFile::TextFileId>;

    using PEOPLE_NUM = EventCharacterModalController::PEOPLE_NUM;

    static EventModalManager* Instance;

    EventStackData StackData;
    EventTextFile textFileData;
    // Actions queued by scripts' end sections, run front to back at the next fade.
    std::deque<eng::Action> EndEventActionQueue;
    // What the fade calls behind the closed curtain: the queue above, then every action added
    // with AddEndEventAction, each once.
    eng::Action EndEventAction;

    void awake() override;
    void onDestroy() override;

    template <class T>
    std::string RequestPath(T state) {
        if constexpr (IsScriptId<T>) {
            return EventTextFile::GetTextPath(state);
        } else {
            NotAnEnumeration();
            return {};
        }
    }
    // The first offer of a turn wins; later ones are ignored until the turn check clears it.
    template <class T>
    void SetCompulsionEvent(T state, PEOPLE_NUM people, std::string charaName) {
        if constexpr (IsScriptId<T>) {
            if (StackData.CompulsionEvent) return;
            StackData.CompulsionEvent = EventStackData::Event{state, people, std::move(charaName)};
        } else {
            NotAnEnumeration();
        }
    }
    // Replaces any forced event.
    template <class T>
    void SetGameEndCompulsionEvent(T end, PEOPLE_NUM people, std::string charaName) {
        if constexpr (IsScriptId<T>) {
            StackData.CompulsionEvent.reset();
            StackData.CompulsionEvent = EventStackData::Event{end, people, std::move(charaName)};
        } else {
            NotAnEnumeration();
        }
    }
    template <class T>
    void SetCharaCompanyEvent(CharacterStatus status, T state) {
        if constexpr (IsScriptId<T>) {
            StackData.CompanyEventStack.push_back(EventStackData::CompanyEvent{std::move(status), state});
        } else {
            NotAnEnumeration();
        }
    }
    // RequestEvent (cleared by this call) when set, else CompulsionEvent (left set).
    std::optional<EventStackData::Event> GetCompulsionEvent();
    // Pops the newest company event, or none.
    std::optional<EventStackData::CompanyEvent> GetCharaCompanyEvent();

    // Runs `addAction` once, at the next fade, after the queued script actions.
    void AddEndEventAction(eng::Action addAction);

private:
    static void NotAnEnumeration();
    void RunEndEventActions();

    std::vector<eng::Action> oneShots_;
};
