#pragma once
// eng::Driver: the automation interface of end-to-end tests and of a headless run with commands.
// It steps frames of the running engine, taps what is on screen, types, reads the texts and
// prints state. The engine knows no game rule, so the game tells the driver what "waiting for
// the player" means, which pages a tap moves on, and what goes into `state`.
//
// Commands, one a line ('#' starts a comment, blank lines are skipped):
//   frames N            step N frames
//   idle                step until the game waits for the player (fails after 20000 frames)
//   advance             tap through every page (printing "> speaker: text") until the game
//                       waits for the player with no page shown (fails after 20000 frames)
//   tap TEXT            tap the one shown button whose label contains TEXT
//   tap-object NAME     tap the shown widget on the object of that name
//   tap-screen          tap the topmost full-screen tap panel
//   type TEXT           type into the focused input field
//   enter BUILDING      walk into a building (the game's hook)
//   walk X Z            walk to a point of the field (the game's hook)
//   screen              print the texts of every shown screen, topmost first, one per line
//   state               print one JSON object of the registered state providers
//   expect TEXT         fail unless TEXT is shown
//   set-pref KEY VALUE  write a setting (an integer, a real or a text, by its form)
//   screenshot FILE     write a PNG of the window (the backend's hook)
//   measure COMMAND     run COMMAND, then print its frames, CPU and wall time per frame and
//                       the process's memory now and at its peak
#include "engine/base/json.hpp"

#include <functional>
#include <iosfwd>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

class Driver {
public:
    static constexpr int kMaxWaitFrames = 20000;

    // A page of text that waits for a tap to go on (a speech page, a message dialog).
    struct Page {
        std::string speaker;
        std::string text;
        // Moves the page on as the player's tap would.
        std::function<void()> tap;
    };
    using PageSource = std::function<std::optional<Page>()>;
    using Condition = std::function<bool()>;
    // A command the game implements; returns "" on success, otherwise why it failed.
    using Hook = std::function<std::string(const std::vector<std::string>& args)>;

    // Output of successful commands goes to `out`.
    explicit Driver(std::ostream& out);

    // The game waits for the player while a wait condition holds, or a page is shown, and no
    // busy condition holds. Screen requests not yet carried out always count as busy.
    void addWaitCondition(std::string name, Condition waiting);
    void addBusyCondition(std::string name, Condition busy);
    void addPageSource(PageSource source);
    // A key of the `state` object. The driver itself provides "prefs", "screens" and "log".
    void addStateProvider(std::string key, std::function<Json()> provider);
    // Commands whose meaning belongs to the game or the backend: "enter", "walk", "screenshot".
    void setHook(const std::string& command, Hook hook);

    // Runs one command line. Returns false and fills `why` when it failed.
    bool execute(std::string_view line, std::string& why);
    // Runs every line; stops at the first failure, printing "line N: why" to `err`.
    // Returns the exit code: 0 when every command succeeded, 1 otherwise.
    int runScript(std::istream& in, std::ostream& err);

    // What the commands are built from (tests use them directly).
    bool waitingForPlayer() const;
    std::optional<Page> currentPage() const;
    Json state() const;
    // Texts of the shown screens, topmost screen first.
    std::vector<std::string> screenTexts() const;
    void stepFrames(int frames);

private:
    bool busy() const;
    bool cmdIdle(std::string& why);
    bool cmdMeasure(std::string_view command, std::string& why);
    bool cmdAdvance(std::string& why);
    bool cmdTap(const std::string& text, std::string& why);
    bool cmdTapObject(const std::string& name, std::string& why);
    bool cmdTapScreen(std::string& why);
    bool cmdType(const std::string& text, std::string& why);
    bool cmdExpect(const std::string& text, std::string& why);
    bool cmdSetPref(const std::string& key, const std::string& value, std::string& why);
    bool runHook(const std::string& command, const std::vector<std::string>& args,
                 const std::string& fallback, std::string& why);

    std::ostream& out_;
    std::vector<std::pair<std::string, Condition>> waits_;
    std::vector<std::pair<std::string, Condition>> busies_;
    std::vector<PageSource> pages_;
    std::vector<std::pair<std::string, std::function<Json()>>> state_;
    std::map<std::string, Hook> hooks_;
};

} // namespace eng
