#pragma once
// What the automation driver needs to know about the game: when it waits for the player, what
// is busy, and what `state` prints.
namespace eng {
class Driver;
}

class GameAutomation {
public:
    static void Register(eng::Driver& driver);
};
