#pragma once
// An open call for staff, started from the company menu: a fee, then 0..n newcomers who join at
// once, each one's monthly pay set aside from the player's money, and one half-day spent. The
// first call always brings the three people of the first-intake assets. "Recruit" misspelt.
#include "characters/character_status.hpp"

#include <array>
#include <optional>
#include <string>
#include <vector>

class EmployeeRicruit {
public:
    static constexpr int DefaultRicruitPeopleNum = 3;
    static constexpr int RicruitMoney = 500000;
    static constexpr float RandomRange = 2.0f;
    static constexpr const char* RicruitKey = "EmployeeRicruit";
    static constexpr std::array<const char*, 3> FirstRicruitCharacterPath{"KbuData", "NdukaData",
                                                                          "SmotoData"};

    static constexpr const char* TimeOverText = "社員募集を行える時間帯を\n過ぎているようだ";
    static constexpr const char* NoFeeText = "社員募集に必要な経費を持っていないようだ";
    static constexpr const char* NoPayText = "社員の別途確保しておく給料分の所持金を持っていないようだ";
    static constexpr const char* Recruit = "募集する";
    static constexpr const char* LeaveIt = "やめておく";

    // Head count of the next call while it is above 0 (3, 2, 1, then 0 for good).
    int ricruitNumber;
    // Pay set aside during the current call.
    int characterPay = 0;

    EmployeeRicruit();

    // Why a call cannot start now (the dialog texts, in order), or nothing when it can.
    static std::optional<std::vector<std::string>> Refusal(int timeOfDay, int money);
    // The head count of a call: the fixed count while it lasts, else the Charisma roll
    // ⌊x + r⌋ for r in [0, 2] and x = 0.05 + 0.03 × level.
    static int RollCount(int ricruitNumber, int charismaLevel);
    // `count` new people with random names and abilities, set apart from the roster; their
    // names differ from the roster's and from each other.
    static std::vector<CharacterStatus> Candidates(int count);
    // The three people of the first intake, as non-player records.
    static std::vector<CharacterStatus> FirstIntake();

    void RequestRecruit();
    bool CanRicruit();
    void RecruitStart();
    void RicruitCheck();
    void FirstRecruit();
    void NormalRicruit(int count);
    void SuccessRicruit(std::vector<CharacterStatus> list);
    void FailedRicruit();
    void CharacterSpeachRicruit(std::vector<CharacterStatus> list);
    void Finish();
};
