// Any text, read as a field map, must neither crash nor give a map that breaks what the field
// relies on: known building names, positive sizes, props of models that exist.
#include "engine/base/log.hpp"
#include "field/field_collision.hpp"
#include "field/field_map.hpp"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    eng::Log::setEcho(false);
    eng::Log::clear();
    const auto map = FieldMapData::Parse(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!map) return 0;
    if (!(map->groundSize.x > 0 && map->groundSize.y > 0)) std::abort();
    for (const auto& b : map->buildings)
        if (!FieldCollision::ObjectKind(b.name) || !(b.size.x > 0 && b.size.y > 0 && b.size.z > 0))
            std::abort();
    for (const auto& p : map->paths)
        if (!(p.size.x > 0 && p.size.y > 0)) std::abort();
    for (const auto& [name, boxes] : map->models)
        for (const auto& box : boxes)
            if (!(box.size.x > 0 && box.size.y > 0 && box.size.z > 0)) std::abort();
    for (const auto& prop : map->props)
        if (!map->models.contains(prop.model)) std::abort();
    return 0;
}
