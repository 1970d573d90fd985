#pragma once
// Which speech scripts a player has read, told from the pages shown: every catalogued script
// (and its variants) is read once with marks in place of the names, and a shown page is looked
// up with the names it shows put back as marks. A page counts only when no other script has
// the same page, so a common line ("……。") proves nothing.
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace autoplay {

class ScriptCoverage {
public:
    // Reads the catalogue from the assets.
    ScriptCoverage();

    // A page as the terminal prints it ("speaker: text", the lines after the first indented),
    // with the player's name and the names spoken recently.
    void See(std::string_view printed, std::string_view playerName, const std::vector<std::string>& names);

    // Catalogued paths, in catalogue order.
    const std::vector<std::string>& All() const { return all_; }
    const std::set<std::string>& Played() const { return played_; }

private:
    bool lookUp(const std::string& key);

    std::vector<std::string> all_;
    std::unordered_map<std::string, std::string> scriptOf_; // a page's text → its only script
    std::set<std::string> played_;
};

} // namespace autoplay
