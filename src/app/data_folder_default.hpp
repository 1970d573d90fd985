#pragma once
// Where the data goes when --data-dir is not given. The engine's rule needs XDG_DATA_HOME or
// HOME; without both (a service, `env -i`) the account's home folder from the password
// database takes HOME's place, and only without that does the data go to kigyo-data in the
// working folder. A fallback is logged: the player did not choose it.
#include <filesystem>
#include <string_view>

class DataFolderDefault {
public:
    // `accountHome` is the account's home folder from the password database ("" when unknown).
    static std::filesystem::path Choose(std::string_view xdgDataHome, std::string_view home,
                                        std::string_view accountHome);
    // The same from this process's environment and account.
    static std::filesystem::path Choose();
};
