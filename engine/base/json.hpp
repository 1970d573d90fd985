#pragma once
// JSON for the whole code base: ordered, so records keep their declared field order.
#include <nlohmann/json.hpp>

#include <string>

namespace eng {
using Json = nlohmann::ordered_json;

// Compact JSON text. Invalid UTF-8 in strings (a name or a log line quoting a damaged file)
// is replaced by U+FFFD instead of throwing.
inline std::string dumpText(const Json& j) {
    return j.dump(-1, ' ', false, Json::error_handler_t::replace);
}
} // namespace eng
