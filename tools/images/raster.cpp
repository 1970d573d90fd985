/*
 * Draws antialiased shapes in software and turns the result into 8-bit RGBA. A shape is a bounding
 * box with an inside test, and a paint gives a colour for a point; fill samples the first, asks
 * the second and blends into the canvas. Pixels are held with colour already multiplied by alpha,
 * and image() divides it out again. Text takes the same path: letters() places glyph lines,
 * strokes() makes them a shape, and fill draws it.
 */
#include "raster.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <numbers>

namespace imagegen {

Rgba hex(unsigned rgb, float a) {
    return {float((rgb >> 16) & 0xff) / 255.0f, float((rgb >> 8) & 0xff) / 255.0f, float(rgb & 0xff) / 255.0f,
            a};
}

Rgba mix(Rgba x, Rgba y, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, x.a + (y.a - x.a) * t};
}

Canvas::Canvas(int width, int height)
    : w_(width), h_(height), px_(std::size_t(width) * height, Rgba{0, 0, 0, 0}) {}

// Each pixel is tested at 16 points, so 8 hits mean half coverage. Only pixels within the shape's
// bounds and the canvas are visited: bounds that are too tight cut the shape off, and inverted
// ones draw nothing.
void Canvas::fill(const Shape& s, const Paint& paint) {
    constexpr int kSub = 4;
    const int x0 = std::max(0, int(std::floor(s.x0))), x1 = std::min(w_, int(std::ceil(s.x1)));
    const int y0 = std::max(0, int(std::floor(s.y0))), y1 = std::min(h_, int(std::ceil(s.y1)));
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            int hits = 0;
            for (int sy = 0; sy < kSub; ++sy)
                for (int sx = 0; sx < kSub; ++sx)
                    hits +=
                        s.inside(float(x) + (float(sx) + 0.5f) / kSub, float(y) + (float(sy) + 0.5f) / kSub);
            if (hits == 0) continue;
            // Colour is sampled once, at the pixel's centre, even if that point lies outside the
            // shape.
            const Rgba c = paint(float(x) + 0.5f, float(y) + 0.5f);
            const float a = c.a * float(hits) / float(kSub * kSub);
            Rgba& d = px_[std::size_t(y) * w_ + x];
            // The incoming colour is multiplied by its alpha here, so paints must return plain
            // colour. White at half coverage on an empty pixel stores 0.5 in all four channels.
            d = {c.r * a + d.r * (1 - a), c.g * a + d.g * (1 - a), c.b * a + d.b * (1 - a),
                 a + d.a * (1 - a)};
        }
}

eng::RgbaImage Canvas::image() const {
    eng::RgbaImage img{w_, h_, {}};
    img.pixels.reserve(px_.size() * 4);
    const auto byte = [](float v) { return std::uint8_t(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    for (const Rgba& p : px_) {
        // A stored 0.5 with alpha 0.5 becomes full 255 with alpha 128. Empty pixels get a factor
        // of zero, which avoids dividing by zero.
        const float inv = p.a > 0 ? 1.0f / p.a : 0.0f;
        img.pixels.insert(img.pixels.end(), {byte(p.r * inv), byte(p.g * inv), byte(p.b * inv), byte(p.a)});
    }
    return img;
}

Shape disc(P c, float r) {
    return {c.x - r, c.y - r, c.x + r, c.y + r,
            [=](float x, float y) { return (x - c.x) * (x - c.x) + (y - c.y) * (y - c.y) <= r * r; }};
}

Shape ring(P c, float r0, float r1) {
    return {c.x - r1, c.y - r1, c.x + r1, c.y + r1, [=](float x, float y) {
                const float d = (x - c.x) * (x - c.x) + (y - c.y) * (y - c.y);
                return d >= r0 * r0 && d <= r1 * r1;
            }};
}

Shape box(float x0, float y0, float x1, float y1) {
    // The right and bottom edges are excluded, so boxes that share an edge never both claim a
    // sample.
    return {x0, y0, x1, y1, [=](float x, float y) { return x >= x0 && x < x1 && y >= y0 && y < y1; }};
}

Shape roundBox(float x0, float y0, float x1, float y1, float r) {
    return {x0, y0, x1, y1, [=](float x, float y) {
                if (x < x0 || x >= x1 || y < y0 || y >= y1) return false;
                // The nearest point of the box shrunk by r is found, and only samples within r of
                // it count, which rounds the corners. The radius must not exceed half the shorter
                // side, or clamp gets crossed limits.
                const float cx = std::clamp(x, x0 + r, x1 - r), cy = std::clamp(y, y0 + r, y1 - r);
                return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= r * r;
            }};
}

namespace {
float segmentDistance2(P p, P a, P b) {
    const float dx = b.x - a.x, dy = b.y - a.y;
    const float len2 = dx * dx + dy * dy;
    // Clamping keeps the nearest point on the segment, which gives strokes round ends. A segment
    // without length falls back to its start point.
    const float t = len2 > 0 ? std::clamp(((p.x - a.x) * dx + (p.y - a.y) * dy) / len2, 0.0f, 1.0f) : 0.0f;
    const float ex = p.x - (a.x + t * dx), ey = p.y - (a.y + t * dy);
    return ex * ex + ey * ey;
}
} // namespace

Shape strokes(const std::vector<std::vector<P>>& lines, float width) {
    struct Seg {
        P a, b;
    };
    std::vector<Seg> segs;
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (const auto& line : lines)
        for (std::size_t i = 0; i < line.size(); ++i) {
            x0 = std::min(x0, line[i].x), y0 = std::min(y0, line[i].y);
            x1 = std::max(x1, line[i].x), y1 = std::max(y1, line[i].y);
            if (i > 0)
                segs.push_back({line[i - 1], line[i]});
            else if (line.size() == 1)
                segs.push_back({line[0], line[0]});
        }
    const float h = width / 2;
    // The segments are copied into the test, so the caller's lines may be temporary. Joints count
    // once, so translucent strokes don't darken where they meet.
    return {x0 - h, y0 - h, x1 + h, y1 + h, [segs, h](float x, float y) {
                for (const Seg& s : segs)
                    if (segmentDistance2({x, y}, s.a, s.b) <= h * h) return true;
                return false;
            }};
}

std::vector<P> arc(P c, float rx, float ry, float a0, float a1, int steps) {
    std::vector<P> out;
    for (int i = 0; i <= steps; ++i) {
        // Angles are in degrees and, with y down, 90 points to the bottom. Going from 90 to -90
        // passes the right side, as the bowls of B and D do. Steps must be at least 1.
        const float a = (a0 + (a1 - a0) * float(i) / float(steps)) * std::numbers::pi_v<float> / 180.0f;
        out.push_back({c.x + rx * std::cos(a), c.y + ry * std::sin(a)});
    }
    return out;
}

namespace {

using Glyph = std::vector<std::vector<P>>;

std::vector<P> join(std::vector<P> a, const std::vector<P>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Letters on a grid 4 wide and 6 tall, y down.
const std::map<char, Glyph>& glyphs() {
    static const std::map<char, Glyph> g = [] {
        std::map<char, Glyph> m;
        m['A'] = {{{0, 6}, {2, 0}, {4, 6}}, {{0.75f, 3.9f}, {3.25f, 3.9f}}};
        m['B'] = {
            join({{0, 3}, {2.6f, 3}}, arc({2.6f, 1.5f}, 1.3f, 1.5f, 90, -90, 12)),
            join(join({{0, 0}, {0, 6}, {2.6f, 6}}, arc({2.6f, 4.5f}, 1.4f, 1.5f, 90, -90, 12)), {{0, 3}}),
            {{0, 0}, {2.6f, 0}}};
        m['D'] = {join(join({{0, 0}, {0, 6}, {1.4f, 6}}, arc({1.4f, 3}, 2.6f, 3, 90, -90, 20)), {{0, 0}})};
        m['E'] = {{{4, 0}, {0, 0}, {0, 6}, {4, 6}}, {{0, 3}, {3.2f, 3}}};
        m['G'] = {join(arc({2, 3}, 2, 3, -40, -320, 28), {{4, 3.3f}, {2.4f, 3.3f}})};
        m['I'] = {{{2, 0}, {2, 6}}, {{0.8f, 0}, {3.2f, 0}}, {{0.8f, 6}, {3.2f, 6}}};
        m['K'] = {{{0, 0}, {0, 6}}, {{4, 0}, {0, 3.8f}}, {{1.4f, 2.5f}, {4, 6}}};
        m['M'] = {{{0, 6}, {0, 0}, {2, 4}, {4, 0}, {4, 6}}};
        m['N'] = {{{0, 6}, {0, 0}, {4, 6}, {4, 0}}};
        m['O'] = {arc({2, 3}, 2, 3, 0, 360, 36)};
        m['P'] = {
            join(join({{0, 6}, {0, 0}, {2.5f, 0}}, arc({2.5f, 1.6f}, 1.5f, 1.6f, -90, 90, 14)), {{0, 3.2f}})};
        m['R'] = {
            join(join({{0, 6}, {0, 0}, {2.5f, 0}}, arc({2.5f, 1.6f}, 1.5f, 1.6f, -90, 90, 14)), {{0, 3.2f}}),
            {{2.2f, 3.2f}, {4, 6}}};
        // The upper arc ends at -270 degrees and the lower starts at -90, both at (2, 3), so the
        // halves meet in one line.
        m['S'] = {join(arc({2, 1.5f}, 1.9f, 1.5f, -20, -270, 16), arc({2, 4.5f}, 2, 1.5f, -90, 160, 18))};
        m['T'] = {{{0, 0}, {4, 0}}, {{2, 0}, {2, 6}}};
        m['U'] = {join(join({{0, 0}, {0, 4}}, arc({2, 4}, 2, 2, 180, 0, 16)), {{4, 0}})};
        m['W'] = {{{0, 0}, {1, 6}, {2, 1.6f}, {3, 6}, {4, 0}}};
        m['Y'] = {{{0, 0}, {2, 3.2f}, {4, 0}}, {{2, 3.2f}, {2, 6}}};
        m['.'] = {{{2, 6}}};
        return m;
    }();
    return g;
}

} // namespace

float lettersWidth(const char* text, float height, float spacing) {
    const float unit = height / 6.0f;
    const std::size_t n = std::strlen(text);
    // Spacing is a share of the letter width and goes between letters only. Two letters at height
    // 60 and spacing 0.25 measure 80 + 10 = 90. Empty text returns early because n - 1 would wrap
    // around.
    return n == 0 ? 0 : unit * (4.0f * float(n) + 4.0f * spacing * float(n - 1));
}

Lettering letters(const char* text, P at, float height, float spacing) {
    Lettering out;
    const float unit = height / 6.0f;
    float x = at.x;
    for (const char* c = text; *c; ++c) {
        if (auto it = glyphs().find(*c); it != glyphs().end())
            for (const auto& line : it->second) {
                std::vector<P> placed;
                for (P p : line)
                    placed.push_back({x + p.x * unit, at.y + p.y * unit});
                out.lines.push_back(std::move(placed));
            }
        // Characters without a glyph, such as a space, still advance, which keeps the positions in
        // step with lettersWidth.
        x += unit * 4.0f * (1 + spacing);
    }
    out.width = lettersWidth(text, height, spacing);
    return out;
}

} // namespace imagegen
