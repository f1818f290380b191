#include "morvane/Option.h"

#include <algorithm>
#include <mutex>

#include "morvane/CeString.h"

namespace {

const char *const typeNames[] = {
    "",
    "OPTIONGROUP",
    "LANGUAGE",
    "BOOLEAN",
    "INTEGER",
    "STRING",
    "COLOR",
    "SCAN_CONFIGURATION",
    "COMPOSITE_LANGUAGE",
    "OPTION_TYPE_PARENTAL_CONTROL",
    "OPTION_TYPE_NUMERIC_VALUE_WITH_MIN_MAX_STEP",
};

const char *const categoryKeys[] = {
    "",
    "settings.category.general.title",
    "settings.category.language.title",
    "settings.category.television.title",
};

template <size_t N> std::string lookUp(const char *const (&table)[N], int value) {
    return value >= 0 && static_cast<size_t>(value) < N ? table[value] : "";
}

} // namespace

OptionListener::~OptionListener() = default;

Option::Option() = default;

Option::Option(CeLockRank listenerRank) : listenerLock_("Option::listenerLock_", listenerRank) {}

Option::~Option() = default;

void Option::init(OptionType type, OptionCategory category, std::string ownerId, std::string id,
                  std::string description, bool disabled) {
    std::lock_guard guard(valueLock_);
    type_ = type;
    category_ = category;
    ownerId_ = std::move(ownerId);
    id_ = std::move(id);
    description_ = std::move(description);
    disabled_ = disabled;
}

void Option::addOptionListener(OptionListener *listener) {
    std::lock_guard guard(listenerLock_);
    if (std::find(listeners_.begin(), listeners_.end(), listener) == listeners_.end())
        listeners_.push_back(listener);
}

void Option::removeOptionListener(OptionListener *listener) {
    std::lock_guard guard(listenerLock_);
    const auto found = std::find(listeners_.begin(), listeners_.end(), listener);
    if (found != listeners_.end())
        listeners_.erase(found);
}

bool Option::isDisabled() {
    std::lock_guard guard(valueLock_);
    return disabled_;
}

void Option::setDisabled(bool disabled) {
    std::lock_guard guard(valueLock_);
    disabled_ = disabled;
}

std::string Option::getOwnerId() {
    std::lock_guard guard(valueLock_);
    return ownerId_;
}

void Option::setOwnerId(std::string ownerId) {
    std::lock_guard guard(valueLock_);
    ownerId_ = std::move(ownerId);
}

std::string Option::getId() {
    std::lock_guard guard(valueLock_);
    return id_;
}

void Option::setId(std::string id) {
    std::lock_guard guard(valueLock_);
    id_ = std::move(id);
}

std::string Option::getDescription() {
    std::lock_guard guard(valueLock_);
    return description_;
}

void Option::setDescription(std::string description) {
    std::lock_guard guard(valueLock_);
    description_ = std::move(description);
}

Option::OptionType Option::getType() {
    std::lock_guard guard(valueLock_);
    return type_;
}

Option::OptionCategory Option::getCategory() {
    std::lock_guard guard(valueLock_);
    return category_;
}

std::string Option::getStringValue() {
    std::lock_guard guard(valueLock_);
    return stringValue_;
}

std::string Option::getValue() {
    return getStringValue();
}

bool Option::setValue(std::string value) {
    {
        std::lock_guard guard(valueLock_);
        if (value == stringValue_)
            return true;
        stringValue_ = std::move(value);
    }
    notifyListeners();
    return true;
}

bool Option::getBooleanValue() {
    return getIntegerValue() == 1;
}

bool Option::getValue(bool *value) {
    const bool current = getBooleanValue();
    if (value)
        *value = current;
    return current;
}

bool Option::setValue(bool value) {
    return setValue(value ? 1 : 0);
}

int Option::getIntegerValue() {
    std::lock_guard guard(valueLock_);
    return integerValue_;
}

int Option::getValue(int *value) {
    const int current = getIntegerValue();
    if (value)
        *value = current;
    return current;
}

bool Option::allows(int value) {
    if (type_ == OPTION_TYPE_BOOLEAN)
        return value == 0 || value == 1;
    if (type_ == OPTION_TYPE_NUMERIC_VALUE_WITH_MIN_MAX_STEP && possibleIntegers_.size() == 3) {
        const int64_t minimum = possibleIntegers_[0], step = possibleIntegers_[1], maximum = possibleIntegers_[2];
        return value >= minimum && value <= maximum && (step <= 0 || (value - minimum) % step == 0);
    }
    if (type_ != OPTION_TYPE_NUMERIC_VALUE_WITH_MIN_MAX_STEP && !possibleIntegers_.empty())
        return std::find(possibleIntegers_.begin(), possibleIntegers_.end(), value) != possibleIntegers_.end();
    return true;
}

bool Option::setValue(int value) {
    {
        std::lock_guard guard(valueLock_);
        if (!allows(value))
            return false;
        if (value == integerValue_)
            return true;
        integerValue_ = value;
    }
    notifyListeners();
    return true;
}

void Option::setPossibleStringValuesList(std::vector<std::string> values) {
    std::lock_guard guard(valueLock_);
    possibleStrings_ = std::move(values);
}

std::vector<std::string> *Option::getPossibleStringValuesList() {
    return &possibleStrings_;
}

void Option::setPossibleIntValuesList(std::vector<int> values) {
    std::lock_guard guard(valueLock_);
    possibleIntegers_ = std::move(values);
}

std::vector<int> *Option::getPossibleIntValuesList() {
    return &possibleIntegers_;
}

bool Option::isOptionGroup() {
    return false;
}

bool Option::operator==(Option &other) {
    return getId() == other.getId() && getOwnerId() == other.getOwnerId();
}

bool Option::operator!=(Option &other) {
    return !(*this == other);
}

std::string Option::getTypeString(OptionType type) {
    return type == OPTION_TYPE_NOTYPE ? "" : lookUp(typeNames, type);
}

std::string Option::getOptionCategoryString(OptionCategory category) {
    return lookUp(categoryKeys, category);
}

std::string Option::boolToString(Option *option) {
    return option->getValue(static_cast<bool *>(nullptr)) ? "true" : "false";
}

std::string Option::intToString(Option *option) {
    return stringf("%d", option->getValue(static_cast<int *>(nullptr)));
}

void Option::notifyListeners() {
    std::lock_guard guard(listenerLock_);
    for (size_t i = 0; i < listeners_.size(); ++i)
        listeners_[i]->optionChanged(this);
}

OptionGroup::OptionGroup() = default;

OptionGroup::~OptionGroup() = default;

bool OptionGroup::isOptionGroup() {
    return true;
}

void OptionGroup::init(std::string ownerId, std::string id, std::string description) {
    Option::init(OPTION_TYPE_OPTIONGROUP, OPTION_CATEGORY_NOCATEGORY, std::move(ownerId), std::move(id),
                 std::move(description), false);
}

void OptionGroup::addOption(Option *option) {
    if (!option)
        return;
    std::lock_guard guard(lock_);
    if (std::find(options_.begin(), options_.end(), option) != options_.end())
        return;
    option->setOwnerId(getId());
    options_.push_back(option);
}

void OptionGroup::removeOption(Option *option) {
    std::lock_guard guard(lock_);
    const auto found = std::find(options_.begin(), options_.end(), option);
    if (found != options_.end())
        options_.erase(found);
}

std::vector<Option *> *OptionGroup::getOptions() {
    return &options_;
}

Option *OptionGroup::getOption(std::string id) {
    std::lock_guard guard(lock_);
    for (Option *option : options_)
        if (option->getId() == id)
            return option;
    return nullptr;
}

OptionPage::OptionPage(std::string title, std::string name) : title_(std::move(title)), name_(std::move(name)) {}

OptionPage::~OptionPage() = default;

std::string OptionPage::getName() {
    return name_;
}

void OptionPage::addOptionGroup(OptionGroup *group) {
    groups_.push_back(group);
}

std::vector<OptionGroup *> OptionPage::getOptionGroups() {
    return groups_;
}
