// The configuration object the bridge publishes for a started plug-in: its name and id, its
// type and the notifiers by which views reach it. It does not own the notifiers.
#pragma once

#include <QList>
#include <QString>

#include "bridge/AbstractPluginCfgObject.h"

class BasePluginCfgObject : public AbstractPluginCfgObject {
    Q_OBJECT
public:
    // Named "NONAME", of type 0.
    explicit BasePluginCfgObject(QObject *parent = nullptr) : AbstractPluginCfgObject(parent) {}
    BasePluginCfgObject(QString name, QString pluginId, PluginType type) {
        setName(std::move(name));
        setPluginId(std::move(pluginId));
        setPluginType(type);
    }

    QString getName() const override { return name_; }
    void setName(QString name) override { name_ = std::move(name); }
    QString getPluginId() const override { return pluginId_; }
    void setPluginId(QString id) override { pluginId_ = std::move(id); }
    PluginType getPluginType() override { return PluginType(type_); }
    void setPluginType(PluginType type) override { type_ = type; }

    QList<AbstractNotifier *> *getNotifiers() override { return &notifiers_; }
    AbstractNotifier *getNotifier(AbstractNotifier::NotifierType type) override;
    // No check for null or for one added before.
    void addNotifier(AbstractNotifier *notifier) override { notifiers_.append(notifier); }
    bool removeNotifier(AbstractNotifier *notifier) override { return notifiers_.removeOne(notifier); }

private:
    QString name_ = QStringLiteral("NONAME");
    QString pluginId_;
    QList<AbstractNotifier *> notifiers_;
    int type_ = 0;
};
