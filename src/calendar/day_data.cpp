/*
 * Reads, writes and repairs date slots. Reading a slot rejects numbers that do not fit an int,
 * while KeepDateInRange later pulls values that do fit into the calendar's limits.
 */
#include "calendar/day_data.hpp"

#include <algorithm>
#include <limits>
#include <stdexcept>

namespace {

// A missing key leaves `out` as it was; a value that is present but not an int throws.
void readInt(const eng::Json& j, const char* name, int& out) {
    const auto it = j.find(name);
    if (it == j.end()) return;
    if (it->is_number_integer()) {
        const bool isUnsigned = it->is_number_unsigned();
        // Unsigned values are compared as unsigned, because one above the long long range could
        // turn negative when converted and pass the check: 18446744073709551615 would read as -1.
        if (isUnsigned ? it->get<unsigned long long>() <=
                             static_cast<unsigned long long>(std::numeric_limits<int>::max())
                       : (it->get<long long>() >= std::numeric_limits<int>::min() &&
                          it->get<long long>() <= std::numeric_limits<int>::max())) {
            out = static_cast<int>(it->get<long long>());
            return;
        }
    }
    throw std::out_of_range(std::string("DayData.") + name + " is not an int: " + eng::dumpText(*it));
}

} // namespace

bool KeepDateInRange(DayDate& date) {
    static constexpr int kLast[DayData::DayDataStateNum] = {
        DayData::TimeTwoStateNum - 1, DayData::WeekStateNum - 1, DayData::WeeklyStateNum - 1,
        DayData::MonthStateNum - 1, DayYearMax};
    if (date.size() < static_cast<std::size_t>(DayData::DayDataStateNum)) return true;
    bool inRange = true;
    for (int i = 0; i < DayData::DayDataStateNum; ++i) {
        DayData& slot = date[static_cast<std::size_t>(i)];
        // In slot 1, a Num of 7 becomes 4 (Friday) and a wrong State becomes 1. The comparison has
        // to come before the assignment, and the loop goes on after a mismatch so that all five
        // slots are corrected.
        const DayData kept{std::clamp(slot.Num, 0, kLast[i]), i};
        inRange = inRange && kept == slot;
        slot = kept;
    }
    return inRange;
}

void to_json(eng::Json& j, const DayData& d) {
    j = eng::Json::object();
    j["Num"] = d.Num;
    j["State"] = d.State;
}

// Fields are written straight into `d`, so a bad State throws after Num has already been set.
void from_json(const eng::Json& j, DayData& d) {
    if (!j.is_object()) throw std::invalid_argument("expected a JSON object for DayData");
    readInt(j, "Num", d.Num);
    readInt(j, "State", d.State);
}
