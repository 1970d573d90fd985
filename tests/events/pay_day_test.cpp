// Pay-day arithmetic: income by standing and the debt repayment rule, in 64 bits.
#include "events/pay_day.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace {

// Widened to 64 bits in the expected sums below; adding to it as an int would overflow.
constexpr int kIntMax = std::numeric_limits<int>::max();

// Each standing loses 70000. An employee gains 20000 for every full three levels of Leadership, so
// level 2 adds nothing. A founder's bonus grows with the square of the level times 1000: 4 gives
// 16000 and 15 gives 225000.
TEST(PayDayTest, IncomeByStanding) {
    EXPECT_EQ(PayDay::EmployeeIncome(150000, 5), 150000 + 20000 - 70000) << "Leadership 5 / 3 = 1 bonus";
    EXPECT_EQ(PayDay::EmployeeIncome(150000, 2), 80000);
    EXPECT_EQ(PayDay::FoundedIncome(300000, 4), 300000 + 16000 - 70000);
    EXPECT_EQ(PayDay::UnemployedIncome(0), -70000);
    // A balance near the top of 32 bits plus the Technique bonus must not wrap around.
    EXPECT_EQ(PayDay::FoundedIncome(kIntMax, 15), std::int64_t{kIntMax} + 225000 - 70000);
}

// Debts and repayments are negative numbers. Income plus money must cover the whole debt, or
// nothing is repaid: 10000 + 20000 is short of 50000. A debt of up to 99999 then goes at once; a
// larger one shrinks by a tenth cut to full thousands, so 123456 gives 12345, then 12000, and
// leaves 111456.
TEST(PayDayTest, RepaymentTable) {
    struct Case {
        const char* what;
        std::int64_t income;
        int money;
        int debt;
        std::int64_t repaid;
        int debtAfter;
        bool remember;
    };
    const Case cases[] = {
        {"small debt repaid whole", 200000, 0, -50000, -50000, 0, true},
        {"largest debt repaid whole", 100000, 0, -99999, -99999, 0, true},
        {"large debt repays a tenth", 2000000, 0, -1000000, -100000, -900000, true},
        {"tenth rounded toward zero to thousands", 2000000, 0, -123456, -12000, -111456, true},
        {"income plus money below the debt repays nothing", 10000, 20000, -50000, 0, -50000, false},
        {"money covers a loss month", -80000, 200000, -50000, -50000, 0, true},
        {"exactly enough is enough", 30000, 20000, -50000, -50000, 0, true},
        {"no debt", 500000, 0, 0, 0, 0, false},
        {"sums beyond 32 bits", std::int64_t{kIntMax} + 155000, 99999000, -1000000, -100000, -900000, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const PayDay::Repayment r = PayDay::Repay(c.income, c.money, c.debt);
        EXPECT_EQ(r.repaid, c.repaid);
        EXPECT_EQ(r.debt, c.debtAfter);
        EXPECT_EQ(r.remember, c.remember);
    }
}

// The repayment is already negative, so it is added: 200000 + (-50000) = 150000. A sum above the
// int range stops at its maximum instead of wrapping.
TEST(PayDayTest, WalletChangeIsIncomeMinusRepaymentClampedTo32Bits) {
    EXPECT_EQ(PayDay::WalletChange(200000, -50000), 150000);
    EXPECT_EQ(PayDay::WalletChange(-70000, 0), -70000);
    EXPECT_EQ(PayDay::WalletChange(std::int64_t{kIntMax} + 155000, 0), kIntMax);
}

} // namespace
