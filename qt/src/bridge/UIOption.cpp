#define VEMO_LOG_SOURCE "src/UIOption.cpp"
#include "bridge/UIOption.h"

#include "Utils/ErrorLog.h"

namespace {
const char kOwnerId[] = "UI_OPTION";
}

UIOption *UIOption::createUIOption(UIOptionType type, UIOptionCategory category, QString id, QString description,
                                   bool disabled) {
    auto option = std::make_unique<Option>();
    option->init(Option::OptionType(type), Option::OptionCategory(category), kOwnerId, id.toStdString(),
                 description.toStdString(), disabled);
    return new UIOption(std::move(option));
}

UIOption::UIOption(std::unique_ptr<Option> option) : option_(std::move(option)) { option_->addOptionListener(this); }

UIOption::~UIOption() { option_->removeOptionListener(this); }

void UIOption::setPossibleStringValues(QStringList values) {
    std::vector<std::string> list;
    for (const QString &value : values)
        list.push_back(value.toStdString());
    option_->setPossibleStringValuesList(std::move(list));
}

QString UIOption::getId() { return QString::fromStdString(option_->getId()); }

QString UIOption::getValue() { return QString::fromStdString(option_->getValue()); }

bool UIOption::getValue(bool *value) { return option_->getValue(value); }

void UIOption::setValue(QString value) { option_->setValue(value.toStdString()); }

void UIOption::setValue(bool value) { option_->setValue(value); }

void UIOption::optionChanged(Option *) { emit signal_optionChanged(this); }
