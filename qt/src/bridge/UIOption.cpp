#define VEMO_LOG_SOURCE "src/UIOption"
#include "bridge/UIOption.h"

#include <QCoreApplication>

#include "Utils/ErrorLog.h"

namespace {
const char kOwnerId[] = "UI_OPTION";

Option::OptionType engineType(int type) {
    return type >= Option::OPTION_TYPE_OPTIONGROUP && type <= Option::OPTION_TYPE_COMPOSITE_LANGUAGE
               ? Option::OptionType(type)
               : Option::OPTION_TYPE_NOTYPE;
}

int knownCategory(int category) {
    return category >= Option::OPTION_CATEGORY_GENERAL && category <= Option::OPTION_CATEGORY_TELEVISION
               ? category
               : Option::OPTION_CATEGORY_NOCATEGORY;
}

QString fromEngine(const std::string &text) { return QString::fromUtf8(text.data(), qsizetype(text.size())); }

std::string toEngine(const QString &text) { return text.toUtf8().toStdString(); }

QString translated(const QString &id) {
    return id.isEmpty() ? id : QCoreApplication::translate("UIOption", id.toUtf8().constData());
}
} // namespace

void UIOptionListener::optionChanged(Option *option) {
    if (option && option == target_->getOption())
        target_->output_optionChanged();
}

UIOption::UIOption(QObject *parent) : QObject(parent), listener_(std::make_unique<UIOptionListener>(this)) {
    setObjectName(QStringLiteral("UIOption"));
}

UIOption *UIOption::createUIOption(UIOptionType type, UIOptionCategory category, QString id, QString description,
                                   bool disabled) {
    auto option = std::make_unique<Option>();
    option->init(engineType(type), Option::OptionCategory(knownCategory(category)), kOwnerId, toEngine(id),
                 toEngine(description), disabled);
    auto *wrapper = new UIOption();
    option->addOptionListener(wrapper->listener_.get());
    wrapper->init(option.get());
    wrapper->owned_ = std::move(option);
    return wrapper;
}

// Only the options made here carry the listener; no call for it runs once it is removed.
UIOption::~UIOption() {
    if (owned_)
        owned_->removeOptionListener(listener_.get());
}

void UIOption::init(Option *option) { option_ = option; }

Option *UIOption::bound() {
    if (!option_)
        VEMO_ERR("No option set!");
    return option_;
}

QString UIOption::getId() {
    Option *option = bound();
    return option ? fromEngine(option->getId()) : QString();
}

void UIOption::setId(QString id) {
    if (Option *option = bound())
        option->setId(toEngine(id));
}

QString UIOption::getName() { return translated(getId()); }

QString UIOption::getDescription() {
    Option *option = bound();
    return option ? translated(fromEngine(option->getDescription())) : QString();
}

void UIOption::setDescription(QString description) {
    if (Option *option = bound())
        option->setDescription(toEngine(description));
}

QString UIOption::getValue() {
    Option *option = bound();
    return option ? fromEngine(option->getValue()) : QString();
}

void UIOption::setValue(QString value) {
    if (Option *option = bound())
        option->setValue(toEngine(value));
}

void UIOption::getValue(int *value) {
    Option *option = bound();
    if (option && value)
        option->getValue(value);
}

void UIOption::setValue(int value) {
    if (Option *option = bound())
        option->setValue(value);
}

void UIOption::getValue(bool *value) {
    Option *option = bound();
    if (option && value)
        option->getValue(value);
}

void UIOption::setValue(bool value) {
    if (Option *option = bound())
        option->setValue(value);
}

void UIOption::setParent(UIOption *parent) { parent_ = parent; }

UIOption *UIOption::getParent() { return parent_; }

QStringList UIOption::getPossibleStringValues() {
    QStringList values;
    if (Option *option = bound())
        for (const std::string &value : *option->getPossibleStringValuesList())
            values.append(fromEngine(value));
    return values;
}

void UIOption::setPossibleStringValues(QStringList values) {
    Option *option = bound();
    if (!option)
        return;
    std::vector<std::string> list;
    list.reserve(size_t(values.size()));
    for (const QString &value : values)
        list.push_back(toEngine(value));
    option->setPossibleStringValuesList(std::move(list));
}

QList<int> UIOption::getPossibleIntValues() {
    Option *option = bound();
    if (!option)
        return {};
    const std::vector<int> &values = *option->getPossibleIntValuesList();
    return QList<int>(values.begin(), values.end());
}

void UIOption::setPossibleIntValues(QList<int> values) {
    if (Option *option = bound())
        option->setPossibleIntValuesList(std::vector<int>(values.begin(), values.end()));
}

UIOption::UIOptionCategory UIOption::getCategory() {
    Option *option = bound();
    return option ? UIOptionCategory(knownCategory(option->getCategory())) : CATEGORY_NONE;
}
