#pragma once
// Tolerant reading of stored records: a field of the wrong type keeps its default and a number
// outside 32 bits is clamped, so a damaged or edited file never throws or overflows.
#include "engine/base/json.hpp"
#include "engine/base/log.hpp"

#include <cstddef>
#include <exception>
#include <string>
#include <string_view>
#include <vector>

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

    // Accepts every record; a check returns why a record is refused, or "" to keep it.
    struct AnyRecord {
        template <class T>
        std::string operator()(const T&) const {
            return {};
        }
    };

    // The records of the array member `key` of `object`, each read as T. An entry that is no
    // object, fails to read or is refused by `check` is left out with a warning naming
    // `source` and the entry's position; the others keep their order. A missing member, or one
    // that is no array, reads as an empty list.
    template <class T, class Check = AnyRecord>
    static std::vector<T> List(const eng::Json& object, std::string_view key, std::string_view source,
                               Check check = {});

private:
    static void SkipWarning(std::string_view source, std::string_view key, std::size_t index,
                            std::string_view reason);
};

template <class T, class Check>
std::vector<T> JsonRead::List(const eng::Json& object, std::string_view key, std::string_view source,
                              Check check) {
    std::vector<T> records;
    const eng::Json* items = Member(object, key);
    if (!items || !items->is_array()) return records;
    records.reserve(items->size());
    for (std::size_t i = 0; i < items->size(); ++i) {
        const eng::Json& item = (*items)[i];
        if (!item.is_object()) {
            SkipWarning(source, key, i, "not an object");
            continue;
        }
        try {
            T record = item.get<T>();
            if (std::string refused = check(record); !refused.empty()) {
                SkipWarning(source, key, i, refused);
                continue;
            }
            records.push_back(std::move(record));
        } catch (const std::exception& e) {
            SkipWarning(source, key, i, e.what());
        }
    }
    return records;
}
