#pragma once
// Several texts for one catalogued script, so that a scene that plays often does not read the
// same every time. For a script P the files P@NAME (NAME is the event's person) come first;
// otherwise one of P, P_2 … P_n is drawn, never the one shown last for P.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class ScriptVariants {
public:
    static constexpr char PersonMark = '@';
    static constexpr char NumberMark = '_';

    // The path to read for the script `path` opened for the person `charaName`.
    static std::string Choose(const std::string& path, std::string_view charaName);
    // P, P_2 … P_n as far as they exist without a gap; P itself is always the first.
    static std::vector<std::string> Numbered(const std::string& path);
    // The person's own version's path, if `charaName` can name a file.
    static std::optional<std::string> PersonPath(const std::string& path, std::string_view charaName);

    // What a variant's path varies: its base P and, for P@NAME, the person.
    struct Parts {
        std::string base;
        std::string person; // empty for a numbered variant
    };
    // The base of "P@NAME" or "P_n" (n ≥ 2); nullopt for a path that is no variant form.
    static std::optional<Parts> Split(std::string_view path);
};
