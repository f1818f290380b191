// A group of the user interface's options over an engine option group, which the engine
// bridge registers with the engine so that the values are stored and loaded with the engine's
// own options.
#pragma once

#include <memory>

#include <QObject>
#include <QString>

#include "morvane/Option.h"

class UIOption;

class UIOptionGroup : public QObject {
    Q_OBJECT
public:
    // A new group over a new engine option group with the owner id "UI_OPTION".
    static UIOptionGroup *createUIOptionGroup(QString id, QString description);
    ~UIOptionGroup() override;

    // Adds the option to the group and to its engine group; the group owns it from then on.
    void addOption(UIOption *option);
    // The wrapped engine group; the wrapper owns it.
    OptionGroup *getOptionGroup() { return group_.get(); }

private:
    explicit UIOptionGroup(std::unique_ptr<OptionGroup> group);

    std::unique_ptr<OptionGroup> group_;
};
