#include "bridge/UIOptionGroup.h"

#include "bridge/UIOption.h"

UIOptionGroup *UIOptionGroup::createUIOptionGroup(QString id, QString description) {
    auto group = std::make_unique<OptionGroup>();
    group->init("UI_OPTION", id.toStdString(), description.toStdString());
    return new UIOptionGroup(std::move(group));
}

UIOptionGroup::UIOptionGroup(std::unique_ptr<OptionGroup> group) : group_(std::move(group)) {}

// The options go with their QObject parent, after the engine group that pointed at them.
UIOptionGroup::~UIOptionGroup() = default;

void UIOptionGroup::addOption(UIOption *option) {
    option->setParent(this);
    group_->addOption(option->getOption());
}
