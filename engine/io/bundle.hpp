#pragma once
// A bundle: a few named files packed into one, to be carried to another device and back.
//
//   FORMAT VERSION\n
//   file NAME SIZE\nCONTENT\n      (once for each file)
//   crc32 XXXXXXXX\n               (CRC-32 of every byte before this line, in hex)
//
// Reading one is reading outside input: a name is a bare file name the caller knows (never a
// path), a size is capped, and any fault refuses the whole bundle.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace eng::bundle {

struct Entry {
    std::string name;
    std::string content;
    bool operator==(const Entry&) const = default;
};

enum class Fault { None, NotABundle, UnknownVersion, Damaged };

struct Unpacked {
    std::vector<Entry> entries;
    Fault fault = Fault::None;
    // What was wrong, for the log (English).
    std::string why;
    bool ok() const { return fault == Fault::None; }
};

struct Rules {
    std::string_view format;
    int version = 1;
    // Whether a name belongs in the bundle; only bare names ever reach it.
    std::function<bool(std::string_view)> known;
    std::size_t maxEntryBytes = 16u << 20;
    std::size_t maxEntries = 16;
};

std::uint32_t crc32(std::string_view bytes);
std::string pack(std::string_view format, int version, const std::vector<Entry>& entries);
Unpacked unpack(std::string_view bytes, const Rules& rules);

} // namespace eng::bundle
