#pragma once
// JSON for the whole code base: ordered, so records keep their declared field order.
#include <nlohmann/json.hpp>

namespace eng {
using Json = nlohmann::ordered_json;
} // namespace eng
