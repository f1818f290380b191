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
    fields.tm_isdst = -1;
    return mibu_mktime(&fields);
}

} // namespace

int64_t getStartOfDay(int64_t time, int days) {
    struct tm fields = local(time);
    fields.tm_mday += days;
    return midnight(fields);
}

int64_t getStartOfWeek(int64_t time, int weeks) {
    struct tm fields = local(time);
    fields.tm_mday += weeks * kDaysInWeek - fields.tm_wday;
    return midnight(fields);
}

int64_t getStartOfMonth(int64_t time, int months) {
    struct tm fields = local(time);
    fields.tm_mday = 1;
    fields.tm_mon += months;
    return midnight(fields);
}

int weekday(int64_t time) { return local(time).tm_wday; }

int dayOfMonth(int64_t time) { return local(time).tm_mday; }

int month(int64_t time) { return local(time).tm_mon; }

int getWeeksThisMonth(int64_t time) { return (dayOfMonth(time) + kDaysInWeek - 1) / kDaysInWeek + 1; }

} // namespace tessar::calendar
