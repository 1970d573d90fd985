/*
 * Holds the one live roster and carries out the changes made to it. The first GetInstance builds
 * the object and loads the file; after that, operations typically find a record by name, edit it
 * in place and save the whole list. Names also serve as the links from people to their boss, so
 * creation looks for an unused name and removal resets the links. Pointers returned by Find point
 * into the list and must not be kept across an addition or a removal. Other methods total the pay,
 * train abilities or export the records as JSON.
 */
#include "characters/character_manager.hpp"

#include "calendar/day_calendar.hpp"
#include "calendar/day_canvas_manager.hpp"
#include "characters/player_manager.hpp"
#include "engine/base/log.hpp"
#include "engine/base/random.hpp"
#include "engine/core/statics.hpp"
#include "engine/io/prefs.hpp"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <unordered_map>

std::unique_ptr<CharacterManager> CharacterManager::instance_;
// May be empty; Dismissal then behaves as if the founding had not ended.
std::function<bool()> CharacterManager::FoundingEnded;

namespace {

eng::OnReset reset{[] {
    // Drops the roster without saving; the next GetInstance reads the file again.
    CharacterManager::InitInstance();
    CharacterManager::FoundingEnded = {};
}};

// The code points of a name; a byte that does not start a valid sequence counts as one
// character of its own, so any text can be measured.
std::vector<char32_t> codePoints(std::string_view s) {
    std::vector<char32_t> out;
    std::size_t i = 0;
    while (i < s.size()) {
        const auto b = static_cast<unsigned char>(s[i]);
        // The lead byte gives the sequence length, and 0 marks a byte that cannot start one.
        // Example: E3 81 82 has length 3 and starts with 3; the next bytes make it 0xC1 and then
        // 0x3042.
        int len = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 0;
        char32_t cp = len == 1 ? b : len == 2 ? (b & 0x1F) : len == 3 ? (b & 0x0F) : (b & 0x07);
        // Checking the full length first keeps the loop below from reading past the end of a
        // cut-off sequence.
        bool ok = len > 0 && i + static_cast<std::size_t>(len) <= s.size();
        for (int k = 1; ok && k < len; ++k) {
            const auto c = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
            if ((c >> 6) != 0x2) ok = false;
            cp = (cp << 6) | (c & 0x3F);
        }
        if (!ok) {
            // One replacement character for one byte, then decoding resumes at the next byte, so
            // the loop always advances.
            out.push_back(0xFFFD);
            ++i;
        } else {
            out.push_back(cp);
            i += static_cast<std::size_t>(len);
        }
    }
    return out;
}

int clampToInt(std::int64_t v) {
    return static_cast<int>(std::clamp<std::int64_t>(v, std::numeric_limits<std::int32_t>::min(),
                                                     std::numeric_limits<std::int32_t>::max()));
}

bool isMember(const CharacterStatus& c) {
    return c.Mydata.Role != static_cast<int>(RoleState::Non);
}

// A Personal outside the four emphasis abilities is read as the nearest of them.
AbilityNumber emphasisOf(const CharacterStatus& c) {
    // Examples: -1 is read as 0, and anything above Leadership is read as Leadership.
    return static_cast<AbilityNumber>(std::clamp(c.Mydata.Personal, 0, ToIndex(AbilityNumber::Leadership)));
}

// A copy of today's five slots; outside the game screen the calendar's file holds the date.
DayDate currentDate() {
    if (DayCanvasManager::Instance) return DayCanvasManager::Instance->NowTime();
    return DayCalendar::OrInit(DayCalendar::LoadToday());
}

} // namespace

CharacterManager* CharacterManager::GetInstance() {
    if (!instance_) {
        // The pointer is set before loading, so a GetInstance call made during the load finds this
        // object instead of building another.
        instance_ = std::make_unique<CharacterManager>();
        instance_->LoadCharacter();
    }
    return instance_.get();
}

void CharacterManager::InitInstance() {
    // Pointers obtained earlier from GetInstance or Find are dangling after this.
    instance_.reset();
}

bool CharacterManager::HasInstance() {
    return instance_ != nullptr;
}

void CharacterManager::LoadCharacter() {
    // A second call must not replace the live list with the file's content; CreateNewCharacter
    // relies on this when it calls here each time.
    if (loaded_) return;
    CharacterStatuses = GetCharacters();
    loaded_ = true;
    Save();
}

void CharacterManager::SaveCharacterData(const std::vector<CharacterData>& list) {
    SaveCharacteres(list);
}

void CharacterManager::SaveCharacterData(const std::vector<CharacterStatus>& list) {
    SaveCharacteres(list);
}

void CharacterManager::Save() {
    SaveCharacteres(CharacterStatuses);
}

// Exact match, first in roster order. The pointer stays good only until the list grows, shrinks or
// is reloaded.
CharacterStatus* CharacterManager::Find(std::string_view name) {
    for (auto& c : CharacterStatuses)
        if (c.Mydata.Name == name) return &c;
    return nullptr;
}

const CharacterStatus* CharacterManager::Find(std::string_view name) const {
    for (const auto& c : CharacterStatuses)
        if (c.Mydata.Name == name) return &c;
    return nullptr;
}

std::string CharacterManager::RandomName() {
    // The upper bound of range is excluded: offsets 0 to 24 give the letters A to Y.
    std::string name(1, static_cast<char>(ascii_A + eng::Random::range(0, alphabetsNum)));
    name += characterConstName[static_cast<std::size_t>(
        eng::Random::range(0, static_cast<int>(characterConstName.size())))];
    return name;
}

std::string CharacterManager::SuffixForNumber(int k) {
    // Bijective base 26 of k + 1: A … Z, AA … AZ, BA …
    std::string out;
    long long n = static_cast<long long>(std::max(k, 0)) + 1;
    while (n > 0) {
        // Taking 1 off before each remainder leaves no zero digit. Example: k = 26 starts at 27,
        // becomes 26, gives A and leaves 1, which becomes 0 and gives another A: "AA". A negative
        // k is treated as 0.
        --n;
        out.insert(out.begin(), static_cast<char>(ascii_A + n % alphabetNum));
        n /= alphabetNum;
    }
    return out;
}

int CharacterManager::SameNameRetouch(const std::string& name) {
    std::vector<int> codes;
    for (auto& c : CharacterStatuses) {
        // Matches the name anywhere inside another, so numbered namesakes are found as well as the
        // bare one.
        if (c.Mydata.Name.find(name) == std::string::npos) continue;
        auto chars = codePoints(c.Mydata.Name);
        // Two code points are taken to be the bare name, three or more a name with a suffix.
        if (chars.size() == 2) {
            // The holder of the bare name becomes …A, and its subordinates follow it.
            const std::string old = c.Mydata.Name;
            for (auto& other : CharacterStatuses)
                if (other.Mydata.Boss == old) other.Mydata.Boss += "A";
            c.Mydata.Name += "A";
            // Keeps the decoded copy in step with the new name, so the A just given out is counted
            // as used below.
            chars.push_back(U'A');
        }
        if (chars.size() >= 3) {
            long long code = chars[2];
            // Maps two letters to the numbers after Z: "AA" is 65 + 65 - 39 = 91, which is 65 +
            // 26. "BA" gives 92, the same as "AB", so the caller still has to check the resulting
            // name.
            if (chars.size() >= 4) code += static_cast<long long>(chars[3]) - 39;
            codes.push_back(static_cast<int>(std::min<long long>(code, std::numeric_limits<int>::max())));
        }
    }
    // Takes the lowest free number, so gaps are filled: with A and C in use the result is 1, for
    // B.
    int k = 0;
    while (std::find(codes.begin(), codes.end(), ascii_A + k) != codes.end())
        ++k;
    return k;
}

CharacterStatus CharacterManager::CreateNewCharacter(std::optional<std::string> requested) {
    std::string name = requested && !requested->empty() ? *requested : RandomName();
    // Does nothing once loaded; otherwise the name test below would run against an empty list.
    LoadCharacter();
    const bool used =
        std::any_of(CharacterStatuses.begin(), CharacterStatuses.end(),
                    [&](const CharacterStatus& c) { return c.Mydata.Name.find(name) != std::string::npos; });
    if (used) {
        const std::string base = name;
        // Example: if "Xy" exists, it is renamed "XyA", its code 65 is in use, k becomes 1 and the
        // new person is "XyB".
        int k = SameNameRetouch(base);
        // Beyond the two-letter codes the numbering rule repeats itself; keep names unique.
        while (Find(base + SuffixForNumber(k)))
            ++k;
        name = base + SuffixForNumber(k);
    }

    CharacterData data;
    data.Name = name;
    // The size is taken before the new record is added, so this covers at most the first two
    // people.
    const bool early =
        CharacterStatuses.size() <= 1 && PlayerManager::GetInstance()->Mystatus.Mydata.Dissatisfaction == 0;
    // The first people of a game are salespeople, so that the first deals can be made.
    data.Personal = early ? ToIndex(AbilityNumber::Sales) : eng::Random::range(0, 4);
    // The random values run from 0 to 14, so the emphasis ability at 15 is above the others.
    for (int i = 0; i < AbilityCount; ++i)
        data.Ability[static_cast<std::size_t>(i)] = i == data.Personal ? 15 : eng::Random::range(0, 15);
    // Has to follow the loop, which fills this ability with a random value too.
    data.Ability[static_cast<std::size_t>(ToIndex(AbilityNumber::Favorite))] = 0;

    CharacterStatuses.emplace_back(std::move(data), false);
    // The caller gets a copy, so editing it does not change the roster; use Find for the live
    // record.
    CharacterStatus created = CharacterStatuses.back();
    Save();
    return created;
}

void CharacterManager::AddCharacterToCompany(std::string_view name) {
    CharacterStatus* c = Find(name);
    if (!c) return;
    // Overwrites whatever role the person had. The date set next also matters to GetEmployeeMoney,
    // which returns 0 until someone has one.
    c->Mydata.Role = static_cast<int>(RoleState::Employee);
    c->Mydata.Daydata = currentDate();
    Save();
}

void CharacterManager::SetRole(std::string_view name, int role) {
    CharacterStatus* c = Find(name);
    if (!c) {
        eng::Log::warning("SetRole: " + std::string(name) + " is not in the roster");
        return;
    }
    // Role 0 takes the person out of the company but leaves the record in the roster.
    c->Mydata.Role = std::clamp(role, 0, static_cast<int>(RoleState::Division));
    Save();
}

void CharacterManager::Dismissal(std::string_view name) {
    const auto it = std::find_if(CharacterStatuses.begin(), CharacterStatuses.end(),
                                 [&](const CharacterStatus& c) { return c.Mydata.Name == name; });
    if (it == CharacterStatuses.end()) {
        eng::Log::warning("Dismissal: " + std::string(name) + " is not in the roster");
        return;
    }
    // The person leaving is still in the list and is changed as well, which has no effect since
    // the record is erased below. Editing in place keeps the iterator valid.
    for (auto& c : CharacterStatuses) {
        if (isMember(c))
            c.Mydata.Dissatisfaction =
                std::clamp(c.Mydata.Dissatisfaction + 5, 0, CharacterData::DissatisfactionMax);
        if (c.Mydata.Boss == name) c.Mydata.Boss = "non";
    }
    PlayerManager* player = PlayerManager::GetInstance();
    // The pay set aside at recruitment goes back while the company does not exist yet.
    if (player->Mystatus.Mydata.Role != 2) player->WalletUpdate(it->GetCharacterPay());
    // The pay had to be read before this, because erasing invalidates the iterator. The name is
    // not read again either, as it may be a view into the erased record.
    CharacterStatuses.erase(it);
    if (FoundingEnded && FoundingEnded())
        eng::Prefs::setInt(CharacterRemoveKey, eng::Prefs::getInt(CharacterRemoveKey, 0) + 1);
    Save();
}

void CharacterManager::RemoveCharacterData(const CharacterStatus& status) {
    // Copied because the argument may be an element of the roster itself, and erasing moves the
    // elements after it.
    const std::string name = status.Mydata.Name;
    const auto it = std::find_if(CharacterStatuses.begin(), CharacterStatuses.end(),
                                 [&](const CharacterStatus& c) { return c.Mydata.Name == name; });
    if (it == CharacterStatuses.end()) {
        eng::Log::warning("キャラクターが存在しなかったため、除外することが出来ませんでした。\n\n" + name);
        return;
    }
    // Unlike Dismissal, this neither upsets the remaining members nor returns any pay.
    CharacterStatuses.erase(it);
    for (auto& c : CharacterStatuses)
        if (c.Mydata.Boss == name) c.Mydata.Boss = "non";
    Save();
}

void CharacterManager::UpdateAbility(std::string_view name, AbilityNumber number, int value) {
    // Any name containing the player's tag goes to the player's own record and never reaches the
    // roster.
    if (name.find(PlayerManager::PlayerTag) != std::string_view::npos) {
        PlayerManager* player = PlayerManager::GetInstance();
        player->UpdateAbility(number, value);
        player->SavePlayerData();
        return;
    }
    if (name.empty()) {
        eng::Log::warning("UpdateAbility: no character name given");
        return;
    }
    CharacterStatus* c = Find(name);
    if (!c) {
        // The new person may get a suffix and so a name other than the one requested, hence the
        // lookup by the returned name.
        const std::string created = CreateNewCharacter(std::string(name)).Mydata.Name;
        c = Find(created);
        if (!c) return;
    }
    c->UpdateAbility(number, value, false);
    Save();
}

void CharacterManager::UpdateState(std::string_view name, int physic, int mental) {
    CharacterStatus* c = Find(name);
    if (!c) return;
    c->UpdateState(physic, mental);
    Save();
}

void CharacterManager::DissatisfactionHalved(std::string_view name) {
    CharacterStatus* c = Find(name);
    if (!c) return;
    // Integer division: 51 becomes 25 and 1 becomes 0.
    c->Mydata.Dissatisfaction /= 2;
    Save();
}

void CharacterManager::UpdateDispatch(const std::vector<CharacterStatus>& list,
                                      std::string_view businessName) {
    // All names are checked before anything changes, so one unknown name leaves every assignment
    // as it was.
    for (const auto& entry : list) {
        if (!Find(entry.Mydata.Name)) {
            eng::Log::warning("UpdateDispatch: " + entry.Mydata.Name + " is not in the roster");
            return;
        }
    }
    // Clearing first releases people who are no longer on the list; an empty list releases
    // everyone from this business.
    for (auto& c : CharacterStatuses)
        if (c.Mydata.BusinessName == businessName) c.Mydata.BusinessName.clear();
    // Find needs no null test here, since the first loop has shown that each name exists.
    for (const auto& entry : list)
        Find(entry.Mydata.Name)->Mydata.BusinessName = std::string(businessName);
    Save();
}

std::string CharacterManager::GetEmphasisAbility(std::string_view name) {
    CharacterStatus* c = Find(name);
    if (!c) return UnknownEmphasis;
    // An out-of-range value is replaced for good, not just for this answer, so later calls agree.
    // It is not saved here and reaches the file with the next save.
    if (c->Mydata.Personal < 0 || c->Mydata.Personal > ToIndex(AbilityNumber::Leadership))
        c->Mydata.Personal = eng::Random::range(0, static_cast<int>(AbilityName.size()));
    return AbilityName[static_cast<std::size_t>(c->Mydata.Personal)];
}

int CharacterManager::GetEmphasisAbilityNumber(std::string_view text) {
    for (std::size_t i = 0; i < AbilityName.size(); ++i)
        if (text == AbilityName[i]) return static_cast<int>(i);
    return -1;
}

int CharacterManager::GetEmployeeMoney() const {
    if (PlayerManager::GetInstance()->Mystatus.Mydata.Role <= 1) return 0;
    if (std::none_of(CharacterStatuses.begin(), CharacterStatuses.end(),
                     [](const CharacterStatus& c) { return !c.Mydata.Daydata.empty(); }))
        return 0;
    std::int64_t sum = 0;
    for (const auto& c : CharacterStatuses) {
        if (!isMember(c)) continue;
        // Members without a business cost their pay; the others add what TakeCharacterPay returns.
        // Example: idle members paid 300 and 200 and one assigned member bringing 900 give 400.
        sum += c.Mydata.BusinessName.empty() ? -std::int64_t{c.GetCharacterPay()} : c.TakeCharacterPay();
    }
    return clampToInt(sum);
}

// Counts the pay of every member as a cost, assigned or not: pays of 300 and 200 give -500.
int CharacterManager::GetCapital() const {
    std::int64_t sum = 0;
    for (const auto& c : CharacterStatuses)
        if (isMember(c)) sum -= c.GetCharacterPay();
    return clampToInt(sum);
}

void CharacterManager::CharactersStatusUp() {
    // Bosses train their people in the boss's own emphasis ability.
    std::unordered_map<std::string_view, AbilityNumber> memberEmphasis;
    // Collected before any training. The keys are views of the names in the roster, so no name may
    // change and no record may be added or removed while the map is in use.
    for (const auto& c : CharacterStatuses)
        if (c.Mydata.Role > 0) memberEmphasis.emplace(c.Mydata.Name, emphasisOf(c));

    for (auto& c : CharacterStatuses) {
        if (c.Mydata.Role <= 0) continue;
        // A boss who is "non", unknown or without a role leaves the member to train alone.
        const auto boss = c.Mydata.Boss == "non" ? memberEmphasis.end() : memberEmphasis.find(c.Mydata.Boss);
        const bool led = boss != memberEmphasis.end();
        const AbilityNumber p = led ? boss->second : emphasisOf(c);
        if (c.AbilityPoints(p) >= limitExp) {
            CharacterLimitExp(c);
            return;
        }
        if (led) {
            c.UpdateAbility(p, 3, false);
        } else {
            // Training alone also hands out 3 points, but split: 2 in the member's own emphasis
            // and 1 in a random one of the first four abilities, which may be the same one.
            c.UpdateAbility(p, 2, false);
            c.UpdateAbility(static_cast<AbilityNumber>(eng::Random::range(0, 4)), 1, false);
        }
    }
}

void CharacterManager::CharacterLimitExp(CharacterStatus& status) {
    // Only the first ability below the limit, in index order, gets the 3 points. If all of them
    // are at the limit, nothing changes.
    for (int i = 0; i <= ToIndex(AbilityNumber::Favorite); ++i) {
        const auto number = static_cast<AbilityNumber>(i);
        if (status.AbilityPoints(number) < limitExp) {
            status.UpdateAbility(number, 3, false);
            return;
        }
    }
}

eng::Json CharacterManager::Snapshot() const {
    // Starting from an explicit array makes an empty roster come out as [] instead of null.
    eng::Json records = eng::Json::array();
    for (const auto& c : CharacterStatuses)
        records.push_back(c.Mydata);
    eng::Json j = eng::Json::object();
    j["Mylist"] = std::move(records);
    return j;
}
