#pragma once
// Scenes of the year (花見, ボーナス, 忘年会, 新年会) and of the company's milestones, played on a
// half-day that has no other event. Which scene plays when is the table "Data/SeasonScenes";
// each scene plays at most once a game year (a milestone once a game), remembered in the
// settings store so that a restart does not replay it.
#include "engine/base/json.hpp"

#include <map>
#include <optional>
#include <string>
#include <vector>

// One row of the table. A row plays when every condition it sets holds.
struct SeasonScene {
    std::string Name;   // what is remembered; rows of one Name share the once-a-year rule
    std::string Script; // speech-script path
    int Month = 0;      // 1..12 as the strip shows it; 0 for any month
    int FromYear = 1;   // the first game year (counted from 1) it may play in
    std::string Player; // "Employee", "President" or "" for either
    int Members = 0;    // at least this many company members
    bool Leader = false;
    bool Partner = false;
    // Who CharaName is: "Boss", "Top" (highest-ranked member), "Leader", "Partner" (a member at
    // a partner business) or "" for nobody.
    std::string With;
    bool OncePerGame = false;
};

void from_json(const eng::Json& j, SeasonScene& s);

class SeasonScenes {
public:
    static constexpr const char* TablePath = "Data/SeasonScenes";
    static constexpr const char* Employee = "Employee";
    static constexpr const char* President = "President";
    static constexpr const char* Boss = "Boss";
    static constexpr const char* Top = "Top";
    static constexpr const char* LeaderName = "Leader";
    static constexpr const char* PartnerName = "Partner";

    // What a row is checked against, gathered by the caller at one half-day.
    struct Facts {
        int month = 0; // slot value, 0..11
        int year = 0;  // slot value, 0 = the first year
        bool employee = false;
        bool president = false;
        int members = 0;
        std::string boss, top, leader, partner; // empty when there is none
    };
    struct Due {
        std::string name;
        std::string script;
        std::string charaName;
    };
    // Name → the year (slot value) it last played.
    using Memory = std::map<std::string, int>;

    // The rows of the table; rows that cannot play are left out with a warning.
    static std::vector<SeasonScene> Table();
    // Why a row can never play, or "" for a good row (also the asset check's test).
    static std::string Refusal(const SeasonScene& row);

    // The first row due now that has not played this year (or ever, for a milestone).
    static std::optional<Due> Next(const std::vector<SeasonScene>& table, const Facts& facts,
                                   const Memory& played);

    // The memory in the settings store.
    static Memory Played();
    static void Remember(const std::string& name, int year);
};
