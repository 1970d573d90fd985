#include "field/field_map.hpp"

#include "engine/assets.hpp"
#include "engine/camera.hpp"
#include "engine/json.hpp"
#include "engine/log.hpp"
#include "engine/object.hpp"
#include "engine/physics.hpp"
#include "engine/world.hpp"
#include "field/destinations.hpp"
#include "field/field_collision.hpp"
#include "field/tag_layer_list.hpp"
#include "field/touch_game_panel.hpp"
#include "field/walk_animator.hpp"

#include <cmath>

namespace {

bool finite(float v) {
    return std::isfinite(v);
}

std::optional<eng::Vec3> vec3(const eng::Json& j) {
    if (!j.is_array() || j.size() != 3) return std::nullopt;
    for (const auto& v : j)
        if (!v.is_number() || !finite(v.get<float>())) return std::nullopt;
    return eng::Vec3{j[0].get<float>(), j[1].get<float>(), j[2].get<float>()};
}

std::optional<eng::Color> color(const eng::Json& j) {
    if (!j.is_string()) return std::nullopt;
    return eng::Color::fromHex(j.get<std::string>());
}

int layerOf(TagLayerList::LayersState layer) {
    return static_cast<int>(layer);
}

} // namespace

std::optional<FieldMapData> FieldMapData::Parse(std::string_view text) {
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
        if (const auto s = g.find("size"); s != g.end()) {
            if (!s->is_array() || s->size() != 2 || !(*s)[0].is_number() || !(*s)[1].is_number()) {
                eng::Log::error("field map: bad ground size");
                return std::nullopt;
            }
            data.groundSize = {(*s)[0].get<float>(), (*s)[1].get<float>()};
            if (!(data.groundSize.x > 0) || !(data.groundSize.y > 0) || !finite(data.groundSize.x) ||
                !finite(data.groundSize.y)) {
                eng::Log::error("field map: bad ground size");
                return std::nullopt;
            }
        }
        if (const auto c = g.find("color"); c != g.end())
            data.groundColor = color(*c).value_or(data.groundColor);
    }
    if (const auto it = j.find("playerSpawn"); it != j.end()) {
        const auto p = vec3(*it);
        if (!p) {
            eng::Log::error("field map: bad playerSpawn");
            return std::nullopt;
        }
        data.playerSpawn = *p;
    }
    if (const auto it = j.find("spawnPoints"); it != j.end() && it->is_array())
        for (const auto& point : *it)
            if (const auto p = vec3(point)) data.spawnPoints.push_back(*p);
    if (const auto it = j.find("buildings"); it != j.end()) {
        if (!it->is_array()) {
            eng::Log::error("field map: buildings is not a list");
            return std::nullopt;
        }
        for (const auto& b : *it) {
            Building building;
            const auto name = b.is_object() ? b.find("name") : b.end();
            if (!b.is_object() || name == b.end() || !name->is_string() ||
                !FieldCollision::ObjectKind(name->get<std::string>())) {
                eng::Log::warning("field map: a building without a known name is left out");
                continue;
            }
            building.name = name->get<std::string>();
            const auto position = b.contains("position") ? vec3(b["position"]) : std::optional<eng::Vec3>{};
            const auto size = b.contains("size") ? vec3(b["size"]) : std::optional<eng::Vec3>{};
            if (!position || !size || !(size->x > 0 && size->y > 0 && size->z > 0)) {
                eng::Log::warning("field map: building " + building.name + " has no valid position and size");
                continue;
            }
            building.position = *position;
            building.size = *size;
            if (const auto l = b.find("label"); l != b.end() && l->is_string())
                building.label = l->get<std::string>();
            if (const auto c = b.find("color"); c != b.end())
                building.color = color(*c).value_or(building.color);
            if (const auto d = b.find("destination"); d != b.end() && d->is_boolean())
                building.destination = d->get<bool>();
            data.buildings.push_back(std::move(building));
        }
    }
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
        body->size = {data.groundSize.x, 1.0f, data.groundSize.y};
        auto* mesh = ground.addComponent<eng::MeshBox>();
        mesh->size = body->size;
        mesh->color = data.groundColor;
        mesh->drawLayer = -1;
    }

    const std::string buildingTag = TagLayerList::GetName(TagLayerList::Building);
    for (const auto& b : data.buildings) {
        eng::Object& o = eng::World::create(b.name, &parent);
        o.setTag(buildingTag);
        o.setLayer(layerOf(TagLayerList::LayersState::Building));
        o.transform().localPosition = {b.position.x, b.position.y + b.size.y * 0.5f, b.position.z};
        auto* body = o.addComponent<eng::BoxCollider>();
        body->size = b.size;
        auto* mesh = o.addComponent<eng::MeshBox>();
        mesh->size = b.size;
        mesh->color = b.color;
        mesh->label = b.label;
        o.addComponent<FieldCollision>();
        if (b.destination) o.addComponent<Destinations>();
    }

    eng::Object& avatar = eng::World::create(TouchGamePanel::AvatarName, &parent);
    avatar.setTag(TagLayerList::GetName(TagLayerList::Player));
    avatar.setLayer(layerOf(TagLayerList::LayersState::Player));
    avatar.transform().localPosition = data.playerSpawn;
    {
        auto* body = avatar.addComponent<eng::BoxCollider>();
        body->size = {AvatarWidth, AvatarHeight, AvatarWidth};
        body->dynamicBody = true;
        eng::Object& model = eng::World::create("Model", &avatar);
        auto* mesh = model.addComponent<eng::MeshBox>();
        mesh->size = {AvatarWidth * 0.8f, AvatarHeight, AvatarWidth * 0.6f};
        mesh->color = {0.15f, 0.35f, 0.85f, 1};
        model.addComponent<WalkAnimator>();
    }

    eng::Object& camera = eng::World::create("Main Camera", &parent);
    camera.setTag(TagLayerList::GetName(TagLayerList::MainCamera));
    camera.addComponent<eng::Camera>()->follow(avatar.position(), {0, 15.0f, 15.0f});
}
