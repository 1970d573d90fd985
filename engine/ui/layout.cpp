#include "engine/ui/layout.hpp"

#include "engine/core/detail/engine_state.hpp"
#include "engine/core/world.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/widgets/button.hpp"
#include "engine/ui/widgets/dropdown.hpp"
#include "engine/ui/widgets/image.hpp"
#include "engine/ui/widgets/input_field.hpp"
#include "engine/ui/widgets/scroll_list.hpp"
#include "engine/ui/widgets/slider.hpp"
#include "engine/ui/widgets/tap_panel.hpp"
#include "engine/ui/widgets/text.hpp"
#include "engine/ui/widgets/toggle.hpp"

#include <algorithm>
#include <functional>
#include <map>
#include <stdexcept>
#include <string_view>
#include <utility>
#include <vector>

namespace eng {
namespace {

[[noreturn]] void fail(const std::string& what) {
    throw std::runtime_error(what);
}

float number(const Json& j, const char* field) {
    if (!j.is_number()) fail(std::string("'") + field + "' must be a number");
    return j.get<float>();
}

Vec2 vec2(const Json& j, const char* field) {
    if (!j.is_array() || j.size() != 2 || !j[0].is_number() || !j[1].is_number())
        fail(std::string("'") + field + "' must be [x, y]");
    return {j[0].get<float>(), j[1].get<float>()};
}

Vec3 vec3(const Json& j, const char* field) {
    if (!j.is_array() || j.size() != 3 || !j[0].is_number() || !j[1].is_number() || !j[2].is_number())
        fail(std::string("'") + field + "' must be [x, y, z]");
    return {j[0].get<float>(), j[1].get<float>(), j[2].get<float>()};
}

Color color(const Json& j, const char* field) {
    if (j.is_string()) {
        if (auto c = Color::fromHex(j.get<std::string>())) return *c;
    } else if (j.is_array() && (j.size() == 3 || j.size() == 4)) {
        float v[4] = {1, 1, 1, 1};
        for (std::size_t i = 0; i < j.size(); ++i)
            v[i] = number(j[i], field);
        return {v[0], v[1], v[2], v[3]};
    }
    fail(std::string("'") + field + "' must be \"#RRGGBB\", \"#RRGGBBAA\" or [r, g, b, a]");
}

std::string text(const Json& j, const char* field) {
    if (!j.is_string()) fail(std::string("'") + field + "' must be a string");
    return j.get<std::string>();
}

bool boolean(const Json& j, const char* field) {
    if (!j.is_boolean()) fail(std::string("'") + field + "' must be true or false");
    return j.get<bool>();
}

TextAlign alignment(const Json& j) {
    static const std::map<std::string, TextAlign> names{
        {"UpperLeft", TextAlign::UpperLeft},       {"UpperCenter", TextAlign::UpperCenter},
        {"UpperRight", TextAlign::UpperRight},     {"MiddleLeft", TextAlign::MiddleLeft},
        {"MiddleCenter", TextAlign::MiddleCenter}, {"MiddleRight", TextAlign::MiddleRight},
        {"LowerLeft", TextAlign::LowerLeft},       {"LowerCenter", TextAlign::LowerCenter},
        {"LowerRight", TextAlign::LowerRight}};
    auto it = names.find(text(j, "alignment"));
    if (it == names.end()) fail("unknown alignment '" + j.get<std::string>() + "'");
    return it->second;
}

// Calls fn(value) for each field of `fields` that is listed; other fields are refused, so a typo
// in a layout is an error rather than a silently ignored setting.
// A short list searched in order: built for every component of every screen opened, where a
// map's nodes cost more than the few comparisons.
using FieldSetters = std::vector<std::pair<std::string_view, std::function<void(const Json&)>>>;
void applyFields(const Json& fields, const FieldSetters& setters) {
    for (auto it = fields.begin(); it != fields.end(); ++it) {
        const std::string_view key(it.key());
        if (key == "type") continue;
        const auto s =
            std::find_if(setters.begin(), setters.end(), [&](const auto& f) { return f.first == key; });
        if (s == setters.end()) fail("unknown field '" + it.key() + "'");
        s->second(it.value());
    }
}

void applyWidget(Widget& w, FieldSetters& setters) {
    setters.emplace_back("raycastTarget",
                         [&w](const Json& v) { w.setRaycastTarget(boolean(v, "raycastTarget")); });
    setters.emplace_back("enabled", [&w](const Json& v) { w.setEnabled(boolean(v, "enabled")); });
}

void buildText(Object& o, const Json& f) {
    auto* t = o.addComponent<Text>();
    FieldSetters s{
        {"text", [t](const Json& v) { t->setText(text(v, "text")); }},
        {"fontSize", [t](const Json& v) { t->setFontSize(number(v, "fontSize")); }},
        {"color", [t](const Json& v) { t->setColor(color(v, "color")); }},
        {"alignment", [t](const Json& v) { t->setAlignment(alignment(v)); }},
        {"rich", [t](const Json& v) { t->setRich(boolean(v, "rich")); }},
        {"wrap", [t](const Json& v) { t->setWrap(boolean(v, "wrap")); }},
    };
    applyWidget(*t, s);
    applyFields(f, s);
}

void buildImage(Object& o, const Json& f) {
    auto* img = o.addComponent<Image>();
    FieldSetters s{
        {"color", [img](const Json& v) { img->setColor(color(v, "color")); }},
        {"sprite", [img](const Json& v) { img->setSprite(text(v, "sprite")); }},
    };
    applyWidget(*img, s);
    applyFields(f, s);
}

void buildButton(Object& o, const Json& f) {
    auto* b = o.addComponent<Button>();
    // The label is applied after the node's children exist (see Layout::build).
    FieldSetters s{
        {"label", [](const Json& v) { text(v, "label"); }},
        {"labelFontSize", [](const Json& v) { number(v, "labelFontSize"); }},
        {"labelColor", [](const Json& v) { color(v, "labelColor"); }},
        {"interactable", [b](const Json& v) { b->setInteractable(boolean(v, "interactable")); }},
    };
    applyWidget(*b, s);
    applyFields(f, s);
}

void buildTapPanel(Object& o, const Json& f) {
    auto* p = o.addComponent<TapPanel>();
    FieldSetters s{{"fullScreen", [p](const Json& v) { p->setFullScreen(boolean(v, "fullScreen")); }}};
    applyWidget(*p, s);
    applyFields(f, s);
}

void buildScrollList(Object& o, const Json& f) {
    auto* l = o.addComponent<ScrollList>();
    FieldSetters s{
        {"spacing", [l](const Json& v) { l->setSpacing(number(v, "spacing")); }},
        {"direction",
         [l](const Json& v) {
             const std::string d = text(v, "direction");
             if (d == "vertical")
                 l->setDirection(ScrollDirection::Vertical);
             else if (d == "horizontal")
                 l->setDirection(ScrollDirection::Horizontal);
             else
                 fail("'direction' must be \"vertical\" or \"horizontal\"");
         }},
    };
    applyWidget(*l, s);
    applyFields(f, s);
}

void buildInputField(Object& o, const Json& f) {
    auto* in = o.addComponent<InputField>();
    FieldSetters s{
        {"text", [in](const Json& v) { in->setText(text(v, "text")); }},
        {"placeholder", [in](const Json& v) { in->setPlaceholder(text(v, "placeholder")); }},
        {"characterLimit",
         [in](const Json& v) {
             if (!v.is_number_integer() || v.get<int>() < 0)
                 fail("'characterLimit' must be a whole number >= 0");
             in->setCharacterLimit(v.get<int>());
         }},
        {"fontSize", [in](const Json& v) { in->setFontSize(number(v, "fontSize")); }},
        {"color", [in](const Json& v) { in->setColor(color(v, "color")); }},
        {"caretColor", [in](const Json& v) { in->setCaretColor(color(v, "caretColor")); }},
        {"interactable", [in](const Json& v) { in->setInteractable(boolean(v, "interactable")); }},
    };
    applyWidget(*in, s);
    applyFields(f, s);
}

void buildToggle(Object& o, const Json& f) {
    auto* t = o.addComponent<Toggle>();
    FieldSetters s{
        {"isOn", [t](const Json& v) { t->setIsOn(boolean(v, "isOn"), false); }},
        {"interactable", [t](const Json& v) { t->setInteractable(boolean(v, "interactable")); }},
    };
    applyWidget(*t, s);
    applyFields(f, s);
}

void buildSlider(Object& o, const Json& f) {
    auto* sl = o.addComponent<Slider>();
    float min = f.contains("min") ? number(f["min"], "min") : 0.0f;
    float max = f.contains("max") ? number(f["max"], "max") : 1.0f;
    sl->setRange(min, max);
    FieldSetters s{
        {"min", [](const Json&) {}},
        {"max", [](const Json&) {}},
        {"wholeNumbers", [sl](const Json& v) { sl->setWholeNumbers(boolean(v, "wholeNumbers")); }},
        {"value", [](const Json&) {}},
        {"interactable", [sl](const Json& v) { sl->setInteractable(boolean(v, "interactable")); }},
    };
    applyWidget(*sl, s);
    applyFields(f, s);
    if (f.contains("value")) sl->setValue(number(f["value"], "value"), false);
}

void buildDropdown(Object& o, const Json& f) {
    auto* d = o.addComponent<Dropdown>();
    FieldSetters s{
        {"options",
         [d](const Json& v) {
             if (!v.is_array()) fail("'options' must be a list of strings");
             std::vector<std::string> opts;
             for (const auto& item : v)
                 opts.push_back(text(item, "options"));
             d->setOptions(std::move(opts));
         }},
        {"value", [](const Json&) {}},
        {"interactable", [d](const Json& v) { d->setInteractable(boolean(v, "interactable")); }},
    };
    applyWidget(*d, s);
    applyFields(f, s);
    if (f.contains("value")) {
        if (!f["value"].is_number_integer()) fail("'value' must be a whole number");
        d->setValue(f["value"].get<int>(), false);
    }
}

void buildCanvas(Object& o, const Json& f) {
    Canvas* c = o.getComponent<Canvas>();
    if (!c) c = o.addComponent<Canvas>();
    FieldSetters s{{"sortOrder", [c](const Json& v) {
                        if (!v.is_number_integer()) fail("'sortOrder' must be a whole number");
                        c->setSortOrder(v.get<int>());
                    }}};
    applyFields(f, s);
}

const std::map<std::string, Layout::ComponentBuilder>& builtins() {
    static const std::map<std::string, Layout::ComponentBuilder> table{
        {"Canvas", buildCanvas},         {"Text", buildText},         {"Image", buildImage},
        {"Button", buildButton},         {"TapPanel", buildTapPanel}, {"ScrollList", buildScrollList},
        {"InputField", buildInputField}, {"Toggle", buildToggle},     {"Slider", buildSlider},
        {"Dropdown", buildDropdown}};
    return table;
}

void applyRect(Object& o, const Json& r) {
    if (!r.is_object()) fail("'rect' must be an object");
    RectTransform& rt = o.rect();
    for (auto it = r.begin(); it != r.end(); ++it) {
        const std::string_view k = it.key();
        if (k == "stretch") {
            if (boolean(*it, "stretch")) rt.stretch();
        } else if (k == "anchorMin")
            rt.anchorMin = vec2(*it, "anchorMin");
        else if (k == "anchorMax")
            rt.anchorMax = vec2(*it, "anchorMax");
        else if (k == "anchor")
            rt.anchorMin = rt.anchorMax = vec2(*it, "anchor");
        else if (k == "pivot")
            rt.pivot = vec2(*it, "pivot");
        else if (k == "size")
            rt.size = vec2(*it, "size");
        else if (k == "position")
            rt.anchoredPosition = vec2(*it, "position");
        else
            fail("unknown rect field '" + it.key() + "'");
    }
}

// Where a node stands in its layout ("Root/Panel/OK"), for messages only: screens are built at
// every opening, so the text is made only when something fails.
struct NodePath {
    const NodePath* parent;
    const std::string* name;
    std::string text() const { return parent ? parent->text() + "/" + *name : *name; }
};

void buildNode(Object& o, const Json& node, const NodePath& path) {
    if (!node.is_object()) fail(path.text() + ": a node must be an object");
    try {
        const Json* buttonFields = nullptr;
        for (auto it = node.begin(); it != node.end(); ++it) {
            const std::string_view k = it.key();
            const Json& v = it.value();
            if (k == "name")
                o.setName(text(v, "name"));
            else if (k == "tag")
                o.setTag(text(v, "tag"));
            else if (k == "layer") {
                if (!v.is_number_integer()) fail("'layer' must be a whole number");
                o.setLayer(v.get<int>());
            } else if (k == "active" || k == "children" || k == "components")
                ; // handled below, in a fixed order
            else if (k == "rect")
                applyRect(o, v);
            else if (k == "position")
                o.transform().localPosition = vec3(v, "position");
            else if (k == "rotation")
                o.transform().localEulerAngles = vec3(v, "rotation");
            else if (k == "scale")
                o.transform().localScale = vec3(v, "scale");
            else
                fail("unknown field '" + it.key() + "'");
        }
        if (auto it = node.find("components"); it != node.end()) {
            if (!it->is_array()) fail("'components' must be a list");
            auto& custom = detail::state().screens.builders;
            for (const auto& comp : *it) {
                const auto typeField = comp.is_object() ? comp.find("type") : comp.end();
                if (typeField == comp.end() || !typeField->is_string()) fail("a component needs a \"type\"");
                const std::string& type = typeField->get_ref<const std::string&>();
                try {
                    if (auto c = custom.find(type); c != custom.end())
                        c->second(o, comp);
                    else if (auto b = builtins().find(type); b != builtins().end())
                        b->second(o, comp);
                    else
                        fail("unknown component type");
                } catch (const std::exception& ex) {
                    fail(type + ": " + ex.what());
                }
                if (type == "Button") buttonFields = &comp;
            }
        }
        if (auto it = node.find("children"); it != node.end()) {
            if (!it->is_array()) fail("'children' must be a list");
            for (std::size_t i = 0; i < it->size(); ++i) {
                const Json& child = (*it)[i];
                const auto nameField = child.is_object() ? child.find("name") : child.end();
                const std::string name = nameField != child.end() && nameField->is_string()
                                             ? nameField->get<std::string>()
                                             : std::to_string(i);
                Object& c = World::create(name, &o);
                buildNode(c, child, NodePath{&path, &name});
            }
        }
        if (buttonFields && buttonFields->contains("label")) {
            Button* b = o.getComponent<Button>();
            b->setLabel((*buttonFields)["label"].get<std::string>());
            if (Text* t = b->labelText()) {
                if (buttonFields->contains("labelFontSize"))
                    t->setFontSize((*buttonFields)["labelFontSize"].get<float>());
                if (buttonFields->contains("labelColor"))
                    t->setColor(color((*buttonFields)["labelColor"], "labelColor"));
            }
        }
        if (auto it = node.find("active"); it != node.end()) o.setActive(boolean(*it, "active"));
    } catch (const std::exception& ex) {
        const std::string msg = ex.what();
        const std::string where = path.text();
        if (msg.rfind(where, 0) == 0) throw;
        fail(where + ": " + msg);
    }
}

} // namespace

void Layout::registerComponent(const std::string& type, ComponentBuilder builder) {
    detail::state().screens.builders[type] = std::move(builder);
}

void Layout::build(Object& object, const Json& node) {
    buildNode(object, node, NodePath{nullptr, &object.name()});
}

Object& Layout::instantiate(const Json& node, Object* parent) {
    std::string name = node.is_object() && node.contains("name") && node["name"].is_string()
                           ? node["name"].get<std::string>()
                           : std::string("Object");
    Object& o = World::create(name, parent);
    try {
        buildNode(o, node, NodePath{nullptr, &name});
    } catch (...) {
        o.destroy();
        throw;
    }
    return o;
}

} // namespace eng
