// Bindings of a theme property file: each statement "string:<action key>:<name>" binds what the
// name stands for (a keyboard key, an input event) to a stored action carrying that action key's
// code and parameter. The key mapping and the input-event mapping differ only in their names.
#pragma once

#include <string>

#include <QMultiMap>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>

#include "ThemeReader/Properties.h"
#include "widgets/Action.h"

template <class Id> class NamedBindings {
public:
    void addName(const QString &name, Id id) { names_.insert(name, id); }
    // What the name stands for (exact spelling), or 0.
    Id idOfName(const QString &name) const { return names_.value(name, Id(0)); }
    int nameCount() const { return int(names_.size()); }

    // Binds every name the file gives for the action key, in file order; a file without any
    // string statement gives the default name alone. Unknown names bind nothing. The stored
    // actions are children of `owner`.
    void bind(const Properties &properties, const std::string &actionKey, const std::string &defaultName,
              Action::Actions code, const QVariant &param, QObject *owner) {
        for (const QString &name : properties.getStringList(actionKey, defaultName)) {
            const Id id = idOfName(name);
            if (id != Id(0))
                bindings_.insert(id, new Action(owner, code, param));
        }
    }

    // The action bound last to the id, or null.
    Action *action(Id id) const {
        // A multi-map hands out the entry inserted last first.
        const auto it = bindings_.constFind(id);
        return it == bindings_.cend() ? nullptr : it.value();
    }

    void clear() {
        bindings_.clear();
        names_.clear();
    }

private:
    QMultiMap<QString, Id> names_;
    QMultiMap<Id, Action *> bindings_;
};
