/*
 * Lets the game be played as text. Run loops over four steps: Settle advances frames until the
 * driver waits for the player, Choices turns what can be pressed into a list of labelled actions,
 * Show prints it with numbers, and Answer carries out the typed line. Show and Answer get the same
 * list, so a number means what was printed.
 */
#include "frame/terminal_front_end.hpp"

#include "engine/input.hpp"
#include "engine/object.hpp"
#include "engine/ui.hpp"
#include "engine/widgets/button.hpp"
#include "engine/widgets/input_field.hpp"
#include "engine/widgets/tap_panel.hpp"
#include "engine/widgets/text_layout.hpp"
#include "frame/game_automation.hpp"

#include <algorithm>
#include <charconv>
#include <istream>
#include <ostream>
#include <sstream>

namespace {
// The driver's own output (of "idle" and the like) is not for the player.
std::ostream& nullStream() {
    // Static, so the reference handed out stays valid after the call.
    static std::ostringstream sink;
    sink.str({});
    return sink;
}

// Line breaks, real or written as "\n" by the driver's screen listing, become spaces.
std::string oneLine(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // The written form takes up two characters, hence the extra step: a, backslash, n, b
        // becomes "a b". A backslash before another letter is kept.
        if (text[i] == '\\' && i + 1 < text.size() && text[i + 1] == 'n') {
            out += ' ';
            ++i;
        } else {
            out += text[i] == '\n' ? ' ' : text[i];
        }
    }
    return out;
}

std::string trimmed(std::string text) {
    while (!text.empty() && text.front() == ' ')
        text.erase(0, 1);
    while (!text.empty() && text.back() == ' ')
        text.pop_back();
    return text;
}

eng::Vec2 centre(const eng::Widget& w) {
    const eng::Rect r = w.object().canvasRect();
    return {r.x + r.width * 0.5f, r.y + r.height * 0.5f};
}

// The widget itself or one of its children answers a press at its centre.
bool reachable(const eng::Widget& w) {
    const eng::Widget* hit = eng::Input::widgetAt(centre(w));
    // The hit may be a child, such as a button's label, so the search climbs from it towards the
    // root. A widget covered at its centre by an unrelated one is not met on the way and counts as
    // unreachable.
    for (const eng::Object* o = hit ? &hit->object() : nullptr; o; o = o->parent())
        if (o == &w.object()) return true;
    return false;
}
} // namespace

// discard_ must be declared before driver_ in the class: members are initialised in declaration
// order, and driver_ is built from it.
TerminalFrontEnd::TerminalFrontEnd(std::istream& in, std::ostream& out)
    : in_(in), out_(out), discard_(nullStream()), driver_(discard_) {
    GameAutomation::Register(driver_);
}

bool TerminalFrontEnd::Settle() {
    for (int i = 0; i < eng::Driver::kMaxWaitFrames; ++i) {
        // Checked before stepping, so a game that already waits does not advance. The frame limit
        // keeps a game that stays busy from hanging the terminal, and the check after the loop
        // covers the last step.
        if (driver_.waitingForPlayer()) return true;
        driver_.stepFrames(1);
    }
    return driver_.waitingForPlayer();
}

std::vector<TerminalFrontEnd::Choice> TerminalFrontEnd::Choices() const {
    std::vector<Choice> out;
    // While a page is up, its tap is the one choice and no buttons are listed.
    if (auto page = driver_.currentPage()) {
        out.push_back({"次へ", page->tap});
        return out;
    }
    std::vector<eng::Button*> buttons;
    eng::TapPanel* panel = nullptr;
    eng::Ui::forEachVisibleWidget([&](eng::Widget& w) {
        if (auto* b = dynamic_cast<eng::Button*>(&w); b && b->interactable()) buttons.push_back(b);
        // With several full-screen panels, the last one visited is kept.
        if (auto* p = dynamic_cast<eng::TapPanel*>(&w); p && p->fullScreen()) panel = p;
    });
    // The topmost window first, as a player reads a window over the bar below it; within one
    // window in its own order (left to right, top to bottom).
    std::vector<const eng::Canvas*> order;
    // Holds each canvas once, in the order first met, and is then walked backwards: buttons a1 and
    // a2 on one canvas followed by b1 on the next are listed as b1, a1, a2.
    for (eng::Button* b : buttons) {
        const eng::Canvas* c = b->object().canvasComponent();
        if (std::find(order.begin(), order.end(), c) == order.end()) order.push_back(c);
    }
    for (auto canvas = order.rbegin(); canvas != order.rend(); ++canvas)
        for (eng::Button* b : buttons) {
            if (b->object().canvasComponent() != *canvas || !reachable(*b)) continue;
            std::string label = trimmed(oneLine(b->label()));
            if (label.empty()) label = b->object().name();
            // The position is copied into the action, so a press goes through the input system
            // like a real tap and keeps no pointer to the button.
            const eng::Vec2 at = centre(*b);
            out.push_back({label, [at] { eng::Input::tap(at.x, at.y); }});
        }
    if (panel && reachable(*panel)) {
        const eng::Vec2 at = centre(*panel);
        out.push_back({"画面をタップ", [at] { eng::Input::tap(at.x, at.y); }});
    }
    return out;
}

void TerminalFrontEnd::Show(const std::vector<Choice>& choices) {
    out_ << "----\n";
    if (auto page = driver_.currentPage()) {
        const std::string speaker = eng::stripRichText(page->speaker);
        out_ << (speaker.empty() ? "" : speaker + ": ") << eng::stripRichText(page->text) << "\n";
    } else {
        // One line per screen, without the labels the numbered list repeats.
        std::vector<std::pair<std::string, std::string>> lines;
        for (const std::string& entry : driver_.screenTexts()) {
            // Splits the screen prefix from the text, so that neighbouring entries of one screen
            // can share a line: "[Map] Gold 5" and "[Map] Day 2" print as "[Map] Gold 5 Day 2". An
            // entry without a prefix gets an empty screen name.
            const std::size_t close = entry.find("] ");
            const std::string screen = close == std::string::npos ? "" : entry.substr(0, close + 1);
            const std::string text = oneLine(close == std::string::npos ? entry : entry.substr(close + 2));
            if (std::any_of(choices.begin(), choices.end(),
                            [&](const Choice& c) { return trimmed(text) == c.label; }))
                continue;
            if (lines.empty() || lines.back().first != screen) lines.emplace_back(screen, screen);
            lines.back().second += " " + text;
        }
        for (const auto& line : lines)
            out_ << line.second << "\n";
    }
    for (std::size_t i = 0; i < choices.size(); ++i)
        out_ << (i + 1) << ") " << choices[i].label << "\n";
    if (eng::Input::focused()) out_ << "(文字を入力すると名前欄に入ります)\n";
    out_ << "> " << std::flush;
}

bool TerminalFrontEnd::Answer(const std::string& line, const std::vector<Choice>& choices, std::string& why) {
    // ":command" runs an automation command, e.g. ":set-pref tutorial 3".
    if (!line.empty() && line.front() == ':') return driver_.execute(line.substr(1), why);
    int n = 0;
    // The number must use up the whole line: "2" picks choices[1], whereas "2x" or a value too
    // large for int falls through to the text field. A line of digits is thus taken as a choice
    // even while a field has the focus.
    const auto [p, ec] = std::from_chars(line.data(), line.data() + line.size(), n);
    if (ec == std::errc() && p == line.data() + line.size()) {
        if (n < 1 || n > int(choices.size())) {
            why = "1 から " + std::to_string(choices.size()) + " の番号を選んでください";
            return false;
        }
        choices[std::size_t(n - 1)].press();
        // One frame lets the game take in the press before Settle asks again whether it is
        // waiting.
        driver_.stepFrames(1);
        return true;
    }
    if (eng::InputField* field = eng::Input::focused()) {
        // A typed line replaces the field's text, as a player clears a suggestion first.
        field->setText("");
        // An empty line also gets here and leaves the field empty.
        field->insertText(line);
        driver_.stepFrames(1);
        return true;
    }
    why = "番号を入力してください";
    return false;
}

int TerminalFrontEnd::Run() {
    for (;;) {
        // The loop goes on after this notice, so the player can still enter a ":" command or
        // leave.
        if (!Settle()) out_ << "(ゲームが操作を待っていません)\n";
        const std::vector<Choice> choices = Choices();
        Show(choices);
        std::string line;
        // The end of the input leaves the loop just as "q" does; otherwise it would spin on empty
        // lines.
        if (!std::getline(in_, line) || line == "q") {
            out_ << "\n";
            return 0;
        }
        // Input with Windows line endings leaves a carriage return, which would stop "2" from
        // being read as a number.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::string why;
        if (!Answer(line, choices, why)) out_ << why << "\n";
    }
}
