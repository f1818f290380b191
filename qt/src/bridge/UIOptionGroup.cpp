#include "bridge/UIOptionGroup.h"

#include "bridge/UIOption.h"

UIOptionGroup::UIOptionGroup(QObject *parent) : QObject(parent) {}

UIOptionGroup *UIOptionGroup::createUIOptionGroup(QString id, QString description) {
    auto *wrapper = new UIOptionGroup();
    wrapper->owned_ = std::make_unique<OptionGroup>();
    wrapper->owned_->init("UI_OPTION", id.toStdString(), description.toStdString());
    wrapper->init(wrapper->owned_.get());
    return wrapper;
}

// The options go with their QObject parent, after the engine group that pointed at them.
UIOptionGroup::~UIOptionGroup() = default;

void UIOptionGroup::init(OptionGroup *group) {
    if (group)
        group_ = group;
}

void UIOptionGroup::addOption(UIOption *option) {
    if (!group_ || !option)
        return;
    option->setParent(this);
    group_->addOption(option->getOption());
}

QString UIOptionGroup::getId() { return group_ ? QString::fromStdString(group_->getId()) : QString(); }
