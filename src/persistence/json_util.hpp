#pragma once
// Reading and writing records as encrypted JSON files in the data folder, and parsing the
// JSON data tables supplied as text assets.
#include "engine/files.hpp"
#include "engine/json.hpp"
#include "engine/log.hpp"
#include "persistence/crypt.hpp"

#include <exception>
#include <optional>
#include <string>
#include <string_view>

class JsonUtil {
public:
    // `path` is a game path such as "/data/day/day-data.json".
    template <class R>
    static std::optional<R> LoadJsonFileDecrypt(std::string_view path);
    // Writes the compact JSON of `data`, encrypted, as the whole file (no line break).
    template <class R>
    static bool CreateJsonFileEncrypt(const R& data, std::string_view path);
    template <class R>
    static std::optional<R> JsonClassData(std::string_view text);

    // The decrypted plain text of a data file, or std::nullopt when there is no file
    // (the warning for a missing file is logged). Used by the owners of line-written files.
    static std::optional<std::string> ReadDecrypted(std::string_view path);
    // Writes the envelope text followed by a line break (the line writers' form).
    static bool WriteEncryptedLine(std::string_view plain, std::string_view path);
};

template <class R>
std::optional<R> JsonUtil::JsonClassData(std::string_view text) {
    try {
        if (text.empty()) return std::nullopt;
        return eng::Json::parse(text).get<R>();
    } catch (const std::exception& e) {
        eng::Log::warning(std::string("失敗：\n") + e.what());
        return std::nullopt;
    }
}

template <class R>
std::optional<R> JsonUtil::LoadJsonFileDecrypt(std::string_view path) {
    auto plain = ReadDecrypted(path);
    if (!plain) return std::nullopt;
    return JsonClassData<R>(*plain);
}

template <class R>
bool JsonUtil::CreateJsonFileEncrypt(const R& data, std::string_view path) {
    auto file = eng::DataFolder::resolve(path);
    if (!file) return false;
    const eng::Json j = data;
    return eng::files::writeAtomic(*file, Crypt::Encrypt(j.dump()));
}
