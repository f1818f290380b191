// The configuration object the bridge publishes for a started plug-in: its name and id, its
// type and the notifiers by which views reach it. It does not own the notifiers.
#pragma once

#include <QList>
#include <QString>

#include "bridge/AbstractPluginCfgObject.h"

class BasePluginCfgObject : public AbstractPluginCfgObject {
    Q_OBJECT
public:
    explicit BasePluginCfgObject(QObject *parent = nullptr) : AbstractPluginCfgObject(parent) {}

    QString getName() const { return name_; }
    void setName(QString name) { name_ = std::move(name); }
    QString getPluginId() const { return pluginId_; }
    void setPluginId(QString id) { pluginId_ = std::move(id); }
    PluginType getPluginType() override { return PluginType(type_); }
    void setPluginType(PluginType type) { type_ = type; }

    QList<AbstractNotifier *> *getNotifiers() { return &notifiers_; }
    AbstractNotifier *getNotifier(AbstractNotifier::NotifierType type) override;
    void addNotifier(AbstractNotifier *notifier) { notifiers_.append(notifier); }
    // Removes the first entry of the notifier; false when it is not there.
    bool removeNotifier(AbstractNotifier *notifier) { return notifiers_.removeOne(notifier); }

private:
    QString name_ = QStringLiteral("NONAME");
    QString pluginId_;
    QList<AbstractNotifier *> notifiers_;
    int type_ = 0;
};
