// Any settings file must load, leave every ranged key within its range after the start-up
// check (a second check then finds nothing to reset), and dump as JSON.
#include "app/settings_check.hpp"
#include "engine/io/prefs.hpp"
#include "events/main_story_data.hpp"
#include "frame/prefs_utility.hpp"
#include "fuzz/fuzz_data_folder.hpp"

#include <cstddef>
#include <cstdint>

namespace {
void checkReal(const char* key, float high) {
    const float v = eng::Prefs::getFloat(key, 0.0f);
    if (!(v >= 0.0f && v <= high)) std::abort();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    kigyo::fuzz::UseDataFolder();
    kigyo::fuzz::WriteDataFile(eng::Prefs::kFileName,
                               std::string_view(reinterpret_cast<const char*>(data), size));
    eng::Prefs::load();
    SettingsCheck::Run();
    checkReal(PrefsKey::BgmVolume, 1.0f);
    checkReal(PrefsKey::SeVolume, 1.0f);
    checkReal(PrefsKey::ReadSpeed, static_cast<float>(SettingsCheck::ReadSpeedMax));
    // No arc has more than four chapters.
    for (const char* key : MainStoryData::MainStoryPref) {
        const int v = eng::Prefs::getInt(key, 0);
        if (v < 0 || v > 4) std::abort();
    }
    if (SettingsCheck::Run() != 0) std::abort();
    if (eng::Json::parse(eng::Prefs::dump(), nullptr, false).is_discarded()) std::abort();
    kigyo::fuzz::CheckLog();
    return 0;
}
