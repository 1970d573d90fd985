/*
 * Turns a JSON description of a screen into live objects. Layout::instantiate creates the root
 * object and Layout::build takes an existing one; both hand over to buildNode, which sets the
 * object's own fields, adds its components, recurses into the children and finally applies button
 * labels and the active flag. The built-in component builders each pass a table of field names and
 * setters to applyFields. Bad input is reported by throwing from fail, and buildNode puts the
 * node's path in front of the message. Registered builders live in the engine state and are looked
 * up before the built-in ones.
 */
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
#include <array>
#include <functional>
#include <map>
#include <stdexcept>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace eng {
namespace {

// The message carries no location; the catch blocks in buildNode add the component type and the
// node path as the exception passes through.
[[noreturn]] void fail(const std::string& what) {
    throw std::runtime_error(what);
}

// Checks the JSON type itself, so the error names the layout field instead of being the JSON
// library's own type error. The other readers below follow the same pattern.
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
        // A string that does not parse as hex falls through to the error at the end, as does an
        // array of the wrong length.
        if (auto c = Color::fromHex(j.get<std::string>())) return *c;
    } else if (j.is_array() && (j.size() == 3 || j.size() == 4)) {
        // Alpha defaults to 1: [1, 0.5, 0] gives (1, 0.5, 0, 1). The values are passed on without
        // clamping.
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

// Names must match exactly, including case. The map is built on the first call and kept.
TextAlign alignment(const Json& j) {
    static const std::map<std::string, TextAlign> names{
        {"UpperLeft", TextAlign::UpperLeft},       {"UpperCenter", TextAlign::UpperCenter},
        {"UpperRight", TextAlign::UpperRight},     {"MiddleLeft", TextAlign::MiddleLeft},
        {"MiddleCenter", TextAlign::MiddleCenter}, {"MiddleRight", TextAlign::MiddleRight},
        {"LowerLeft", TextAlign::LowerLeft},       {"LowerCenter", TextAlign::LowerCenter},
        {"LowerRight", TextAlign::LowerRight}};
    auto it = names.find(text(j, "alignment"));
    // Reading the string again is fine here, because text() has already checked its type.
    if (it == names.end()) fail("unknown alignment '" + j.get<std::string>() + "'");
    return it->second;
}

// One field a component takes from its layout: its name and how it is applied.
template <class W>
struct Field {
    std::string_view name;
    // A plain function pointer, which lambdas without captures convert to. That lets the tables be
    // constexpr, but a setter can use only the component and the JSON value it is given.
    void (*apply)(W&, const Json&);
};

// Applies each field of `fields` that `table` or a widget's common fields list; other fields are
// refused, so a typo in a layout is an error rather than a silently ignored setting. The tables
// are fixed: every component of every screen opened is built through here.
template <class W, std::size_t N>
void applyFields(W& w, const Json& fields, const std::array<Field<W>, N>& table) {
    // Fields are applied in the iteration order of the JSON object, not in table order. A setting
    // that depends on another one therefore needs handling outside the table, as the slider's
    // value has.
    for (auto it = fields.begin(); it != fields.end(); ++it) {
        const std::string_view key(it.key());
        // The component's own JSON object is passed in whole, and buildNode has already used its
        // type to choose the builder.
        if (key == "type") continue;
        const auto f =
            std::find_if(table.begin(), table.end(), [&](const Field<W>& e) { return e.name == key; });
        // The table is tried first, so a component could give raycastTarget or enabled a meaning
        // of its own.
        if (f != table.end()) {
            f->apply(w, it.value());
            continue;
        }
        // Decided at compile time, because the setters below need a Widget. A Canvas is not one,
        // so "enabled" on a Canvas ends as an unknown field.
        if constexpr (std::is_base_of_v<Widget, W>) {
            if (key == "raycastTarget") {
                w.setRaycastTarget(boolean(it.value(), "raycastTarget"));
                continue;
            }
            if (key == "enabled") {
                w.setEnabled(boolean(it.value(), "enabled"));
                continue;
            }
        }
        fail("unknown field '" + it.key() + "'");
    }
}

// A field read elsewhere (after the node's children exist, or before the others): only checked.
template <class W>
void skip(W&, const Json&) {}

// The component is added before its fields are read, so a bad field throws with the Text already
// on the object. The same holds for the other builders here.
void buildText(Object& o, const Json& f) {
    static constexpr std::array<Field<Text>, 6> table{{
        {"text", [](Text& t, const Json& v) { t.setText(text(v, "text")); }},
        {"fontSize", [](Text& t, const Json& v) { t.setFontSize(number(v, "fontSize")); }},
        {"color", [](Text& t, const Json& v) { t.setColor(color(v, "color")); }},
        {"alignment", [](Text& t, const Json& v) { t.setAlignment(alignment(v)); }},
        {"rich", [](Text& t, const Json& v) { t.setRich(boolean(v, "rich")); }},
        {"wrap", [](Text& t, const Json& v) { t.setWrap(boolean(v, "wrap")); }},
    }};
    applyFields(*o.addComponent<Text>(), f, table);
}

void buildImage(Object& o, const Json& f) {
    static constexpr std::array<Field<Image>, 2> table{{
        {"color", [](Image& img, const Json& v) { img.setColor(color(v, "color")); }},
        {"sprite", [](Image& img, const Json& v) { img.setSprite(text(v, "sprite")); }},
    }};
    applyFields(*o.addComponent<Image>(), f, table);
}

// The three label entries only check the type and drop the result. buildNode relies on that check
// when it later reads the label and its font size without testing them again.
void buildButton(Object& o, const Json& f) {
    // The label is applied after the node's children exist (see Layout::build).
    static constexpr std::array<Field<Button>, 4> table{{
        {"label", [](Button&, const Json& v) { text(v, "label"); }},
        {"labelFontSize", [](Button&, const Json& v) { number(v, "labelFontSize"); }},
        {"labelColor", [](Button&, const Json& v) { color(v, "labelColor"); }},
        {"interactable", [](Button& b, const Json& v) { b.setInteractable(boolean(v, "interactable")); }},
    }};
    applyFields(*o.addComponent<Button>(), f, table);
}

void buildTapPanel(Object& o, const Json& f) {
    static constexpr std::array<Field<TapPanel>, 1> table{{
        {"fullScreen", [](TapPanel& p, const Json& v) { p.setFullScreen(boolean(v, "fullScreen")); }},
    }};
    applyFields(*o.addComponent<TapPanel>(), f, table);
}

void buildScrollList(Object& o, const Json& f) {
    static constexpr std::array<Field<ScrollList>, 2> table{{
        {"spacing", [](ScrollList& l, const Json& v) { l.setSpacing(number(v, "spacing")); }},
        {"direction",
         [](ScrollList& l, const Json& v) {
             // Only these two lower-case words are accepted; any other string is an error, not a
             // default.
             const std::string d = text(v, "direction");
             if (d == "vertical")
                 l.setDirection(ScrollDirection::Vertical);
             else if (d == "horizontal")
                 l.setDirection(ScrollDirection::Horizontal);
             else
                 fail("'direction' must be \"vertical\" or \"horizontal\"");
         }},
    }};
    applyFields(*o.addComponent<ScrollList>(), f, table);
}

void buildInputField(Object& o, const Json& f) {
    static constexpr std::array<Field<InputField>, 7> table{{
        {"text", [](InputField& in, const Json& v) { in.setText(text(v, "text")); }},
        {"placeholder", [](InputField& in, const Json& v) { in.setPlaceholder(text(v, "placeholder")); }},
        {"characterLimit",
         [](InputField& in, const Json& v) {
             // The type test comes first, so a string never reaches the conversion. 2.5 and -1 are
             // refused, and 0 is accepted.
             if (!v.is_number_integer() || v.get<int>() < 0)
                 fail("'characterLimit' must be a whole number >= 0");
             in.setCharacterLimit(v.get<int>());
         }},
        {"fontSize", [](InputField& in, const Json& v) { in.setFontSize(number(v, "fontSize")); }},
        {"color", [](InputField& in, const Json& v) { in.setColor(color(v, "color")); }},
        {"caretColor", [](InputField& in, const Json& v) { in.setCaretColor(color(v, "caretColor")); }},
        {"interactable",
         [](InputField& in, const Json& v) { in.setInteractable(boolean(v, "interactable")); }},
    }};
    applyFields(*o.addComponent<InputField>(), f, table);
}

void buildToggle(Object& o, const Json& f) {
    static constexpr std::array<Field<Toggle>, 2> table{{
        {"isOn", [](Toggle& t, const Json& v) { t.setIsOn(boolean(v, "isOn"), false); }},
        {"interactable", [](Toggle& t, const Json& v) { t.setInteractable(boolean(v, "interactable")); }},
    }};
    applyFields(*o.addComponent<Toggle>(), f, table);
}

// Works in three steps: range, then the table's fields, then the value. The value is thus set when
// the range and wholeNumbers are already in place, whatever order the layout lists them in.
void buildSlider(Object& o, const Json& f) {
    auto* sl = o.addComponent<Slider>();
    // A missing bound takes its default, so a layout with only "max": 10 gets the range 0 to 10.
    // Both are set in one call, so the slider is never given one new bound with one old.
    float min = f.contains("min") ? number(f["min"], "min") : 0.0f;
    float max = f.contains("max") ? number(f["max"], "max") : 1.0f;
    sl->setRange(min, max);
    static constexpr std::array<Field<Slider>, 5> table{{
        {"min", skip<Slider>},
        {"max", skip<Slider>},
        {"wholeNumbers", [](Slider& s, const Json& v) { s.setWholeNumbers(boolean(v, "wholeNumbers")); }},
        {"value", skip<Slider>},
        {"interactable", [](Slider& s, const Json& v) { s.setInteractable(boolean(v, "interactable")); }},
    }};
    applyFields(*sl, f, table);
    // Left until last; the table entry for it only keeps applyFields from refusing the name.
    if (f.contains("value")) sl->setValue(number(f["value"], "value"), false);
}

// The options are set through the table and the value afterwards, so the index is applied to a
// list that is already filled.
void buildDropdown(Object& o, const Json& f) {
    auto* d = o.addComponent<Dropdown>();
    static constexpr std::array<Field<Dropdown>, 3> table{{
        {"options",
         [](Dropdown& dd, const Json& v) {
             if (!v.is_array()) fail("'options' must be a list of strings");
             std::vector<std::string> opts;
             // One entry that is not a string fails the whole list, before setOptions is called.
             for (const auto& item : v)
                 opts.push_back(text(item, "options"));
             dd.setOptions(std::move(opts));
         }},
        {"value", skip<Dropdown>},
        {"interactable", [](Dropdown& dd, const Json& v) { dd.setInteractable(boolean(v, "interactable")); }},
    }};
    applyFields(*d, f, table);
    if (f.contains("value")) {
        if (!f["value"].is_number_integer()) fail("'value' must be a whole number");
        d->setValue(f["value"].get<int>(), false);
    }
}

void buildCanvas(Object& o, const Json& f) {
    // An existing Canvas is reused, so a layout can set the sort order of an object that already
    // has one without adding a second.
    Canvas* c = o.getComponent<Canvas>();
    if (!c) c = o.addComponent<Canvas>();
    static constexpr std::array<Field<Canvas>, 1> table{{
        {"sortOrder",
         [](Canvas& cv, const Json& v) {
             if (!v.is_number_integer()) fail("'sortOrder' must be a whole number");
             cv.setSortOrder(v.get<int>());
         }},
    }};
    applyFields(*c, f, table);
}

// Built on the first call and shared afterwards. A new built-in component needs its build function
// and an entry here.
const std::map<std::string, Layout::ComponentBuilder>& builtins() {
    static const std::map<std::string, Layout::ComponentBuilder> table{
        {"Canvas", buildCanvas},         {"Text", buildText},         {"Image", buildImage},
        {"Button", buildButton},         {"TapPanel", buildTapPanel}, {"ScrollList", buildScrollList},
        {"InputField", buildInputField}, {"Toggle", buildToggle},     {"Slider", buildSlider},
        {"Dropdown", buildDropdown}};
    return table;
}

// Changes only the fields that are listed; the rest of the RectTransform stays as it was. Fields
// that write the same anchors, such as "anchor" and "anchorMin", override each other in iteration
// order.
void applyRect(Object& o, const Json& r) {
    if (!r.is_object()) fail("'rect' must be an object");
    RectTransform& rt = o.rect();
    for (auto it = r.begin(); it != r.end(); ++it) {
        const std::string_view k = it.key();
        if (k == "stretch") {
            // False is checked but does nothing: it does not undo an earlier stretch.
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
    // Both pointers are borrowed from the callers' stack frames or the object, so a NodePath must
    // not outlive the build call that made it. The root has a null parent.
    const NodePath* parent;
    const std::string* name;
    std::string text() const { return parent ? parent->text() + "/" + *name : *name; }
};

// Applies one node to an object that already exists. The order matters: own fields, components,
// children, button label, active flag. Each child is created under the object and built by the
// same function, one level deeper.
void buildNode(Object& o, const Json& node, const NodePath& path) {
    // Stands outside the try block because the message already has its path.
    if (!node.is_object()) fail(path.text() + ": a node must be an object");
    try {
        // Remembers the fields of a Button component until the children have been built; it points
        // into the layout, which must stay alive and unchanged during the build.
        const Json* buttonFields = nullptr;
        // Taken in this one pass over the fields: a lookup by name searches them all again.
        const Json *components = nullptr, *children = nullptr, *active = nullptr;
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
            } else if (k == "active")
                active = &v; // handled below, in a fixed order
            else if (k == "children")
                children = &v;
            else if (k == "components")
                components = &v;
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
        if (components) {
            if (!components->is_array()) fail("'components' must be a list");
            auto& custom = detail::state().screens.builders;
            for (const auto& comp : *components) {
                // For a component that is not an object, end() stands in for the search result, so
                // one test rejects both a wrong kind of value and a missing type.
                const auto typeField = comp.is_object() ? comp.find("type") : comp.end();
                if (typeField == comp.end() || !typeField->is_string()) fail("a component needs a \"type\"");
                const std::string& type = typeField->get_ref<const std::string&>();
                try {
                    // Registered builders come first, so registering a type under a built-in name
                    // replaces the built-in one.
                    if (auto c = custom.find(type); c != custom.end())
                        c->second(o, comp);
                    else if (auto b = builtins().find(type); b != builtins().end())
                        b->second(o, comp);
                    else
                        fail("unknown component type");
                } catch (const std::exception& ex) {
                    // Puts the component type in front: "unknown field 'colour'" becomes "Text:
                    // unknown field 'colour'". The outer catch then adds the path.
                    fail(type + ": " + ex.what());
                }
                if (std::string_view(type) == "Button") buttonFields = &comp;
            }
        }
        if (children) {
            if (!children->is_array()) fail("'children' must be a list");
            for (std::size_t i = 0; i < children->size(); ++i) {
                const Json& child = (*children)[i];
                const auto nameField = child.is_object() ? child.find("name") : child.end();
                // A child without a usable name is called by its index, so the third unnamed child
                // is "2" in the tree and in messages. A name that is present but not a string is
                // refused when the child itself is built.
                const std::string name = nameField != child.end() && nameField->is_string()
                                             ? nameField->get<std::string>()
                                             : std::to_string(i);
                Object& c = World::create(name, &o);
                // The path points to this local name and to the caller's path, both of which live
                // until the call returns.
                buildNode(c, child, NodePath{&path, &name});
            }
        }
        // Font size and colour are applied only along with a label. They wait until here because
        // the label text may be one of the children just built.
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
        // Applied last, so the object keeps its earlier state while its components and children
        // are being added.
        if (active) o.setActive(boolean(*active, "active"));
    } catch (const std::exception& ex) {
        const std::string msg = ex.what();
        const std::string where = path.text();
        // A message that already starts with this path comes from a deeper node and passes
        // unchanged. An error at "Root/Panel/OK" begins with "Root/Panel" and with "Root", so
        // neither parent adds its own path again.
        if (msg.rfind(where, 0) == 0) throw;
        fail(where + ": " + msg);
    }
}

} // namespace

// Registering a type again replaces its earlier builder. Objects that are already built are not
// affected.
void Layout::registerComponent(const std::string& type, ComponentBuilder builder) {
    detail::state().screens.builders[type] = std::move(builder);
}

// On an error the exception reaches the caller and whatever was applied so far stays on the
// object, since the caller owns it.
void Layout::build(Object& object, const Json& node) {
    buildNode(object, node, NodePath{nullptr, &object.name()});
}

Object& Layout::instantiate(const Json& node, Object* parent) {
    // Read before the object exists, so that it is created under its final name. A node that is
    // not an object gets "Object" here and is then refused by buildNode.
    std::string name = node.is_object() && node.contains("name") && node["name"].is_string()
                           ? node["name"].get<std::string>()
                           : std::string("Object");
    Object& o = World::create(name, parent);
    try {
        buildNode(o, node, NodePath{nullptr, &name});
    } catch (...) {
        // The caller never receives a half-built object: it is destroyed and the same exception
        // goes on.
        o.destroy();
        throw;
    }
    return o;
}

} // namespace eng
