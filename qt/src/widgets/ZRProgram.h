// A broadcast programme of the media model, as far as the widgets use it so far: its start and
// end.
#pragma once

#include <utility>

#include <QDateTime>
#include <QTime>

class ZRProgram {
public:
    ZRProgram(QDateTime start, QDateTime end) : start_(std::move(start)), end_(std::move(end)) {}

    QDateTime getStartDateTime() const { return start_; }
    QDateTime getEndDateTime() const { return end_; }
    // Times of day.
    QTime getStartTime() const { return start_.time(); }
    QTime getEndTime() const { return end_.time(); }

private:
    QDateTime start_;
    QDateTime end_;
};
