// The option groups the settings screen shows: the interface's own and the engine's, each
// registered once. It does not own them. GUI thread.
#pragma once

#include <QList>
#include <QObject>

class UIOptionGroup;

class UIOptionGroupHandler : public QObject {
    Q_OBJECT
public:
    explicit UIOptionGroupHandler(QObject *parent = nullptr) : QObject(parent) {}

    // True when a group of the same id is registered.
    bool contains(UIOptionGroup *group) const;
    // Registers the group; false, and nothing changes, when it holds one of that id already.
    bool addUIOptionGroup(UIOptionGroup *group);
    // In the order of registration.
    const QList<UIOptionGroup *> &getGroups() const { return groups_; }

private:
    QList<UIOptionGroup *> groups_;
};
