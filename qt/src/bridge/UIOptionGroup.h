// A group of options over an engine option group, itself an option (its id, description and
// category are the group's). Binding an engine group wraps its members, nested groups as nested
// group wrappers; those wrappers are the group's Qt children and report no changes. The
// interface's own group is made with its engine group by createUIOptionGroup; the engine bridge
// registers that with the engine so that its values are stored and loaded with the engine's.
#pragma once

#include <memory>

#include <QList>
#include <QString>

#include "bridge/UIOption.h"

class UIOptionGroup : public UIOption {
    Q_OBJECT
public:
    // An unbound group.
    explicit UIOptionGroup(QObject *parent = nullptr);
    // A new group over a new engine option group with the owner id "UI_OPTION" (type 1,
    // category 0); the wrapper owns the engine group.
    static UIOptionGroup *createUIOptionGroup(QString id, QString description);
    ~UIOptionGroup() override;

    // Binds the option when it is a group; otherwise logs and stays unbound. Null changes
    // nothing.
    void init(Option *option) override;
    // Binds the engine group, which the wrapper does not own, and wraps its members in their
    // order, skipping members without a type. Null changes nothing; binding another group
    // replaces the members.
    virtual void init(OptionGroup *group);
    // Adds the option to the engine group and to the members; nothing while no group is bound.
    // A member without a Qt parent becomes the group's.
    void addOption(UIOption *option);
    // Removes the option from the engine group and from the members; nothing while unbound.
    void removeOption(UIOption *option);
    const QList<UIOption *> &getOptions() const { return options_; }
    // The bound engine group, or null.
    OptionGroup *getOptionGroup() const { return group_; }

private:
    OptionGroup *group_ = nullptr;
    QList<UIOption *> options_;
    std::unique_ptr<OptionGroup> owned_;
};
