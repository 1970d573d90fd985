/*
 * Runs a text script against the running engine, acting as a player would: it taps points on the
 * canvas, types, steps frames and prints what is shown. runScript passes each line to execute,
 * which drops the comment, splits off the command word and calls the matching method; a false
 * result comes with its reason in `why`. The game plugs in conditions, page sources and state
 * providers, from which the driver judges whether it is busy or waiting for the player, and hooks
 * for commands the driver cannot carry out itself. A tap is followed by a frame step, so its
 * effect is there for the next command.
 */
#include "engine/automation/driver.hpp"

#include "engine/base/log.hpp"
#include "engine/base/utf8.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/object.hpp"
#include "engine/core/world.hpp"
#include "engine/io/prefs.hpp"
#include "engine/io/process_usage.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/input.hpp"
#include "engine/ui/screens.hpp"
#include "engine/ui/ui.hpp"
#include "engine/ui/widgets/button.hpp"
#include "engine/ui/widgets/dropdown.hpp"
#include "engine/ui/widgets/input_field.hpp"
#include "engine/ui/widgets/tap_panel.hpp"
#include "engine/ui/widgets/text.hpp"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <istream>
#include <limits>
#include <memory>
#include <ostream>

namespace eng {
namespace {

std::string_view trim(std::string_view s) {
    const auto space = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!s.empty() && space(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && space(s.back()))
        s.remove_suffix(1);
    return s;
}

// '#' starts a comment at the start of a line or after white space, so "#FF0000" inside a
// text to look for stays part of it.
std::string_view stripComment(std::string_view line) {
    // In "tap A#1 # note" the first '#' follows a letter and stays, while the second follows a
    // space and cuts the line there.
    for (std::size_t i = 0; i < line.size(); ++i)
        if (line[i] == '#' && (i == 0 || line[i - 1] == ' ' || line[i - 1] == '\t')) return line.substr(0, i);
    return line;
}

// The command word and the rest of the line.
std::pair<std::string, std::string> splitCommand(std::string_view line) {
    line = trim(line);
    // Blanks inside the rest are kept: "choose Lang  Old English" gives "choose" and "Lang  Old
    // English".
    const auto cut = line.find_first_of(" \t");
    if (cut == std::string_view::npos) return {std::string(line), {}};
    return {std::string(line.substr(0, cut)), std::string(trim(line.substr(cut)))};
}

// Runs of blanks count as one separator, so no empty word is returned.
std::vector<std::string> words(std::string_view s) {
    std::vector<std::string> out;
    s = trim(s);
    while (!s.empty()) {
        const auto cut = s.find_first_of(" \t");
        out.emplace_back(s.substr(0, cut));
        if (cut == std::string_view::npos) break;
        s = trim(s.substr(cut));
    }
    return out;
}

std::optional<long long> parseInt(std::string_view s) {
    long long v = 0;
    const auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
    // The whole string must be the number: "12a", an empty string and a value too large for long
    // long all give nullopt.
    if (ec != std::errc() || p != s.data() + s.size() || s.empty()) return std::nullopt;
    return v;
}

std::optional<double> parseReal(const std::string& s) {
    if (s.empty()) return std::nullopt;
    char* end = nullptr;
    const double v = std::strtod(s.c_str(), &end);
    // strtod must use up the whole string. It also takes forms such as "1e3", "inf" and "nan", so
    // those count as numbers here.
    if (end != s.c_str() + s.size()) return std::nullopt;
    return v;
}

// One line per text: line breaks are shown as "\n".
std::string oneLine(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t mark = std::min(text.find_first_of("\r\n", i), text.size());
        out.append(text, i, mark - i);
        // Only '\n' leaves a mark and '\r' is dropped, so "a\r\nb" and "a\nb" both come out as
        // a\nb on one line.
        if (mark < text.size() && text[mark] == '\n') out += "\\n";
        i = mark + 1;
    }
    // The listing may go to a terminal: game data must not drive it.
    return utf8::escapeControls(out);
}

std::string screenOf(const Widget& w) {
    // The root of the object's parent chain stands for the screen, and its name is what the
    // listings show.
    for (const Object* o = &w.object(); o; o = o->parent())
        if (!o->parent()) return o->name();
    return {};
}

// A point at which a press reaches `w`, if there is one (the middle first).
std::optional<Vec2> reachablePoint(Widget& w) {
    // For a rect at x 100 with width 200 the points tried lie at x 200, 150 and 250 on the middle
    // line, then at x 200 a quarter and three quarters down. Input must report `w` itself at the
    // point; another widget there, even a child of `w`, does not count.
    const Rect r = w.screenRect();
    const Vec2 candidates[] = {r.center(),
                               {r.x + r.width * 0.25f, r.y + r.height * 0.5f},
                               {r.x + r.width * 0.75f, r.y + r.height * 0.5f},
                               {r.x + r.width * 0.5f, r.y + r.height * 0.25f},
                               {r.x + r.width * 0.5f, r.y + r.height * 0.75f}};
    for (Vec2 p : candidates)
        if (Input::widgetAt(p) == &w) return p;
    return std::nullopt;
}

// Ignores the widget's own rect and probes a grid of 3 by 7 points inside the canvas, at quarters
// of its width and eighths of its height. The first point where a press would land on `w` is
// returned.
std::optional<Vec2> reachablePointAnywhere(Widget& w) {
    for (int gy = 1; gy < 8; ++gy)
        for (int gx = 1; gx < 4; ++gx) {
            const Vec2 p{kCanvasWidth * float(gx) / 4.0f, kCanvasHeight * float(gy) / 8.0f};
            if (Input::widgetAt(p) == &w) return p;
        }
    return std::nullopt;
}

} // namespace

Driver::Driver(std::ostream& out) : out_(out) {}

void Driver::addWaitCondition(std::string name, Condition waiting) {
    waits_.emplace_back(std::move(name), std::move(waiting));
}

void Driver::addBusyCondition(std::string name, Condition busy) {
    busies_.emplace_back(std::move(name), std::move(busy));
}

void Driver::addPageSource(PageSource source) {
    pages_.push_back(std::move(source));
}

void Driver::addStateProvider(std::string key, std::function<Json()> provider) {
    // A second provider for the same key replaces the first in its place, so a key is never asked
    // for twice.
    for (auto& [k, p] : state_)
        if (k == key) {
            p = std::move(provider);
            return;
        }
    state_.emplace_back(std::move(key), std::move(provider));
}

// A later hook for the same command replaces the earlier one. An empty hook counts as none in
// runHook.
void Driver::setHook(const std::string& command, Hook hook) {
    hooks_[command] = std::move(hook);
}

void Driver::stepFrames(int frames) {
    auto& engine = Engine::current();
    // A closed window or SIGTERM ends the run at the frame it came in.
    for (int i = 0; i < frames && !engine.quitRequested(); ++i)
        engine.step();
}

bool Driver::busy() const {
    // Screens still pending count as work in progress, whatever the game's own conditions say.
    if (Screens::pendingCount() > 0) return true;
    for (const auto& [name, cond] : busies_)
        if (cond && cond()) return true;
    return false;
}

std::optional<Driver::Page> Driver::currentPage() const {
    // Sources are asked in the order they were added, and the first that has a page wins.
    for (const auto& source : pages_)
        if (source)
            if (auto page = source()) return page;
    return std::nullopt;
}

bool Driver::waitingForPlayer() const {
    // Busy outranks everything: a wait condition that holds during a load is not yet a wait. An
    // open page also counts as waiting, so cmdIdle stops at one and leaves it untapped.
    if (busy()) return false;
    for (const auto& [name, cond] : waits_)
        if (cond && cond()) return true;
    return currentPage().has_value();
}

Json Driver::state() const {
    Json j = Json::object();
    for (const auto& [key, provider] : state_) {
        // A provider that throws puts its error under its own key, and the other keys are still
        // reported.
        try {
            j[key] = provider ? provider() : Json();
        } catch (const std::exception& e) {
            j[key] = Json{{"error", e.what()}};
        }
    }
    // The built-in "prefs", "screens" and "log" entries are added only where no provider has taken
    // the key. Parsing runs without exceptions, so a dump that does not parse shows as an empty
    // object.
    if (!j.contains("prefs")) {
        Json prefs = Json::parse(Prefs::dump(), nullptr, false);
        j["prefs"] = prefs.is_discarded() ? Json::object() : prefs;
    }
    if (!j.contains("screens")) j["screens"] = Screens::loaded();
    if (!j.contains("log")) {
        Json log = Json::array();
        for (const LogEntry& e : Log::entries())
            if (e.level != LogLevel::Info) log.push_back({{"level", toString(e.level)}, {"text", e.text}});
        j["log"] = std::move(log);
    }
    return j;
}

std::vector<std::string> Driver::screenTexts() const {
    // Grouped by canvas, canvases from the top down; inside one, in drawing order.
    std::vector<std::pair<const Canvas*, std::vector<std::string>>> groups;
    for (Text* t : Ui::visibleTexts()) {
        const std::string plain = t->plainText();
        if (trim(plain).empty()) continue;
        const Canvas* c = t->canvas();
        // A new group starts whenever the canvas changes from one text to the next, so this relies
        // on visibleTexts giving the texts canvas by canvas. Texts in canvas order A, A, B make
        // two groups, and the reversed loop below prints B's text before the two of A.
        if (groups.empty() || groups.back().first != c) groups.push_back({c, {}});
        groups.back().second.push_back("[" + screenOf(*t) + "] " + oneLine(plain));
    }
    std::vector<std::string> out;
    for (auto it = groups.rbegin(); it != groups.rend(); ++it)
        out.insert(out.end(), it->second.begin(), it->second.end());
    return out;
}

bool Driver::cmdIdle(std::string& why) {
    // The wait must hold at two frame boundaries in a row: a state that is only passed through
    // (a callback about to start the next load) does not count.
    bool before = false;
    // State is looked at once more than frames are stepped, so the result of the last step still
    // counts. Even when the game is already waiting, one frame passes before this returns true.
    for (int frame = 0; frame <= kMaxWaitFrames && !Engine::current().quitRequested(); ++frame) {
        const bool now = waitingForPlayer();
        if (now && before) return true;
        before = now;
        if (frame < kMaxWaitFrames) stepFrames(1);
    }
    // A quit request also leads here, but runScript tests for that first and reports the quit
    // instead of this text.
    why = "the game did not come to wait for the player within " + std::to_string(kMaxWaitFrames) + " frames";
    return false;
}

// Like cmdIdle, but pages on the way are printed and tapped, so it ends at a wait that is not a
// page. Each tapped page uses one of the kMaxWaitFrames rounds.
bool Driver::cmdAdvance(std::string& why) {
    bool before = false;
    for (int frame = 0; frame <= kMaxWaitFrames && !Engine::current().quitRequested(); ++frame) {
        if (!busy()) {
            if (auto page = currentPage()) {
                out_ << "> " << oneLine(page->speaker) << ": " << oneLine(page->text) << "\n";
                if (page->tap) page->tap();
                // The tap changes the state, so a wait seen before it must not pair up with one
                // seen after it.
                before = false;
                stepFrames(1);
                continue;
            }
        }
        const bool now = waitingForPlayer();
        if (now && before) return true;
        before = now;
        if (frame < kMaxWaitFrames) stepFrames(1);
    }
    why = "the game did not come to wait for a choice or the player within " +
          std::to_string(kMaxWaitFrames) + " frames";
    return false;
}

bool Driver::cmdTap(const std::string& text, std::string& why) {
    if (text.empty()) {
        why = "tap needs the text of a button label";
        return false;
    }
    std::vector<Button*> matches;
    Ui::forEachVisibleWidget([&](Widget& w) {
        if (auto* b = dynamic_cast<Button*>(&w))
            if (b->label().find(text) != std::string::npos) matches.push_back(b);
    });
    if (matches.empty()) {
        why = "no shown button has a label containing \"" + text + "\"";
        return false;
    }
    // A label that is exactly the text wins over labels that only contain it.
    if (matches.size() > 1) {
        // For "OK" the labels "OK" and "OK, go" both match, and the exact one is taken. With two
        // buttons labelled exactly "OK" the list stays as it was and the command fails, naming
        // every match, rather than pick one by chance.
        std::vector<Button*> exact;
        for (Button* b : matches)
            if (b->label() == text) exact.push_back(b);
        if (exact.size() == 1) matches = exact;
    }
    if (matches.size() > 1) {
        why = "several shown buttons have a label containing \"" + text + "\":";
        for (Button* b : matches)
            why += " \"" + oneLine(b->label()) + "\"";
        return false;
    }
    Button* button = matches.front();
    if (!button->interactable()) {
        why = "the button \"" + oneLine(button->label()) + "\" is not interactable";
        return false;
    }
    const auto point = reachablePoint(*button);
    if (!point) {
        why = "the button \"" + oneLine(button->label()) + "\" is covered by something else";
        return false;
    }
    // The click may destroy the button, so the handle is asked again before the listener is
    // removed. The flag is shared because the listener keeps its own reference to it, however long
    // the button holds on to that listener.
    auto clicked = std::make_shared<bool>(false);
    Handle<Button> handle(button);
    const auto id = button->onClick.addListener([clicked] { *clicked = true; });
    Input::tap(point->x, point->y);
    stepFrames(1);
    if (Button* b = handle.get()) b->onClick.removeListener(id);
    // The point was free before the frame, yet the click may still not have fired, so success is
    // judged by the listener and not by the tap.
    if (!*clicked) {
        why = "the tap did not reach the button \"" + text + "\"";
        return false;
    }
    return true;
}

bool Driver::cmdChoose(const std::string& rest, std::string& why) {
    const auto space = rest.find(' ');
    // The name ends at the first space, so an object with a space in its name cannot be given
    // here. The option is the whole rest and must equal one of the options exactly; unlike a
    // button label, a part of it is not enough.
    const std::string name = rest.substr(0, space);
    const std::string option = space == std::string::npos ? "" : std::string(trim(rest.substr(space + 1)));
    Object* obj = World::find(name);
    Dropdown* drop = obj ? obj->getComponent<Dropdown>() : nullptr;
    if (!drop || !drop->isActiveAndEnabled()) {
        why = "no shown drop-down is named \"" + name + "\"";
        return false;
    }
    const auto& options = drop->options();
    const auto it = std::find(options.begin(), options.end(), option);
    if (it == options.end()) {
        why = "the drop-down \"" + name + "\" has no option \"" + option + "\"";
        return false;
    }
    if (!drop->interactable()) {
        why = "the drop-down \"" + name + "\" is not interactable";
        return false;
    }
    const auto point = reachablePoint(*drop);
    if (!point) {
        why = "the drop-down \"" + name + "\" is covered by something else";
        return false;
    }
    // As a player does: one tap opens the list, a second picks the option.
    Input::tap(point->x, point->y);
    stepFrames(1);
    // The option's place is read after the frame in which the first tap was handled, when the list
    // has had its chance to open.
    const Rect r = drop->optionRect(int(it - options.begin()));
    Input::tap(r.x + r.width / 2, r.y + r.height / 2);
    stepFrames(1);
    // The second tap is not checked for cover beforehand. If it misses, the caption does not show
    // the option and the command fails here.
    if (drop->captionText() != option) {
        why = "the tap did not choose \"" + option + "\" in \"" + name + "\"";
        return false;
    }
    return true;
}

bool Driver::cmdTapObject(const std::string& name, std::string& why) {
    Object* obj = World::find(name);
    if (!obj) {
        why = "no shown object is named \"" + name + "\"";
        return false;
    }
    Widget* target = nullptr;
    // An object may carry several widgets, such as a label and a button; the first enabled one
    // that handles the pointer is the target.
    for (Widget* w : obj->getComponents<Widget>())
        if (w->isActiveAndEnabled() && w->handlesPointer()) {
            target = w;
            break;
        }
    if (!target) {
        why = "the object \"" + name + "\" has no widget that takes a tap";
        return false;
    }
    auto point = reachablePoint(*target);
    // Other widgets may lie over all five points of a tap panel, so the whole canvas is searched
    // for a free spot. Other widgets do not get this second search.
    if (!point && dynamic_cast<TapPanel*>(target)) point = reachablePointAnywhere(*target);
    if (!point) {
        why = "the object \"" + name + "\" is covered by something else";
        return false;
    }
    Input::tap(point->x, point->y);
    // Success means that the tap was sent to a point that reaches the widget. Whether the widget
    // did anything is not checked, unlike in cmdTap.
    stepFrames(1);
    return true;
}

bool Driver::cmdTapScreen(std::string& why) {
    TapPanel* top = nullptr;
    Ui::forEachVisibleWidget([&](Widget& w) {
        if (auto* p = dynamic_cast<TapPanel*>(&w))
            if (p->fullScreen()) top = p;
    });
    if (!top) {
        why = "no full-screen tap panel is shown";
        return false;
    }
    const auto point = reachablePointAnywhere(*top);
    if (!point) {
        why = "the tap panel of \"" + screenOf(*top) + "\" is covered everywhere";
        return false;
    }
    Input::tap(point->x, point->y);
    stepFrames(1);
    return true;
}

// The text arrives trimmed and without its comment, so blanks at either end of the script line are
// not typed. Focus must have been set before, for example by tap-object on the field.
bool Driver::cmdType(const std::string& text, std::string& why) {
    InputField* field = Input::focused();
    if (!field) {
        why = "no input field has the focus";
        return false;
    }
    Input::typeText(text);
    stepFrames(1);
    return true;
}

bool Driver::cmdExpect(const std::string& text, std::string& why) {
    if (text.empty()) {
        why = "expect needs a text";
        return false;
    }
    bool found = false;
    // Looks once at what is shown now and does not wait; a script that expects something after a
    // load needs idle first. A match in either the plain text or the raw text() is enough, and it
    // is case-sensitive.
    for (Text* t : Ui::visibleTexts())
        if (t->plainText().find(text) != std::string::npos || t->text().find(text) != std::string::npos) {
            found = true;
            break;
        }
    if (!found) why = "\"" + text + "\" is not shown";
    return found;
}

bool Driver::cmdSetPref(const std::string& key, const std::string& value, std::string& why) {
    if (key.empty()) {
        why = "set-pref needs a key and a value";
        return false;
    }
    // The type follows from the spelling: "5" is stored as an int, "0.5" as a float and "abc" as a
    // string. "3000000000" does not fit an int, so it falls through to the float branch, and a
    // missing value is stored as an empty string.
    if (auto i = parseInt(value);
        i && *i >= std::numeric_limits<int>::min() && *i <= std::numeric_limits<int>::max())
        Prefs::setInt(key, int(*i));
    else if (auto r = parseReal(value))
        Prefs::setFloat(key, float(*r));
    else
        Prefs::setString(key, value);
    return true;
}

bool Driver::runHook(const std::string& command, const std::vector<std::string>& args,
                     const std::string& fallback, std::string& why) {
    auto it = hooks_.find(command);
    if (it == hooks_.end() || !it->second) {
        why = fallback;
        return false;
    }
    try {
        // A hook answers with an empty string for success or with the reason for failure. An
        // exception becomes such a reason too, so it ends the command and not the run.
        why = it->second(args);
    } catch (const std::exception& e) {
        why = e.what();
    }
    return why.empty();
}

bool Driver::execute(std::string_view rawLine, std::string& why) {
    // `why` starts out empty for every command. Blank lines and lines with just a comment succeed
    // without stepping a frame.
    why.clear();
    const std::string_view line = trim(stripComment(rawLine));
    if (line.empty()) return true;
    const auto [cmd, rest] = splitCommand(line);

    if (cmd == "frames") {
        const auto n = parseInt(rest);
        if (!n || *n < 0) {
            why = "frames needs a whole number of frames";
            return false;
        }
        // The cap is applied before narrowing to int: 4294967297 would otherwise turn into 1 with
        // a 32-bit int.
        stepFrames(int(std::min<long long>(*n, 100'000'000)));
        return true;
    }
    if (cmd == "idle") return cmdIdle(why);
    if (cmd == "advance") return cmdAdvance(why);
    if (cmd == "tap") return cmdTap(rest, why);
    if (cmd == "tap-object") return cmdTapObject(rest, why);
    if (cmd == "tap-screen") return cmdTapScreen(why);
    if (cmd == "choose") return cmdChoose(rest, why);
    if (cmd == "type") return cmdType(rest, why);
    if (cmd == "enter") {
        if (rest.empty()) {
            why = "enter needs a building";
            return false;
        }
        return runHook("enter", {rest}, "not available: the game has no buildings to enter", why);
    }
    if (cmd == "talk") {
        if (rest.empty()) {
            why = "talk needs a name";
            return false;
        }
        return runHook("talk", {rest}, "not available: the game has nobody to talk to", why);
    }
    if (cmd == "walk") {
        const auto args = words(rest);
        // The numbers are only checked here; the hook gets them as the words of the script.
        if (args.size() != 2 || !parseReal(args[0]) || !parseReal(args[1])) {
            why = "walk needs two numbers, X and Z";
            return false;
        }
        return runHook("walk", args, "not available: the game has no field to walk on", why);
    }
    if (cmd == "screen") {
        for (const auto& text : screenTexts())
            out_ << text << "\n";
        return true;
    }
    if (cmd == "state") {
        out_ << dumpText(state()) << "\n";
        return true;
    }
    if (cmd == "expect") return cmdExpect(rest, why);
    if (cmd == "set-pref") {
        // The key ends at the first blank, and the value is the rest with its inner blanks, so
        // "title Old Town" stores "Old Town" under "title".
        const auto [key, value] = splitCommand(rest);
        return cmdSetPref(key, value, why);
    }
    if (cmd == "screenshot") {
        if (rest.empty()) {
            why = "screenshot needs a file name";
            return false;
        }
        return runHook("screenshot", {rest}, "screenshot needs the window backend; this run has none", why);
    }
    if (cmd == "measure") return cmdMeasure(rest, why);
    why = "unknown command \"" + cmd + "\"";
    return false;
}

// Runs the rest of the line as a command of its own through execute, so its output comes before
// the measure line. If that command fails, its reason is passed on and no figures are printed.
bool Driver::cmdMeasure(std::string_view command, std::string& why) {
    if (command.empty()) {
        why = "measure needs a command to run";
        return false;
    }
    Engine& engine = Engine::current();
    const ProcessUsage before = processUsage();
    const std::uint64_t frame0 = engine.frameCount();
    const auto wall0 = std::chrono::steady_clock::now();
    if (!execute(command, why)) return false;
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - wall0).count();
    const ProcessUsage after = processUsage();
    const std::uint64_t frames = engine.frameCount() - frame0;
    // Turns total seconds into milliseconds per frame: 0.5 s over 25 frames is 0.5 * 40 = 20 ms. A
    // command that steps no frame, such as expect, reports 0 instead of dividing by zero.
    const double per = frames > 0 ? 1000.0 / double(frames) : 0.0;
    char line[256];
    std::snprintf(line, sizeof line,
                  "measure: %llu frames, %.3f ms CPU and %.3f ms wall per frame, memory %.1f MiB now, "
                  "%.1f MiB at the peak\n",
                  static_cast<unsigned long long>(frames), (after.cpuSeconds - before.cpuSeconds) * per,
                  wall * per, double(after.residentKiB) / 1024, double(after.peakKiB) / 1024);
    out_ << line;
    return true;
}

// Stops at the first failing line and returns 1, or returns 0 when the script ran to its end. Line
// numbers count blank and comment lines too, so they match the script as an editor shows it.
int Driver::runScript(std::istream& in, std::ostream& err) {
    std::string line;
    int number = 0;
    while (std::getline(in, line)) {
        ++number;
        std::string why;
        const bool done = execute(line, why);
        // Checked before the command's own result, because a quit cuts stepping short and a
        // command may then fail, or seem to succeed, for that reason alone. A quit during the last
        // line also returns 1.
        if (Engine::current().quitRequested()) {
            err << "line " << number << ": the game was asked to quit; the rest of the script is not run\n";
            out_.flush();
            return 1;
        }
        if (!done) {
            err << "line " << number << ": " << why << "\n";
            out_.flush();
            return 1;
        }
        // Flushed after each line, so whoever reads the output sees a command's result before the
        // next one runs.
        out_.flush();
    }
    return 0;
}

} // namespace eng
