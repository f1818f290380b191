// The signals a session ends a program with (SIGTERM at logout, SIGINT, SIGHUP) end the run as
// the user's quit does. The handler only writes the signal's number into a pipe; the pipe's
// notifier reports it on the event loop of the thread that made this object, nested loops
// included, where the quit runs. A second signal, of any of the three, ends the process at once
// by its default action: a quit that hangs does not keep the session waiting.
//
// One object at a time; the handlers that were in place before it are back once it is gone.
#pragma once

#include <QObject>

class QSocketNotifier;

class QuitSignals : public QObject {
    Q_OBJECT
public:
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
