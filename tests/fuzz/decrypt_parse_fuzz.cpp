// Any file content, decrypted and parsed as the day record or as plain JSON, must neither crash
// nor hang; the calendar file must read as a date within the calendar; and any text must
// survive the envelope up to its first line break.
#include "calendar/day_calendar.hpp"
#include "calendar/day_canvas_data.hpp"
#include "calendar/day_data_json.hpp"
#include "engine/base/json.hpp"
#include "engine/base/log.hpp"
#include "fuzz/fuzz_data_folder.hpp"
#include "persistence/crypt.hpp"
#include "persistence/json_util.hpp"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

void useDate(const DayDate& stored) {
    const DayCanvasData data;
    DayDate d = DayCalendar::OrInit(stored);
    for (int i = 0; i < 3; ++i)
        DayCalendar::Advance(d, data);
    (void)DayCalendar::StripTexts(d, data);
    (void)DayCalendar::GetDataDay(stored, data);
    (void)DayCalendar::GetPassageDay(d, stored);
}

void parse(const std::string& plain) {
    if (auto day = JsonUtil::JsonClassData<DayDataJson>(plain)) {
        useDate(day->DayData);
        // What was read writes back to a text that reads the same.
        const eng::Json again = *day;
        const auto back = JsonUtil::JsonClassData<DayDataJson>(JsonUtil::Dump(again));
        if (!back || back->DayData != day->DayData) std::abort();
    }
    if (auto any = JsonUtil::JsonClassData<eng::Json>(plain)) (void)JsonUtil::Dump(*any);
}

void readCalendarFile(const std::string& content) {
    kigyo::fuzz::WriteDataFile(DayCalendar::FilePath, content);
    if (auto date = DayCalendar::LoadToday()) {
        if (!KeepDateInRange(*date)) std::abort();
        useDate(*date);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    kigyo::fuzz::UseDataFolder();
    const std::string input(reinterpret_cast<const char*>(data), size);

    // As the content of a data file, and as the calendar file itself (raw and sealed).
    parse(Crypt::Decrypt(input));
    readCalendarFile(input);
    readCalendarFile(Crypt::Encrypt(input));

    // As a plain text: the envelope keeps its first line, which parses like the file would.
    const std::string cipher = Crypt::Encrypt(input);
    if (cipher.empty()) std::abort();
    const std::string firstLine = input.substr(0, input.find_first_of("\r\n"));
    if (Crypt::Decrypt(cipher) != firstLine) std::abort();
    if (Crypt::Decrypt(cipher + "\n") != firstLine) std::abort();
    parse(firstLine);
    kigyo::fuzz::CheckLog();
    return 0;
}
