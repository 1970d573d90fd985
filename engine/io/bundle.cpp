/*
 * Frames named files as one byte string and reads such a string back under the caller's rules.
 * pack writes the header and the files, then a checksum over all of it. unpack checks the format
 * word, the version and the checksum in that order, and only then walks the files, so an unknown
 * version is reported as such whatever follows it. Contents are found by their stated size, not by
 * searching, so they may hold newlines or any other byte. A refusal returns a fresh Unpacked,
 * without the entries read so far.
 */
#include "engine/io/bundle.hpp"

#include <array>
#include <charconv>
#include <cstdio>
#include <set>

namespace eng::bundle {
namespace {

constexpr std::string_view kFileTag = "file ";
constexpr std::string_view kCrcTag = "crc32 ";
// The closing line is 6 bytes of tag, 8 hex digits and a newline, 15 in all; the fixed length lets
// unpack cut it off the end without searching.
constexpr std::size_t kCrcLine = kCrcTag.size() + 8 + 1;

// Each entry is the result of pushing one byte value through eight single-bit steps, lowest bit
// first, so crc32 can take a whole byte per step.
const std::array<std::uint32_t, 256>& crcTable() {
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t i = 0; i < 256; ++i) {
            std::uint32_t c = i;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[i] = c;
        }
        return t;
    }();
    return table;
}

std::string hex8(std::uint32_t v) {
    char buf[9];
    // The padding keeps the width at eight, which kCrcLine counts on: 255 gives "000000ff".
    std::snprintf(buf, sizeof buf, "%08x", static_cast<unsigned>(v));
    return buf;
}

// Digits only (no sign, no spaces, no leading zero), within `max`: one spelling per number.
bool readSize(std::string_view text, std::size_t max, std::size_t& out) {
    // At most twelve digits fit easily in 64 bits, so the conversion below cannot overflow and its
    // result needs no check. "0" passes, "007" does not.
    if (text.empty() || text.size() > 12 || (text.size() > 1 && text[0] == '0')) return false;
    for (char c : text)
        if (c < '0' || c > '9') return false;
    std::uint64_t v = 0;
    std::from_chars(text.data(), text.data() + text.size(), v);
    if (v > max) return false;
    out = static_cast<std::size_t>(v);
    return true;
}

// A bare file name: no folder part, no parent, nothing a file system reads specially.
bool bareName(std::string_view name) {
    // The characters are compared as unsigned: UTF-8 bytes from 0x80 up pass, where a signed char
    // would make them negative and refuse them. The lower bound also shuts out the space, which
    // separates name from size.
    if (name.empty() || name.size() > 64 || name == "." || name == "..") return false;
    for (unsigned char c : name)
        if (c < 0x21 || c == 0x7f || c == '/' || c == '\\' || c == ':') return false;
    return name.find("..") == std::string_view::npos;
}

Unpacked refuse(Fault fault, std::string why) {
    Unpacked u;
    u.fault = fault;
    u.why = std::move(why);
    return u;
}

} // namespace

std::uint32_t crc32(std::string_view bytes) {
    std::uint32_t c = 0xFFFFFFFFu;
    for (unsigned char b : bytes)
        c = crcTable()[(c ^ b) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

// Names and sizes are written as given, so the caller must keep to what the reader's rules accept.
// An entry "a.txt" holding "hi" becomes "file a.txt 2", a newline, "hi" and a newline.
std::string pack(std::string_view format, int version, const std::vector<Entry>& entries) {
    std::string out = std::string(format) + " " + std::to_string(version) + "\n";
    for (const Entry& e : entries)
        out +=
            std::string(kFileTag) + e.name + " " + std::to_string(e.content.size()) + "\n" + e.content + "\n";
    // The checksum is taken before the append, so it covers everything up to this line and not the
    // line itself.
    out += std::string(kCrcTag) + hex8(crc32(out)) + "\n";
    return out;
}

Unpacked unpack(std::string_view bytes, const Rules& rules) {
    const std::size_t headEnd = bytes.find('\n');
    const std::string prefix = std::string(rules.format) + " ";
    if (headEnd == std::string_view::npos || headEnd > 64 || bytes.substr(0, prefix.size()) != prefix)
        return refuse(Fault::NotABundle, "not a bundle of this game");
    std::size_t version = 0;
    if (!readSize(bytes.substr(prefix.size(), headEnd - prefix.size()), 1'000'000, version))
        return refuse(Fault::Damaged, "the bundle's version is not a number");
    if (version != static_cast<std::size_t>(rules.version))
        return refuse(Fault::UnknownVersion,
                      "the bundle's version " + std::to_string(version) + " is unknown");

    // Keeps the subtraction below from wrapping and the checksum line from overlapping the header.
    // A bundle without files passes: it is just the header and the 15 bytes.
    if (bytes.size() < headEnd + 1 + kCrcLine)
        return refuse(Fault::Damaged, "the bundle ends before its checksum");
    const std::string_view body = bytes.substr(0, bytes.size() - kCrcLine);
    const std::string_view crcLine = bytes.substr(body.size());
    if (crcLine.substr(0, kCrcTag.size()) != kCrcTag || crcLine.back() != '\n' ||
        crcLine.substr(kCrcTag.size(), 8) != hex8(crc32(body)))
        return refuse(Fault::Damaged, "the bundle's checksum does not match");

    Unpacked u;
    std::set<std::string, std::less<>> seen;
    std::size_t at = headEnd + 1;
    while (at < body.size()) {
        const std::size_t lineEnd = body.find('\n', at);
        if (lineEnd == std::string_view::npos || body.substr(at, kFileTag.size()) != kFileTag)
            return refuse(Fault::Damaged, "a file line of the bundle is damaged");
        // The tag holds no newline, so once it has matched, lineEnd lies at or beyond its end and
        // this length cannot wrap below zero.
        const std::string_view line = body.substr(at + kFileTag.size(), lineEnd - at - kFileTag.size());
        const std::size_t space = line.rfind(' ');
        if (space == std::string_view::npos) return refuse(Fault::Damaged, "a file line has no size");
        const std::string_view name = line.substr(0, space);
        // An empty `known` refuses the file here; calling it would throw.
        if (!bareName(name) || !rules.known || !rules.known(name))
            return refuse(Fault::Damaged, "the bundle holds a file the game does not know");
        if (!seen.insert(std::string(name)).second)
            return refuse(Fault::Damaged, "the bundle holds a file twice");
        // Counted after the insert: with a limit of 16, the seventeenth name is refused.
        if (seen.size() > rules.maxEntries) return refuse(Fault::Damaged, "the bundle holds too many files");
        std::size_t size = 0;
        if (!readSize(line.substr(space + 1), rules.maxEntryBytes, size))
            return refuse(Fault::Damaged, "a file's size in the bundle is not usable");
        const std::size_t start = lineEnd + 1;
        // Compares the size with what is left before start + size is used, so nothing is read past
        // the body. The content needs one more byte, its newline: size 2 with only 2 bytes left is
        // refused.
        if (size > body.size() - start || body.size() - start - size < 1 || body[start + size] != '\n')
            return refuse(Fault::Damaged, "a file of the bundle is cut short");
        u.entries.push_back({std::string(name), std::string(body.substr(start, size))});
        at = start + size + 1;
    }
    return u;
}

} // namespace eng::bundle
