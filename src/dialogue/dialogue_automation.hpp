#pragma once
// What the automation driver needs from the dialogue windows: the page waiting for a tap (the
// event window's speech or a message box), the open choice and yes/no windows as reasons to
// wait for the player, and typing as a reason to keep stepping.
namespace eng {
class Driver;
}

struct DialogueAutomation {
    static void Register(eng::Driver& driver);
};
