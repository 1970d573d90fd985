#pragma once
// Screen layout JSON: a tree of object nodes.
//
//   { "tag": "GameController", "sortOrder": 3,
//     "children": [ { "name": "Canvas", "children": [
//         { "name": "Ok", "rect": { "anchorMin": [0.5, 1], "anchorMax": [0.5, 1], "pivot": [0.5, 1],
//                                   "size": [400, 120], "position": [0, -80] },
//           "components": [ { "type": "Image", "color": "#3366CC" },
//                           { "type": "Button", "label": "OK" } ] } ] } ] }
//
// Node fields (all optional): name, tag, layer (int), active (bool), rect {anchorMin, anchorMax,
// pivot, size, position} as [x, y] pairs or "stretch": true, position/rotation/scale as [x, y, z],
// components (list of {type, fields...}), children (list of nodes). Colours are "#RRGGBB",
// "#RRGGBBAA" or [r, g, b, a] in 0..1. Widget types and fields: see docs/engine.md and the
// builders registered in layout.cpp; the game may register its own component types.
#include "engine/base/json.hpp"

#include <functional>
#include <string>

namespace eng {

class Object;

class Layout {
public:
    // Adds a component described by `fields` to `object`. Throws std::runtime_error on a bad field.
    using ComponentBuilder = std::function<void(Object& object, const Json& fields)>;

    // Makes a component type usable in layouts ("type": name). Built-in widget types are always
    // known; a registration with the same name replaces the built-in. Cleared by Engine::reset.
    static void registerComponent(const std::string& type, ComponentBuilder builder);

    // Applies a node's fields to `object` and creates its children below it.
    // Throws std::runtime_error (with the path of the node) on malformed input.
    static void build(Object& object, const Json& node);
    // Creates a new object from a node below `parent` (nullptr: a root) and returns it.
    static Object& instantiate(const Json& node, Object* parent);
};

} // namespace eng
