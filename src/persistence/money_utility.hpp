#pragma once
// Money as the player sees it.
#include <string>

class MoneyUtility {
public:
    // Decimal digits grouped by threes with ",": 1234567 -> "1,234,567", -1500 -> "-1,500".
    static std::string SplitMoney(int money);
};
