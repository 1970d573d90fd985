/*
 * Works out a pay day in steps: one of the income functions gives the month's income, Repay
 * decides from it what comes off the debt, and WalletChange joins the two. Nothing is stored here.
 */
#include "events/pay_day.hpp"

#include <algorithm>
#include <limits>

std::int64_t PayDay::EmployeeIncome(int pay, int leadershipLevel) {
    // Level 7 counts as 7 / 3 = 2 bonuses, so a pay of 200000 gives 200000 + 40000 − 70000 =
    // 170000.
    return std::int64_t{pay} + std::int64_t{leadershipLevel / 3} * LeadershipBonus - LivingExpenses;
}

std::int64_t PayDay::FoundedIncome(int companyBalance, int techniqueLevel) {
    return std::int64_t{companyBalance} + std::int64_t{techniqueLevel} * techniqueLevel * 1000 -
           LivingExpenses;
}

std::int64_t PayDay::UnemployedIncome(int companyBalance) {
    return std::int64_t{companyBalance} - LivingExpenses;
}

PayDay::Repayment PayDay::Repay(std::int64_t income, int money, int debt) {
    Repayment out;
    out.debt = debt;
    const std::int64_t d = std::min(debt, 0);
    // Income and wallet must cover the whole debt, even when only a tenth of it is then taken.
    if (income + money < -d || d == 0) return out;
    out.remember = true;
    // Integer division truncates toward zero, which is the rounding asked for.
    out.repaid = d >= WholeRepaymentFloor ? d : (d / 10000) * 1000;
    // Both values are negative, so subtracting shrinks the debt: −250000 repays −25 × 1000 =
    // −25000 and leaves −225000.
    out.debt = static_cast<int>(std::clamp<std::int64_t>(d - out.repaid, DebtFloor, 0));
    return out;
}

int PayDay::WalletChange(std::int64_t income, std::int64_t repaid) {
    return static_cast<int>(std::clamp<std::int64_t>(income + repaid, std::numeric_limits<int>::min(),
                                                     std::numeric_limits<int>::max()));
}
