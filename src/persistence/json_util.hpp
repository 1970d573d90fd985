#pragma once
// Reading and writing records as encrypted JSON files in the data folder, and parsing the
// JSON data tables supplied as text assets. Nothing here throws: failures are logged and
// read as "no record" (or, for writes, as false).
#include "engine/base/json.hpp"
#include "engine/base/log.hpp"
#include "persistence/crypt.hpp"

#include <cstddef>
#include <exception>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

class JsonUtil {
public:
    // Our data files are a few hundred kilobytes at most; anything bigger is damaged.
    static constexpr std::size_t MaxFileBytes = 16u << 20;
    // Our records nest a few levels; far deeper text is damaged (and copying it would
    // exhaust the stack).
    static constexpr int MaxDepth = 256;

    // `path` is a game path such as "/data/day/day-data.json".
    template <class R>
    static std::optional<R> LoadJsonFileDecrypt(std::string_view path);
    // Writes the compact JSON of `data`, encrypted, as the whole file (no line break).
    // False (with a logged reason) when nothing was written; the old file is then untouched.
    template <class R>
    static bool CreateJsonFileEncrypt(const R& data, std::string_view path);
    template <class R>
    static std::optional<R> JsonClassData(std::string_view text);

    // The decrypted plain text of a data file, or std::nullopt when there is no file
    // (the warning for a missing file is logged). A damaged file gives "" (also logged).
    // Used by the owners of line-written files.
    static std::optional<std::string> ReadDecrypted(std::string_view path);
    // Writes the envelope text followed by a line break (the line writers' form), the plain
    // text made and sealed only when the frame's save step commits (or the file is read; at
    // once outside a frame): `plain` must own copies of what it writes.
    static bool WriteEncryptedLineLater(std::function<std::string()> plain, std::string_view path);

    // Compact JSON text; invalid UTF-8 in strings is replaced rather than losing the file.
    static std::string Dump(const eng::Json& j);
    // Writes `content` atomically to the game path; false when the path or the write failed.
    static bool WriteFile(std::string_view path, std::string_view content);
    // Parses JSON text; throws on malformed text and on nesting deeper than MaxDepth.
    static eng::Json Parse(std::string_view text);
    // Calls onBracket(c, offset) for every '{', '[', '}' and ']' of JSON text that stands
    // outside a string (escapes inside strings are skipped), in text order.
    template <class Fn>
    static void ForEachBracket(std::string_view text, Fn&& onBracket);
};

template <class Fn>
void JsonUtil::ForEachBracket(std::string_view text, Fn&& onBracket) {
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '{' || c == '[' || c == '}' || c == ']') {
            onBracket(c, i);
        }
    }
}

template <class R>
std::optional<R> JsonUtil::JsonClassData(std::string_view text) {
    try {
        if (text.empty()) return std::nullopt;
        return Parse(text).get<R>();
    } catch (const std::exception& e) {
        eng::Log::warning(std::string("失敗：\n") + e.what());
    } catch (...) {
        eng::Log::warning("失敗：\nunknown error");
    }
    return std::nullopt;
}

template <class R>
std::optional<R> JsonUtil::LoadJsonFileDecrypt(std::string_view path) {
    auto plain = ReadDecrypted(path);
    if (!plain) return std::nullopt;
    return JsonClassData<R>(*plain);
}

template <class R>
bool JsonUtil::CreateJsonFileEncrypt(const R& data, std::string_view path) {
    std::string plain;
    try {
        const eng::Json j = data;
        plain = Dump(j);
    } catch (const std::exception& e) {
        eng::Log::error(std::string("失敗：\n") + e.what());
        return false;
    }
    const std::string cipher = Crypt::Encrypt(plain);
    if (cipher.empty()) return false;
    return WriteFile(path, cipher);
}
