#define VEMO_LOG_SOURCE "src/UIOptionGroup"
#include "bridge/UIOptionGroup.h"

#include <utility>
#include <vector>

#include "Utils/ErrorLog.h"

UIOptionGroup::UIOptionGroup(QObject *parent) : UIOption(parent) { setObjectName(QStringLiteral("UIOptionGroup")); }

UIOptionGroup *UIOptionGroup::createUIOptionGroup(QString id, QString description) {
    auto *wrapper = new UIOptionGroup();
    wrapper->owned_ = std::make_unique<OptionGroup>();
    wrapper->owned_->init("UI_OPTION", id.toUtf8().toStdString(), description.toUtf8().toStdString());
    wrapper->init(wrapper->owned_.get());
    return wrapper;
}

// The members go with their Qt parent, after the engine group that pointed at them.
UIOptionGroup::~UIOptionGroup() = default;

void UIOptionGroup::init(Option *option) {
    if (!option)
        return;
    if (!option->isOptionGroup()) {
        VEMO_ERR("Trying to intialize UIOptionGroup with option!");
        return;
    }
    init(static_cast<OptionGroup *>(option));
}

void UIOptionGroup::init(OptionGroup *group) {
    if (!group)
        return;
    for (UIOption *member : std::exchange(options_, {}))
        if (member->getParent() == this)
            delete member;
    UIOption::init(group);
    group_ = group;
    // A copy: the engine's own vector may change while the wrappers are made.
    const std::vector<Option *> members = *group->getOptions();
    for (Option *member : members) {
        if (!member || member->getType() == Option::OPTION_TYPE_NOTYPE)
            continue;
        UIOption *wrapper = member->isOptionGroup() ? new UIOptionGroup(this) : new UIOption(this);
        wrapper->init(member);
        wrapper->setParent(static_cast<UIOption *>(this));
        options_.append(wrapper);
    }
}

void UIOptionGroup::addOption(UIOption *option) {
    if (!group_ || !option || !option->getOption() || options_.contains(option))
        return;
    group_->addOption(option->getOption());
    options_.append(option);
    if (!option->QObject::parent())
        option->QObject::setParent(this);
}

void UIOptionGroup::removeOption(UIOption *option) {
    if (!group_ || !option)
        return;
    if (Option *engineOption = option->getOption())
        group_->removeOption(engineOption);
    options_.removeOne(option);
}
