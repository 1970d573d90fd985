#pragma once
// The record of the calendar file /data/day/day-data.json.
#include "calendar/day_data.hpp"
#include "engine/base/json_record.hpp"

struct DayDataJson {
    DayDate DayData; // the file's key "DayData"
};
KIGYO_JSON_RECORD(DayDataJson, DayData)
