/*
 * Loads the table of business partners and divides it into open slots and a queue of locked ones,
 * then answers questions about price, condition and staff size from the slots. BusinessDatas is
 * indexed by rank number, and BusinessName must list the partners in the same order, because a
 * name's position is used directly as the slot index. awake publishes the instance and repairs the
 * roster; the first SetEnabled(true) loads the table. Afterwards UpdateArray moves partners from
 * the queue to the slots one at a time.
 */
#include "company/dispatch_manager.hpp"

#include "characters/character_manager.hpp"
#include "characters/player_manager.hpp"
#include "company/organization.hpp"
#include "engine/base/log.hpp"
#include "engine/core/statics.hpp"
#include "engine/io/assets.hpp"
#include "persistence/json_read.hpp"
#include "persistence/json_util.hpp"

#include <algorithm>

DispatchManager* DispatchManager::Instance = nullptr;
std::function<int()> DispatchManager::BossState;

namespace {

eng::OnReset reset{[] {
    DispatchManager::Instance = nullptr;
    DispatchManager::BossState = {};
}};

// The position in this array is the rank number, and the names are the texts stored in
// DispatchRank, so reordering or renaming them changes how saved ranks are read.
constexpr std::array<const char*, 6> kRankNames{"None", "One", "Two", "Three", "Four", "Five"};

} // namespace

void to_json(eng::Json& j, const BusinessData& data) {
    j = eng::Json::object();
    j["Name"] = data.Name;
    j["Rank"] = data.Rank;
    j["Condition"] = data.Condition;
    j["Price"] = data.Price;
}

void from_json(const eng::Json& j, BusinessData& data) {
    if (!j.is_object()) throw std::invalid_argument("expected a JSON object for BusinessData");
    // Filled apart and moved in at the end, so `data` keeps its former value if a read throws.
    BusinessData r;
    r.Name = JsonRead::Text(j, "Name", "");
    r.Rank = JsonRead::Int(j, "Rank", 0);
    r.Condition = JsonRead::Int(j, "Condition", 0);
    r.Price = JsonRead::Int(j, "Price", 0);
    data = std::move(r);
}

void to_json(eng::Json& j, const BusinessDataArray& data) {
    j = eng::Json::object();
    j["DataArray"] = data.DataArray;
}

void from_json(const eng::Json& j, BusinessDataArray& data) {
    if (!j.is_object()) throw std::invalid_argument("expected a JSON object for BusinessDataArray");
    // The checker returns an empty string for a valid entry and the reason for a bad one. The rank
    // must be in range because it later serves as a slot index.
    data.DataArray =
        JsonRead::List<BusinessData>(j, "DataArray", "Data/BusinessData", [](const BusinessData& b) {
            const bool ranked =
                b.Rank >= DispatchManager::None && b.Rank < DispatchManager::BusinessRankStateNum;
            return ranked ? std::string() : "rank " + std::to_string(b.Rank) + " is no business rank";
        });
}

// Running onDestroy a second time does no harm, since it clears Instance only while that still
// points here.
DispatchManager::~DispatchManager() {
    onDestroy();
}

void DispatchManager::awake() {
    Instance = this;
    // The hook captures nothing and looks at Instance on each call, so it can still be called
    // after the manager has gone and then answers -1.
    CharacterStatus::BusinessPrice = [](std::string_view name) {
        return Instance ? Instance->GetBusinessNameToPrice(name) : -1;
    };
    CharacterManager* roster = CharacterManager::GetInstance();
    bool renamed = false;
    for (auto& c : roster->CharacterStatuses) {
        // Partners are found by exact name. A member still carrying a former name would get index
        // -1 and be released by RepairDispatch, so the renaming has to come before the table is
        // loaded.
        for (const auto& [former, position] : UpdateName) {
            if (c.Mydata.BusinessName == former) {
                c.Mydata.BusinessName = BusinessName[static_cast<std::size_t>(position)];
                renamed = true;
            }
        }
    }
    const bool repaired = Organization::RepairBosses(roster->CharacterStatuses) > 0;
    if (renamed || repaired) roster->Save();
}

// The comparison matters when a newer manager has already taken over Instance: the older one must
// not clear it.
void DispatchManager::onDestroy() {
    if (Instance == this) Instance = nullptr;
}

void DispatchManager::SetEnabled(bool flag) {
    setEnabled(flag);
    // Loading leaves at least slot 0 in BusinessDatas, even if it holds no partner, so later calls
    // do not load again and undo what UpdateArray has opened.
    if (flag && BusinessDatas.empty()) LoadBusinessData();
}

void DispatchManager::LoadBusinessData() {
    BusinessDataArray table;
    if (const auto text = eng::Assets::loadText(BusinessDataPath)) {
        if (auto parsed = JsonUtil::JsonClassData<BusinessDataArray>(*text)) table = std::move(*parsed);
    } else {
        eng::Log::warning(std::string("取引先の一覧がありません: ") + BusinessDataPath);
    }
    // The sort puts the ranked partners in the order in which they open. For slot and rank number
    // to agree, the table needs one entry for each rank above None.
    std::stable_sort(table.DataArray.begin(), table.DataArray.end(),
                     [](const BusinessData& a, const BusinessData& b) { return a.Rank < b.Rank; });

    std::vector<BusinessData> first;
    std::vector<BusinessData> ranked;
    for (const auto& entry : table.DataArray)
        (entry.Rank == None ? first : ranked).push_back(entry);

    BusinessDatas.clear();
    // The deal with the first partner depends on how much the former boss likes the player.
    const int boss = BossState ? BossState() : 0;
    if (boss == 0 || first.empty()) {
        // An empty slot still takes index 0; without it the ranked partners would all move down by
        // one.
        BusinessDatas.emplace_back(std::nullopt);
    } else {
        std::stable_sort(first.begin(), first.end(),
                         [](const BusinessData& a, const BusinessData& b) { return a.Price < b.Price; });
        // The offers are sorted by price and the boss state picks one, counted from 1 and capped
        // at the last. With three offers, state 2 takes index 1 and state 5 takes index 2, the
        // dearest.
        BusinessDatas.emplace_back(
            first[static_cast<std::size_t>(std::min<int>(boss, static_cast<int>(first.size())) - 1)]);
    }

    const int rank = GetBusinessStrRankToStateRank(PlayerManager::GetInstance()->DispatchRank);
    // Rank "Two" opens the first two ranked partners as slots 1 and 2 and leaves the rest locked.
    // The minimum covers a table with fewer partners than the rank asks for.
    const auto open = std::min<std::size_t>(static_cast<std::size_t>(rank), ranked.size());
    for (std::size_t i = 0; i < open; ++i)
        BusinessDatas.emplace_back(ranked[i]);
    businessDataJson.DataArray.assign(ranked.begin() + static_cast<std::ptrdiff_t>(open), ranked.end());
    CharacterManager* roster = CharacterManager::GetInstance();
    // Comes last because the repair judges every dispatch against the slots just filled.
    if (RepairDispatch(roster->CharacterStatuses) > 0) roster->Save();
}

// Releases dispatches that no longer hold and returns their number. Saving is left to the caller.
int DispatchManager::RepairDispatch(std::vector<CharacterStatus>& roster) const {
    int released = 0;
    std::vector<int> staff(BusinessDatas.size(), 0);
    for (CharacterStatus& c : roster) {
        CharacterData& d = c.Mydata;
        if (d.BusinessName.empty()) continue;
        const int at = BusinessNameIndex(d.BusinessName);
        const bool open = at >= 0 && std::size_t(at) < BusinessDatas.size() && BusinessDatas[std::size_t(at)];
        std::string why;
        // The order of the tests matters: `staff` is counted only for members at an open partner,
        // and the slot is read only once it is known to be filled. Places go in roster order, so
        // with a staff size of 4 the fifth member listed is released.
        if (d.Role == 0)
            why = "is not a member";
        else if (!open)
            why = "works at " + d.BusinessName + ", which is not an open partner";
        else if (++staff[std::size_t(at)] > GetDispatchPossibleNum(BusinessDatas[std::size_t(at)]->Rank))
            why = "is beyond the staff size of " + d.BusinessName;
        if (why.empty()) continue;
        eng::Log::warning("社員データ: " + d.Name + " " + why + "; dispatch released");
        d.BusinessName.clear();
        ++released;
    }
    return released;
}

// An empty text counts as None without a warning; an unknown one also gives None, but is logged.
int DispatchManager::GetBusinessStrRankToStateRank(std::string_view text) {
    if (text.empty()) return None;
    for (std::size_t i = 0; i < kRankNames.size(); ++i)
        if (text == kRankNames[i]) return static_cast<int>(i);
    eng::Log::warning("取引ランクが不正です: " + std::string(text));
    return None;
}

// A rank out of range gives an empty string, which PlayerManager::UpdateDispatchRank ignores.
std::string DispatchManager::GetBusinessRankToStr(int rank) {
    if (rank < None || rank >= BusinessRankStateNum) return {};
    return kRankNames[static_cast<std::size_t>(rank)];
}

// AddArray must run first: both work on the front of the queue, and the reverse order would drop
// one partner and open the next. From a queue of 3, 4, 5, partner 3 is opened and 4, 5 remain. The
// player's DispatchRank is not changed here, yet the next load opens partners by it, so the caller
// has to raise it too.
void DispatchManager::UpdateArray() {
    AddArray();
    RemoveArray();
}

void DispatchManager::AddArray() {
    if (businessDataJson.DataArray.empty()) return;
    BusinessDatas.emplace_back(businessDataJson.DataArray.front());
}

void DispatchManager::RemoveArray() {
    if (businessDataJson.DataArray.empty()) return;
    businessDataJson.DataArray.erase(businessDataJson.DataArray.begin());
}

bool DispatchManager::IsNextBusinessCondition(int sales, int technique) const {
    if (businessDataJson.DataArray.empty()) return false;
    return GetPlayerCondition(sales, technique) >= businessDataJson.DataArray.front().Condition;
}

// Two places come with just meeting the condition and two more with each level above it, up to the
// cap: a lead of 0 gives 2, a lead of 1 gives 4, a lead of -1 gives 0. A partner that is not open
// also gives 0.
int DispatchManager::GetDispatchPossibleNum(int rank) const {
    const auto partner = GetBusinessStateRankToData(rank);
    if (!partner) return 0;
    const CharacterStatus& player = PlayerManager::GetInstance()->Mystatus;
    const long long lead = static_cast<long long>(player.LevelOf(AbilityNumber::Sales)) +
                           player.LevelOf(AbilityNumber::Technique) - partner->Condition;
    return static_cast<int>(std::max(2 * std::min<long long>(lead, DispatchPossibleDifferenceMax) + 2, 0LL));
}

// Sales and Technique are added, so one can make up for the other: 6 and 1 meet a condition of 7
// just as 3 and 4 do. The sum is widened to avoid overflow.
bool DispatchManager::CanCharacterGoToDispatch(int condition, const std::array<int, 7>& level) {
    return static_cast<long long>(level[ToIndex(AbilityNumber::Sales)]) +
               level[ToIndex(AbilityNumber::Technique)] >=
           condition;
}

bool DispatchManager::CanCharacterGoToDispatch(const BusinessData& data, const std::array<int, 7>& level) {
    return CanCharacterGoToDispatch(data.Condition, level);
}

int DispatchManager::BusinessNameIndex(std::string_view name) {
    for (std::size_t i = 0; i < BusinessName.size(); ++i)
        if (name == BusinessName[i]) return static_cast<int>(i);
    return -1;
}

// The answer -1 stands for an unknown name, a partner still locked and an empty first slot alike,
// so callers must test for it before using the price.
int DispatchManager::GetBusinessNameToPrice(std::string_view name) const {
    // Asked once per member each month: look at the slot without copying the record.
    const int index = BusinessNameIndex(name);
    if (index < 0 || static_cast<std::size_t>(index) >= BusinessDatas.size()) return -1;
    const auto& partner = BusinessDatas[static_cast<std::size_t>(index)];
    return partner ? partner->Price : -1;
}

// An unknown name passes on as -1, which the lookup by rank turns into no partner.
std::optional<BusinessData> DispatchManager::GetBusinessNameToData(std::string_view name) const {
    return GetBusinessStateRankToData(BusinessNameIndex(name));
}

// Hands out a copy, so changing the result does not alter the slot.
std::optional<BusinessData> DispatchManager::GetBusinessStateRankToData(int rank) const {
    if (rank < 0 || static_cast<std::size_t>(rank) >= BusinessDatas.size()) return std::nullopt;
    return BusinessDatas[static_cast<std::size_t>(rank)];
}

// An unknown rank name is read as None and therefore yields the first partner, if there is one.
std::optional<BusinessData> DispatchManager::GetBusinessStrRankToData(std::string_view rank) const {
    return GetBusinessStateRankToData(GetBusinessStrRankToStateRank(rank));
}

eng::Json DispatchManager::Snapshot() const {
    eng::Json open = eng::Json::array();
    // An empty slot is written as null rather than left out, so positions in the list still equal
    // slot numbers.
    for (const auto& entry : BusinessDatas)
        open.push_back(entry ? eng::Json(*entry) : eng::Json());
    eng::Json j = eng::Json::object();
    j["Enabled"] = enabled();
    j["BusinessDatas"] = std::move(open);
    j["Locked"] = businessDataJson.DataArray;
    return j;
}
