/*
 * Converts a time to local calendar fields, shifts the day or month field and converts back at
 * midnight. Shifted fields may leave their normal range, because the conversion back normalises
 * them: month 12 becomes January of the next year. Lengths are differences between two such
 * midnights, so a month with a clock change is not a whole multiple of 86400 seconds.
 */
#include "RecorderCalendar.h"

#include <ctime>

#include "vemo/mibu_os.h"

namespace tessar::calendar {
namespace {

struct tm local(int64_t time) {
    struct tm fields {};
    mibu_localtime_s(time, &fields);
    return fields;
}

// Midnight of the normalised fields; the conversion decides whether summer time applies.
int64_t midnight(struct tm fields) {
    fields.tm_hour = 0;
    fields.tm_min = 0;
    fields.tm_sec = 0;
    // A flag carried over from the source day could be wrong for the target day and move the
    // result by an hour.
    fields.tm_isdst = -1;
    return mibu_mktime(&fields);
}

int64_t firstOfMonth(int month, int year) {
    struct tm fields {};
    fields.tm_mday = 1;
    fields.tm_mon = month;
    fields.tm_year = year;
    return midnight(fields);
}

} // namespace

int64_t getStartOfDay(int64_t time, int days) {
    struct tm fields = local(time);
    fields.tm_mday += days;
    return midnight(fields);
}

int64_t getStartOfWeek(int64_t time, int weeks) {
    struct tm fields = local(time);
    // Wednesday the 10th (tm_wday 3) with weeks = 1 gives 10 + 7 - 3 = 14, the following Sunday.
    fields.tm_mday += weeks * kDaysInWeek - fields.tm_wday;
    return midnight(fields);
}

int64_t getStartOfMonth(int64_t time, int months) {
    const struct tm fields = local(time);
    return firstOfMonth(fields.tm_mon + months, fields.tm_year);
}

int weekday(int64_t time) { return local(time).tm_wday; }

int dayOfMonth(int64_t time) { return local(time).tm_mday; }

int month(int64_t time) { return local(time).tm_mon; }

int year(int64_t time) { return local(time).tm_year; }

int64_t getSecondsInMonth(int month, int year) { return calculateSecondsInMonths(month, 0, year); }

int64_t calculateSecondsInMonths(int first, int count, int year) {
    if (count < 0)
        return firstOfMonth(first, year) - firstOfMonth(first + count, year);
    return firstOfMonth(first + count + 1, year) - firstOfMonth(first, year);
}

// Depends on the day number alone: days 1 to 7 give 2, day 8 gives 14 / 7 + 1 = 3, day 31 gives 37
// / 7 + 1 = 6.
int getWeeksThisMonth(int64_t time) { return (dayOfMonth(time) + kDaysInWeek - 1) / kDaysInWeek + 1; }

} // namespace tessar::calendar
