/*
 * Paints eight background scenes with flat shapes, each on a new 540 x 960 canvas. Every fill
 * blends over what is already there, so the order of statements is the depth order: backdrop
 * first, then things on the wall, then furniture in front. The seven interiors start with the
 * shared wall and floor helper, while the street lays its own sky and pavement around the same
 * floor line. The scene functions keep no state between calls, and the table at the end pairs each
 * one with its texture path.
 */
#include "places.hpp"

#include "shapes.hpp"

#include <cmath>

namespace imagegen {
namespace {

constexpr int W = 540, H = 960;
// Where the back wall meets the floor: the figures stand on the floor in front of it.
constexpr float kFloor = 640;

// The floor colours are passed near first, then far, but the gradient runs from far at the wall to
// near at the bottom edge. Call this before any other drawing in a scene: its two boxes cover the
// whole canvas. The faint dark strip lies across the joint, from y 634 to 642.
void wallAndFloor(Canvas& c, unsigned wallTop, unsigned wallBottom, unsigned floorNear, unsigned floorFar) {
    c.fill(box(0, 0, W, kFloor), vertically(hex(wallTop), hex(wallBottom), 0, kFloor));
    c.fill(box(0, kFloor, W, H), vertically(hex(floorFar), hex(floorNear), kFloor, H));
    c.fill(box(0, kFloor - 6, W, kFloor + 2), hex(0x000000, 0.15f));
}

void planks(Canvas& c, unsigned colour) {
    // The gap grows with the distance below the wall, which makes the boards seem to come nearer.
    // The lines fall at about y 670, 711, 763, 828 and 909; the next would be past the bottom.
    for (float y = kFloor + 30; y < H; y += 34 + (y - kFloor) * 0.25f)
        c.fill(box(0, y, W, y + 3), hex(colour, 0.35f));
}

// Tiles or joints running from the wall to the viewer.
void floorStripes(Canvas& c, float every, float width, Rgba colour) {
    // The step must be above zero or the loop never ends. With a step of 60 and a width of 30,
    // stripes and gaps are equally wide.
    for (float x = 0; x < W; x += every)
        c.fill(box(x, kFloor, x + width, H), colour);
}

void window(Canvas& c, float x0, float y0, float x1, float y1, unsigned sky, bool city) {
    c.fill(box(x0 - 10, y0 - 10, x1 + 10, y1 + 10), hex(0xFFFFFF, 0.9f));
    // The gradient ends 80 pixels below the glass, so some sky colour is left at the sill.
    c.fill(box(x0, y0, x1, y1), vertically(hex(sky), hex(0xFFFFFF), y0, y1 + 80));
    if (city)
        for (int i = 0; i < 6; ++i) {
            // The remainder gives an uneven skyline that is the same on every run: heights 50, 87,
            // 54, 91, 58 and 95. In a pane 210 wide each building gets a slot of 35 and fills 29
            // of it.
            const float bx = x0 + float(i) * (x1 - x0) / 6, bh = 50 + float((i * 37) % 70);
            c.fill(box(bx + 4, y1 - bh, bx + (x1 - x0) / 6 - 2, y1), hex(0x9AAAC4, 0.8f));
        }
    // The centre bar comes after the buildings so that it crosses in front of them.
    c.fill(box((x0 + x1) / 2 - 4, y0, (x0 + x1) / 2 + 4, y1), hex(0xFFFFFF, 0.9f));
}

Canvas office() {
    Canvas c(W, H);
    wallAndFloor(c, 0xE6ECF2, 0xCBD6E2, 0x8C98A8, 0xA7B2C0);
    window(c, 40, 90, 250, 360, 0x8EC5F0, true);
    window(c, 290, 90, 500, 360, 0x8EC5F0, true);
    c.fill(disc({270, 440}, 34), hex(0xFFFFFF));
    c.fill(ring({270, 440}, 30, 36), hex(0x44546A));
    c.fill(strokes({{{270, 440}, {270, 418}}, {{270, 440}, {286, 448}}}, 4), hex(0x44546A));
    // The desks span x 20 to 250 and 290 to 520. Their legs end 40 below the floor line, which
    // puts them in front of the wall, and each screen's foot overlaps the desk top by 2 pixels to
    // leave no gap.
    for (float x : {20.f, 290.f}) { // desks with screens
        c.fill(box(x, 560, x + 230, 580), hex(0xB98F62));
        c.fill(box(x + 10, 580, x + 24, kFloor + 40), hex(0x8C6A48));
        c.fill(box(x + 206, 580, x + 220, kFloor + 40), hex(0x8C6A48));
        c.fill(roundBox(x + 60, 480, x + 170, 550, 6), hex(0x2B3A55));
        c.fill(box(x + 108, 550, x + 122, 562), hex(0x2B3A55));
    }
    return c;
}

Canvas home() {
    Canvas c(W, H);
    wallAndFloor(c, 0xF6E7CF, 0xEBD3B0, 0xB98E5E, 0xCFA677);
    planks(c, 0x7A5330);
    window(c, 170, 110, 370, 330, 0xF7C98A, false);
    // The sign mirrors one curtain about x 270, the middle of the window, so moving the window
    // means moving this centre too.
    for (float s : {-1.f, 1.f}) // curtains
        c.fill(polygon({{270 + s * 120, 90}, {270 + s * 70, 90}, {270 + s * 96, 360}, {270 + s * 132, 360}}),
               hex(0xD9775B));
    c.fill(box(20, 200, 130, kFloor), hex(0x8C5E3C)); // bookshelf
    const unsigned books[] = {0x3D7BD9, 0xE0A93B, 0x4FA36B, 0xC0413B, 0x6B3FA0};
    for (int shelf = 0; shelf < 4; ++shelf)
        for (int b = 0; b < 5; ++b) {
            // Books in a row share a bottom edge at y + 80, and their tops drop by 0, 7, 14, 1 and
            // 8. Adding the shelf number to the colour index shifts the colours by one per shelf,
            // so columns don't repeat a colour.
            const float y = 230 + float(shelf) * 100, x = 30 + float(b) * 19;
            c.fill(box(x, y + float((b * 7) % 20), x + 16, y + 80), hex(books[(b + shelf) % 5]));
        }
    c.fill(ellipse({300, 800}, 190, 40), hex(0x8C5E3C)); // low table
    c.fill(box(150, 800, 450, 830), hex(0x7A5030));
    c.fill(box(420, 520, 520, kFloor), hex(0x8F9BA8)); // a lamp stand
    c.fill(ellipse({470, 500}, 44, 28), hex(0xFFE2A8));
    return c;
}

Canvas shop() {
    Canvas c(W, H);
    wallAndFloor(c, 0xFDFBF2, 0xEEF1E6, 0xCED6CF, 0xE4E9E3);
    floorStripes(c, 60, 30, hex(0xFFFFFF, 0.25f));
    const unsigned goods[] = {0xE8554E, 0xF2B33D, 0x4FA36B, 0x3D7BD9, 0xB267C9, 0xFF8A5B};
    for (int shelf = 0; shelf < 4; ++shelf) {
        const float y = 130 + float(shelf) * 110;
        c.fill(box(20, y + 80, 520, y + 92), hex(0xA0A8B0));
        for (int i = 0; i < 9; ++i) {
            // Heights run from 46 to 75, below the 80 between y and the board, so the goods stay
            // clear of the board above. The shelf number in the remainder varies the outline from
            // row to row.
            const float x = 30 + float(i) * 54, h = 46 + float((i * 13 + shelf * 7) % 30);
            c.fill(roundBox(x, y + 80 - h, x + 44, y + 80, 6), hex(goods[(i + shelf) % 6]));
            c.fill(box(x + 6, y + 90 - h, x + 38, y + 96 - h), hex(0xFFFFFF, 0.7f));
        }
    }
    c.fill(box(0, 30, W, 80), hex(0x3FA55B));
    c.fill(box(0, 80, W, 88), hex(0xF5C242));
    c.fill(box(300, 580, 540, kFloor + 60), hex(0x3FA55B)); // the counter
    c.fill(box(300, 575, 540, 592), hex(0xF5C242));
    return c;
}

Canvas izakaya() {
    Canvas c(W, H);
    wallAndFloor(c, 0x5A3322, 0x3E2116, 0x2A1A12, 0x4A2E1E);
    for (float x = 30; x < W; x += 90) // wooden slats
        c.fill(box(x, 0, x + 8, kFloor), hex(0x2A140C, 0.4f));
    c.fill(box(0, 300, W, 312), hex(0x2A140C)); // a shelf of bottles
    const unsigned bottles[] = {0x2F6B3A, 0x8E5A2A, 0x27466E, 0x6E2A2A};
    for (int i = 0; i < 10; ++i) {
        const float x = 30 + float(i) * 50;
        c.fill(roundBox(x, 210, x + 30, 300, 8), hex(bottles[i % 4]));
        // The neck reaches 5 pixels into the body so that the two join without a gap.
        c.fill(box(x + 10, 190, x + 20, 215), hex(bottles[i % 4]));
        c.fill(box(x + 4, 240, x + 26, 270), hex(0xF4EBD9));
    }
    for (float x : {90.f, 270.f, 450.f}) { // red lanterns
        c.fill(strokes({{{x, 0}, {x, 70}}}, 3), hex(0x1A0A05));
        // The bright spot sits 10 above the lantern's centre. At the lower tip the ratio is 72 /
        // 70, which mix clamps to the darker red.
        c.fill(ellipse({x, 130}, 46, 62), [x](float px, float py) {
            return mix(hex(0xFF6A4A), hex(0xB8221A), std::hypot(px - x, py - 120) / 70);
        });
        // With y pointing down, 0 to 180 degrees gives the lower half of an ellipse, so the ribs
        // sag. The outer two shrink to a radius of 33.8 to stay inside the lantern, which is about
        // 38.5 wide on each side there.
        for (float dy : {-34.f, 0.f, 34.f})
            c.fill(strokes({arc({x, 130 + dy}, 44 - std::abs(dy) * 0.3f, 6, 0, 180)}, 2),
                   hex(0x7A1010, 0.7f));
        c.fill(box(x - 22, 64, x + 22, 74), hex(0x1A0A05));
        c.fill(box(x - 22, 186, x + 22, 196), hex(0x1A0A05));
    }
    // The noren over the kitchen door.
    for (int i = 0; i < 4; ++i)
        c.fill(box(150 + float(i) * 62, 330, 206 + float(i) * 62, 440), hex(0x23305A));
    c.fill(box(0, 560, W, 590), hex(0xC9A27A)); // counter
    c.fill(box(0, 590, W, kFloor + 30), hex(0x7A4A2A));
    return c;
}

Canvas mahjong() {
    Canvas c(W, H);
    wallAndFloor(c, 0x2E4A4A, 0x1E3434, 0x3A2E28, 0x52423A);
    for (float x : {135.f, 405.f}) { // hanging lamps
        c.fill(strokes({{{x, 0}, {x, 120}}}, 3), hex(0x101010));
        c.fill(polygon({{x - 70, 180}, {x - 30, 120}, {x + 30, 120}, {x + 70, 180}}), hex(0xE8D9A0));
        // The pools of light reach x 295 and 245, so they overlap in the middle and are slightly
        // brighter there. What sticks out past the canvas is clipped by fill.
        c.fill(ellipse({x, 300}, 160, 140), hex(0xFFF2B0, 0.08f));
    }
    c.fill(box(30, 260, 510, 460), hex(0x1A2A2A, 0.6f)); // a scoreboard
    for (int i = 0; i < 4; ++i)
        c.fill(box(60 + float(i) * 115, 300, 140 + float(i) * 115, 420), hex(0xF4EBD9, 0.15f));
    // The table, seen from its near edge, with tiles.
    c.fill(polygon({{10, 720}, {530, 720}, {490, 600}, {50, 600}}), hex(0x1F7A4A));
    c.fill(box(0, 720, W, 760), hex(0x5A3A22));
    for (int i = 0; i < 11; ++i) {
        const float x = 95 + float(i) * 32;
        c.fill(roundBox(x, 640, x + 28, 680, 4), hex(0xF8F4E6));
        c.fill(roundBox(x, 670, x + 28, 684, 3), hex(0xE0A93B));
    }
    return c;
}

Canvas cityHall() {
    Canvas c(W, H);
    wallAndFloor(c, 0xF2F0E8, 0xE2DFD2, 0xB0B4B8, 0xC8CCD0);
    floorStripes(c, 90, 2, hex(0x808890, 0.5f));
    c.fill(box(0, 40, W, 120), hex(0x2F5D8C)); // the sign over the counters
    for (int i = 0; i < 3; ++i) {
        const float x = 30 + float(i) * 170;
        c.fill(roundBox(x, 160, x + 140, 470, 8), hex(0xDCE6EE));
        c.fill(roundBox(x + 40, 56, x + 100, 104, 8), hex(0xFFFFFF));
        const char* counter[] = {"A", "B", "E"}; // counters A, B, E(nquiries)
        // Half the text width is taken off the plate's centre at x + 70. One letter at height 32
        // is about 21.3 wide, so it starts near x + 59.3, and the top at 64 leaves 8 pixels above
        // and below.
        const Lettering l = letters(counter[i], {x + 70 - lettersWidth(counter[i], 32) / 2, 64}, 32);
        c.fill(strokes(l.lines, 6), hex(0x2F5D8C));
    }
    c.fill(box(0, 470, W, 500), hex(0x8FA3B5)); // counter top
    c.fill(box(0, 500, W, kFloor), hex(0xC2CFDA));
    c.fill(roundBox(380, 200, 500, 330, 6), hex(0xFFFFFF)); // a notice board
    for (float y = 220; y < 320; y += 22)
        c.fill(box(396, y, 484, y + 8), hex(0x9AA6B2));
    c.fill(ellipse({60, 600}, 36, 70), hex(0x4FA36B)); // a potted plant
    // The pot follows the leaves and hides their lower part.
    c.fill(box(40, 600, 80, kFloor + 20), hex(0xB5651D));
    return c;
}

Canvas street() {
    Canvas c(W, H);
    c.fill(box(0, 0, W, kFloor), vertically(hex(0x7EC3F0), hex(0xD8EEF8), 0, kFloor));
    for (P cl : {P{110, 110}, P{380, 70}})
        for (int i = 0; i < 3; ++i)
            c.fill(ellipse({cl.x + float(i) * 40, cl.y - float(i % 2) * 14}, 44, 26), hex(0xFFFFFF, 0.9f));
    struct Block {
        float x, w, h;
        unsigned colour;
    };
    const Block blocks[] = {{0, 130, 360, 0xB9A89A},
                            {140, 110, 450, 0x8FA0B8},
                            {260, 140, 300, 0xD8C3A5},
                            {410, 130, 420, 0xA5B8A0}};
    for (const Block& b : blocks) {
        c.fill(box(b.x, kFloor - b.h, b.x + b.w, kFloor), hex(b.colour));
        // The limits keep windows off the edges. The first block, 130 wide and 360 high, gets
        // columns at x 16, 56 and 96 and rows from y 310 to 550, leaving 60 pixels of plain wall
        // at street level.
        for (float y = kFloor - b.h + 30; y < kFloor - 60; y += 60)
            for (float x = b.x + 16; x < b.x + b.w - 30; x += 40)
                c.fill(box(x, y, x + 22, y + 30), hex(0xE8F4FF, 0.85f));
    }
    c.fill(box(0, kFloor, W, H), vertically(hex(0xC8C0B4), hex(0x9A948A), kFloor, H));
    c.fill(box(0, kFloor, W, kFloor + 16), hex(0xE2DCD0));
    c.fill(box(470, 420, 482, kFloor), hex(0x6A5040)); // a tree
    c.fill(disc({476, 400}, 56), hex(0x4F9A5A));
    c.fill(disc({446, 430}, 36), hex(0x5FAE6A));
    return c;
}

Canvas companyFloor() {
    Canvas c(W, H);
    wallAndFloor(c, 0xEEF2EA, 0xDCE4D8, 0x9C7A56, 0xB8946A);
    planks(c, 0x6A4A2C);
    c.fill(roundBox(120, 140, 420, 360, 8), hex(0xFFFFFF)); // whiteboard with a rising chart
    c.fill(outline({{120, 140}, {420, 140}, {420, 360}, {120, 360}}, 8), hex(0x9AA6B2));
    // Smaller y is higher on the board, so the line climbs from 330 to 180 with one dip at 305.
    c.fill(strokes({{{150, 330}, {220, 290}, {280, 305}, {340, 230}, {390, 180}}}, 7), hex(0xE5452B));
    c.fill(strokes({{{150, 180}, {150, 335}, {400, 335}}}, 4), hex(0x44546A));
    for (float x : {40.f, 500.f}) { // plants
        c.fill(ellipse({x, 480}, 40, 90), hex(0x3F8F4F));
        c.fill(box(x - 24, 540, x + 24, kFloor + 10), hex(0xF4EBD9));
    }
    c.fill(box(0, 420, W, 430), hex(0xC9D3C2));
    return c;
}

} // namespace

// The table is built on the first call and lives until the program ends, so the reference stays
// valid. It holds functions, not finished pictures; a new scene needs a row here.
const std::vector<Artwork>& placesArtwork() {
    static const std::vector<Artwork> artwork{
        {"Texture/Places/Office", office},   {"Texture/Places/Home", home},
        {"Texture/Places/Shop", shop},       {"Texture/Places/Izakaya", izakaya},
        {"Texture/Places/Mahjong", mahjong}, {"Texture/Places/CityHall", cityHall},
        {"Texture/Places/Street", street},   {"Texture/Places/CompanyFloor", companyFloor}};
    return artwork;
}

} // namespace imagegen
