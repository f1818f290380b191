// Tells once a second how far each watched programme has got: ended, running (seconds left and
// the elapsed percentage) or upcoming (seconds until the start), one signal per programme and
// tick. The programmes are not owned: whoever hands one in removes it or resets the monitor
// before deleting it. Lives in the user interface's thread, like its receivers, and keeps no
// lock: a receiver may call back into the monitor.
#pragma once

#include <QDateTime>
#include <QList>
#include <QObject>

class ProgramTimes;
class UiTimer;

class ProgramProgressMonitor : public QObject {
    Q_OBJECT
public:
    enum ProgramProgress { Ended = 0, Running = 1, Upcoming = 2 };
    Q_ENUM(ProgramProgress)

    ProgramProgressMonitor();
    ~ProgramProgressMonitor() override;

    // Adds the programme (again, if it is there already) and restarts the 1000 ms timer, so
    // the next report comes a second after the last call. Null: an error line, no change.
    void monitorProgram(ProgramTimes *program);
    // Forgets one occurrence of the programme; the timer keeps running. Null: an error line.
    void removeProgram(ProgramTimes *program);
    // Stops the timer and forgets every programme.
    void reset();
    // Reports where the programme stands at `now`.
    void calculateProgress(ProgramTimes *program, const QDateTime &now);

    UiTimer *timer() const { return timer_; }

signals:
    void signal_programProgress(ProgramTimes *program, ProgramProgressMonitor::ProgramProgress progress, int seconds,
                                int percent);

private slots:
    void slot_timeout();

private:
    QList<ProgramTimes *> programs_;
    UiTimer *timer_;
};
