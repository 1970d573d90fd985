#include "engine/io/prefs.hpp"

#include "engine/base/json.hpp"
#include "engine/base/log.hpp"
#include "engine/core/statics.hpp"
#include "engine/io/files.hpp"

#include <cmath>
#include <limits>
#include <utility>

namespace eng {
namespace {
// Kept until asked, so a later reload does not hide it from the start notice.
bool resetAtLoad = false;
const OnReset forgetReset{[] { resetAtLoad = false; }};

Json& store() {
    static Json data = Json::object();
    return data;
}

std::filesystem::path filePath() {
    return DataFolder::root() / Prefs::kFileName;
}

void save() {
    files::writeAtomic(filePath(), dumpText(store()));
}

const Json* find(std::string_view key) {
    auto& s = store();
    auto it = s.find(std::string(key));
    return it == s.end() ? nullptr : &*it;
}

// A damaged file is kept for the player, and the store starts afresh.
void setAsideDamaged(const char* what) {
    Log::warning(std::string("settings file ") + what + "; starting with defaults: " + filePath().string());
    files::keepAside(filePath());
    resetAtLoad = true;
}
} // namespace

void Prefs::load() {
    store() = Json::object();
    auto text = files::readAll(filePath(), kMaxFileBytes);
    if (!text) {
        // A pipe, a device or a huge file where the settings should be.
        if (files::exists(filePath())) setAsideDamaged("cannot be read or is larger than 16 MiB");
        return;
    }
    Json parsed = Json::parse(*text, nullptr, false);
    if (!parsed.is_object()) {
        setAsideDamaged("is damaged");
        return;
    }
    for (auto& [k, v] : parsed.items())
        if (v.is_number() || v.is_string()) store()[k] = v;
}

bool Prefs::takeReset() {
    return std::exchange(resetAtLoad, false);
}

bool Prefs::hasKey(std::string_view key) {
    return find(key) != nullptr;
}

int Prefs::getInt(std::string_view key, int def) {
    const Json* v = find(key);
    if (!v || !v->is_number_integer()) return def;
    const auto n = v->get<long long>();
    if (n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max()) return def;
    return static_cast<int>(n);
}

float Prefs::getFloat(std::string_view key, float def) {
    const Json* v = find(key);
    if (!v || !v->is_number_float()) return def;
    const double d = v->get<double>();
    return std::isfinite(d) ? static_cast<float>(d) : def;
}

std::string Prefs::getString(std::string_view key, std::string_view def) {
    const Json* v = find(key);
    if (!v || !v->is_string()) return std::string(def);
    return v->get<std::string>();
}

void Prefs::setInt(std::string_view key, int value) {
    store()[std::string(key)] = value;
    save();
}

void Prefs::setFloat(std::string_view key, float value) {
    // Stored as a JSON real even for whole numbers, so the type survives a reload.
    store()[std::string(key)] = static_cast<double>(value);
    save();
}

void Prefs::setString(std::string_view key, std::string_view value) {
    store()[std::string(key)] = std::string(value);
    save();
}

void Prefs::deleteKey(std::string_view key) {
    store().erase(std::string(key));
    save();
}

void Prefs::deleteAll() {
    store() = Json::object();
    save();
}

std::string Prefs::dump() {
    return dumpText(store());
}

} // namespace eng
