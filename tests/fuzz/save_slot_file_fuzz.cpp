// Any save-slot file, as raw bytes or as a sealed plain text, must read as at most three slots
// with distinct numbers 0..2, and what was read must write back to a text that reads the same.
#include "fuzz/fuzz_data_folder.hpp"
#include "persistence/crypt.hpp"
#include "persistence/json_util.hpp"
#include "saves/save_data.hpp"

#include <cstddef>
#include <cstdint>
#include <set>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    kigyo::fuzz::UseDataFolder();
    const std::string input(reinterpret_cast<const char*>(data), size);
    for (const std::string& plain : {input, Crypt::Decrypt(Crypt::Encrypt(input))}) {
        const std::optional<SaveDataList> read = JsonUtil::JsonClassData<SaveDataList>(plain);
        if (!read) continue;
        if (read->saveDatas.size() > std::size_t(SaveData::SlotCount)) std::abort();
        std::set<int> numbers;
        for (const SaveData& slot : read->saveDatas)
            if (slot.Number < 0 || slot.Number >= SaveData::SlotCount || !numbers.insert(slot.Number).second)
                std::abort();
        const std::string written = eng::dumpText(eng::Json(*read));
        const std::optional<SaveDataList> again = JsonUtil::JsonClassData<SaveDataList>(written);
        if (!again || eng::dumpText(eng::Json(*again)) != written) std::abort();
    }
    kigyo::fuzz::CheckLog();
    return 0;
}
