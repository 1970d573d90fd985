// Any player file, as raw bytes or as a sealed plain text, must read as a record within the
// game's ranges (or as the fallback), and what was read must write back to a text that reads
// the same.
#include "characters/character_data_controller.hpp"
#include "characters/player_data_controller.hpp"
#include "fuzz/fuzz_data_folder.hpp"
#include "persistence/crypt.hpp"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    kigyo::fuzz::UseDataFolder();
    const std::string input(reinterpret_cast<const char*>(data), size);
    for (const std::string& content : {input, Crypt::Encrypt(input) + "\n"}) {
        kigyo::fuzz::WriteDataFile(PlayerDataController::FilePath(), content);
        const auto [status, rank] = PlayerDataController::GetPlayerData();
        kigyo::fuzz::CheckRecord(status.Mydata, true);

        const std::string plain = PlayerDataController::PlainText(status, rank);
        const std::string separator = PlayerDataController::JsonPunctuate[0];
        const std::size_t at = plain.rfind(separator);
        if (at == std::string::npos || plain.substr(at + separator.size()) != rank) std::abort();
        const auto again = CharacterDataController::GetCharacters(plain.substr(0, at));
        if (!again || eng::dumpText(eng::Json(again->Mydata)) != eng::dumpText(eng::Json(status.Mydata)))
            std::abort();
    }
    kigyo::fuzz::CheckLog();
    return 0;
}
