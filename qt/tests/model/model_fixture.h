// What the media model's tests share: engine times as the broadcast plug-in gives them, the GUI
// thread's pending work run on demand, and a record of a list's signals. The tests run with
// TZ=Europe/Berlin (one hour ahead of UTC in winter, two in summer).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>

#include <QCoreApplication>
#include <QDateTime>
#include <QObject>
#include <QStringList>
#include <QThread>

#include "model/MediaList.h"
#include "vemo_test/clock.h"

namespace model_test {

// A local date and time as the engine's text: the instant in UTC with "Z".
inline std::string utc(QDate day, QTime time) {
    return QDateTime(day, time).toUTC().toString(Qt::ISODate).toStdString();
}

inline int32_t seconds(QDate day, QTime time) { return int32_t(QDateTime(day, time).toSecsSinceEpoch()); }

// Runs the GUI thread's queued calls, then deletes what was deleted later.
inline void settle() {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// Settles until `done` holds, for work another thread finishes; false after ten seconds.
inline bool settleUntil(const std::function<bool()> &done) {
    return vemo_test::eventually([&] {
        settle();
        return done();
    });
}

// A list's signals in order, as "signal:id" ("signal" alone for the list's own), each with the
// thread it arrived on.
class ListLog : public QObject {
public:
    explicit ListLog(MediaList *list) {
        const auto object = [this](const char *name) {
            return [this, name](MediaList *, MediaObject *item) { add(name, item); };
        };
        connect(list, &MediaList::signal_objectInserted, this, object("inserted"), Qt::DirectConnection);
        connect(list, &MediaList::signal_objectIsToRemoved, this, object("toRemove"), Qt::DirectConnection);
        connect(list, &MediaList::signal_objectUpdated, this, object("updated"), Qt::DirectConnection);
        connect(list, &MediaList::signal_objectStateChanged, this, object("state"), Qt::DirectConnection);
        connect(list, &MediaList::signal_logoUpdated, this, object("logo"), Qt::DirectConnection);
        connect(list, &MediaList::signal_currentObjectChanged, this, object("current"), Qt::DirectConnection);
        connect(
            list, &MediaList::signal_listUpdated, this, [this](MediaList *) { add("list", nullptr); },
            Qt::DirectConnection);
    }
    QStringList take() { return std::exchange(entries, {}); }

    QStringList entries;
    QList<QThread *> threads;

private:
    void add(const char *name, MediaObject *item) {
        entries.append(item ? QStringLiteral("%1:%2").arg(QLatin1String(name)).arg(item->getId())
                            : QString::fromLatin1(name));
        threads.append(QThread::currentThread());
    }
};

} // namespace model_test
