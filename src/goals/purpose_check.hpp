#pragma once
// The goals rules: which dangers, warnings and pieces of advice apply to the player right now.
// The goals button shows their count and colour, the goals screen their rows; both only read
// the game state, and so do these rules.
#include "calendar/day_data.hpp"
#include "characters/character_status.hpp"

#include <array>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <vector>

// Not a database: the base of the three threshold records of the goals.
class PurposeDataBase {
public:
    int MoneyValue = 5000;
};

class PurposeDanger : public PurposeDataBase {
public:
    int DangerPlayerDownVital = 80;
    int DangerDissatisfactionValue = 65;
    // "Too able": this many of Technique, Sales, Leadership above 164 (time to found a company).
    int DangerExcellenceValue = 2;
};

class PurposeWarning : public PurposeDataBase {
public:
    // Years added to the money threshold of the warning: money ≤ 5000 × (5 + year + 1).
    int WarningMoneySubYearValue = 5;
    int WarningPlayerDownVital = 50;
    int WarningDissatisfactionValue = 45;
    int WarningEmployeeLimitValue = 3;
    int WarningLossEmployeeValue = 3; // "few employees": at most this many members
};

class PurposeSafety : public PurposeDataBase {
public:
    int FoundingPurposeStatusValue = 4;
};

class PurposeCheck {
public:
    enum PURPOSE_STATE { Safety = 0, Warning = 1, Danger = 2 };

    static constexpr const char* SafetyColor = "#A1FF64";
    static constexpr const char* WarningColor = "#F6EC75";
    static constexpr const char* DangerColor = "#FF2A3C";
    // Advice on the boss relation ("Friendly" misspelt) before founding, by GetBossState (0..2).
    static constexpr std::array<const char*, 3> BossFrendlyText{"上司との仲は深まってないようだ",
                                                                "上司との仲がそれなりに深まっているようだ",
                                                                "上司との仲がとても深いようだ"};

    // Everything the goals read. LiveFacts() gathers it from the running game; tests fill it.
    struct Facts {
        CharacterStatus player;
        std::vector<CharacterStatus> roster;
        DayDate now;                // missing slots read as 0
        bool founded = false;       // the founding story has ended
        bool tutorialEnded = true;  // the tutorial story has ended
        int tutorialProgress = 0;   // chapters of the tutorial completed
        int employeeLimit = 0;      // GetLimitEmployeeNum of the player
        int staffBalance = 0;       // GetEmployeeMoney of the roster
        int livingExpenses = 70000; // LivingExpenses of the turn checks
        int bossState = 0;          // GetBossState (Normal 0, Good 1, VeryGood 2)
    };
    static Facts LiveFacts();
    // Adds to the live facts what the stories and the turn checks own (founded, the tutorial,
    // living expenses, the boss state); set where the screens are registered, since those sit
    // above this folder. Empty leaves their defaults. Cleared with the class-wide state.
    static std::function<void(Facts& facts)> AddTurnFacts;

    // Every named condition of the goals, evaluated once.
    struct Conditions {
        bool dangerMoney = false;
        bool warningMoney = false;
        bool dangerFatigue = false;
        bool dangerMental = false;
        bool warningFatigue = false;
        bool warningMental = false;
        bool dangerDissatisfaction = false;
        bool warningDissatisfaction = false;
        bool dangerIdleEmployee = false;
        bool dangerEmployeeLimit = false;
        bool warningEmployeeLimit = false;
        bool dangerFewEmployees = false;
        bool warningFewEmployees = false;
        bool dangerTooAble = false;
        bool dangerTenMonths = false;
        bool warningHalfYear = false;
        bool noStaff = false;
        bool shortOfMoney = false;
    };

    // What the goals button shows.
    struct ButtonState {
        int count = 0;
        PURPOSE_STATE state = Safety;
        bool badgeShown = false;
        std::string badgeText; // the count, as text
    };

    struct Row {
        PURPOSE_STATE state = Safety;
        std::string text;
        bool operator==(const Row&) const = default;
    };

    // What the goals screen shows: the rows that fit into its slots, in order.
    struct Screen {
        std::vector<Row> rows;
        bool dangerEmployeeLossLimitFlg = false;
        // Where the tutorial arrow points (1 city hall, 2 bar) while the tutorial runs.
        std::optional<int> tutorialDestination;
    };

    // Threshold records, created on first use.
    const PurposeDanger& GetDanger() const;
    const PurposeWarning& GetWarning() const;
    const PurposeSafety& GetSafety() const;

    // A burden (fatigue or strain) at the danger level (≥ 80) / at the warning level (50..79).
    bool DangerVital(int value) const;
    bool WarningVital(int value) const;

    Conditions Evaluate(const Facts& facts) const;
    ButtonState CountProblems(const Facts& facts) const;
    ButtonState CountProblems() const { return CountProblems(LiveFacts()); }
    // Rows beyond `slotCount` are dropped, the later ones first.
    Screen BuildScreen(const Facts& facts, std::size_t slotCount) const;
    Screen BuildScreen(std::size_t slotCount) const { return BuildScreen(LiveFacts(), slotCount); }

    static const char* ColorOf(PURPOSE_STATE state);

private:
    mutable std::optional<PurposeDanger> danger_;
    mutable std::optional<PurposeWarning> warning_;
    mutable std::optional<PurposeSafety> safety_;
};
