// Any bytes offered as a game bundle must neither crash nor hang, must never put a file
// outside the game's own names, and an accepted bundle must write back the same bundle.
#include "engine/io/bundle.hpp"
#include "engine/io/files.hpp"
#include "fuzz/fuzz_data_folder.hpp"
#include "saves/game_carry.hpp"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string_view>

namespace {

constexpr std::string_view kGameFiles[] = {"data/player/player.json",     "data/character/NPCData.json",
                                           "data/day/day-data.json",      "data/item/item_data.json",
                                           "data/savedata/SaveData.json", "prefs.json"};

// Nothing but the game's own files (and the log) is ever found in the data folder.
void checkFolder() {
    const auto& root = eng::DataFolder::root();
    for (const auto& f : std::filesystem::recursive_directory_iterator(root)) {
        if (!f.is_regular_file()) continue;
        const std::string rel = f.path().lexically_relative(root).generic_string();
        bool known = rel == "kigyo.log";
        for (std::string_view name : kGameFiles)
            known = known || rel == name;
        if (!known) std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    kigyo::fuzz::UseDataFolder();
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const auto read = eng::bundle::unpack(
        bytes, {GameCarry::Format, GameCarry::Version, [](std::string_view) { return true; }});
    if (read.ok() && eng::bundle::pack(GameCarry::Format, GameCarry::Version, read.entries) != bytes)
        std::abort();
    (void)GameCarry::Apply(bytes);
    checkFolder();
    kigyo::fuzz::CheckLog();
    return 0;
}
