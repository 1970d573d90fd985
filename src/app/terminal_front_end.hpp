#pragma once
// A text front end on the headless backend (`kigyo --tty`): whenever the game waits for the
// player it prints what is shown and a numbered list of what can be pressed; the player answers
// with a number, or types a line into the focused text field; ":command" runs an automation
// command (docs/running.md), "q" quits.
#include "engine/automation/driver.hpp"

#include <functional>
#include <iosfwd>
#include <map>
#include <sstream>
#include <string>
#include <vector>

class TerminalFrontEnd {
public:
    struct Choice {
        std::string label;
        std::function<void()> press;
        // A text field's entry: the line after it is typed into the field, digits included.
        bool field = false;
    };

    TerminalFrontEnd(std::istream& in, std::ostream& out);

    // Plays until the input ends ("q" quits). Returns the exit code.
    int Run();

    // Steps until the game settles; false when it did not within the driver's limit.
    bool Settle();
    // What the player can do now, in the order printed.
    std::vector<Choice> Choices() const;
    // Prints the shown texts and the numbered choices. A window under the topmost one is
    // printed only when its text changed since it was last printed.
    void Show(const std::vector<Choice>& choices);
    // Carries out one answer line; returns false with a message when it was not understood.
    bool Answer(const std::string& line, const std::vector<Choice>& choices, std::string& why);

    eng::Driver& driver() { return driver_; }

private:
    // Everything printed goes through here: control characters from game data (a name read
    // from a file, a script line) are escaped, never sent to the terminal raw.
    void Print(std::string_view text);
    // Prints what the driver wrote for a ":command".
    void PrintDriverOutput();

    std::istream& in_;
    std::ostream& out_;
    std::ostringstream driverOut_;
    eng::Driver driver_;
    // What each window showed when it was last printed.
    std::map<std::string, std::string> shown_;
    // A field's entry was chosen: the next line is its text even when it is a number (a range
    // of levels would otherwise be read as a choice).
    bool typing_ = false;
};
