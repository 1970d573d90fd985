/*
 * Puts a default-storing read in front of the engine's settings store: each getter looks the key
 * up first and writes the default when it is absent, while the setters pass the value straight on.
 */
#include "frame/prefs_utility.hpp"

#include "engine/io/prefs.hpp"

int PrefsUtility::GetInt(std::string_view key, int def) {
    if (eng::Prefs::hasKey(key)) return eng::Prefs::getInt(key, def);
    // The first default wins: on a missing key, a read with 0 stores 0, and a later read with 1
    // returns 0.
    eng::Prefs::setInt(key, def);
    return def;
}

float PrefsUtility::GetFloat(std::string_view key, float def) {
    if (eng::Prefs::hasKey(key)) return eng::Prefs::getFloat(key, def);
    eng::Prefs::setFloat(key, def);
    return def;
}

std::string PrefsUtility::GetString(std::string_view key, std::string_view def) {
    if (eng::Prefs::hasKey(key)) return eng::Prefs::getString(key, def);
    eng::Prefs::setString(key, def);
    return std::string(def);
}

void PrefsUtility::SetInt(std::string_view key, int value) {
    eng::Prefs::setInt(key, value);
}

void PrefsUtility::SetFloat(std::string_view key, float value) {
    eng::Prefs::setFloat(key, value);
}

void PrefsUtility::SetString(std::string_view key, std::string_view value) {
    eng::Prefs::setString(key, value);
}
