/*
 * Reads numbers, texts and members out of parsed JSON, with a default in place of a missing or
 * mistyped field. The keyed readers look the member up through Member and then convert what they
 * found.
 */
#include "persistence/json_read.hpp"

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

namespace {
constexpr auto kMin = std::numeric_limits<std::int32_t>::min();
constexpr auto kMax = std::numeric_limits<std::int32_t>::max();
} // namespace

int JsonRead::Int(const eng::Json& value, int def) {
    // Unsigned has to be tested first, because is_number_integer is true for unsigned values too;
    // read as int64, a value of 2^63 or more would turn negative and clamp to the wrong end.
    if (value.is_number_unsigned()) {
        const auto v = value.get<std::uint64_t>();
        return v > static_cast<std::uint64_t>(kMax) ? kMax : static_cast<int>(v);
    }
    if (value.is_number_integer()) {
        const auto v = value.get<std::int64_t>();
        if (v < kMin) return kMin;
        if (v > kMax) return kMax;
        return static_cast<int>(v);
    }
    if (value.is_number_float()) {
        const double v = value.get<double>();
        // NaN would pass both range tests below, and casting it to int is undefined.
        if (!std::isfinite(v)) return def;
        // The bounds come before the cast, since a double outside the range of int cannot be
        // converted: 3e9 gives 2147483647, while 2.9 is cast and gives 2.
        if (v <= static_cast<double>(kMin)) return kMin;
        if (v >= static_cast<double>(kMax)) return kMax;
        return static_cast<int>(v);
    }
    return def;
}

const eng::Json* JsonRead::Member(const eng::Json& object, std::string_view key) {
    if (!object.is_object()) return nullptr;
    auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
}

int JsonRead::Int(const eng::Json& object, std::string_view key, int def) {
    const eng::Json* v = Member(object, key);
    return v ? Int(*v, def) : def;
}

std::string JsonRead::Text(const eng::Json& object, std::string_view key, std::string_view def) {
    const eng::Json* v = Member(object, key);
    if (v && v->is_string()) return v->get<std::string>();
    return std::string(def);
}

void JsonRead::SkipWarning(std::string_view source, std::string_view key, std::size_t index,
                           std::string_view reason) {
    // The index counts from 0 and the message from 1, so index 0 is reported as entry 1.
    eng::Log::warning(std::string(source) + ": " + std::string(key) + " entry " + std::to_string(index + 1) +
                      " skipped (" + std::string(reason) + ")");
}
