#pragma once
// The content check behind "kigyo --check-assets": reads every speech script, data table and
// image under the assets root with the game's own readers and reports, in one run, everything the game
// would trip over, silently ignore or show badly, as "path:line: what".
#include "diagnostics/asset_report.hpp"

#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class AssetChecker {
public:
    // Names put into the scripts when pages are measured: a player name as long as the name
    // entry takes (10 characters), a cast name for the event's person (scripts whose callers
    // pass something else get that instead, see the table in the .cpp) and the widest
    // emphasis-ability text.
    static constexpr std::string_view SampleUserName = "ミナモトケイイチロウ";
    static constexpr std::string_view SampleCharaName = "Yヒサ";
    static constexpr std::string_view SamplePersonal = "技術力";

    // The event window's text box, and the length of a scene.
    static constexpr int PageLines = 3;
    static constexpr double PageWidth = 22.0;
    static constexpr int MinPages = 2;
    static constexpr int MaxPages = 12;
    // A speaker line wider than this is most likely a speech line: the pairs are out of step.
    static constexpr double SpeakerWidth = 12.0;

    // Every problem of the assets under eng::Assets::root(), sorted by file and line.
    static std::vector<AssetProblem> Run();

    // Width of a shown line in full-width characters; a half-width character counts half.
    static double TextWidth(std::string_view line);
    // The placeholder marker in `text` ("TODO", "XXX", "（仮）", "ここにセリフ" …), if any.
    static std::optional<std::string> FindPlaceholder(std::string_view text);
    // The name the event's person has in a script, for measuring its pages.
    static std::string SampleCharaNameFor(std::string_view scriptPath);
};

// Writes one "path:line: what" line per problem and a summary line; returns the number of
// problems (0 = clean).
int RunAssetCheck(std::ostream& out);
