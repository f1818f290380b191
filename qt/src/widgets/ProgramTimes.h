// The start and end of a broadcast programme: what the toolkit reads of one. The media model's
// programme (model/ZRProgram.h) is one; the toolkit never sees more of it.
#pragma once

#include <QDateTime>
#include <QTime>

class ProgramTimes {
public:
    virtual ~ProgramTimes() = default;

    // Local date-times; invalid when unknown.
    virtual QDateTime getStartDateTime() const = 0;
    virtual QDateTime getEndDateTime() const = 0;
    // Times of day.
    virtual QTime getStartTime() const { return getStartDateTime().time(); }
    virtual QTime getEndTime() const { return getEndDateTime().time(); }
};
