/*
 * Draws the cast's figures from data: a person is an id plus a Look of colours, styles and flags,
 * and figure() turns a Look into a canvas. Five painters for back hair, body, head, front hair and
 * face share one fixed head position and size, and each paints over the one before, so their order
 * decides what hides what. The cast is a table of differences from the default Look, built on
 * first use. The public list wraps each entry in a drawing function, so no figure is painted until
 * a caller runs it.
 */
#include "people.hpp"

#include "shapes.hpp"

#include <cmath>

namespace imagegen {
namespace {

// Two painters read this. The front one needs a case for each style, while the back one only names
// styles that reach beyond the head and gives the others the plain back. Cropped shares Short's
// front and Wild shares Spiky's.
enum class Hair { Short, Parted, Receding, Spiky, Slick, Bob, Long, Bun, Ponytail, Wild, Cropped };
// Suit and Vest share one branch in body(), the only one that draws ties.
enum class Top { Suit, OpenCollar, Hoodie, Cardigan, Turtleneck, Apron, Vest, Blouse };
enum class Mouth { Smile, Grin, Calm, Smirk };

// The defaults make a complete figure in a suit, so a person lists only what differs. Colours are
// 0xRRGGBB.
struct Look {
    unsigned skin = 0xF6D2B3;
    unsigned hair = 0x3B2A22;
    Hair hairStyle = Hair::Short;
    Top top = Top::Suit;
    unsigned jacket = 0x2F3E63;
    unsigned shirt = 0xF7F7F4;
    // As 0 means no tie, a black one needs a value just beside it, such as 0x010101.
    unsigned tie = 0; // 0: none
    Mouth mouth = Mouth::Smile;
    // roundGlasses picks the frame's shape and shows only when glasses is set too.
    bool glasses = false, roundGlasses = false, moustache = false, stubble = false, cap = false;
    bool sleepy = false, heavyBrows = false, bowTie = false, scarf = false;
    // Hoodie strings and cardigan buttons use it as well. It is one colour for the whole figure,
    // so a cap and a name tag worn together match.
    unsigned accent = 0xE8B04A; // cap, scarf, apron stripe, badge
};

constexpr float W = 360, H = 720;
// Half of W, so the figure stands in the middle. The torso's corners are plain numbers around the
// same x = 180; moving the head alone would shift collar and tie off the shoulders.
constexpr P kHead{180, 215};
// Nearly all sizes on the head are fractions of this, so hair, eyes and glasses scale together.
// Strokes and a few small offsets are in plain units and do not.
constexpr float kR = 92;
constexpr unsigned kInk = 0x3A2B2B;

// Scales the three colour channels and leaves the result opaque; 0.88 turns a channel of 0.5 into
// 0.44. Factors used here are below 1, so it darkens.
Rgba shade(unsigned rgb, float f) {
    Rgba c = hex(rgb);
    return {c.r * f, c.g * f, c.b * f, 1};
}

// The line goes on after the fill, which would otherwise cover its inner half. It is partly
// transparent, so it takes on some of the colour beneath.
void filledOutlined(Canvas& c, const std::vector<P>& pts, Rgba colour, float width = 4) {
    c.fill(polygon(pts), colour);
    c.fill(outline(pts, width), hex(kInk, 0.55f));
}

void body(Canvas& c, const Look& k) {
    // The collar line, 215 + 87.4 = 302.4. It lies just above the chin, so the head, painted
    // later, overlaps the neck.
    const float top = kHead.y + kR * 0.95f;
    // Neck, then the shoulders and chest down to the bottom edge.
    c.fill(box(kHead.x - 30, kHead.y + 40, kHead.x + 30, top + 40), shade(k.skin, 0.88f));
    // From the bottom left over both shoulders to the bottom right, mirrored about x = 180. The
    // same points clip the apron's shirt stripes and give the closing outline.
    const std::vector<P> torso{{30, H},         {40, top + 110}, {70, top + 40},   {130, top + 10},
                               {230, top + 10}, {290, top + 40}, {320, top + 110}, {330, H}};
    // For an apron or a blouse the torso is the shirt, because the jacket colour is laid over it
    // later as the apron or the open front panels.
    const unsigned cloth = k.top == Top::Apron || k.top == Top::Blouse ? k.shirt : k.jacket;
    c.fill(polygon(torso), vertically(hex(cloth), shade(cloth, 0.8f), top, H));
    const float mid = kHead.x;
    switch (k.top) {
    case Top::Suit:
    case Top::Vest: {
        // Shirt in a V between the lapels, the tie down the middle.
        const std::vector<P> v{{mid - 52, top + 12}, {mid + 52, top + 12}, {mid, top + 190}};
        c.fill(polygon(v), hex(k.shirt));
        if (k.tie) {
            // The knot comes first and the blade starts on its lower edge, both 16 wide there, so
            // they join without a gap.
            filledOutlined(
                c, {{mid - 13, top + 24}, {mid + 13, top + 24}, {mid + 8, top + 40}, {mid - 8, top + 40}},
                hex(k.tie), 2);
            filledOutlined(c,
                           {{mid - 8, top + 40},
                            {mid + 8, top + 40},
                            {mid + 18, top + 150},
                            {mid, top + 180},
                            {mid - 18, top + 150}},
                           hex(k.tie), 2);
        }
        if (k.bowTie) {
            c.fill(polygon({{mid, top + 32}, {mid - 30, top + 18}, {mid - 30, top + 48}}), hex(k.tie));
            c.fill(polygon({{mid, top + 32}, {mid + 30, top + 18}, {mid + 30, top + 48}}), hex(k.tie));
            // The darker disc covers the point where the two wings meet.
            c.fill(disc({mid, top + 32}, 8), shade(k.tie, 0.75f));
        }
        const Rgba lapel = shade(k.jacket, k.top == Top::Vest ? 0.8f : 0.72f);
        // Strokes along the sides of the V cover the seam between shirt and jacket, so they must
        // come after both.
        c.fill(strokes({{{mid - 52, top + 12}, {mid - 20, top + 120}, {mid, top + 190}},
                        {{mid + 52, top + 12}, {mid + 20, top + 120}, {mid, top + 190}}},
                       7),
               lapel);
        // The sign s mirrors one set of corners: the left sleeve starts at 180 - 110 = 70 and the
        // right one at 290.
        if (k.top == Top::Vest) // shirt sleeves either side of the vest
            for (float s : {-1.f, 1.f})
                c.fill(polygon({{mid + s * 110, top + 30},
                                {mid + s * 140, top + 40},
                                {mid + s * 150, H},
                                {mid + s * 118, H}}),
                       hex(k.shirt));
        for (float y : {top + 230, top + 300}) // buttons
            c.fill(disc({mid, y}, 6), shade(k.jacket, 0.6f));
        break;
    }
    case Top::OpenCollar:
        // A shorter V than the suit's, ending at top + 110. The two darker flaps then lie over its
        // upper corners as the collar.
        c.fill(polygon({{mid - 46, top + 12}, {mid + 46, top + 12}, {mid, top + 110}}), hex(k.shirt));
        c.fill(polygon({{mid - 46, top + 12}, {mid - 10, top + 60}, {mid - 60, top + 50}}),
               shade(k.shirt, 0.9f));
        c.fill(polygon({{mid + 46, top + 12}, {mid + 10, top + 60}, {mid + 60, top + 50}}),
               shade(k.shirt, 0.9f));
        c.fill(strokes({{{mid - 60, top + 20}, {mid - 30, top + 200}},
                        {{mid + 60, top + 20}, {mid + 30, top + 200}}},
                       6),
               shade(k.jacket, 0.75f));
        break;
    case Top::Hoodie:
        // The hood is painted first and a smaller patch in the neck's shade on top of it, which
        // leaves a ring of cloth round the neck.
        c.fill(ellipse({mid, top + 20}, 80, 34), shade(k.jacket, 0.85f));
        c.fill(ellipse({mid, top + 18}, 46, 20), shade(k.skin, 0.88f));
        c.fill(strokes({{{mid - 22, top + 40}, {mid - 26, top + 130}},
                        {{mid + 22, top + 40}, {mid + 26, top + 130}}},
                       5),
               hex(k.accent));
        c.fill(roundBox(mid - 80, top + 250, mid + 80, top + 330, 24), shade(k.jacket, 0.88f));
        break;
    case Top::Cardigan:
        // A strip of shirt 80 wide runs down to the bottom edge, and what is left of the torso on
        // both sides reads as the open cardigan.
        c.fill(polygon({{mid - 40, top + 12}, {mid + 40, top + 12}, {mid + 40, H}, {mid - 40, H}}),
               hex(k.shirt));
        c.fill(polygon({{mid - 40, top + 12}, {mid + 40, top + 12}, {mid, top + 60}}), shade(k.shirt, 0.9f));
        // The buttons sit 8 units outside the shirt strip, on the cloth. With top at 302.4 they
        // fall at y = 442.4, 512.4, 582.4 and 652.4.
        for (float y = top + 140; y < H; y += 70)
            c.fill(disc({mid - 48, y}, 6), hex(k.accent));
        break;
    case Top::Turtleneck:
        // The collar begins 26 above the shoulder line and hides most of the neck; two darker
        // lines make its ribs.
        c.fill(roundBox(mid - 44, top - 26, mid + 44, top + 34, 16), shade(k.jacket, 0.9f));
        for (float y : {top - 10, top + 8})
            c.fill(strokes({{{mid - 40, y}, {mid + 40, y}}}, 3), shade(k.jacket, 0.75f));
        break;
    case Top::Apron: {
        // The stripes span the torso's full width and are cut to its outline, or they would stick
        // out beside the sloping shoulders. They come before the apron, which has to cover them.
        for (float y = top + 30; y < H; y += 36) // striped shirt
            c.fill(clipped(box(30, y, 330, y + 14), polygon(torso).inside), shade(k.shirt, 0.86f));
        const std::vector<P> apron{
            {mid - 95, top + 110}, {mid + 95, top + 110}, {mid + 110, H}, {mid - 110, H}};
        filledOutlined(c, apron, hex(k.jacket), 3);
        // The straps start on the apron's upper edge and lean inwards to the neck. They have its
        // colour and are painted after it, so they hide the edge line where they meet.
        c.fill(strokes({{{mid - 80, top + 110}, {mid - 56, top + 10}},
                        {{mid + 80, top + 110}, {mid + 56, top + 10}}},
                       9),
               hex(k.jacket));
        c.fill(roundBox(mid - 50, top + 170, mid + 50, top + 240, 10), shade(k.jacket, 0.85f));
        c.fill(roundBox(mid + 40, top + 120, mid + 86, top + 146, 6), hex(k.accent)); // name tag
        break;
    }
    case Top::Blouse:
        // The collar flaps go under the jacket panels painted next, which cover their outer
        // corners.
        c.fill(polygon({{mid - 40, top + 12}, {mid, top + 70}, {mid - 70, top + 44}}), shade(k.shirt, 0.9f));
        c.fill(polygon({{mid + 40, top + 12}, {mid, top + 70}, {mid + 70, top + 44}}), shade(k.shirt, 0.9f));
        // The first three corners repeat the torso's left side, so the panel fits its outline. The
        // inner edge stops 30 to 36 short of the middle and leaves the blouse showing; the second
        // panel mirrors it.
        c.fill(polygon({{30, H},
                        {40, top + 110},
                        {70, top + 40},
                        {120, top + 16},
                        {mid - 30, top + 200},
                        {mid - 36, H}}),
               hex(k.jacket));
        c.fill(polygon({{330, H},
                        {320, top + 110},
                        {290, top + 40},
                        {240, top + 16},
                        {mid + 30, top + 200},
                        {mid + 36, H}}),
               hex(k.jacket));
        break;
    }
    // Painted after the switch so that it lies over whichever top is worn. The band wraps the neck
    // and one end hangs down right of the middle.
    if (k.scarf) {
        c.fill(roundBox(mid - 70, top - 6, mid + 70, top + 34, 18), hex(k.accent));
        filledOutlined(
            c, {{mid + 20, top + 20}, {mid + 56, top + 20}, {mid + 66, top + 220}, {mid + 34, top + 230}},
            hex(k.accent), 3);
    }
    // Comes last because the clothes reach the torso's edge and would paint over the line.
    c.fill(outline(torso, 5), hex(kInk, 0.55f));
}

// Hair behind the head (drawn first): the back of the head and long hair down the shoulders.
void hairBack(Canvas& c, const Look& k) {
    const Rgba hair = hex(k.hair);
    switch (k.hairStyle) {
    case Hair::Long:
        // Reaches down to y = 408, about 106 below the collar line. The body is painted afterwards
        // and covers the part in front of the chest.
        c.fill(roundBox(kHead.x - kR * 1.12f, kHead.y - kR * 0.6f, kHead.x + kR * 1.12f, kHead.y + kR * 2.1f,
                        60),
               hair);
        break;
    case Hair::Bob:
        c.fill(roundBox(kHead.x - kR * 1.14f, kHead.y - kR * 0.7f, kHead.x + kR * 1.14f, kHead.y + kR * 0.95f,
                        40),
               hair);
        break;
    case Hair::Ponytail:
        // The tail's centre is near the head's right edge, so the face later hides its inner part
        // and the rest shows at the side.
        c.fill(ellipse({kHead.x + kR * 0.95f, kHead.y + kR * 0.6f}, kR * 0.32f, kR * 0.9f), hair);
        break;
    case Hair::Bun:
        // The bun's centre is just above the head's top, and the front hair later covers its lower
        // part.
        c.fill(disc({kHead.x, kHead.y - kR * 1.08f}, kR * 0.42f), hair);
        break;
    case Hair::Wild:
        for (int i = 0; i < 9; ++i) {
            // Nine discs from 0.95 to 2.05 times pi. As y grows downwards, these angles pass over
            // the top of the head: i = 4 gives 1.5 pi, straight up.
            const float a = 3.1416f * (0.95f + 1.1f * float(i) / 8);
            c.fill(disc({kHead.x + std::cos(a) * kR * 0.95f, kHead.y + std::sin(a) * kR * 0.9f}, kR * 0.38f),
                   hair);
        }
        break;
    default:
        break;
    }
    // Every style but the receding one covers the head's sides above the ears.
    if (k.hairStyle != Hair::Receding)
        c.fill(clipped(ellipse({kHead.x, kHead.y - kR * 0.14f}, kR * 1.02f, kR * 1.0f),
                       [](float, float y) { return y < kHead.y + kR * 0.05f; }),
               hair);
}

void head(Canvas& c, const Look& k) {
    const Rgba skin = hex(k.skin);
    // The ears come before the face, which covers their inner parts.
    for (float s : {-1.f, 1.f}) { // ears
        c.fill(ellipse({kHead.x + s * kR * 0.93f, kHead.y + kR * 0.12f}, kR * 0.16f, kR * 0.22f), skin);
        c.fill(ellipse({kHead.x + s * kR * 0.93f, kHead.y + kR * 0.12f}, kR * 0.07f, kR * 0.12f),
               shade(k.skin, 0.88f));
    }
    // A face slightly narrower at the chin.
    const Shape face{kHead.x - kR, kHead.y - kR * 1.05f, kHead.x + kR, kHead.y + kR * 1.05f,
                     [](float x, float y) {
                         // v runs from -1 at the top of the head to 1 at the chin.
                         const float v = (y - kHead.y) / (kR * 1.05f);
                         // Half the face's width before rounding. The upper half keeps 0.92 of the
                         // radius; below the middle it shrinks, to 0.87 at v = 0.5 and 0.72 at the
                         // chin. It stays above zero within the shape's box, so the division that
                         // follows is sound.
                         const float half = kR * (v > 0 ? 0.92f - 0.2f * v * v : 0.92f);
                         const float u = (x - kHead.x) / half;
                         return u * u + v * v <= 1;
                     }};
    c.fill(face, skin);
}

void hairFront(Canvas& c, const Look& k) {
    const Rgba hair = hex(k.hair), sheen = mix(hex(k.hair), hex(0xFFFFFF), 0.18f);
    // The hair over the skull. Each style below keeps the part of this ellipse above its own
    // hairline.
    const Shape crown = ellipse({kHead.x, kHead.y - kR * 0.12f}, kR * 1.0f, kR * 1.0f);
    // Makes a hairline test: a point counts when it is above a line y0 from the head's centre,
    // waved by amp. The numbers are captured by value because the test outlives this call.
    const auto below = [](float y0, float amp, float waves) {
        return
            [=](float x, float y) { return y < kHead.y + y0 + amp * std::sin((x - kHead.x) / kR * waves); };
    };
    switch (k.hairStyle) {
    case Hair::Short:
    case Hair::Cropped:
        // The fringe ends near y = 182 for Short and higher, near 164, for Cropped, with a wave of
        // 6 units either way.
        c.fill(clipped(crown, below(k.hairStyle == Hair::Cropped ? -kR * 0.55f : -kR * 0.36f, 6, 9)), hair);
        break;
    case Hair::Parted:
        // The hairline slopes: about y = 143 at the left side of the head and 195 at the right, so
        // the hair falls to one side of the parting.
        c.fill(
            clipped(crown, [](float x, float y) { return y < kHead.y - kR * 0.5f + (x - kHead.x) * 0.28f; }),
            hair);
        c.fill(strokes({{{kHead.x - kR * 0.3f, kHead.y - kR * 0.95f},
                         {kHead.x - kR * 0.1f, kHead.y - kR * 0.55f}}},
                       3),
               sheen);
        break;
    case Hair::Receding:
        c.fill(clipped(crown,
                       [](float x, float y) {
                           // u is 0 in the middle and 1 at the side. The hairline climbs to about
                           // y = 128 in the middle, close to the crown's top at 112, and comes
                           // down to 183 at the sides.
                           const float u = std::abs(x - kHead.x) / kR;
                           return y < kHead.y - kR * (0.95f - 0.6f * u * u);
                       }),
               hair);
        break;
    case Hair::Spiky:
    case Hair::Wild: {
        // The skull is covered first, so the spikes only add the ragged edge above it.
        c.fill(clipped(crown, below(-kR * 0.45f, 10, 14)), hair);
        std::vector<P> spikes{{kHead.x - kR * 0.95f, kHead.y - kR * 0.4f}};
        // One height for each of the seven spikes, as fractions of the head's radius; the loop
        // reads them all, so the two counts must agree.
        const float rise[] = {0.18f, 0.3f, 0.22f, 0.34f, 0.26f, 0.3f, 0.16f};
        for (int i = 0; i <= 6; ++i) {
            // Spaces the spikes evenly from 0.9 radius left of the centre to 0.9 right of it, 0.3
            // apart.
            const float x = kHead.x - kR * 0.9f + kR * 1.8f * float(i) / 6;
            // A low point and then a tip, over and over, make the zigzag. The first tip is at 215
            // - 92 * 1.18, about y = 106.
            spikes.push_back({x - kR * 0.12f, kHead.y - kR * 1.0f});
            spikes.push_back({x + kR * 0.1f, kHead.y - kR * (1.0f + rise[i])}); // swept to the right
        }
        spikes.push_back({kHead.x + kR * 0.95f, kHead.y - kR * 0.4f});
        c.fill(polygon(spikes), hair);
        break;
    }
    case Hair::Slick:
        // With no wave the hairline is straight, near y = 162, as for hair combed back.
        c.fill(clipped(crown, below(-kR * 0.58f, 0, 0)), hair);
        // Three light strands side by side, painted after the hair so that they show on it.
        for (float dx : {-30.f, 0.f, 30.f})
            c.fill(strokes({arc({kHead.x + dx, kHead.y + kR * 0.3f}, kR * 0.5f, kR * 1.35f, 250, 290)}, 3),
                   sheen);
        break;
    case Hair::Bob:
    case Hair::Long:
    case Hair::Ponytail:
    case Hair::Bun:
        c.fill(clipped(crown,
                       [](float x, float y) {
                           // The cube keeps the fringe nearly level in the middle and drops it
                           // steeply at the temples: about y = 187 at the centre, 198 halfway out
                           // and 270 at the side.
                           const float u = std::abs(x - kHead.x) / kR;
                           return y < kHead.y - kR * 0.3f + kR * 0.9f * u * u * u;
                       }),
               hair);
        break;
    }
    // All styles get this shine. It comes before the cap, which has to hide it.
    c.fill(strokes({arc({kHead.x, kHead.y - kR * 0.2f}, kR * 0.7f, kR * 0.75f, 235, 260)}, 5), sheen);
    // The cap goes on after the hair and covers its top. The dome is cut off flat, and the brim,
    // moved to the left, is painted over the cut.
    if (k.cap) {
        c.fill(clipped(ellipse({kHead.x, kHead.y - kR * 0.38f}, kR * 1.02f, kR * 0.78f),
                       [](float, float y) { return y < kHead.y - kR * 0.45f; }),
               hex(k.accent));
        c.fill(ellipse({kHead.x - kR * 0.25f, kHead.y - kR * 0.46f}, kR * 0.95f, kR * 0.16f),
               shade(k.accent, 0.8f));
    }
}

void face(Canvas& c, const Look& k) {
    const Rgba ink = hex(kInk);
    // The eye line. Nose, cheeks, mouth and glasses are placed from it, so the features move
    // together when it changes.
    const float ey = kHead.y + kR * 0.12f;
    // s is -1 for the left side and 1 for the right; offsets multiplied by it are mirrored.
    for (float s : {-1.f, 1.f}) {
        const float ex = kHead.x + s * kR * 0.38f;
        if (k.sleepy) {
            c.fill(strokes({arc({ex, ey - 4}, kR * 0.13f, kR * 0.08f, 20, 160)}, 6), ink);
        } else {
            c.fill(ellipse({ex, ey}, kR * 0.1f, kR * 0.14f), ink);
            // Not multiplied by s on purpose of symmetry: both eyes have the glint on the same
            // side, as from one light.
            c.fill(disc({ex + kR * 0.03f, ey - kR * 0.05f}, kR * 0.04f), hex(0xFFFFFF));
        }
        const float by = ey - kR * (k.heavyBrows ? 0.3f : 0.32f);
        // The inner end is 6 units lower than the outer one on both sides, so the brows rise
        // outwards. Mixing the hair with ink keeps them visible on fair hair.
        c.fill(
            strokes({{{ex - s * kR * 0.14f, by + 2}, {ex + s * kR * 0.14f, by - 4}}}, k.heavyBrows ? 9 : 5),
            mix(hex(k.hair), ink, 0.5f));
        // A see-through blush, so it suits each skin colour.
        c.fill(ellipse({ex + s * kR * 0.08f, ey + kR * 0.32f}, kR * 0.14f, kR * 0.08f), hex(0xF08A8A, 0.35f));
    }
    c.fill(
        strokes({{{kHead.x, ey + kR * 0.12f}, {kHead.x - 4, ey + kR * 0.28f}, {kHead.x + 3, ey + kR * 0.3f}}},
                3),
        shade(k.skin, 0.72f));
    // The mouth's centre, near y = 274. All mouths are built round it, and the moustache too.
    const P m{kHead.x, ey + kR * 0.52f};
    switch (k.mouth) {
    case Mouth::Smile:
        c.fill(strokes({arc(m, kR * 0.22f, kR * 0.1f, 15, 165)}, 5), ink);
        break;
    case Mouth::Grin:
        // Keeping only the lower half of the ellipse gives an open mouth with a straight upper
        // edge. The tongue is painted after it, cut off 8 units further down.
        c.fill(clipped(ellipse({m.x, m.y - 4}, kR * 0.26f, kR * 0.2f),
                       [m](float, float y) { return y > m.y - 4; }),
               hex(0x8E2F2F));
        c.fill(clipped(ellipse({m.x, m.y + 10}, kR * 0.14f, kR * 0.08f),
                       [m](float, float y) { return y > m.y + 4; }),
               hex(0xF28C8C));
        break;
    case Mouth::Calm:
        c.fill(strokes({{{m.x - kR * 0.14f, m.y}, {m.x + kR * 0.14f, m.y}}}, 5), ink);
        break;
    case Mouth::Smirk:
        // Only the right corner rises, by 10 units; the rest of the line is level.
        c.fill(
            strokes({{{m.x - kR * 0.16f, m.y + 2}, {m.x + kR * 0.06f, m.y + 2}, {m.x + kR * 0.2f, m.y - 8}}},
                    5),
            ink);
        break;
    }
    // The cut gives the moustache a flat lower edge about 6 units above the mouth's centre, so the
    // mouth stays visible.
    if (k.moustache)
        c.fill(clipped(ellipse({m.x, m.y - kR * 0.1f}, kR * 0.3f, kR * 0.12f),
                       [m](float, float y) { return y < m.y - kR * 0.06f; }),
               hex(k.hair));
    if (k.stubble)
        for (int i = 0; i < 26; ++i) {
            // The angles run along the jaw from one side to the other, and the distance cycles
            // through 0.62, 0.70 and 0.78 of the radius. That scatters the dots without random
            // numbers.
            const float a = 3.1416f * (0.1f + 0.8f * float(i) / 25), r = kR * (0.62f + 0.08f * float(i % 3));
            c.fill(disc({kHead.x + std::cos(a) * r, ey + kR * 0.15f + std::sin(a) * r * 0.8f}, 2),
                   hex(k.hair, 0.6f));
        }
    // Painted last, so the frames lie over the eyes. They share the eyes' centres.
    if (k.glasses) {
        const Rgba frame = hex(0x2A2A2A);
        for (float s : {-1.f, 1.f}) {
            const P g{kHead.x + s * kR * 0.38f, ey};
            if (k.roundGlasses)
                c.fill(ring(g, kR * 0.2f, kR * 0.25f), frame);
            else
                c.fill(outline({{g.x - kR * 0.24f, g.y - kR * 0.16f},
                                {g.x + kR * 0.24f, g.y - kR * 0.16f},
                                {g.x + kR * 0.22f, g.y + kR * 0.16f},
                                {g.x - kR * 0.22f, g.y + kR * 0.16f}},
                               5),
                       frame);
        }
        // The bridge reaches 0.14 of the radius to each side, which is where the square lenses
        // begin: 0.38 - 0.24.
        c.fill(strokes({{{kHead.x - kR * 0.14f, ey - 4}, {kHead.x + kR * 0.14f, ey - 4}}}, 4), frame);
    }
}

Canvas figure(const Look& k) {
    Canvas c{int(W), int(H)};
    // The order matters: the body hides the long hair behind it, the head covers the neck, the
    // front hair covers the forehead, and the face goes over the fringe.
    hairBack(c, k);
    body(c, k);
    head(c, k);
    hairFront(c, k);
    face(c, k);
    return c;
}

// The looks, by file name. Generic faces for acquaintances and members are Generic0..5.
struct Person {
    // Also the file's name under Texture/People/, so it must be unique or two figures would be
    // written to one file. It points at a string literal, so nothing has to free it.
    const char* id;
    Look look;
};

const std::vector<Person>& cast() {
    static const std::vector<Person> people = [] {
        std::vector<Person> v;
        // Starts from a fresh default Look each time, so settings do not carry over from the
        // person before. The setter runs at once, before add returns, so it may use local
        // variables by reference.
        const auto add = [&](const char* id, auto&& set) {
            Look k;
            set(k);
            v.push_back({id, k});
        };
        // Keeps the default suit, skin and hair colour, and changes just the parting and the tie.
        add("Player", [](Look& k) { k.hairStyle = Hair::Parted, k.tie = 0x3D7BD9; });
        add("Taguchi", [](Look& k) {
            k.hair = 0x8C8C8C, k.hairStyle = Hair::Receding, k.jacket = 0x5B5F66, k.tie = 0x8E2A2A;
            k.moustache = true, k.heavyBrows = true, k.mouth = Mouth::Smirk, k.skin = 0xEFC6A4;
        });
        add("Yhisa", [](Look& k) {
            k.hair = 0xB7773A, k.hairStyle = Hair::Spiky, k.top = Top::Hoodie, k.jacket = 0xF28A2E;
            k.accent = 0xFFFFFF, k.mouth = Mouth::Grin;
        });
        add("Ibe", [](Look& k) {
            k.hair = 0x1E1B2E, k.hairStyle = Hair::Wild, k.top = Top::Turtleneck, k.jacket = 0x6B3FA0;
            // The round frame needs both flags. The accent colours the scarf here.
            k.glasses = k.roundGlasses = true, k.scarf = true, k.accent = 0xE9C43B, k.mouth = Mouth::Smirk;
        });
        add("Ichi", [](Look& k) {
            k.hair = 0x1C1C1C, k.hairStyle = Hair::Cropped, k.top = Top::Cardigan, k.jacket = 0x7C8A96;
            k.shirt = 0xE4EEF6, k.glasses = true, k.mouth = Mouth::Calm, k.accent = 0x55606A;
        });
        add("Ada", [](Look& k) {
            k.hair = 0x2A1E16, k.hairStyle = Hair::Slick, k.jacket = 0x1F5FBF, k.tie = 0xE03B2E,
            k.mouth = Mouth::Grin;
            k.heavyBrows = true;
        });
        add("Ikawa", [](Look& k) {
            k.hair = 0x3A2A26, k.hairStyle = Hair::Bob, k.top = Top::Blouse, k.jacket = 0xB89B72,
            k.shirt = 0xFBF4EA;
        });
        add("Mkami", [](Look& k) {
            k.hair = 0x5A3B28, k.hairStyle = Hair::Short, k.top = Top::OpenCollar, k.jacket = 0x3C8C5A,
            k.shirt = 0xF3EFE0, k.mouth = Mouth::Grin;
        });
        add("Tsawa", [](Look& k) {
            k.hair = 0x2B1D18, k.hairStyle = Hair::Long, k.top = Top::Cardigan, k.jacket = 0x2E9C9A,
            k.shirt = 0xFFF8EE, k.accent = 0xFFFFFF;
        });
        add("Hdume", [](Look& k) {
            k.hair = 0x4A2C1E, k.hairStyle = Hair::Bun, k.top = Top::Blouse, k.jacket = 0xC0413B,
            k.shirt = 0xFFF1E8;
        });
        add("Kbu", [](Look& k) {
            k.hairStyle = Hair::Spiky, k.hair = 0x17171C, k.tie = 0x2E8B57, k.jacket = 0x23304F;
        });
        add("Nduka", [](Look& k) {
            k.hair = 0x3B2B2B, k.hairStyle = Hair::Bob, k.top = Top::OpenCollar, k.jacket = 0x6C8FC7,
            k.shirt = 0xEAF2FF;
        });
        add("Smoto", [](Look& k) {
            k.hair = 0x2E2419, k.hairStyle = Hair::Cropped, k.jacket = 0x6B7045, k.tie = 0xD7A73A,
            k.glasses = true, k.mouth = Mouth::Calm;
        });
        add("Yin", [](Look& k) { // the city-hall clerk
            k.hairStyle = Hair::Parted, k.hair = 0x22201E, k.top = Top::Vest, k.jacket = 0x36424F,
            k.tie = 0x2F5D8C;
            k.glasses = true, k.mouth = Mouth::Smile;
        });
        add("Tin", [](Look& k) { // the shop clerk
            k.hair = 0x6A3A22, k.hairStyle = Hair::Ponytail, k.top = Top::Apron, k.jacket = 0x3FA55B,
            k.shirt = 0xFFFFFF;
            k.cap = true, k.accent = 0xF5C242, k.mouth = Mouth::Grin;
        });
        add("Etani", [](Look& k) { // the parlour host
            k.hair = 0x2C2C34, k.hairStyle = Hair::Slick, k.top = Top::Vest, k.jacket = 0x1F3A2E,
            k.tie = 0x8C1C2C;
            k.bowTie = true, k.sleepy = true, k.mouth = Mouth::Smile;
        });
        add("Yguchi", [](Look& k) { // the mahjong regular
            k.hair = 0x3A3A3A, k.hairStyle = Hair::Short, k.top = Top::OpenCollar, k.jacket = 0xA0522D,
            k.shirt = 0xF0E2C8;
            k.cap = true, k.accent = 0x2F4F8F, k.stubble = true, k.mouth = Mouth::Smirk;
        });
        add("Senpai", [](Look& k) { // the tutorial guide
            k.hair = 0xE6B94A, k.hairStyle = Hair::Spiky, k.jacket = 0x7A5234, k.tie = 0xE04A8A,
            k.mouth = Mouth::Grin;
        });
        add("President", [](Look& k) {
            k.hair = 0xB8B8B8, k.hairStyle = Hair::Slick, k.jacket = 0x1E1E26, k.tie = 0xC9A23A,
            k.glasses = true;
            k.mouth = Mouth::Calm, k.skin = 0xEFC7A8;
        });
        // Acquaintances and members without a scene of their own.
        const unsigned jackets[] = {0x44546A, 0x7A4A6A, 0x4F7A5A, 0x8A6A3A, 0x3A6A8A, 0x6A3A3A};
        const unsigned hairs[] = {0x2A211C, 0x5A3A24, 0x1A1A1A, 0x7A5A3A, 0x3A2A3A, 0x6A6A6A};
        const Hair styles[] = {Hair::Short, Hair::Bob,     Hair::Parted,
                               Hair::Long,  Hair::Cropped, Hair::Ponytail};
        const Top tops[] = {Top::Suit,     Top::Blouse, Top::OpenCollar,
                            Top::Cardigan, Top::Suit,   Top::OpenCollar};
        static const char* ids[] = {"Generic0", "Generic1", "Generic2", "Generic3", "Generic4", "Generic5"};
        for (int i = 0; i < 6; ++i)
            add(ids[i], [&](Look& k) {
                k.jacket = jackets[i], k.hair = hairs[i], k.hairStyle = styles[i], k.top = tops[i];
                // Only suits get a tie, in the jacket colour three places further on, so it
                // differs from its own jacket: figure 0 takes entry 3, figure 4 wraps round to
                // entry 1.
                k.tie = tops[i] == Top::Suit ? jackets[(i + 3) % 6] : 0;
                k.glasses = i == 2 || i == 5, k.mouth = i % 2 ? Mouth::Smile : Mouth::Calm;
                // Only the cardigan figure gets the cream shirt; the others repeat the default.
                k.shirt = i == 3 ? 0xF2E6D0 : 0xF7F7F4;
            });
        return v;
    }();
    return people;
}

} // namespace

const std::vector<Artwork>& peopleArtwork() {
    static const std::vector<Artwork> artwork = [] {
        std::vector<Artwork> v;
        // Each drawing function holds its own copy of the look, so it does not depend on the
        // cast's table.
        for (const Person& p : cast())
            v.push_back({std::string("Texture/People/") + p.id, [look = p.look] { return figure(look); }});
        return v;
    }();
    return artwork;
}

} // namespace imagegen
