// Local calendar arithmetic of the recorder's playlists. Days, weeks (from Sunday) and months
// are counted in calendar fields, so that a daylight-saving change inside a window still lands
// on local midnight.
#pragma once

#include <cstdint>

namespace tessar::calendar {

constexpr int kDaysInWeek = 7;

// 00:00 local time of the day `days` after the day of `time` (negative: before).
int64_t getStartOfDay(int64_t time, int days = 0);
// 00:00 of the Sunday that starts the week of `time`, moved by `weeks`.
int64_t getStartOfWeek(int64_t time, int weeks = 0);
// 00:00 of the first day of the month of `time`, moved by `months`.
int64_t getStartOfMonth(int64_t time, int months = 0);
// Local weekday (0 Sunday), day of month (1-31), month (0-11) and year (counted from 1900, as
// struct tm does) of `time`.
int weekday(int64_t time);
int dayOfMonth(int64_t time);
int month(int64_t time);
int year(int64_t time);
// Seconds from 00:00 of the first of `month` in `year` (as above; a month outside 0-11 falls
// in the years around) to 00:00 of the first of the next month.
int64_t getSecondsInMonth(int month, int year);
// Seconds in the months from `first` to `first` + `count` when `count` is 0 or more (count + 1
// months), and in the -`count` months before `first` when it is negative.
int64_t calculateSecondsInMonths(int first, int count, int year);
// The week playlists a month needs: weeks touched so far this month, plus one.
int getWeeksThisMonth(int64_t time);

} // namespace tessar::calendar
