#pragma once
// The settings store: ints, floats and strings by key, kept in one JSON file in the data
// folder and written through the atomic writer on every change.
#include <cstddef>
#include <string>
#include <string_view>

namespace eng {

class Prefs {
public:
    static constexpr const char* kFileName = "prefs.json";
    // The settings are a few hundred bytes; a larger file than the game's data files is damage.
    static constexpr std::size_t kMaxFileBytes = 16u << 20;

    // (Re)reads the file from the data folder; a missing or damaged file gives an empty store.
    // A damaged one is first moved aside (files::keepAside).
    static void load();
    // Whether a load found the file damaged and started afresh; true once.
    static bool takeReset();
    static bool hasKey(std::string_view key);
    // A missing key, or one holding another type, reads as the default.
    static int getInt(std::string_view key, int def = 0);
    static float getFloat(std::string_view key, float def = 0.0f);
    static std::string getString(std::string_view key, std::string_view def = {});
    static void setInt(std::string_view key, int value);
    static void setFloat(std::string_view key, float value);
    static void setString(std::string_view key, std::string_view value);
    static void deleteKey(std::string_view key);
    static void deleteAll();
    // The whole store as JSON text (the driver's `state`).
    static std::string dump();
};

} // namespace eng
