#pragma once
// The roster of every non-player character the player has met: acquaintances (role 0) and
// company members (roles 1..4), in creation order. Created on first use; every change that
// touches a character is written to the roster file at once (except where noted).
#include "characters/character_data_controller.hpp"
#include "characters/character_dissatisfact.hpp"
#include "characters/character_status.hpp"
#include "engine/base/json.hpp"
#include "frame/prefs_utility.hpp"

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class CharacterManager : public CharacterDataController {
public:
    // Settings-store key of the count of dismissals since the founding.
    static constexpr const char* CharacterRemoveKey = PrefsKey::CharacterRemove;
    // The ability cap (the dissatisfaction thresholds are CharacterDissatisfact's).
    static constexpr int limitExp = CharacterData::AbilityMax;
    // All 26 letters, for the suffixes that tell equal names apart (alphabetsNum is 25).
    static constexpr int alphabetNum = 26;
    static constexpr std::array<const char*, 10> characterConstName{"谷", "藤", "宮", "内", "原",
                                                                    "岡", "村", "山", "田", "橋"};
    static constexpr std::array<const char*, 4> AbilityName{"技術力", "魅力", "営業力", "統率力"};
    // What GetEmphasisAbility answers for a name that is not in the roster.
    static constexpr const char* UnknownEmphasis = "ステータス";

    // The roster, in creation (file) order.
    std::vector<CharacterStatus> CharacterStatuses;
    CharacterDissatisfact dissatis; // the dissatisfaction rules

    // Created and loaded on first use; never null.
    static CharacterManager* GetInstance();
    // Drops the instance: the next GetInstance reloads the file.
    static void InitInstance();
    static bool HasInstance();
    // Whether the founding story has ended; set where the screens are registered, since the
    // stories sit above this folder. Empty reads not ended. Cleared with the class-wide state.
    static std::function<bool()> FoundingEnded;

    // Reads the roster when none is held and writes it straight back.
    void LoadCharacter();
    // Writes the given list as the roster file (a save slot being loaded); the held roster is
    // not changed.
    void SaveCharacterData(const std::vector<CharacterData>& list);
    void SaveCharacterData(const std::vector<CharacterStatus>& list);
    // Writes the held roster.
    void Save();

    // A new character with a random name when `name` is empty or absent, renamed by the
    // duplicate rule when its name is already used; appended and saved. Returns a copy.
    CharacterStatus CreateNewCharacter(std::optional<std::string> name = std::nullopt);
    // One letter "A".."Y" and one surname, such as "K藤".
    std::string RandomName();
    // The suffix number k for a duplicate of `name` (letter 65 + k); renames a two-character
    // holder of the base name (A田 → A田A) and the bosses that pointed at it.
    int SameNameRetouch(const std::string& name);
    // The suffix text for k: "A".."Z" for 0..25, "AA".."AZ" for 26..51, then "BA" … on.
    static std::string SuffixForNumber(int k);

    // The character with exactly that name, or nullptr (pointer valid until the roster changes).
    CharacterStatus* Find(std::string_view name);
    const CharacterStatus* Find(std::string_view name) const;

    void AddCharacterToCompany(std::string_view name);
    void SetRole(std::string_view name, int role);
    void Dismissal(std::string_view name);
    void RemoveCharacterData(const CharacterStatus& status);

    // A name containing the player tag changes the player; an unknown name creates that person.
    void UpdateAbility(std::string_view name, AbilityNumber number, int value);
    void UpdateState(std::string_view name, int physic, int mental);
    void DissatisfactionHalved(std::string_view name);

    // Releases the partner's previous staff and assigns the listed characters (by name). When a
    // listed name is not in the roster nothing is changed.
    void UpdateDispatch(const std::vector<CharacterStatus>& list, std::string_view businessName);

    std::string GetEmphasisAbility(std::string_view name);
    static int GetEmphasisAbilityNumber(std::string_view text);

    // The company's monthly balance: income of dispatched members minus pay of idle ones.
    int GetEmployeeMoney() const;
    // Minus the total monthly pay of all members.
    int GetCapital() const;

    // The weekly growth of members (not saved here).
    void CharactersStatusUp();
    void CharacterLimitExp(CharacterStatus& status);

    // Forwards to the dissatisfaction rules.
    void DissatisfactionCheck() { dissatis.DissatisfactionCheck(); }
    void DissatisfactionUpdateToEmployees() { dissatis.DissatisfactionUpdateToEmployees(); }
    void Dissatisfaction() { dissatis.Dissatisfaction(); }
    void DissatisfactionReset() {
        dissatis.DissatisfactionReset();
        Save();
    }

    // The roster as it is serialised ({"Mylist":[…]}).
    eng::Json Snapshot() const;

private:
    bool loaded_ = false;
    static std::unique_ptr<CharacterManager> instance_;
};
