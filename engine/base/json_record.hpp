#pragma once
// Plain-record JSON: KIGYO_JSON_RECORD(Type, field, ...) defines to_json/from_json so that
// fields are written in declaration order under their own names, and fields missing on
// reading keep their default values. Reading anything but an object throws.
#include "engine/base/json.hpp"

#include <stdexcept>

#define KIGYO_JSON_FIELD_FROM(field)                                                                         \
    if (auto kigyo_it = nlohmann_json_j.find(#field); kigyo_it != nlohmann_json_j.end())                     \
        kigyo_it->get_to(nlohmann_json_t.field);

#define KIGYO_JSON_RECORD(Type, ...)                                                                         \
    inline void to_json(::eng::Json& nlohmann_json_j, const Type& nlohmann_json_t) {                         \
        nlohmann_json_j = ::eng::Json::object();                                                             \
        NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(NLOHMANN_JSON_TO, __VA_ARGS__))                             \
    }                                                                                                        \
    inline void from_json(const ::eng::Json& nlohmann_json_j, Type& nlohmann_json_t) {                       \
        if (!nlohmann_json_j.is_object()) throw std::invalid_argument("expected a JSON object for " #Type);  \
        NLOHMANN_JSON_EXPAND(NLOHMANN_JSON_PASTE(KIGYO_JSON_FIELD_FROM, __VA_ARGS__))                        \
    }
