#pragma once
// Local date and time, injectable so that day-based rules (the daily advert ticket) are testable.
#include <functional>

namespace eng {

struct LocalDateTime {
    int year = 1970;
    int month = 1; // 1..12
    int day = 1;   // 1..31
    int hour = 0;
    int minute = 0;
    int second = 0;
};

class LocalClock {
public:
    static LocalDateTime now();
    // Replaces the system clock (tests); an empty function restores it.
    static void override(std::function<LocalDateTime()> source);
};

} // namespace eng
