// The option groups the settings screen shows, the interface's own and the engine's, each
// registered once, with their members filed by category. It owns the category lists, not the
// groups or options. GUI thread.
#pragma once

#include <QList>
#include <QMap>
#include <QObject>

class UIOptionGroup;
class UIOptionList;

class UIOptionGroupHandler : public QObject {
    Q_OBJECT
public:
    explicit UIOptionGroupHandler(QObject *parent = nullptr) : QObject(parent) {}

    // True when a registered group has the same id and the same parent group.
    bool contains(UIOptionGroup *group) const;
    // Registers the group and files its direct members under their categories; false, and
    // nothing changes, for null or when contains() holds.
    bool addUIOptionGroup(UIOptionGroup *group);
    // Forgets the group and takes its members out of their lists; lists stay, also when empty.
    void removeUIOptionGroup(UIOptionGroup *group);
    // By category number, walked in ascending order; a list exists once a member was filed.
    const QMap<int, UIOptionList *> &getCategoryOptions() const { return categories_; }
    // In the order of registration.
    const QList<UIOptionGroup *> &getGroups() const { return groups_; }

private:
    QList<UIOptionGroup *> groups_;
    QMap<int, UIOptionList *> categories_;
};
