// Any roster file, as raw bytes or as a sealed plain text, must read as records within the
// game's ranges, and what was read must write back to a text that reads the same.
#include "characters/character_data_controller.hpp"
#include "fuzz/fuzz_data_folder.hpp"
#include "persistence/crypt.hpp"

#include <cstddef>
#include <cstdint>

namespace {
eng::Json listOf(const std::vector<CharacterStatus>& roster) {
    eng::Json list = eng::Json::array();
    for (const auto& status : roster)
        list.push_back(status.Mydata);
    return eng::Json{{"Mylist", std::move(list)}};
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    kigyo::fuzz::UseDataFolder();
    const std::string input(reinterpret_cast<const char*>(data), size);
    for (const std::string& content : {input, Crypt::Encrypt(input) + "\n"}) {
        kigyo::fuzz::WriteDataFile(CharacterDataController::FilePath(), content);
        const std::vector<CharacterStatus> roster = CharacterDataController::GetCharacters();
        for (const auto& status : roster)
            kigyo::fuzz::CheckRecord(status.Mydata, false);

        const std::string written = eng::dumpText(listOf(roster));
        std::vector<CharacterStatus> again;
        for (const auto& record : eng::Json::parse(written).get<CharacterDataList>().Mylist)
            again.emplace_back(record, false);
        if (eng::dumpText(listOf(again)) != written) std::abort();
    }
    kigyo::fuzz::CheckLog();
    return 0;
}
