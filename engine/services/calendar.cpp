// calendar.cpp - day numbers and dates (the civil-calendar arithmetic), and the system's today.
#include "engine/services/calendar.h"

#include <cstdio>
#include <ctime>

namespace ll {

int dayFromCivil(int year, int month, int day) {
    // Years counted from March, so that the leap day ends a year (400-year eras of 146097 days).
    year -= month <= 2;
    const int era = (year >= 0 ? year : year - 399) / 400;
    const int yoe = year - era * 400;
    const int doy = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

namespace {
struct Civil {
    int year, month, day;
};
Civil civilFromDay(int z) {
    z += 719468;
    const int era = (z >= 0 ? z : z - 146096) / 146097;
    const int doe = z - era * 146097;
    const int yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int mp = (5 * doy + 2) / 153;
    const int d = doy - (153 * mp + 2) / 5 + 1;
    const int m = mp < 10 ? mp + 3 : mp - 9;
    return {yoe + era * 400 + (m <= 2), m, d};
}
}  // namespace

std::string dateText(int day) {
    const Civil c = civilFromDay(day);
    char out[16];
    std::snprintf(out, sizeof out, "%04d-%02d-%02d", c.year % 10000, c.month, c.day);
    return out;
}

std::optional<int> parseDate(std::string_view text) {
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
    auto number = [&](size_t from, size_t n) {
        int v = 0;
        for (size_t i = from; i < from + n; ++i) {
            if (text[i] < '0' || text[i] > '9') return -1;
            v = v * 10 + (text[i] - '0');
        }
        return v;
    };
    const int y = number(0, 4), m = number(5, 2), d = number(8, 2);
    if (y < 0 || m < 1 || m > 12 || d < 1 || d > 31) return std::nullopt;
    const int day = dayFromCivil(y, m, d);
    // 31 February comes back as another date: it does not exist.
    const Civil back = civilFromDay(day);
    if (back.month != m || back.day != d) return std::nullopt;
    return day;
}

int SystemCalendar::today() const {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return dayFromCivil(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday);
}

}  // namespace ll
