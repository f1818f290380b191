// Notifier of reminders (type 4): a reminded programme's media object, once for each object of
// the channel list that holds it. GUI thread.
#pragma once

#include "bridge/AbstractNotifier.h"

class MediaObject;

class NtfReminder : public AbstractNotifier {
    Q_OBJECT
public:
    explicit NtfReminder(QObject *parent = nullptr) : AbstractNotifier(parent) {}

    QString getName() override { return QStringLiteral("NtfReminder"); }
    NotifierType getType() override { return REMINDER; }

    virtual void outputReminderEvent(MediaObject *mediaObject) { emit signal_reminderEvent(mediaObject); }

signals:
    void signal_reminderEvent(MediaObject *mediaObject);
};
