// Collects the Qt messages written while it lives, on any thread.
#pragma once

#include <mutex>
#include <utility>

#include <QString>
#include <QStringList>
#include <QtGlobal>

class LogCapture {
public:
    LogCapture() {
        lines().clear();
        previous_ = qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &, const QString &message) {
            if (type != QtCriticalMsg)
                return;
            const std::lock_guard<std::mutex> lock(mutex());
            written() << message;
        });
    }
    ~LogCapture() { qInstallMessageHandler(previous_); }
    LogCapture(const LogCapture &) = delete;
    LogCapture &operator=(const LogCapture &) = delete;

    // The critical messages so far; the test's thread alone reads and changes them. A picture
    // decoder's lines, for one, are written on its own thread.
    static QStringList &lines() {
        static QStringList captured;
        const std::lock_guard<std::mutex> lock(mutex());
        captured << std::exchange(written(), QStringList());
        return captured;
    }

private:
    static std::mutex &mutex() {
        static std::mutex guard;
        return guard;
    }
    static QStringList &written() {
        static QStringList lines;
        return lines;
    }

    QtMessageHandler previous_;
};
