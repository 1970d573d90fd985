/*
 * Builds a person from two mesh boxes on one object, then recolours and labels them. Build returns
 * pointers to the boxes, and Dress uses those to show a person, with ColorFor deriving the suit
 * from the name alone, so no colour has to be stored.
 */
#include "field/figure_model.hpp"

#include "characters/story_cast.hpp"
#include "engine/core/object.hpp"
#include "engine/scene3d/camera.hpp"

#include <array>
#include <cstdint>

namespace {
// Suits that stand apart from the ground, the paths and the player's navy.
constexpr std::array<eng::Color, 10> Palette{{{0.80f, 0.20f, 0.20f, 1},
                                              {0.95f, 0.60f, 0.10f, 1},
                                              {0.55f, 0.25f, 0.65f, 1},
                                              {0.10f, 0.60f, 0.60f, 1},
                                              {0.85f, 0.35f, 0.60f, 1},
                                              {0.35f, 0.35f, 0.35f, 1},
                                              {0.95f, 0.85f, 0.25f, 1},
                                              {0.45f, 0.30f, 0.15f, 1},
                                              {0.20f, 0.65f, 0.25f, 1},
                                              {0.90f, 0.90f, 0.92f, 1}}};
} // namespace

FigureModel::Parts FigureModel::Build(eng::Object& model, eng::Color suit) {
    // With a height of 1.6 the head takes 0.56 and the suit 1.04. The suit spans -0.8 to 0.24 and
    // the head 0.24 to 0.8, so they meet without a gap.
    constexpr float head = Height * 0.35f;
    Parts parts;
    parts.suit = model.addComponent<eng::MeshBox>();
    parts.suit->size = {Width * 0.8f, Height - head, Width * 0.6f};
    parts.suit->center = {0, -head * 0.5f, 0};
    parts.suit->color = suit;
    parts.head = model.addComponent<eng::MeshBox>();
    parts.head->size = {Width * 0.5f, head, Width * 0.5f};
    parts.head->center = {0, (Height - head) * 0.5f, 0};
    parts.head->color = {0.96f, 0.80f, 0.62f, 1};
    parts.head->labelSize = NameSize;
    return parts;
}

void FigureModel::Dress(const Parts& parts, const std::string& name) {
    if (parts.suit) parts.suit->color = ColorFor(name);
    if (parts.head) parts.head->label = name;
}

// Story names take the palette entry at their own index, so SubStory may hold at most ten. Other
// names can share a colour.
eng::Color FigureModel::ColorFor(std::string_view name) {
    // The story characters each wear their own, so they are known at a glance.
    for (std::size_t i = 0; i < StoryCast::SubStory.size(); ++i)
        if (name == StoryCast::SubStory[i]) return Palette[i];
    // FNV-1a: a stable spread of the other names over the palette.
    std::uint32_t h = 2166136261u;
    // The cast stops bytes above 127 from being sign-extended, which would make the hash depend on
    // the platform's char.
    for (const char c : name)
        h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
    return Palette[h % Palette.size()];
}
