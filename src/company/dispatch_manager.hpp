#pragma once
// The partner businesses the company can dispatch employees to: which are open, how many
// employees each may take, who qualifies, and the prices behind the monthly income. One
// instance lives on the game screen's object (class-wide Instance).
#include "characters/character_status.hpp"
#include "engine/base/json.hpp"
#include "engine/core/component.hpp"

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct BusinessData {
    std::string Name;
    int Rank = 0; // DispatchManager::BUSINESS_RANK_STATE
    int Condition = 0;
    int Price = 0;
    bool operator==(const BusinessData&) const = default;
};
void to_json(eng::Json& j, const BusinessData& data);
void from_json(const eng::Json& j, BusinessData& data);

struct BusinessDataArray {
    std::vector<BusinessData> DataArray;
};
void to_json(eng::Json& j, const BusinessDataArray& data);
// Elements that are not objects, or whose Rank is not 0..5, are skipped with a warning.
void from_json(const eng::Json& j, BusinessDataArray& data);

class DispatchManager : public eng::Component {
public:
    enum BUSINESS_RANK_STATE {
        None = 0,
        One = 1,
        Two = 2,
        Three = 3,
        Four = 4,
        Five = 5,
        BusinessRankStateNum = 6
    };

    static constexpr int DispatchPossibleDifferenceMax = 4;
    static constexpr std::array<const char*, 6> BusinessName{"ハジメノ会社", "T社", "B社",
                                                             "M社",          "Y社", "E社"};
    // Former partner names and the position in BusinessName that replaces each.
    static constexpr std::array<std::pair<const char*, int>, 1> UpdateName{{{"サエナイ会社", 0}}};
    static constexpr const char* BusinessDataPath = "Data/BusinessData";

    static DispatchManager* Instance;
    // How much the former boss likes the player (GetBossState of ConfirmPlayerWork: 0 Normal,
    // 1 Good, 2 VeryGood); set where the screens are registered, since the work checks sit above
    // this folder. Empty reads Normal. Cleared with the class-wide state.
    static std::function<int()> BossState;

    // After loading: the partners not yet unlocked, in rank order.
    BusinessDataArray businessDataJson;
    // The open partners by position: 0 the rank-None partner (or empty), 1..r the unlocked ranks.
    std::vector<std::optional<BusinessData>> BusinessDatas;

    DispatchManager() = default;
    ~DispatchManager() override;

    // Creation: registers Instance and renames former partner names in the roster.
    void awake() override;
    // Destruction: clears Instance when it is this one.
    void onDestroy() override;

    // Enables or disables the component; enabling loads the table when nothing is open yet.
    void SetEnabled(bool flag);
    void LoadBusinessData();

    // 0 for empty text, the rank of a name "None" … "Five", 0 (with a warning) for others.
    static int GetBusinessStrRankToStateRank(std::string_view text);
    // "None" … "Five", or empty text for a value outside 0..5.
    static std::string GetBusinessRankToStr(int rank);

    // Opens the first locked partner.
    void UpdateArray();
    void AddArray();
    void RemoveArray();

    // sales + technique ≥ the first locked partner's condition (false when none is locked).
    bool IsNextBusinessCondition(int sales, int technique) const;
    static int GetPlayerCondition(int sales, int technique) { return sales + technique; }
    // max(2 × min(S + T − C, 4) + 2, 0) for the player's Sales and Technique levels and the
    // open partner of that rank; 0 when it is not open.
    int GetDispatchPossibleNum(int rank) const;
    // The employee's Sales level + Technique level ≥ condition.
    static bool CanCharacterGoToDispatch(int condition, const std::array<int, 7>& level);
    static bool CanCharacterGoToDispatch(const BusinessData& data, const std::array<int, 7>& level);

    static int BusinessNameIndex(std::string_view name);
    // Price of the open partner of that name, −1 when it is not open.
    int GetBusinessNameToPrice(std::string_view name) const;
    std::optional<BusinessData> GetBusinessNameToData(std::string_view name) const;
    std::optional<BusinessData> GetBusinessStateRankToData(int rank) const;
    std::optional<BusinessData> GetBusinessStrRankToData(std::string_view rank) const;

    // Releases staff dispatched to a partner that is not open (locked or unknown), non-members
    // with a partner, and the staff beyond a partner's size (the later in roster order), with a
    // warning each. Returns the number released.
    int RepairDispatch(std::vector<CharacterStatus>& roster) const;

    // {"Enabled":…,"BusinessDatas":[… or null],"Locked":[…]}
    eng::Json Snapshot() const;
};
