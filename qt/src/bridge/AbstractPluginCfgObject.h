// The configuration object of one plug-in handler (or of the bridge itself): the plug-in's
// name, id and type and the notifiers by which views reach it.
#pragma once

#include <QObject>

#include "bridge/AbstractNotifier.h"

class AbstractPluginCfgObject : public QObject {
    Q_OBJECT
public:
    // The engine's plug-in types, and SYSTEM for the bridge's own objects.
    enum PluginType {
        BROADCAST = 1,
        STREAMING = 2,
        SOCIAL_MEDIA = 3,
        INPUT = 4,
        SYSTEM = 6,
    };

    explicit AbstractPluginCfgObject(QObject *parent = nullptr) : QObject(parent) {}

    virtual PluginType getPluginType() = 0;
    // The first of the object's notifiers of that type, or null.
    virtual AbstractNotifier *getNotifier(AbstractNotifier::NotifierType type) = 0;
};
