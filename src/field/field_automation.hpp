#pragma once
// The driver's "enter BUILDING", "talk NAME" and "walk X Z" on the field now shown.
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
    // Starts the encounter with the person of that name standing on the field, as walking into
    // the figure does. "" on success, otherwise why not.
    static std::string Talk(const std::string& name);
    // Sets the walk target and steps frames until the avatar stands still.
    static std::string Walk(float x, float z);
};
