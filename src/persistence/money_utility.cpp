#include "persistence/money_utility.hpp"

std::string MoneyUtility::SplitMoney(int money) {
    // Widen first: the magnitude of INT_MIN does not fit in an int.
    long long magnitude = money;
    const bool negative = magnitude < 0;
    if (negative) magnitude = -magnitude;
    std::string digits = std::to_string(magnitude);
    std::string out;
    out.reserve(digits.size() + digits.size() / 3 + 1);
    const std::size_t lead = digits.size() % 3 == 0 ? 3 : digits.size() % 3;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i >= lead && (i - lead) % 3 == 0) out += ',';
        out += digits[i];
    }
    return negative ? "-" + out : out;
}
