// The configuration object of one plug-in handler (or of the bridge itself): the plug-in's
// name, id and type and the notifiers by which views reach it.
#pragma once

#include <QList>
#include <QObject>
#include <QString>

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

    virtual QString getName() const = 0;
    virtual void setName(QString name) = 0;
    virtual QString getPluginId() const = 0;
    virtual void setPluginId(QString id) = 0;
    // The object's own list, in the order the notifiers were added.
    virtual QList<AbstractNotifier *> *getNotifiers() = 0;
    // The first of the object's notifiers of that type, or null.
    virtual AbstractNotifier *getNotifier(AbstractNotifier::NotifierType type) = 0;
    virtual void addNotifier(AbstractNotifier *notifier) = 0;
    // Removes the first entry of the notifier; false when it is not there.
    virtual bool removeNotifier(AbstractNotifier *notifier) = 0;
    virtual PluginType getPluginType() = 0;
    virtual void setPluginType(PluginType type) = 0;
};
