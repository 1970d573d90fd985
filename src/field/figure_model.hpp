#pragma once
// How a person stands on the map: a suit of the person's colour under a head, with the name
// written above it. The one place that draws people, so that drawn figures can replace the boxes.
#include "engine/base/color.hpp"

#include <string>
#include <string_view>

namespace eng {
class MeshBox;
class Object;
} // namespace eng

namespace FigureModel {
constexpr float Height = 1.6f;
constexpr float Width = 1.2f;
constexpr float NameSize = 34.0f;

struct Parts {
    eng::MeshBox* suit = nullptr;
    eng::MeshBox* head = nullptr; // carries the name tag
};
// Adds the figure's boxes to `model`, centred on it.
Parts Build(eng::Object& model, eng::Color suit);
// Shows a person: the suit colour and the name tag.
void Dress(const Parts& parts, const std::string& name);
// A colour of its own for each name, the same on every run.
eng::Color ColorFor(std::string_view name);
} // namespace FigureModel
