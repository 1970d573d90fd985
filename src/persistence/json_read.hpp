#pragma once
// Tolerant reading of stored records: a field of the wrong type keeps its default and a number
// outside 32 bits is clamped, so a damaged or edited file never throws or overflows.
#include "engine/base/json.hpp"

#include <string>
#include <string_view>

class JsonRead {
public:
    // The member `key` of `object` as an int32 (clamped; fractions dropped), or `def`.
    static int Int(const eng::Json& object, std::string_view key, int def);
    // A JSON value as an int32 (clamped; fractions dropped), or `def` when it is no finite number.
    static int Int(const eng::Json& value, int def);
    // The member `key` as text, or `def` when it is missing or not a string.
    static std::string Text(const eng::Json& object, std::string_view key, std::string_view def);
    // The member `key` when `object` is an object that has it, else nullptr.
    static const eng::Json* Member(const eng::Json& object, std::string_view key);
};
