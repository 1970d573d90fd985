#pragma once
// Folder creation for the data files.
#include <string_view>

class DirectoryUtil {
public:
    // `path` is a game path; when it names a file (it has an extension) its folder is meant.
    // Creates the folder with any missing parents. True when the folder exists afterwards.
    static bool CreateDirectory(std::string_view path);
};
