/*
 * Derives levels from a record's ability points and does the sums that rest on both: pay, income,
 * wallet, strain and the favourability needed to hire. Points are the source and levels follow, so
 * a method that changes points calls CheckLevel straight after. Favourability also reads the
 * player through PlayerManager. Changes stay in memory; writing them to a file is left to the
 * caller.
 */
#include "characters/character_status.hpp"

#include "characters/player_manager.hpp"
#include "engine/base/log.hpp"
#include "engine/core/statics.hpp"
#include "engine/io/prefs.hpp"
#include "persistence/json_read.hpp"
#include "persistence/json_util.hpp"

#include <algorithm>
#include <cstdint>
#include <limits>

std::function<int(std::string_view)> CharacterStatus::BusinessPrice;

namespace {

// Until the hook is set again after a reset, TakeCharacterPay answers 0.
eng::OnReset reset{[] { CharacterStatus::BusinessPrice = {}; }};

int clampToInt(std::int64_t v) {
    return static_cast<int>(std::clamp<std::int64_t>(v, std::numeric_limits<std::int32_t>::min(),
                                                     std::numeric_limits<std::int32_t>::max()));
}

// The player's level of an ability, as the player manager holds it.
int playerLevel(AbilityNumber number) {
    return PlayerManager::GetInstance()->Mystatus.LevelOf(number);
}

} // namespace

CharacterStatus::CharacterStatus() : CharacterStatus(CharacterData{}, false) {}

CharacterStatus::CharacterStatus(CharacterData data, bool isPlayer) : Mydata(std::move(data)) {
    SetLevel(isPlayer);
}

// Pays for one level after another until the points run out. With 4 points, costs 1 and 2 are
// paid, 1 is left and the next step costs 5, so the answer is 3. Zero or negative points give
// level 1.
int CharacterStatus::LevelForPoints(int points) {
    // Level i costs i + 2·⌊i/3⌋ points: 1, 2, 5, 6, 7, 10, … (165 in all for level 15).
    int rest = points;
    for (int i = 1; i < maxLevel; ++i) {
        const int cost = i + 2 * (i / 3);
        if (rest < cost) return i;
        rest -= cost;
    }
    return maxLevel;
}

bool CharacterStatus::StoredBonus(AbilityNumber number) {
    if (!IsAbilityIndex(ToIndex(number))) return false;
    return eng::Prefs::getInt(GetAbilityNumberName(number), 0) != 0;
}

// The bonus goes on top of the cap: 165 points with a bonus read as level 17, while the points
// stay as they are.
void CharacterStatus::CheckLevel(AbilityNumber number, bool bonus) {
    const int i = ToIndex(number);
    if (!IsAbilityIndex(i)) return;
    Level[static_cast<std::size_t>(i)] =
        LevelForPoints(Mydata.Ability[static_cast<std::size_t>(i)]) + (bonus ? BonusLevel : 0);
}

void CharacterStatus::SetLevel(bool isPlayer) {
    for (int i = 0; i < AbilityCount; ++i) {
        const auto number = static_cast<AbilityNumber>(i);
        CheckLevel(number, isPlayer && StoredBonus(number));
    }
}

void CharacterStatus::UpdateAbility(AbilityNumber number, int updateValue, bool bonus) {
    const int i = ToIndex(number);
    if (!IsAbilityIndex(i)) return;
    // A change of 0 must not ask for the player's Charisma: the PlayerManager constructor
    // re-levels Favorite with 0 points, and calling GetInstance at that moment would start a
    // second construction. With Charisma level 10, +3 becomes +5.
    std::int64_t add = updateValue;
    // Charisma helps to be liked: positive favourability changes get a fifth of its level.
    if (number == AbilityNumber::Favorite && updateValue > 0)
        add += std::max(playerLevel(AbilityNumber::Charisma), 0) / 5;
    auto& points = Mydata.Ability[static_cast<std::size_t>(i)];
    points = static_cast<int>(std::clamp<std::int64_t>(points + add, 0, AbilityLimit));
    CheckLevel(number, bonus);
}

void CharacterStatus::UpdateState(int physic, int mental) {
    Mydata.Physicalhelth = static_cast<int>(
        std::clamp<std::int64_t>(std::int64_t{Mydata.Physicalhelth} + physic, 0, CharacterData::HealthMax));
    Mydata.Mentalhelth = static_cast<int>(
        std::clamp<std::int64_t>(std::int64_t{Mydata.Mentalhelth} + mental, 0, CharacterData::HealthMax));
}

void CharacterStatus::WalletUpdate(int pay) {
    // With 10,000 in hand, a pay of -30,000 leaves Money at 0 and adds -20,000 to Debt, which
    // therefore counts downwards. The floor limits what one call can add, and later income does
    // not reduce the debt here.
    const std::int64_t money =
        std::clamp<std::int64_t>(std::int64_t{Mydata.Money} + pay, MoneyFloor, CharacterData::MoneyMax);
    if (money < 0) {
        Mydata.Debt = clampToInt(std::int64_t{Mydata.Debt} + money);
        Mydata.Money = 0;
    } else {
        Mydata.Money = static_cast<int>(money);
    }
}

int CharacterStatus::GetCharacterPay() const {
    // Technique level 5 and Sales level 3 give 150,000 + 4,000 × 8 = 182,000.
    return clampToInt(defaultPay +
                      std::int64_t{professionalPay} *
                          (std::int64_t{LevelOf(AbilityNumber::Technique)} + LevelOf(AbilityNumber::Sales)));
}

int CharacterStatus::TakeCharacterPay() const {
    if (!BusinessPrice) return 0;
    const int price = BusinessPrice(Mydata.BusinessName);
    // A partner that is not open (price −1) earns nothing rather than costing money.
    if (price < 0) return 0;
    return clampToInt(std::int64_t{gains} * price);
}

// Personal picks the ability on which the two are compared. If the person has level 6 in it and
// the player level 4, Charisma 5 and role 2, the result is 12 + 6 - 4 - 1 - 5 = 8. It never falls
// below 5, however strong the player is.
int CharacterStatus::GetApprovalFavorite() const {
    const auto personal =
        static_cast<AbilityNumber>(std::clamp(Mydata.Personal, 0, ToIndex(AbilityNumber::Leadership)));
    const CharacterStatus& player = PlayerManager::GetInstance()->Mystatus;
    const std::int64_t required = std::int64_t{RequiredValue} + LevelOf(personal) - player.LevelOf(personal) -
                                  std::max(player.LevelOf(AbilityNumber::Charisma), 0) / 5 -
                                  5 * (std::max(player.Mydata.Role, 0) / 2);
    return static_cast<int>(std::clamp<std::int64_t>(required, 5, 99));
}

bool CharacterStatus::ApprovalJoinCompany() const {
    const int required = GetApprovalFavorite();
    eng::Log::info("必要好感度 : " + std::to_string(required));
    // The comparison uses the Favorite level, not its points.
    return LevelOf(AbilityNumber::Favorite) >= required;
}

std::string CharacterStatus::GetCharacterJson() const {
    const eng::Json j = Mydata;
    return JsonUtil::Dump(j);
}

std::string CharacterStatus::GetRoleToString(int role) {
    switch (static_cast<RoleState>(role)) {
    case RoleState::Employee:
        return "Employee";
    case RoleState::Leader:
        return "Leader";
    case RoleState::Manager:
        return "Manager";
    case RoleState::Division:
        return "Division";
    default:
        return "non";
    }
}

std::string CharacterStatus::GetRoleToUIText(int role) {
    switch (static_cast<RoleState>(role)) {
    case RoleState::Employee:
        return "社員";
    case RoleState::Leader:
        return "リーダー";
    case RoleState::Manager:
        return "マネージャー";
    case RoleState::Division:
        return "事業部長";
    default:
        return "non";
    }
}

// Text other than the three titles counts as Employee, so "non" from GetRoleToUIText also comes
// back as Employee.
int CharacterStatus::GetRole(std::string_view text) {
    if (text == "リーダー") return static_cast<int>(RoleState::Leader);
    if (text == "マネージャー") return static_cast<int>(RoleState::Manager);
    if (text == "事業部長") return static_cast<int>(RoleState::Division);
    return static_cast<int>(RoleState::Employee);
}

void to_json(eng::Json& j, const CharacterStatus& status) {
    j = eng::Json::object();
    j["Level"] = status.Level;
    j["Mydata"] = status.Mydata;
}

void from_json(const eng::Json& j, CharacterStatus& status) {
    if (!j.is_object()) throw std::invalid_argument("expected a JSON object for CharacterStatus");
    // Everything is read into a local first, so an exception leaves the caller's object unchanged.
    CharacterStatus r;
    if (const eng::Json* data = JsonRead::Member(j, "Mydata"); data && data->is_object()) {
        r.Mydata = data->get<CharacterData>();
    }
    // Levels from the points come first because they stand in where the stored array is short or
    // absent. Stored levels then replace them, which keeps a player's bonus; a stored 0 becomes 1
    // and entries past the seventh are ignored.
    r.SetLevel(false);
    if (const eng::Json* level = JsonRead::Member(j, "Level"); level && level->is_array()) {
        for (std::size_t i = 0; i < r.Level.size() && i < level->size(); ++i)
            r.Level[i] = std::clamp(JsonRead::Int((*level)[i], r.Level[i]), 1,
                                    CharacterStatus::maxLevel + CharacterStatus::BonusLevel);
    }
    status = std::move(r);
}
