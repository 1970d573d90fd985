#pragma once
// The keywords of the speech-script format, named once. The parser compares against the texts
// these values stand for; nothing switches on the numbers.

class EventModalState {
public:
    // Speaker-line keywords and the two name placeholders.
    enum class SPEECH_STATE { UserName = 0, CharaName = 1, Event = 2, End = 3 };
    // What a choice line does.
    enum class EVENT_ACTION_STATE { NormalEnd = 0, Action = 1, NoneAction = 2 };
    // Field 1 and the flow words of an end line.
    enum class END_CHARA_STATE { UserName = 0, CharaName = 1, NextEvent = 2, NoneAction = 3 };
    // The effect words of an end line.
    enum class END_CHARA_EVENT_STATE {
        StatusUp = 0,
        Money = 1,
        Vital = 2,
        Catch = 3,
        Release = 4,
        GameOver = 5,
        GameClear = 6
    };
};
