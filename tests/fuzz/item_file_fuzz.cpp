// Any item file, as raw bytes or as a sealed plain text, must read as an inventory of known
// items with positive counts, and what was read must write back to an inventory that reads
// the same.
#include "fuzz/fuzz_data_folder.hpp"
#include "items/item_data.hpp"
#include "items/item_manager.hpp"
#include "persistence/crypt.hpp"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    kigyo::fuzz::UseDataFolder();
    const std::string input(reinterpret_cast<const char*>(data), size);
    for (const std::string& content : {input, Crypt::Encrypt(input)}) {
        kigyo::fuzz::WriteDataFile(ItemManager::JsonDataPath, content);
        const ItemData items(ItemManager::JsonDataPath);
        for (const auto& [item, count] : items.ItemList)
            if (count < 1 || !item.StateValue()) std::abort();
        const ItemData again(eng::Json::parse(eng::dumpText(eng::Json(items.ToJson()))).get<ItemDataJson>());
        if (again.ItemList != items.ItemList) std::abort();
    }
    kigyo::fuzz::CheckLog();
    return 0;
}
