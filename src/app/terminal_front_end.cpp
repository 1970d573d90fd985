#include "app/terminal_front_end.hpp"

#include "app/game_automation.hpp"
#include "dialogue/dialog_box_controller.hpp"
#include "engine/base/utf8.hpp"
#include "engine/core/object.hpp"
#include "engine/scene3d/physics.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/input.hpp"
#include "engine/ui/ui.hpp"
#include "engine/ui/widgets/button.hpp"
#include "engine/ui/widgets/dropdown.hpp"
#include "engine/ui/widgets/input_field.hpp"
#include "engine/ui/widgets/scroll_list.hpp"
#include "engine/ui/widgets/slider.hpp"
#include "engine/ui/widgets/tap_panel.hpp"
#include "engine/ui/widgets/text.hpp"
#include "engine/ui/widgets/text_layout.hpp"
#include "engine/ui/widgets/toggle.hpp"
#include "events/main_story_manager.hpp"
#include "field/building_move_manager.hpp"
#include "field/company_collision.hpp"
#include "field/create_non_player.hpp"
#include "field/field_automation.hpp"
#include "field/field_collision.hpp"
#include "field/field_manager.hpp"
#include "field/non_player_chara.hpp"
#include "field/touch_game_panel.hpp"
#include "goals/purpose_button.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <functional>
#include <istream>
#include <memory>
#include <ostream>
#include <utility>

namespace {
// Line breaks, real or written as "\n" by the driver's screen listing, become spaces.
std::string oneLine(const std::string& text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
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
    while (!text.empty() && (text.front() == ' ' || text.front() == '\n'))
        text.erase(0, 1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\n'))
        text.pop_back();
    return text;
}

eng::Vec2 centre(const eng::Widget& w) {
    const eng::Rect r = w.object().canvasRect();
    return {r.x + r.width * 0.5f, r.y + r.height * 0.5f};
}

// The widget itself or one of its children answers a press at its centre.
bool reachable(const eng::UiSnapshot& screen, const eng::Widget& w) {
    const eng::Widget* hit = screen.widgetAt(centre(w));
    for (const eng::Object* o = hit ? &hit->object() : nullptr; o; o = o->parent())
        if (o == &w.object()) return true;
    return false;
}

// A toggle or a slider is named by the caption laid out just before it among its siblings.
std::string captionOf(const eng::Widget& w) {
    const eng::Object* self = &w.object();
    const eng::Object* parent = self->parent();
    if (!parent) return self->name();
    std::string caption = self->name();
    for (const eng::Object* sibling : parent->children()) {
        if (sibling == self) break;
        if (const auto* t = sibling->getComponent<eng::Text>(); t && !t->text().empty()) caption = t->text();
    }
    return caption;
}

// A button's label is said by the numbered list (or, when it cannot be pressed, not at all).
bool insideButton(const eng::Object& o) {
    for (const eng::Object* p = &o; p; p = p->parent())
        if (p->getComponent<eng::Button>()) return true;
    return false;
}

const eng::Object* rootOf(const eng::Object& o) {
    const eng::Object* p = &o;
    while (p->parent())
        p = p->parent();
    return p;
}

std::string windowOf(const eng::Text& t) {
    const eng::Canvas* canvas = t.canvas();
    return rootOf(t.object())->name() + "/" + (canvas ? canvas->object().name() : std::string());
}

// A row of a scrolling list (the back-log's name and line) is printed as a line of its own.
const eng::Object* listRowOf(const eng::Text& t) {
    const eng::Object* row = t.object().parent();
    return row && row->parent() && row->parent()->getComponent<eng::ScrollList>() ? row : nullptr;
}

// The strip's days of the week start with today, which the window shows in red.
std::string markToday(const eng::Text& t, std::string text) {
    if (t.object().name() != "DayOfWeek" || text.empty()) return text;
    const std::size_t first = eng::utf8::byteOffset(text, 1);
    return "【" + text.substr(0, first) + "】" + text.substr(first);
}

// The goals button says how many warnings and dangers it counts (its badge is a colour and a
// number on the picture, which the list would otherwise lose); a button whose face holds more
// texts than its label (an item's price or count) says them after it.
std::string buttonLabel(const eng::Button& b) {
    std::string label = trimmed(oneLine(b.label()));
    if (label.empty()) label = b.object().name();
    const eng::Text* own = b.labelText();
    for (eng::Object* c : b.object().children()) {
        if (c->destroyed() || !c->activeInHierarchy()) continue;
        const eng::Text* t = c->getComponent<eng::Text>();
        if (!t || t == own) continue;
        if (const std::string more = trimmed(oneLine(t->plainText())); !more.empty()) label += " " + more;
    }
    if (auto* goals = b.object().getComponent<PurposeButton>())
        label += "（警告・危険 " + std::to_string(goals->PurposeWarningDangerCnt) + "件）";
    return label;
}

// Walks the avatar to `target` as a player would; when the walk ends without touching any
// building or person (the avatar already stood against it, or stopped short), `arrive` does
// what touching it does.
void walkTo(const eng::Handle<eng::Object>& target, const std::function<void()>& arrive) {
    eng::Object* goal = target.get();
    if (!goal || !FieldManager::Instance) return;
    const eng::Vec3 at = goal->position();
    auto touched = std::make_shared<bool>(false);
    std::vector<eng::BoxCollider*> bodies;
    for (const auto& handle : FieldManager::Instance->ChildObj)
        if (eng::Object* o = handle.get())
            if (auto* body = o->getComponent<eng::BoxCollider>()) bodies.push_back(body);
    if (CreateNonPlayer::nonplayer)
        for (NonPlayerChara* figure : CreateNonPlayer::nonplayer->ShownFigures())
            if (auto* body = figure->object().getComponent<eng::BoxCollider>()) bodies.push_back(body);
    std::vector<std::pair<eng::Handle<eng::BoxCollider>, eng::Event<eng::Object&>::Id>> listening;
    for (eng::BoxCollider* body : bodies)
        listening.emplace_back(eng::Handle<eng::BoxCollider>(body),
                               body->onContactBegin.addListener([touched](eng::Object& other) {
                                   if (&other == TouchGamePanel::FindAvatar()) *touched = true;
                               }));
    const FieldManager* field = FieldManager::Instance;
    const FieldManager::FIELD_NAME shown = field->FieldNameState;
    FieldAutomation::Walk(at.x, at.z);
    for (auto& [body, id] : listening)
        if (eng::BoxCollider* b = body.get()) b->onContactBegin.removeListener(id);
    if (!*touched && target.get() && FieldManager::Instance == field && field->FieldNameState == shown)
        arrive();
}

// One entry per person standing on the shown field.
void addPeople(std::vector<TerminalFrontEnd::Choice>& out) {
    if (!CreateNonPlayer::nonplayer || !TouchGamePanel::FindAvatar()) return;
    for (NonPlayerChara* figure : CreateNonPlayer::nonplayer->ShownFigures()) {
        const std::string name = figure->Name();
        eng::Handle<eng::Object> person(&figure->object());
        out.push_back({name + "に話しかける",
                       [person, name] { walkTo(person, [name] { FieldAutomation::Talk(name); }); }});
    }
}

// One entry per building of the shown field, labelled as the building list labels it. While
// the tutorial closes the town only the building it waits for is offered; a building whose
// doors are not open yet says so, as its list button does.
void addBuildings(std::vector<TerminalFrontEnd::Choice>& out) {
    if (!FieldManager::Instance || !TouchGamePanel::FindAvatar()) return;
    const bool townOpen =
        MainStoryManager::Instance && MainStoryManager::Instance->IsEndStory(MainStoryData::Tutorial);
    for (const auto& handle : FieldManager::Instance->ChildObj) {
        eng::Object* o = handle.get();
        if (!o) continue;
        const auto kind = FieldCollision::ObjectKind(o->name());
        auto* collision = o->getComponent<FieldCollision>();
        if (!kind || !collision) continue;
        const std::string label = BuildingMoveManager::FieldNames[std::size_t(*kind)] + "へ行く";
        if (!collision->collisionBase) {
            if (townOpen)
                out.push_back({label, [] { DialogBoxController::Load(CompanyCollision::ClosedText); }});
            continue;
        }
        if (!collision->collisionBase->EnterAction) continue;
        eng::Handle<eng::Object> building(o);
        const std::string name = o->name();
        out.push_back(
            {label, [building, name] { walkTo(building, [name] { FieldAutomation::Enter(name); }); }});
    }
}
} // namespace

TerminalFrontEnd::TerminalFrontEnd(std::istream& in, std::ostream& out)
    : in_(in), out_(out), driver_(driverOut_) {
    GameAutomation::Register(driver_);
}

bool TerminalFrontEnd::Settle() {
    // As the driver's idle: the wait must hold at two frame boundaries in a row, or the prompt
    // could come up in a state the game only passes through.
    bool before = false;
    for (int i = 0; i <= eng::Driver::kMaxWaitFrames; ++i) {
        const bool now = driver_.waitingForPlayer();
        if (now && before) return true;
        before = now;
        driver_.stepFrames(1);
    }
    return false;
}

std::vector<TerminalFrontEnd::Choice> TerminalFrontEnd::Choices() const {
    std::vector<Choice> out;
    const auto page = driver_.currentPage();
    // A page turns first; its own buttons (skip, log) follow.
    if (page) out.push_back({"次へ", page->tap});
    std::vector<eng::Button*> buttons;
    eng::TapPanel* panel = nullptr;
    const eng::UiSnapshot screen;
    // Only widgets that take a press can be entries; the texts and images, most of a screen,
    // are passed by before any cast.
    screen.forEachWidget([&](eng::Widget& w) {
        if (!w.handlesPointer()) return;
        if (auto* b = dynamic_cast<eng::Button*>(&w); b && b->interactable()) buttons.push_back(b);
        if (auto* p = dynamic_cast<eng::TapPanel*>(&w); p && p->fullScreen()) panel = p;
    });
    // The topmost group first, as a player reads a window (or a menu opened over the bar)
    // before what lies below it; within one group of buttons in its own order.
    auto group = [](const eng::Button* b) {
        return std::pair(b->object().canvasComponent(), b->object().parent());
    };
    std::vector<decltype(group(nullptr))> order;
    for (eng::Button* b : buttons)
        if (std::find(order.begin(), order.end(), group(b)) == order.end()) order.push_back(group(b));
    for (auto g = order.rbegin(); g != order.rend(); ++g)
        for (eng::Button* b : buttons) {
            if (group(b) != *g || !reachable(screen, *b)) continue;
            const eng::Vec2 at = centre(*b);
            out.push_back({buttonLabel(*b), [at] { eng::Input::tap(at.x, at.y); }});
        }
    // Drop-downs: a closed one is offered by its caption; an open one offers its options.
    // Text fields are offered by their text, so a tap focuses them for the typed line.
    screen.forEachWidget([&](eng::Widget& w) {
        if (!w.handlesPointer()) return;
        if (auto* d = dynamic_cast<eng::Dropdown*>(&w); d && d->interactable() && reachable(screen, *d)) {
            if (!d->isOpen()) {
                const eng::Vec2 at = centre(*d);
                out.push_back({"▼ " + d->captionText(), [at] { eng::Input::tap(at.x, at.y); }});
                return;
            }
            for (int i = 0; i < int(d->options().size()); ++i) {
                const eng::Rect r = d->optionRect(i);
                const eng::Vec2 at{r.x + r.width / 2, r.y + r.height / 2};
                out.insert(out.begin() + i,
                           {"・" + d->options()[std::size_t(i)], [at] { eng::Input::tap(at.x, at.y); }});
            }
        }
        // A list longer than its view offers to show what lies beyond it, as a drag of most of
        // the view would (the rows scrolled out are neither listed nor pressable).
        if (auto* list = w.asScrollList(); list && reachable(screen, *list)) {
            const eng::Rect r = list->screenRect();
            const bool vertical = list->direction() == eng::ScrollDirection::Vertical;
            const float view = vertical ? r.height : r.width;
            if (list->contentSize() > view) {
                const eng::Vec2 from = centre(*list);
                const eng::Vec2 step = vertical ? eng::Vec2{0, view * 0.8f} : eng::Vec2{view * 0.8f, 0};
                const auto drag = [from](eng::Vec2 by) {
                    return [from, by] {
                        eng::Input::press(from.x, from.y);
                        eng::Input::drag(from.x + by.x, from.y + by.y);
                        eng::Input::release(from.x + by.x, from.y + by.y);
                    };
                };
                if (list->scrollPosition() < 1)
                    out.push_back({vertical ? "↓ 続きを見る" : "→ 続きを見る", drag({-step.x, -step.y})});
                if (list->scrollPosition() > 0)
                    out.push_back({vertical ? "↑ 前を見る" : "← 前を見る", drag(step)});
            }
        }
        // A toggle flips with a tap; a slider offers a tenth of its range down and up.
        if (auto* t = dynamic_cast<eng::Toggle*>(&w); t && t->interactable() && reachable(screen, *t)) {
            const eng::Vec2 at = centre(*t);
            out.push_back({(t->isOn() ? "☑ " : "☐ ") + captionOf(*t), [at] { eng::Input::tap(at.x, at.y); }});
        }
        if (auto* sl = dynamic_cast<eng::Slider*>(&w); sl && sl->interactable() && reachable(screen, *sl)) {
            const eng::Rect r = sl->object().canvasRect();
            const float now = sl->normalizedValue();
            const std::string name =
                captionOf(*sl) + "（" + std::to_string(int(std::lround(now * 100))) + "%）";
            for (const auto& [mark, step] : {std::pair{"◀ ", -0.1f}, std::pair{"▶ ", 0.1f}}) {
                // Taps stay just inside the track's ends, where the slider still takes them.
                const float to = std::clamp(now + step, 0.001f, 0.999f);
                const eng::Vec2 at{r.x + r.width * to, r.y + r.height * 0.5f};
                out.push_back({mark + name, [at] { eng::Input::tap(at.x, at.y); }});
            }
        }
        if (auto* f = dynamic_cast<eng::InputField*>(&w);
            f && f->interactable() && !f->focused() && reachable(screen, *f)) {
            const eng::Vec2 at = centre(*f);
            out.push_back({"✎ " + (f->text().empty() ? f->object().name() : f->text()),
                           [at] { eng::Input::tap(at.x, at.y); }, true});
        }
    });
    if (!page && panel && reachable(screen, *panel)) {
        // A tap in the middle of the map would walk nowhere; the map offers its buildings.
        if (panel->object().getComponent<TouchGamePanel>()) {
            addPeople(out);
            addBuildings(out);
        } else {
            const eng::Vec2 at = centre(*panel);
            out.push_back({"画面をタップ", [at] { eng::Input::tap(at.x, at.y); }});
        }
    }
    return out;
}

void TerminalFrontEnd::Show(const std::vector<Choice>& choices) {
    out_ << "----\n";
    if (auto page = driver_.currentPage()) {
        const std::string speaker = eng::stripRichText(page->speaker);
        std::string text = trimmed(eng::stripRichText(page->text));
        // The page's own line breaks stay; the lines after the first are indented under it.
        for (std::size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', at + 3))
            text.replace(at, 1, "\n  ");
        Print((speaker.empty() ? "" : speaker + ": ") + text + "\n");
    } else {
        // One line per window, topmost first, without the labels the numbered list says.
        std::vector<std::pair<std::string, std::string>> lines;
        const eng::Canvas* canvas = nullptr;
        const std::vector<eng::Text*> texts = eng::Ui::visibleTexts();
        for (auto t = texts.rbegin(); t != texts.rend(); ++t) {
            const std::string text = markToday(**t, trimmed(oneLine((*t)->plainText())));
            if (text.empty() || insideButton((*t)->object())) continue;
            if (lines.empty() || (*t)->canvas() != canvas) {
                canvas = (*t)->canvas();
                lines.emplace_back(windowOf(**t), "");
            }
            if (listRowOf(**t)) continue; // below, in reading order
            // Drawn bottom to top, so each text goes in front of the ones drawn after it.
            std::string& line = lines.back().second;
            line = line.empty() ? text : text + " " + line;
        }
        // The list rows, top to bottom, each "name: line" (a narrator's line alone), under their
        // window's other texts.
        const eng::Object* lastRow = nullptr;
        for (const eng::Text* t : texts) {
            const eng::Object* row = listRowOf(*t);
            const std::string text = row ? trimmed(oneLine(t->plainText())) : std::string();
            if (!row || text.empty()) continue;
            const std::string window = windowOf(*t);
            auto at =
                std::find_if(lines.begin(), lines.end(), [&](const auto& l) { return l.first == window; });
            if (at == lines.end()) continue;
            std::string& line = at->second;
            line += row == lastRow ? ": " + text : (line.empty() ? "" : "\n") + text;
            lastRow = row;
        }
        for (std::size_t i = 0; i < lines.size(); ++i) {
            const auto& [window, text] = lines[i];
            auto [seen, fresh] = shown_.try_emplace(window, text);
            if (i == 0 || fresh || seen->second != text) Print(text + "\n");
            seen->second = text;
        }
    }
    for (std::size_t i = 0; i < choices.size(); ++i)
        Print(std::to_string(i + 1) + ") " + choices[i].label + "\n");
    if (eng::InputField* field = eng::Input::focused(); field && field->interactable())
        out_ << (typing_ ? "(次の行がそのまま入力欄に入ります)\n" : "(文字を入力すると入力欄に入ります)\n");
    out_ << "> " << std::flush;
}

bool TerminalFrontEnd::Answer(const std::string& line, const std::vector<Choice>& choices, std::string& why) {
    // ":command" runs an automation command, e.g. ":set-pref tutorial 3".
    if (!line.empty() && line.front() == ':') {
        const bool done = driver_.execute(line.substr(1), why);
        PrintDriverOutput();
        return done;
    }
    // A bare Enter turns a page; anywhere else it only shows the screen again.
    if (line.empty()) {
        if (driver_.currentPage() && !choices.empty()) choices.front().press();
        driver_.stepFrames(1);
        return true;
    }
    eng::InputField* field = eng::Input::focused();
    if (field && !field->interactable()) field = nullptr;
    const bool typed = std::exchange(typing_, false) && field;
    int n = 0;
    const auto [p, ec] = std::from_chars(line.data(), line.data() + line.size(), n);
    if (!typed && ec == std::errc() && p == line.data() + line.size()) {
        if (n < 1 || n > int(choices.size())) {
            why = "1 から " + std::to_string(choices.size()) + " の番号を選んでください";
            return false;
        }
        choices[std::size_t(n - 1)].press();
        typing_ = choices[std::size_t(n - 1)].field;
        driver_.stepFrames(1);
        return true;
    }
    if (field) {
        // A typed line replaces the field's text, as a player clears a suggestion first.
        field->setText("");
        field->insertText(line);
        driver_.stepFrames(1);
        return true;
    }
    why = "番号を入力してください";
    return false;
}

void TerminalFrontEnd::Print(std::string_view text) {
    out_ << eng::utf8::escapeControls(text);
}

void TerminalFrontEnd::PrintDriverOutput() {
    Print(driverOut_.str());
    driverOut_.str("");
}

int TerminalFrontEnd::Run() {
    for (;;) {
        if (!Settle()) out_ << "(ゲームが操作を待っていません)\n";
        const std::vector<Choice> choices = Choices();
        Show(choices);
        std::string line;
        if (!std::getline(in_, line) || line == "q") {
            out_ << "\n";
            return 0;
        }
        if (!line.empty() && line.back() == '\r') line.pop_back();
        std::string why;
        if (!Answer(line, choices, why)) Print(why + "\n");
    }
}
