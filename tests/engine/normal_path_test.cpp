// The text shortcuts for normal paths agree with std::filesystem on every kind of path the data
// folder meets, normal or not.
#include "engine/io/normal_path.hpp"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

namespace fs = std::filesystem;

// Compares the text-based path helpers with lexically_normal and parent_path over a list of
// awkward spellings, then checks isBelow against a table of expected answers.
TEST(NormalPath, AgreesWithTheFilesystemLibrary) {
    for (const char* text : {"/r/a.json", "/r/a/b.json", "/", "a", "a/b", "/r/./a.json", "/r/x/../a.json",
                             "/r//a.json", "/r/a/", "./a", "../a", "/r/a/.", "/r/..x/y", "/r/.hidden", ""}) {
        const fs::path path(text);
        EXPECT_EQ(eng::paths::normalText(path), path.lexically_normal().native()) << text;
        EXPECT_EQ(eng::paths::normal(path), path.lexically_normal()) << text;
        const fs::path normal = path.lexically_normal();
        // Parents are compared only where the normal path ends in a name. The empty path, the root
        // and paths ending in a slash, such as /r/a/. which becomes /r/a/, are left out.
        if (!normal.empty() && normal.has_filename()) {
            EXPECT_EQ(eng::paths::parentOf(normal.native()), normal.parent_path().native()) << text;
        }
    }
}

// A shared beginning is not enough: /rx/a starts with /r, but the next character is no slash. A
// folder is not below itself, a trailing slash on the folder changes nothing, and an empty folder
// contains nothing.
TEST(NormalPath, BelowMeansInsideOnAPartBoundary) {
    struct Case {
        const char* path;
        const char* folder;
        bool below;
    };
    for (const Case& c : {Case{"/r/a.json", "/r", true}, Case{"/r/a/b", "/r", true}, Case{"/r", "/r", false},
                          Case{"/rx/a", "/r", false}, Case{"/r-a", "/r", false}, Case{"/a", "/", true},
                          Case{"/r/a", "/r/", true}, Case{"/s/a", "/r", false}, Case{"r/a", "/r", false},
                          Case{"/r/a", "", false}})
        EXPECT_EQ(eng::paths::isBelow(c.path, c.folder), c.below) << c.path << " in " << c.folder;
}

} // namespace
