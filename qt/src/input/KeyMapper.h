// Turns a keyboard key into the request it stands for. The bindings come from the theme's
// "keymapper.properties" (string statements "<action key>:<key name>"), read once; a file
// without any string statement leaves the built-in binding of every keyboard action.
#pragma once

#include <QObject>
#include <QString>
#include <QVariant>

#include <string>

#include "input/NamedBindings.h"
#include "widgets/Action.h"

class Properties;

class KeyMapper : public QObject {
    Q_OBJECT
public:
    explicit KeyMapper(QObject *parent = nullptr);
    ~KeyMapper() override;

    // The action bound last to the key, or null. It stays the mapper's: callers copy its code
    // and parameter into an action of their own.
    Action *getAction(int key) const;

    // The Qt key of a key name (exact spelling), or 0.
    int keyOfName(const QString &name) const { return bindings_.idOfName(name); }
    int keyNameCount() const { return bindings_.nameCount(); }

private:
    void initializeKeys();
    void loadActionsFromProperties();
    void parsePropertyKey(const std::string &actionKey, const std::string &defaultKeyName, Action::Actions code,
                          const QVariant &param = QVariant());

    NamedBindings<int> bindings_;
    Properties *properties_ = nullptr;
};
