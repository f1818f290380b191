// Notifier of a player control (type 7): whether a playback started, and parental control
// blocking or releasing the playing channel. It is used as it is, without an implementation.
#pragma once

#include "bridge/AbstractNotifier.h"

class NtfPlayerStatus : public AbstractNotifier {
    Q_OBJECT
public:
    explicit NtfPlayerStatus(QObject *parent = nullptr) : AbstractNotifier(parent) {}

    QString getName() override { return QStringLiteral("NtfPlayerStatus"); }
    NotifierType getType() override { return PLAYER_STATUS; }

signals:
    // True when the player started, false when it failed.
    void signal_playbackStarted(bool started);
    void signal_playbackBlocked();
    void signal_playbackUnblocked();
};
