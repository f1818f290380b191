// A group of options over an engine option group. The interface's own group is made here with
// its engine group, which the engine bridge registers with the engine so that the values are
// stored and loaded with the engine's own; the engine's groups are bound as they are, and stay
// the engine's.
#pragma once

#include <memory>

#include <QObject>
#include <QString>

#include "morvane/Option.h"

class UIOption;

class UIOptionGroup : public QObject {
    Q_OBJECT
public:
    // An unbound group.
    explicit UIOptionGroup(QObject *parent = nullptr);
    // A new group over a new engine option group with the owner id "UI_OPTION".
    static UIOptionGroup *createUIOptionGroup(QString id, QString description);
    ~UIOptionGroup() override;

    // Binds the engine's group, which the wrapper does not own; null changes nothing.
    void init(OptionGroup *group);
    // Adds the option to the group and to its engine group; the group owns it from then on.
    // Nothing happens while no group is bound.
    void addOption(UIOption *option);
    // The bound group's id; empty while none is bound.
    QString getId();
    // The bound engine group, or null.
    OptionGroup *getOptionGroup() { return group_; }

private:
    OptionGroup *group_ = nullptr;
    std::unique_ptr<OptionGroup> owned_;
};
