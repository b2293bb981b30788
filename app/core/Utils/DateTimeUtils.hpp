#pragma once
// Dates read from text and today's time of day put on another date.
#include <optional>
#include <string>

#include "engine/core/Time.hpp"

namespace Tintora::Utils {

class DateTimeUtils {
public:
    // The year, month and day of `date` with the hour, minute and second of now.
    static Engine::DateTime GetCurrentDateTimeWithDate(const Engine::DateTime& date);
    // The same for a date given as text, in the app's own form ("2027-01-05", with or without
    // a time) or in the US form; none when the text is no date.
    static std::optional<Engine::DateTime> GetCurrentDateTimeWithDate(const std::string& date);
    // Reads a date as the "en-US" culture writes it: "1/5/2027", "1/5/2027 5:30 PM",
    // "1/5/2027 17:30:05", "January 5, 2027", and the sortable "2027-01-05T17:30:05". The whole
    // text must be the date; false, leaving `dateTime` alone, otherwise.
    static bool TryParseAsUS(const std::string& dateStr, Engine::DateTime& dateTime);

    static bool IsValidDate(int year, int month, int day);
    // Sets dayOfWeek and dayOfYear from the year, month and day.
    static void FillCalendarFields(Engine::DateTime& dateTime);
};

}  // namespace Tintora::Utils
