#pragma once
// The sums of a pay day: the month's income and how much of the debt it repays. Kept apart from
// the turn checks so the arithmetic can be checked on its own; everything is summed in 64 bits
// because a large company balance plus the wallet overflows 32 bits.
#include <cstdint>

struct PayDay {
    static constexpr int LivingExpenses = 70000;
    // Debts at or above this are repaid whole; larger ones a tenth at a time.
    static constexpr int WholeRepaymentFloor = -99999;
    static constexpr int DebtFloor = -1000000;
    static constexpr int LeadershipBonus = 20000;

    // Salaried player: pay + (Leadership level / 3) × 20000 − living costs.
    static std::int64_t EmployeeIncome(int pay, int leadershipLevel);
    // President after the founding: company balance + Technique level² × 1000 − living costs.
    static std::int64_t FoundedIncome(int companyBalance, int techniqueLevel);
    // Neither: company balance − living costs.
    static std::int64_t UnemployedIncome(int companyBalance);

    struct Repayment {
        // The (non-positive) amount taken off the debt; 0 when nothing is repaid.
        std::int64_t repaid = 0;
        // The debt afterwards.
        int debt = 0;
        // Whether the debt before repaying becomes last month's debt.
        bool remember = false;
    };
    // The repayment for `income` with `money` in the wallet and `debt` (0 or negative).
    static Repayment Repay(std::int64_t income, int money, int debt);

    // What the wallet receives: income + repaid, clamped to the 32-bit range.
    static int WalletChange(std::int64_t income, std::int64_t repaid);
};
