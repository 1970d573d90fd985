/*
 * Turns a JSON map description into checked data and then into world objects. awake loads the
 * asset, Parse checks the text, and Build creates the ground, paths, props, buildings, avatar and
 * camera below one parent. The small readers return nullopt for bad input, and their caller
 * decides what that means: a default colour, an entry left out, or the whole map refused.
 */
#include "field/field_map.hpp"

#include "engine/base/json.hpp"
#include "engine/base/log.hpp"
#include "engine/core/object.hpp"
#include "engine/core/world.hpp"
#include "engine/io/assets.hpp"
#include "engine/scene3d/camera.hpp"
#include "engine/scene3d/physics.hpp"
#include "field/destinations.hpp"
#include "field/field_collision.hpp"
#include "field/occluder_fade.hpp"
#include "field/tag_layer_list.hpp"
#include "field/touch_game_panel.hpp"
#include "field/walk_animator.hpp"

#include <array>
#include <cmath>

namespace {

bool finite(float v) {
    return std::isfinite(v);
}

// A list of exactly N finite numbers.
template <std::size_t N>
std::optional<std::array<float, N>> numbers(const eng::Json& j) {
    // The count must match exactly, so [1, 2] and [1, 2, 3, 4] both fail as a Vec3. JSON cannot
    // hold infinity, but a number such as 1e39 becomes one as a float, hence the finite test.
    if (!j.is_array() || j.size() != N) return std::nullopt;
    std::array<float, N> out{};
    for (std::size_t i = 0; i < N; ++i) {
        if (!j[i].is_number() || !finite(j[i].get<float>())) return std::nullopt;
        out[i] = j[i].get<float>();
    }
    return out;
}

std::optional<eng::Vec3> vec3(const eng::Json& j) {
    const auto n = numbers<3>(j);
    return n ? std::optional(eng::Vec3{(*n)[0], (*n)[1], (*n)[2]}) : std::nullopt;
}

std::optional<eng::Vec2> vec2(const eng::Json& j) {
    const auto n = numbers<2>(j);
    return n ? std::optional(eng::Vec2{(*n)[0], (*n)[1]}) : std::nullopt;
}

// The field `key` of `j` read by `read`, or nullopt when it is missing or bad (or `j` is no object).
template <typename Read>
auto field(const eng::Json& j, const char* key, Read read) -> decltype(read(j)) {
    // find gives end() for a value that is not an object, so entries of the wrong type need no
    // check of their own. A missing key and a bad value look the same to the caller.
    const auto it = j.find(key);
    if (it == j.end()) return std::nullopt;
    return read(*it);
}

std::optional<eng::Color> color(const eng::Json& j) {
    if (!j.is_string()) return std::nullopt;
    return eng::Color::fromHex(j.get<std::string>());
}

bool positive(eng::Vec3 size) {
    return size.x > 0 && size.y > 0 && size.z > 0;
}

bool positive(eng::Vec2 size) {
    return size.x > 0 && size.y > 0;
}

// The entries of list `key`, each read by `read` (nullopt leaves it out, logged by `read`);
// false when `key` is there but not a list.
template <typename T, typename Read>
bool readList(const eng::Json& j, const char* key, std::vector<T>& out, Read read) {
    // A missing list is fine and leaves `out` as it is; a value of the wrong type returns false,
    // on which Parse refuses the map.
    const auto it = j.find(key);
    if (it == j.end()) return true;
    if (!it->is_array()) {
        eng::Log::error(std::string("field map: ") + key + " is not a list");
        return false;
    }
    for (const auto& entry : *it)
        if (auto value = read(entry)) out.push_back(std::move(*value));
    return true;
}

std::optional<FieldMapData::Building> building(const eng::Json& b) {
    const auto name = b.find("name");
    // Limits the names to the kinds FieldCollision knows, so that FieldManager::OnFieldLoaded can
    // find a kind for the building later.
    if (name == b.end() || !name->is_string() || !FieldCollision::ObjectKind(name->get<std::string>())) {
        eng::Log::warning("field map: a building without a known name is left out");
        return std::nullopt;
    }
    FieldMapData::Building building;
    building.name = name->get<std::string>();
    const auto position = field(b, "position", vec3);
    const auto size = field(b, "size", vec3);
    if (!position || !size || !positive(*size)) {
        eng::Log::warning("field map: building " + building.name + " has no valid position and size");
        return std::nullopt;
    }
    building.position = *position;
    building.size = *size;
    if (const auto l = b.find("label"); l != b.end() && l->is_string())
        building.label = l->get<std::string>();
    // Label, colour and destination are optional: a bad one is passed over without a log line and
    // the default stays.
    building.color = field(b, "color", color).value_or(building.color);
    if (const auto d = b.find("destination"); d != b.end() && d->is_boolean())
        building.destination = d->get<bool>();
    return building;
}

std::optional<FieldMapData::Path> path(const eng::Json& p) {
    const auto position = field(p, "position", vec2);
    const auto size = field(p, "size", vec2);
    if (!position || !size || !positive(*size)) {
        eng::Log::warning("field map: a path without a valid position and size is left out");
        return std::nullopt;
    }
    return FieldMapData::Path{*position, *size, field(p, "color", color).value_or(eng::Color::white())};
}

std::optional<FieldMapData::Box> box(const eng::Json& b) {
    const auto size = field(b, "size", vec3);
    if (!size || !positive(*size)) {
        eng::Log::warning("field map: a model box without a valid size is left out");
        return std::nullopt;
    }
    return FieldMapData::Box{field(b, "center", vec3).value_or(eng::Vec3{}), *size,
                             field(b, "color", color).value_or(eng::Color::white())};
}

bool readModels(const eng::Json& j, std::map<std::string, std::vector<FieldMapData::Box>>& out) {
    const auto it = j.find("models");
    if (it == j.end()) return true;
    if (!it->is_object()) {
        eng::Log::error("field map: models is not an object");
        return false;
    }
    for (const auto& [name, boxes] : it->items()) {
        // A model that is not a list is never stored, so its props are dropped later. One whose
        // boxes were all bad is stored empty, and its props become objects with nothing to draw.
        if (!boxes.is_array()) {
            eng::Log::warning("field map: model " + name + " is not a list of boxes");
            continue;
        }
        std::vector<FieldMapData::Box> model;
        for (const auto& b : boxes)
            if (auto read = box(b)) model.push_back(*read);
        out[name] = std::move(model);
    }
    return true;
}

int layerOf(TagLayerList::LayersState layer) {
    return static_cast<int>(layer);
}

} // namespace

std::optional<FieldMapData> FieldMapData::Parse(std::string_view text) {
    // With exceptions turned off, a syntax error gives a discarded value instead of a throw.
    const eng::Json j = eng::Json::parse(text, nullptr, false);
    if (j.is_discarded() || !j.is_object()) {
        eng::Log::error("field map: not a JSON object");
        return std::nullopt;
    }
    FieldMapData data;
    if (const auto it = j.find("ground"); it != j.end()) {
        const eng::Json& g = *it;
        if (!g.is_object()) {
            eng::Log::error("field map: bad ground");
            return std::nullopt;
        }
        // contains comes first because [] on a const object needs the key to exist. Without a size
        // the 60 by 60 default stays, but a bad size refuses the whole map.
        if (g.contains("size")) {
            const auto size = vec2(g["size"]);
            if (!size || !positive(*size)) {
                eng::Log::error("field map: bad ground size");
                return std::nullopt;
            }
            data.groundSize = *size;
        }
        data.groundColor = field(g, "color", color).value_or(data.groundColor);
    }
    data.skyColor = field(j, "sky", color);
    if (j.contains("playerSpawn")) {
        const auto p = vec3(j["playerSpawn"]);
        if (!p) {
            eng::Log::error("field map: bad playerSpawn");
            return std::nullopt;
        }
        data.playerSpawn = *p;
    }
    // More lenient than playerSpawn: bad points, or a value that is not a list, are skipped
    // without a log line.
    if (const auto it = j.find("spawnPoints"); it != j.end() && it->is_array())
        for (const auto& point : *it)
            if (const auto p = vec3(point)) data.spawnPoints.push_back(*p);
    if (!readList(j, "buildings", data.buildings, building) || !readList(j, "paths", data.paths, path) ||
        !readModels(j, data.models))
        return std::nullopt;
    // Looks the model up in `data`, so the models must have been read before the props are.
    const auto prop = [&data](const eng::Json& p) -> std::optional<Prop> {
        const auto model = p.find("model");
        const auto position = field(p, "position", vec3);
        if (model == p.end() || !model->is_string() || !data.models.contains(model->get<std::string>()) ||
            !position) {
            eng::Log::warning("field map: a prop without a known model and a position is left out");
            return std::nullopt;
        }
        return Prop{model->get<std::string>(), *position};
    };
    if (!readList(j, "props", data.props, prop)) return std::nullopt;
    return data;
}

std::optional<FieldMapData> FieldMapData::LoadAsset(const std::string& path) {
    const auto text = eng::Assets::loadText(path);
    if (!text) {
        eng::Log::error("field map: cannot read " + path);
        return std::nullopt;
    }
    return Parse(*text);
}

void FieldMap::awake() {
    // An empty path builds nothing. Neither does a map that fails to load, for which LoadAsset or
    // Parse has logged the reason.
    if (map.empty()) return;
    if (const auto data = FieldMapData::LoadAsset(map)) Build(*data, object());
}

void FieldMap::Build(const FieldMapData& data, eng::Object& parent) {
    // The ground: its top face is the plane y = 0.
    eng::Object& ground = eng::World::create("Ground", &parent);
    ground.setLayer(layerOf(TagLayerList::LayersState::Field));
    ground.transform().localPosition = {0, -0.5f, 0};
    {
        auto* body = ground.addComponent<eng::BoxCollider>();
        // The box is 1 thick and centred on its object, so the -0.5 above puts its top at 0.
        // groundSize.y is the depth along z.
        body->size = {data.groundSize.x, 1.0f, data.groundSize.y};
        auto* mesh = ground.addComponent<eng::MeshBox>();
        mesh->size = body->size;
        mesh->color = data.groundColor;
        // Under the paths, which are drawn in their order, all under what stands on the ground.
        mesh->drawLayer = -1 - static_cast<int>(data.paths.size());
    }
    for (std::size_t i = 0; i < data.paths.size(); ++i) {
        const FieldMapData::Path& p = data.paths[i];
        eng::Object& patch = eng::World::create("Path", &parent);
        patch.transform().localPosition = {p.position.x, PathThickness * 0.5f, p.position.y};
        auto* mesh = patch.addComponent<eng::MeshBox>();
        mesh->size = {p.size.x, PathThickness, p.size.y};
        mesh->color = p.color;
        mesh->drawLayer = -static_cast<int>(data.paths.size() - i);
    }
    for (const FieldMapData::Prop& prop : data.props) {
        eng::Object& o = eng::World::create(prop.model, &parent);
        o.transform().localPosition = prop.position;
        // at throws for an unknown model. Parse has dropped such props, and data put together by
        // hand must keep to the same rule.
        for (const FieldMapData::Box& b : data.models.at(prop.model)) {
            auto* mesh = o.addComponent<eng::MeshBox>();
            mesh->center = b.center;
            mesh->size = b.size;
            mesh->color = b.color;
        }
    }

    const std::string buildingTag = TagLayerList::GetName(TagLayerList::Building);
    for (const auto& b : data.buildings) {
        eng::Object& o = eng::World::create(b.name, &parent);
        o.setTag(buildingTag);
        o.setLayer(layerOf(TagLayerList::LayersState::Building));
        // The map gives the foot, but the object sits at its centre: a house 6 high at y 0 goes to
        // y 3 and spans 0 to 6.
        o.transform().localPosition = {b.position.x, b.position.y + b.size.y * 0.5f, b.position.z};
        auto* body = o.addComponent<eng::BoxCollider>();
        body->size = b.size;
        auto* mesh = o.addComponent<eng::MeshBox>();
        mesh->size = b.size;
        mesh->color = b.color;
        mesh->label = b.label;
        // Comes after the collider, which FieldCollision::awake looks for on the same object; if
        // it found none, it would log a warning and hear of no contacts.
        o.addComponent<FieldCollision>();
        // The marker stays only on "GovernmentOffice" and "Bar"; on another building it destroys
        // itself in awake.
        if (b.destination) o.addComponent<Destinations>();
    }

    eng::Object& avatar = eng::World::create(TouchGamePanel::AvatarName, &parent);
    avatar.setTag(TagLayerList::GetName(TagLayerList::Player));
    avatar.setLayer(layerOf(TagLayerList::LayersState::Player));
    // Used as the centre of the body, not its foot: at the default 1.2 the 1.6 high body starts
    // with its bottom 0.4 above the ground.
    avatar.transform().localPosition = data.playerSpawn;
    {
        auto* body = avatar.addComponent<eng::BoxCollider>();
        body->size = {AvatarWidth, AvatarHeight, AvatarWidth};
        body->dynamicBody = true;
        // A salaryman: a navy suit under a head, together as tall as the body.
        eng::Object& model = eng::World::create("Model", &avatar);
        // The head is 0.56 high and the suit 1.04. Around the object's centre the suit runs from
        // -0.8 to 0.24 and the head from 0.24 to 0.8, so they meet without a gap.
        constexpr float head = AvatarHeight * 0.35f;
        auto* suit = model.addComponent<eng::MeshBox>();
        suit->size = {AvatarWidth * 0.8f, AvatarHeight - head, AvatarWidth * 0.6f};
        suit->center = {0, -head * 0.5f, 0};
        suit->color = {0.15f, 0.25f, 0.55f, 1};
        auto* face = model.addComponent<eng::MeshBox>();
        face->size = {AvatarWidth * 0.5f, head, AvatarWidth * 0.5f};
        face->center = {0, (AvatarHeight - head) * 0.5f, 0};
        face->color = {0.96f, 0.80f, 0.62f, 1};
        model.addComponent<WalkAnimator>();
    }

    eng::Object& camera = eng::World::create("Main Camera", &parent);
    camera.setTag(TagLayerList::GetName(TagLayerList::MainCamera));
    auto* view = camera.addComponent<eng::Camera>();
    // Reads the avatar's position, so the avatar has to be at its spawn before the camera is set
    // up.
    view->follow(avatar.position(), {0, 15.0f, 15.0f});
    view->labelTop = SignsTop;
    camera.addComponent<OccluderFade>();
    if (data.skyColor) view->background = *data.skyColor;
}
