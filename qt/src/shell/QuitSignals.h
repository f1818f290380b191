// The signals a session ends a program with (SIGTERM at logout, SIGINT, SIGHUP) end the run as
// the user's quit does. The handler only writes the signal's number into a pipe; the pipe's
// notifier reports it on the event loop of the thread that made this object, nested loops
// included, where the quit runs.
//
// Signals come in groups (systemd follows SIGTERM with SIGHUP when it stops a session, a closing
// terminal sends SIGHUP after Ctrl+C): every one of the three that comes while the quit runs is
// the same request. Only one that comes the grace time or more after the first, on the
// interface's clock, ends the process at once by its default action: a quit that hangs does not
// keep the session waiting. A signal the program was started with ignored (nohup's SIGHUP) stays
// ignored.
//
// One object at a time; the handlers that were in place before it are back once it is gone,
// unless a signal asked for the quit: the run's last steps after it (the application object, the
// program's own clean-up at exit) then still take further signals as that request.
//
// The object needs the application object; a start holds the signals from its first
// instruction until then (hold), so that one that comes meanwhile is a quit as well.
#pragma once

#include <QObject>

class QSocketNotifier;

class QuitSignals : public QObject {
    Q_OBJECT
public:
    static constexpr int kGraceMs = 10000;

    // Blocks the three signals on the calling thread: one that comes meanwhile waits, pending,
    // instead of ending the process, until an object made on this thread lets it through.
    // Threads started meanwhile keep them blocked, so that this thread takes them.
    static void hold();

    // Installs the handlers, then lets through what the calling thread held.
    explicit QuitSignals(QObject *parent = nullptr);
    ~QuitSignals() override;
    QuitSignals(const QuitSignals &) = delete;
    QuitSignals &operator=(const QuitSignals &) = delete;

    // False when no pipe could be made: the signals keep their default action then.
    bool isInstalled() const { return notifier_ != nullptr; }

signals:
    // Once, for the first of the signals.
    void signal_quitRequested();

private:
    QSocketNotifier *notifier_ = nullptr;
};
