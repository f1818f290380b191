// The base of the notifiers: small objects with a fixed type code whose signals report what
// the engine did and whose operations carry the views' requests back. Views find them in the
// plug-in configuration objects by type and cast them to their interface class.
#pragma once

#include <QObject>
#include <QString>

class AbstractNotifier : public QObject {
    Q_OBJECT
public:
    enum NotifierType {
        BROADCAST_STATISTICS = 1,
        SCAN = 3,
        REMINDER = 4,
        SOCIAL_MEDIA_STATUS = 5,
        SETTINGS = 6,
        PLAYER_STATUS = 7,
        STREAMING = 8,
        UPDATE = 9,
        INPUT_EVENT = 16,
        RECORDER = 17,
        BROADCAST_FIND = 18,
        RECEIVER = 19,
    };

    explicit AbstractNotifier(QObject *parent = nullptr) : QObject(parent) {}

    virtual QString getName() = 0;
    virtual NotifierType getType() = 0;
};
