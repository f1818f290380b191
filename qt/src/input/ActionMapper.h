// Turns the events of one input plug-in into the requests they stand for, as the key mapping
// does for keyboard keys. The bindings come from the plug-in's event file in the theme folder
// (string statements "<action key>:<event name>"), read once; a file without any string
// statement leaves the built-in binding of every action. An empty file name binds nothing.
#pragma once

#include <QObject>
#include <QString>
#include <QVariant>

#include <string>

#include "input/NamedBindings.h"
#include "morvane/Plugin.h"
#include "widgets/Action.h"

class Properties;

class ActionMapper : public QObject {
    Q_OBJECT
public:
    // `plugin` is the input plug-in whose events this mapper maps; it is only compared.
    ActionMapper(const QString &fileName, void *plugin, QObject *parent = nullptr);
    ~ActionMapper() override;

    // The action bound last to the event, or null (also for values outside the events). It
    // stays the mapper's: callers copy its code and parameter into an action of their own.
    Action *getAction(InputPluginEvent event) const;
    void *getAssociatedPlugin() const { return plugin_; }

    // The event of an event name (exact spelling), or 0.
    InputPluginEvent eventOfName(const QString &name) const { return bindings_.idOfName(name); }

private:
    void initializeActions();
    void loadActionsFromProperties();
    void parsePropertyKey(const std::string &actionKey, const std::string &defaultEventName, Action::Actions code,
                          const QVariant &param = QVariant());

    NamedBindings<InputPluginEvent> bindings_;
    Properties *properties_ = nullptr;
    void *plugin_;
};
