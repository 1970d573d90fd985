#pragma once
// The driver's "enter BUILDING" and "walk X Z" on the field now shown.
#include <string>
#include <vector>

namespace eng {
class Driver;
}

class FieldAutomation {
public:
    static constexpr int MaxWalkFrames = 600;

    static void Register(eng::Driver& driver);
    // Runs the building's enter action with the avatar, as walking into it does.
    // "" on success, otherwise why not.
    static std::string Enter(const std::string& building);
    // Sets the walk target and steps frames until the avatar stands still.
    static std::string Walk(float x, float z);
};
