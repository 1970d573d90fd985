/*
 * Draws the studio logo, the title emblem and the square program icon, and lists them with their
 * output paths. A drawing is a series of fills on a canvas, later ones covering earlier ones, so
 * the order of calls is the depth order. The helpers at the top combine shapes, each a box plus a
 * test for points inside it, or make gradients to fill them. Window lights and brush edges come
 * from arithmetic on positions, not from a random source, so a picture comes out the same on each
 * run. y grows downwards.
 */
#include "art.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace imagegen {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;

Shape minus(Shape a, Shape b) {
    // Taking b away cannot make the shape larger, so a's box still bounds it. Both shapes are
    // copied into the test, which outlives this call.
    return {a.x0, a.y0, a.x1, a.y1, [a, b](float x, float y) { return a.inside(x, y) && !b.inside(x, y); }};
}

Shape unite(std::vector<Shape> parts) {
    // The box starts inside out so that the first part sets all four sides; an empty list leaves
    // it that way, with no point inside.
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (const Shape& s : parts)
        x0 = std::min(x0, s.x0), y0 = std::min(y0, s.y0), x1 = std::max(x1, s.x1), y1 = std::max(y1, s.y1);
    return {x0, y0, x1, y1, [parts](float x, float y) {
                return std::any_of(parts.begin(), parts.end(),
                                   [&](const Shape& s) { return s.inside(x, y); });
            }};
}

Paint vertical(Rgba top, Rgba bottom, float y0, float y1) {
    // y0 and y1 must differ. From 40 to 330, a point at y = 185 gets an even mix.
    return [=](float, float y) { return mix(top, bottom, (y - y0) / (y1 - y0)); };
}

Paint radial(P c, float r, Rgba inner, Rgba outer) {
    return [=](float x, float y) { return mix(inner, outer, std::hypot(x - c.x, y - c.y) / r); };
}

// Centred lettering.
void write(Canvas& canvas, const char* text, float cy, float height, float stroke, Rgba colour,
           float spacing = 0.45f) {
    // Measured with the same height and spacing as the letters below, or the text would sit off
    // centre.
    const float w = lettersWidth(text, height, spacing);
    const Lettering l = letters(text, {(float(canvas.width()) - w) / 2, cy - height / 2}, height, spacing);
    canvas.fill(strokes(l.lines, stroke), colour);
}

// The studio: a vermilion seal with a white rising staircase and sun.
Canvas studio() {
    Canvas c(720, 560);
    const float x0 = 215, y0 = 40, x1 = 505, y1 = 330;
    c.fill(roundBox(x0, y0, x1, y1, 40), vertical(hex(0xE9583C), hex(0xB42E1D), y0, y1));
    // The insets of 14 and 21 leave a frame 7 wide; the smaller inner radius keeps it even round
    // the corners.
    c.fill(minus(roundBox(x0 + 14, y0 + 14, x1 - 14, y1 - 14, 28),
                 roundBox(x0 + 21, y0 + 21, x1 - 21, y1 - 21, 22)),
           hex(0xFFF3E6, 0.9f));
    // Three steps up to the right, and the sun above the last.
    const float base = y1 - 62, step = 50, w = 62;
    // base is 268, so the steps start at x = 270, 332 and 394 with their tops at y = 218, 168 and
    // 118.
    std::vector<Shape> steps;
    for (int i = 0; i < 3; ++i) {
        const float sx = x0 + 55 + float(i) * w;
        steps.push_back(box(sx, base - step * float(i + 1), sx + w, base));
    }
    c.fill(unite(steps), hex(0xFFF3E6));
    c.fill(disc({x0 + 92, y0 + 92}, 27), hex(0xFFF3E6));
    write(c, "KOMA STUDIO", 420, 54, 9, hex(0xF4EEE6));
    c.fill(roundBox(290, 478, 430, 484, 3), hex(0xE9583C));
    return c;
}

float wave(float x, float a, float f, float phase) {
    return a * std::sin(x * f + phase);
}

// Behind the title: rays and a rising sun over an office skyline, an ink-brush band for the name.
Canvas emblem() {
    Canvas c(1000, 820);
    const P sun{500, 480};
    // Rays: alternate wedges fading outwards.
    const Shape rays{20, 40, 980, 720, [sun](float x, float y) {
                         // atan2 can be negative, and adding two full turns keeps fmod's result
                         // from being so. The pattern repeats every 20 degrees with 10 filled, and
                         // the shift of 5 degrees centres one ray on the horizontal.
                         const float a = std::atan2(y - sun.y, x - sun.x);
                         const float r = std::hypot(x - sun.x, y - sun.y);
                         return r < 480 && std::fmod(a + 4 * kPi + kPi / 36, kPi / 9) < kPi / 18;
                     }};
    // Opacity falls from 0.45 at the sun's centre to 0 at 480, the radius where the rays stop, so
    // it does not go below zero.
    c.fill(rays, [sun](float x, float y) {
        return hex(0xF0A050, 0.45f * (1 - std::hypot(x - sun.x, y - sun.y) / 480));
    });
    // The gradient's centre lies 60 above the disc's, so its radius of 300 = 240 + 60 reaches the
    // outer colour exactly at the bottom edge.
    c.fill(disc(sun, 240), radial({sun.x, sun.y - 60}, 300, hex(0xFFD27A), hex(0xE5452B)));

    // Skyline: a paler back row, then the front row with lit windows.
    const float ground = 725;
    struct Tower {
        float x, w, h;
    };
    const Tower back[] = {{70, 70, 180},  {150, 90, 260}, {255, 60, 210}, {330, 80, 300}, {430, 70, 240},
                          {520, 90, 320}, {625, 70, 220}, {705, 90, 280}, {810, 60, 200}, {880, 60, 150}};
    for (const Tower& t : back)
        c.fill(box(t.x, ground - t.h, t.x + t.w, ground), hex(0x6A7BA0));
    const Tower front[] = {{40, 90, 130},  {135, 70, 210}, {210, 100, 165}, {320, 60, 260},  {385, 110, 190},
                           {500, 70, 290}, {575, 95, 155}, {675, 65, 235},  {745, 100, 180}, {850, 110, 120}};
    for (const Tower& t : front) {
        c.fill(box(t.x, ground - t.h, t.x + t.w, ground), hex(0x2B3A55));
        // Rows start 18 below the roof and end above the ground line. The first tower, 90 wide
        // from x = 40, gets columns at 52, 74 and 96.
        for (float wy = ground - t.h + 18; wy < ground - 26; wy += 26)
            for (float wx = t.x + 12; wx + 12 < t.x + t.w - 6; wx += 22) {
                // Multiplying spreads the position over 32 bits, and the top four give 0 to 15.
                // Values below 7 light about 7 windows in 16.
                const unsigned hash = unsigned(wx * 7 + wy * 13) * 2654435761u;
                if ((hash >> 28) < 7) c.fill(box(wx, wy, wx + 10, wy + 12), hex(0xFFD98A, 0.85f));
            }
    }
    // Spires on the two tallest.
    c.fill(box(533, ground - 330, 537, ground - 290), hex(0x2B3A55));
    c.fill(box(349, ground - 288, 353, ground - 260), hex(0x2B3A55));
    c.fill(roundBox(20, ground - 2, 980, ground + 16, 9), hex(0x2B3A55));

    // The ink band: wavy edges, a slight rise to the right, and bristle tails that end at uneven
    // lengths (each thin row of the stroke has its own end).
    const float left = 60, right = 950, mid = 250;
    // A repeatable value from 0 up to 1 for each n; subtracting the floor also brings negative
    // products into that range.
    const auto noise = [](float n) {
        const float v = std::sin(n * 12.9898f) * 43758.547f;
        return v - std::floor(v);
    };
    const Shape band{left, mid - 170, right, mid + 170, [=](float x, float y) {
                         // The middle line rises to the right: at x = 950 it is about 20 higher
                         // than at x = 500, before the slow wave.
                         const float cy = mid - (x - 500) * 0.045f + wave(x, 3, 0.012f, 0.5f);
                         const float dy = y - cy;
                         // The upper and lower edges use different waves, so they do not run
                         // parallel.
                         const float edge = dy < 0 ? wave(x, 1.4f, 0.13f, 2) + wave(x, 0.9f, 0.37f, 0)
                                                   : wave(x, 1.6f, 0.11f, 4) + wave(x, 0.8f, 0.29f, 1);
                         // Half the band's height, about 100 in the middle, narrowing by up to 30
                         // towards the right end and 20 towards the left.
                         const float hw = 100 + wave(x, 5, 0.021f, dy < 0 ? 1.0f : 2.5f) + edge -
                                          std::max(0.0f, x - 760) * 0.16f + std::min(0.0f, x - 140) * 0.25f;
                         // Past this test |dy| / hw lies between 0 and 1, which the end formulas
                         // below rely on.
                         if (std::abs(dy) > hw) return false;
                         // Rows are 3 units high and counted from the middle line, so the bristles
                         // follow the band's slope.
                         const float row = std::floor((dy + 200) / 3.0f);
                         // Squaring the noise leaves most rows long and a few much shorter. On the
                         // middle line a noise of 0.5 ends the row at 950 - 150 * 0.25 * 0.4 =
                         // 935.
                         const float endRight =
                             right - 150 * noise(row) * noise(row) * (0.4f + std::abs(dy) / hw);
                         // The offset of 91 gives a row's left end other noise than its right end.
                         const float endLeft =
                             left + 60 * noise(row + 91) * noise(row + 91) * (0.3f + std::abs(dy) / hw);
                         return x < endRight && x > endLeft;
                     }};
    c.fill(band, hex(0x17171D, 0.96f));
    // A small red seal at the band's end.
    c.fill(roundBox(820, 300, 884, 364, 9), hex(0xC8372D));
    const Lettering k = letters("K", {840, 316}, 32);
    c.fill(strokes(k.lines, 6), hex(0xFFF3E6));
    return c;
}

// Only the part of `a` inside `clip`.
Shape within(Shape a, Shape clip) {
    return {std::max(a.x0, clip.x0), std::max(a.y0, clip.y0), std::min(a.x1, clip.x1),
            std::min(a.y1, clip.y1),
            [a, clip](float x, float y) { return clip.inside(x, y) && a.inside(x, y); }};
}

// The program's icon, `size` pixels square: the title's rising sun over the office towers on a
// dusk tile. Drawn on a 256-unit grid; the lit windows only where they are big enough to read.
Canvas icon(int size) {
    Canvas c(size, size);
    // Pixels per grid unit: 0.1875 for the 48-pixel icon and 1 for the 256-pixel one.
    const float k = float(size) / 256;
    const Shape tile = roundBox(8 * k, 8 * k, 248 * k, 248 * k, 46 * k);
    c.fill(tile, vertical(hex(0x26356A), hex(0xF59A52), 8 * k, 210 * k));

    const P sun{128 * k, 158 * k};
    const Shape rays{0, 0, 256 * k, 256 * k, [sun](float x, float y) {
                         const float a = std::atan2(y - sun.y, x - sun.x);
                         // The emblem's ray test with wider wedges: 15 degrees filled out of every
                         // 30, again centred on the horizontal.
                         return std::fmod(a + 4 * kPi + kPi / 24, kPi / 6) < kPi / 12;
                     }};
    // The rays fill the whole square and are cut to the tile. Its corners lie more than 150 units
    // from the sun, so the opacity is held at 0 there.
    c.fill(within(rays, tile), [sun, k](float x, float y) {
        return hex(0xFFD27A, 0.32f * std::max(0.0f, 1 - std::hypot(x - sun.x, y - sun.y) / (150 * k)));
    });
    c.fill(within(disc(sun, 70 * k), tile),
           radial({sun.x, sun.y - 30 * k}, 95 * k, hex(0xFFE39A), hex(0xE5452B)));

    // Towers in front of the sun, standing on the tile's lower edge: a paler row behind.
    struct Tower {
        float x, w, top;
    };
    // top is a y position, so a smaller number is a taller tower. The boxes run down to 256 and
    // the tile's rounded edge at 248 cuts them off.
    const Tower back[] = {{26, 34, 168}, {64, 30, 186}, {96, 26, 150}, {160, 30, 156}, {196, 32, 178}};
    for (const Tower& t : back)
        c.fill(within(box(t.x * k, t.top * k, (t.x + t.w) * k, 256 * k), tile), hex(0x5E6E96));
    const Tower towers[] = {{8, 38, 198},   {46, 30, 178},  {76, 40, 206}, {116, 26, 160},
                            {142, 40, 188}, {182, 28, 172}, {210, 38, 200}};
    const Rgba towerColour = hex(0x1B2440);
    for (const Tower& t : towers)
        c.fill(within(box(t.x * k, t.top * k, (t.x + t.w) * k, 256 * k), tile), towerColour);
    c.fill(within(box(127 * k, 138 * k, 131 * k, 160 * k), tile), towerColour); // the spire
    // The 48 and 64 pixel icons end here; at 64 a window would be little more than one pixel wide.
    if (size < 96) return c;
    for (const Tower& t : towers)
        for (float wy = t.top + 10; wy < 236; wy += 14)
            for (float wx = t.x + 6; wx + 6 <= t.x + t.w - 4; wx += 10) {
                // Hashed from grid units, not pixels, so the same windows are lit at 128 and 256.
                const unsigned hash = unsigned(wx * 7 + wy * 13) * 2654435761u;
                if ((hash >> 28) < 6)
                    c.fill(box(wx * k, wy * k, (wx + 5) * k, (wy + 6) * k), hex(0xFFD98A, 0.9f));
            }
    return c;
}

} // namespace

const std::vector<Artwork>& allArtwork() {
    // Built on first use and kept, so the reference stays valid. Nothing is drawn until an entry's
    // draw is called.
    static const std::vector<Artwork> all{
        {"Texture/Splash/01_Studio", studio},
        {"Texture/Title/Emblem", emblem},
        {"Icon/hicolor/48x48/apps/kigyo", [] { return icon(48); }},
        {"Icon/hicolor/64x64/apps/kigyo", [] { return icon(64); }},
        {"Icon/hicolor/128x128/apps/kigyo", [] { return icon(128); }},
        {"Icon/hicolor/256x256/apps/kigyo", [] { return icon(256); }},
    };
    return all;
}

} // namespace imagegen
