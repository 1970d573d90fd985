#include "field/guide_arrow.hpp"

#include "engine/core/object.hpp"
#include "engine/scene3d/math3d.hpp"
#include "engine/ui/renderer.hpp"

#include <cmath>

std::array<eng::Vec2, 9> GuideArrow::Triangles(const eng::Rect& r, float degrees) {
    // The head takes the upper half; the shaft is a third of the width.
    const float w = r.width, h = r.height;
    const std::array<eng::Vec2, 9> shape{{
        {0.5f * w, 0},
        {w, 0.5f * h},
        {0, 0.5f * h}, // head
        {w / 3, 0.5f * h},
        {2 * w / 3, 0.5f * h},
        {2 * w / 3, h}, // shaft, right half
        {w / 3, 0.5f * h},
        {2 * w / 3, h},
        {w / 3, h}, // shaft, left half
    }};
    // Canvas y points down, so a turn that looks counter-clockwise is (x, y) ->
    // (x cos + y sin, -x sin + y cos) about the centre.
    const float a = degrees * eng::math3d::kDegToRad, c = std::cos(a), s = std::sin(a);
    const eng::Vec2 centre = r.center();
    std::array<eng::Vec2, 9> out;
    for (std::size_t i = 0; i < shape.size(); ++i) {
        const float x = r.x + shape[i].x - centre.x, y = r.y + shape[i].y - centre.y;
        out[i] = {centre.x + x * c + y * s, centre.y - x * s + y * c};
    }
    return out;
}

float GuideArrow::Turn() const {
    float degrees = 0;
    for (const eng::Object* o = &object(); o; o = o->parent())
        degrees += o->transform().localEulerAngles.z;
    return degrees;
}

void GuideArrow::draw(eng::Renderer& renderer, const eng::Rect& rect) {
    if (color_.a <= 0) return;
    std::array<eng::Vertex2, 9> vertices;
    const std::array<eng::Vec2, 9> corners = Triangles(rect, Turn());
    for (std::size_t i = 0; i < corners.size(); ++i)
        vertices[i] = {corners[i], color_};
    renderer.drawTriangles(vertices);
}
