// calendar.h - the device's calendar: which day it is where the device is. The game reads it
// only to note the day a lesson was played (kept on the device); it never reads a clock.
//
// Days are counted from 1970-01-01 (day 0) in the proleptic Gregorian calendar; dates are
// written "YYYY-MM-DD".
// Depends on: nothing.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace ll {

class Calendar {
public:
    virtual ~Calendar() = default;
    // Today, in the device's own time zone.
    virtual int today() const = 0;
};

// The calendar of the system the program runs on (desktop and web: the local time zone).
class SystemCalendar final : public Calendar {
public:
    int today() const override;
};

// A calendar that shows the day it is set to (headless runs and tests); by default 2027-01-04.
class FixedCalendar final : public Calendar {
public:
    int today() const override { return m_day; }
    void setToday(int day) { m_day = day; }

private:
    int m_day = 20822;
};

// The day number of a date; for a month of 1..12 and a day of 1..31.
int dayFromCivil(int year, int month, int day);
// "YYYY-MM-DD" of a day number.
std::string dateText(int day);
// The day number of "YYYY-MM-DD"; nothing for anything else (a date that does not exist, too).
std::optional<int> parseDate(std::string_view text);

}  // namespace ll
