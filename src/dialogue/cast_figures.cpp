/*
 * Turns a person's name or a script's path into the image path of a figure or a background. Both
 * lookups scan a constant table and then fall back: a name outside the cast is hashed to a generic
 * figure, a path without a known piece gets the street or the company floor. No state is kept, so
 * equal input gives equal output.
 */
#include "dialogue/cast_figures.hpp"

#include <array>
#include <cstdint>
#include <string_view>
#include <utility>

namespace {

constexpr std::string_view kPeople = "Texture/People/";
constexpr std::string_view kPlaces = "Texture/Places/";

// The firms' presidents are named after their firm: "…の社長".
constexpr std::array<std::pair<std::string_view, std::string_view>, 18> kCast{{
    {"チュートリアルパイセン", "Senpai"},
    {"T口", "Taguchi"},
    {"Yヒサ", "Yhisa"},
    {"I部", "Ibe"},
    {"I知", "Ichi"},
    {"A田", "Ada"},
    {"I河", "Ikawa"},
    {"M上", "Mkami"},
    {"T沢", "Tsawa"},
    {"H爪", "Hdume"},
    {"K部", "Kbu"},
    {"N塚", "Nduka"},
    {"S本", "Smoto"},
    {"Y員", "Yin"},
    {"T員", "Tin"},
    {"E谷", "Etani"},
    {"Y口", "Yguchi"},
    {"社長", "President"},
}};
// Generic0 to Generic5. The hash is taken modulo this count, so changing it can give unlisted
// names other figures.
constexpr int kGenerics = 6;

// Where a script happens, by a piece of its path; the first match wins.
constexpr std::array<std::pair<std::string_view, std::string_view>, 12> kPlacesByPath{{
    {"/Building/Bar/", "Izakaya"},
    {"/BossDrinking/", "Izakaya"},
    {"TutorialBar", "Izakaya"},
    {"Go-Bar", "Izakaya"},
    {"/Telephone/", "Home"},
    {"/Building_House/", "Home"},
    {"/Mahjong/", "Mahjong"},
    {"/Shop/", "Shop"},
    {"GovernmentOffice", "CityHall"},
    {"TutorialGovermentOffice", "CityHall"},
    {"/PlayerWork/", "Office"},
    {"/CompanyCharacter/", "CompanyFloor"},
}};

std::string in(std::string_view folder, std::string_view id) {
    return std::string(folder) + std::string(id);
}

std::string generic(int i) {
    return in(kPeople, "Generic" + std::to_string(i));
}

} // namespace

std::string CastFigures::SpriteOf(const std::string& name) {
    if (name.empty()) return {};
    // The President row matches by ending, whatever firm stands before it; the other rows need the
    // whole name, alone or followed by "課長", so "T口課長" is Taguchi.
    for (const auto& [cast, id] : kCast)
        if (id == "President" ? name.ends_with(cast) : name == cast || name == std::string(cast) + "課長")
            return in(kPeople, id);
    // FNV-1a: the same name always gives the same figure, on every machine.
    std::uint32_t h = 2166136261u;
    // Bytes are read unsigned, since a signed char would change the hash of non-ASCII names. The
    // product wraps at 32 bits: "a" gives 3826002220, which modulo 6 is 4, so Generic4.
    for (unsigned char c : name)
        h = (h ^ c) * 16777619u;
    return generic(static_cast<int>(h % kGenerics));
}

std::string CastFigures::PlayerSprite() {
    return in(kPeople, "Player");
}

std::string CastFigures::PlaceOf(const std::string& eventPath, bool town) {
    for (const auto& [piece, place] : kPlacesByPath)
        if (eventPath.find(piece) != std::string::npos) return in(kPlaces, place);
    return in(kPlaces, town ? "Street" : "CompanyFloor");
}

std::vector<std::string> CastFigures::AllSprites() {
    // Street stands in no table row and must be added here. The list holds repeats, as Izakaya has
    // four rows.
    std::vector<std::string> all{PlayerSprite(), in(kPlaces, "Street"), in(kPlaces, "CompanyFloor")};
    for (const auto& [cast, id] : kCast)
        all.push_back(in(kPeople, id));
    for (int i = 0; i < kGenerics; ++i)
        all.push_back(generic(i));
    for (const auto& [piece, place] : kPlacesByPath)
        all.push_back(in(kPlaces, place));
    return all;
}
