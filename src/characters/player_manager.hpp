#pragma once
// The single owner of the player's record and of a few player-wide values (dispatch rank,
// drinking capacity, clear points). Created on first use from the player file; the file is
// written on every wallet change, rank change and SavePlayerData.
#include "characters/character_status.hpp"
#include "characters/player_data_controller.hpp"
#include "engine/base/json.hpp"
#include "frame/prefs_utility.hpp"

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

// The result of one game of mahjong at the parlour, already applied to the player.
struct MahjongOutcome {
    static constexpr const char* Speaker = "Y口";
    bool Win = false;
    int Money = 0;  // signed change of the wallet
    int Strain = 0; // signed change of Mentalhelth asked for (before clamping)
    // "9,000円勝った！" or "4,000円\n負けてしまった・・・。": the dialog after the script.
    std::string ResultText;
};

// The dice of one game: b + c ≥ 101 wins, with c = clamp(5L, 25, 75); a in L..2L sets the stakes.
struct MahjongRoll {
    bool Win = false;
    int A = 0;
};

class PlayerManager : public PlayerDataController {
public:
    static constexpr const char* BossName = "T口";
    // The player's standing in Mydata.Role: 0 without a job, 1 salaried, this once founded.
    static constexpr int PresidentRole = 2;
    static constexpr const char* PlayerTag = "{username}";
    // Mental strain ("health" misspelt) gained on a mahjong loss, lost on a win.
    static constexpr int MAHJONG_MENTAL_HELTH = 10;
    static constexpr int LiquorDown = 5;
    static constexpr const char* MahjongKey = PrefsKey::Mahjong;
    static constexpr const char* QuitLabel = "退職";
    static constexpr const char* PartTimeLabel = "バイト";
    static constexpr std::array<const char*, 5> Expense{"社員が差し入れしたものの",
                                                        "社内で使用する参考書等の", "社員の勉強会の",
                                                        "社員の飲み会の", "事務所の修繕"};

    // What follows a game of mahjong: play the MAHJONG_WIN or MAHJONG_LOSE script with the
    // speaker "Y口" and everyone shown, then the result dialog, then a normal-speed fade in
    // which the turn checks run without time passing and the date strip is redrawn.
    using MahjongContinuation = std::function<void(const MahjongOutcome&)>;
    // Shows `text` in a dialog box; once it is closed runs `behindCurtain` during a fade.
    using DialogThenFade = std::function<void(const std::string& text, std::function<void()> behindCurtain)>;

    // Set by the parlour (or the dialogue layer): how a game reached through
    // UpdateAbility(LiquorPower, 3) is presented. Class-wide, reset with the statics.
    static MahjongContinuation MahjongPresentation;

    // The player's record ("my status"). This and the four below are keys of the save slots
    // under these spellings.
    CharacterStatus Mystatus;
    std::string DispatchRank;
    // The "additional" entry of the action menu: "退職" while salaried, else "バイト".
    std::string AditionalEvent = PartTimeLabel;
    int clearPoint = 0;  // the points of the ending reached, shown on the score screen
    int LiquorStack = 0; // drinking capacity left this half-day; each drink takes LiquorDown

    // Created on first use (reads, and on a first start creates, the player file); never null.
    static PlayerManager* GetInstance();
    // Drops the instance so that the next GetInstance reloads the file.
    static void InitInstance();
    static bool HasInstance();

    std::string GetBossName() const { return BossName; }
    std::string GetPlayerTag() const { return PlayerTag; }

    // Sets AditionalEvent from the standing ("退職" while salaried), then writes the file.
    void SavePlayerData();
    // Takes the record and rank of a save slot; does not write.
    void LoadData(const CharacterStatus& status, std::string_view dispatchRank);

    // LiquorPower goes to DrinkLiquor (so 3 plays mahjong); others add points with the item
    // bonus. Not saved here.
    void UpdateAbility(AbilityNumber ability, int value);
    // Clamps every ability and refreshes all levels with the item bonuses.
    void CheckMyLevel();
    // value 3: a game of mahjong; below 2: only uses up capacity; otherwise one drink.
    void DrinkLiquor(int value);
    // One game: rolls, applies money, strain, skill and the win count, saves the player, then
    // hands the outcome to `then` (or, when empty, to MahjongPresentation if set).
    MahjongOutcome MahjongFight(const MahjongContinuation& then = {});
    // Rolls the dice for MahjongPower level `level` (two draws of the game's generator).
    static MahjongRoll RollMahjong(int level);

    void WalletUpdate(int pay);
    void SetRole(int standing);
    // Stores the dispatch rank's name ("None" … "Five", GetBusinessRankToStr of DispatchManager)
    // and writes the file; an empty name is ignored.
    void UpdateDispatchRank(const std::string& rankName);
    void UpdateState(int physic, int mental);

    // The weekly recovery of fatigue and strain.
    void RefreshHealth();
    // 10 × ⌊L/3⌋ + 2 × (L mod 3) for the Leadership level L.
    int GetLimitEmployeeNum() const;
    // The monthly expense in yen (never negative).
    int GetManagementCost() const;
    // Builds the payment message and hands it with the payment (money −= cost, saved) to
    // `present`; without a presenter the payment is made at once. Returns the message.
    std::string ManagementCostPay(int cost, const DialogThenFade& present = {});

    // {"Mystatus":{Level,Mydata},"DispatchRank":…,"LiquorStack":…,"AditionalEvent":…,"clearPoint":…}
    eng::Json Snapshot() const;

private:
    PlayerManager();
    static std::unique_ptr<PlayerManager> instance_;
};
