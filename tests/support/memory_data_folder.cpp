/*
 * Makes a unique folder under /dev/shm, points the data folder there and then reloads the settings
 * from it; if the folder cannot be made, the data folder is not touched.
 */
#include "support/memory_data_folder.hpp"

#include "engine/io/files.hpp"
#include "engine/io/prefs.hpp"

#include <cstdlib>
#include <string>

namespace kigyo::test {

MemoryDataFolder::MemoryDataFolder() {
    std::error_code ec;
    if (!std::filesystem::is_directory("/dev/shm", ec)) return;
    std::string templ = "/dev/shm/kigyo-memory-XXXXXX";
    if (!::mkdtemp(templ.data())) return;
    // Set only after mkdtemp succeeds, because the destructor deletes whatever this names.
    folder_ = templ;
    eng::DataFolder::setRoot(folder_);
    eng::Prefs::load();
}

MemoryDataFolder::~MemoryDataFolder() {
    std::error_code ec;
    if (!folder_.empty()) std::filesystem::remove_all(folder_, ec);
}

} // namespace kigyo::test
