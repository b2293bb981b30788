/*
 * Turns date text into checked calendar fields and can put the present time of day on another
 * date. A cursor moves once through the text, and the first separator or word decides which date
 * form is expected. The forms share one reader for the optional time, except the one with "T",
 * which reads its own. Ranges are checked before the weekday and day of year are computed, because
 * those sums rely on a valid month. Results are built in a local value and copied out only on
 * success.
 */
#include "app/core/Utils/DateTimeUtils.hpp"

#include <array>
#include <cctype>
#include <string_view>

namespace Tintora::Utils {

namespace {

bool IsLeap(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

// The month indexes the table directly, so it must already be 1 to 12.
int DaysInMonth(int year, int month) {
    static constexpr std::array<int, 12> days{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeap(year) ? 29 : days[static_cast<size_t>(month - 1)];
}

// Reads the text piece by piece; every step either consumes what it expects or fails.
class Reader {
public:
    // Keeps a view and no copy, so the text must outlive the reader.
    explicit Reader(std::string_view text) : text_(text) {}
    bool AtEnd() const { return at_ == text_.size(); }
    bool Char(char c) {
        if (at_ < text_.size() && text_[at_] == c) {
            ++at_;
            return true;
        }
        return false;
    }
    // Needs at least one blank and takes the whole run; tabs do not count.
    bool Spaces() {
        const size_t from = at_;
        while (at_ < text_.size() && text_[at_] == ' ') ++at_;
        return at_ > from;
    }
    // 1..maxDigits digits.
    bool Number(int maxDigits, int& out) {
        int digits = 0, value = 0;
        // Reaching the limit is no failure: the extra digit stays for the next step to refuse.
        // With a limit of 2, "123:" gives 12 and the following Char(':') then meets '3'. The limit
        // also keeps the value far from overflow.
        while (at_ < text_.size() && std::isdigit(static_cast<unsigned char>(text_[at_])) && digits < maxDigits) {
            value = value * 10 + (text_[at_] - '0');
            ++at_;
            ++digits;
        }
        if (digits == 0) return false;
        out = value;
        return true;
    }
    bool Word(std::string& out) {
        const size_t from = at_;
        while (at_ < text_.size() && std::isalpha(static_cast<unsigned char>(text_[at_]))) ++at_;
        out = std::string(text_.substr(from, at_ - from));
        return !out.empty();
    }
    size_t position() const { return at_; }
    void Rewind(size_t to) { at_ = to; }

private:
    std::string_view text_;
    size_t at_ = 0;
};

// Takes the full English name or its first three letters in any case: "Jan" gives 1, while "Sept"
// gives 0, the result for an unknown name.
int MonthByName(std::string name) {
    static constexpr std::array<const char*, 12> names{"january",   "february", "march",    "april",
                                                       "may",       "june",     "july",     "august",
                                                       "september", "october",  "november", "december"};
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (size_t i = 0; i < names.size(); ++i) {
        const std::string full = names[i];
        if (name == full || (name.size() == 3 && full.compare(0, 3, name) == 0)) return static_cast<int>(i) + 1;
    }
    return 0;
}

// " h:mm[:ss][ AM|PM]" after a date; nothing at all is midnight.
bool ReadTime(Reader& r, Engine::DateTime& out) {
    // Leaves the time fields untouched, so the caller must pass a fresh value.
    if (r.AtEnd()) return true;
    if (!r.Spaces()) return false;
    int hour = 0, minute = 0, second = 0;
    if (!r.Number(2, hour) || !r.Char(':') || !r.Number(2, minute)) return false;
    // Seconds may be missing, but a second colon without digits after it fails.
    if (r.Char(':') && !r.Number(2, second)) return false;
    bool twelveHour = false, pm = false;
    const size_t beforeMark = r.position();
    // A blank after the time commits to a mark, so "17:30 " with nothing behind the blank is
    // refused.
    if (r.Spaces()) {
        std::string mark;
        if (!r.Word(mark)) return false;
        for (char& c : mark) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        if (mark != "AM" && mark != "PM") return false;
        twelveHour = true;
        pm = mark == "PM";
    } else {
        r.Rewind(beforeMark);
    }
    if (!r.AtEnd()) return false;
    if (twelveHour) {
        if (hour < 1 || hour > 12) return false;
        // The remainder turns 12 into 0 before the afternoon is added: 12 AM gives 0, 12 PM gives
        // 12 and 5 PM gives 17.
        hour = hour % 12 + (pm ? 12 : 0);
    }
    if (hour > 23 || minute > 59 || second > 59) return false;
    out.hour = hour;
    out.minute = minute;
    out.second = second;
    out.millisecond = 0;
    return true;
}

}  // namespace

// The month test must stay before DaysInMonth, which the short-circuit then never calls with a bad
// index.
bool DateTimeUtils::IsValidDate(int year, int month, int day) {
    return year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 && day <= DaysInMonth(year, month);
}

void DateTimeUtils::FillCalendarFields(Engine::DateTime& d) {
    // Days since 1970-01-01 by the civil-from-days inverse (proleptic Gregorian calendar).
    const int y = d.month <= 2 ? d.year - 1 : d.year;
    // An era is 400 years, or 146097 days. Taking off 399 makes negative years round down, since
    // division rounds toward zero.
    const int era = (y >= 0 ? y : y - 399) / 400;
    const int yoe = y - era * 400;
    // Counts months from March as 0, which puts the leap day at the very end of the year, where it
    // shifts no later month.
    const int mp = (d.month + 9) % 12;
    // The fraction gives the days before the month: 0 for March, 31 for April, and for May (153 *
    // 2 + 2) / 5 = 61.
    const int doy = (153 * mp + 2) / 5 + d.day - 1;
    const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    const long days = static_cast<long>(era) * 146097 + doe - 719468;
    // The remainder is negative before 1970, so 11 (4 + 7) keeps the sum positive: 1969-12-31 is
    // day -1, giving 10 % 7 = 3, a Wednesday.
    d.dayOfWeek = static_cast<int>(((days % 7) + 11) % 7);  // 1970-01-01 was a Thursday (4)
    int dayOfYear = d.day;
    // Adds the full months before this one: 1 March 2024 gives 1 + 31 + 29 = 61.
    for (int m = 1; m < d.month; ++m) dayOfYear += DaysInMonth(d.year, m);
    d.dayOfYear = dayOfYear;
}

// Does not check the date; the text overload does so before calling. The calendar fields are
// recomputed because those of now belong to another day.
Engine::DateTime DateTimeUtils::GetCurrentDateTimeWithDate(const Engine::DateTime& date) {
    const Engine::DateTime now = Engine::WallClock::Now();
    Engine::DateTime result;
    result.year = date.year;
    result.month = date.month;
    result.day = date.day;
    result.hour = now.hour;
    result.minute = now.minute;
    result.second = now.second;
    result.millisecond = 0;
    FillCalendarFields(result);
    return result;
}

std::optional<Engine::DateTime> DateTimeUtils::GetCurrentDateTimeWithDate(const std::string& date) {
    Engine::DateTime parsed;
    if (!Engine::DateTime::Parse(date, parsed) && !TryParseAsUS(date, parsed)) return std::nullopt;
    // Needed for what the first parser accepted; TryParseAsUS has already checked its own result.
    if (!IsValidDate(parsed.year, parsed.month, parsed.day)) return std::nullopt;
    return GetCurrentDateTimeWithDate(parsed);
}

bool DateTimeUtils::TryParseAsUS(const std::string& dateStr, Engine::DateTime& dateTime) {
    Engine::DateTime out;
    Reader r(dateStr);
    int a = 0, b = 0, c = 0;
    std::string monthName;
    // Up to four digits, because this may be a month or a year until the separator is seen.
    // "2027/1/5" therefore reads as month 2027 and fails at the final check.
    if (r.Number(4, a)) {
        if (r.Char('/')) {  // M/d/yyyy
            if (!r.Number(2, b) || !r.Char('/') || !r.Number(4, c)) return false;
            out.month = a;
            out.day = b;
            out.year = c;
            if (!ReadTime(r, out)) return false;
        } else if (r.Char('-')) {  // yyyy-MM-dd, with "T" or a blank before a 24-hour time
            if (!r.Number(2, b) || !r.Char('-') || !r.Number(2, c)) return false;
            out.year = a;
            out.month = b;
            out.day = c;
            if (r.Char('T')) {
                int hour = 0, minute = 0, second = 0;
                if (!r.Number(2, hour) || !r.Char(':') || !r.Number(2, minute)) return false;
                if (r.Char(':') && !r.Number(2, second)) return false;
                // Nothing may follow the time here, so an AM or PM mark, a fraction or a zone
                // letter fails.
                if (!r.AtEnd() || hour > 23 || minute > 59 || second > 59) return false;
                out.hour = hour;
                out.minute = minute;
                out.second = second;
            } else if (!ReadTime(r, out)) {
                return false;
            }
        } else {
            return false;
        }
    } else if (r.Word(monthName)) {  // January 5, 2027
        out.month = MonthByName(monthName);
        if (out.month == 0 || !r.Spaces() || !r.Number(2, out.day)) return false;
        if (!r.Char(',') || !r.Spaces() || !r.Number(4, out.year)) return false;
        if (!ReadTime(r, out)) return false;
    } else {
        return false;
    }
    if (!IsValidDate(out.year, out.month, out.day)) return false;
    FillCalendarFields(out);
    dateTime = out;
    return true;
}

}  // namespace Tintora::Utils
