// User-changeable settings of the engine and its plug-ins. An Option carries a string value and
// an integer value (which also holds booleans: true is 1) side by side, whatever its type;
// groups are options that hold options, so they nest.
//
// A change of either value calls the option's listeners once, on the thread that made it,
// and only when the value really changed. A value the option does not allow (see setValue)
// is refused and changes nothing. Once removeOptionListener has returned, no call for that
// listener runs.
#pragma once

#include <string>
#include <vector>

#include "morvane/CeMutex.h"
#include "vemo/vemo_export.h"

class Option;

class VEMO_EXPORT OptionListener {
public:
    virtual ~OptionListener();
    virtual void optionChanged(Option *option) = 0;
};

class VEMO_EXPORT Option {
public:
    enum OptionType {
        OPTION_TYPE_NOTYPE = 0,
        OPTION_TYPE_OPTIONGROUP = 1,
        OPTION_TYPE_LANGUAGE = 2,
        OPTION_TYPE_BOOLEAN = 3,
        OPTION_TYPE_INTEGER = 4,
        OPTION_TYPE_STRING = 5,
        OPTION_TYPE_COLOR = 6,
        OPTION_TYPE_SCAN_CONFIGURATION = 7,
        OPTION_TYPE_COMPOSITE_LANGUAGE = 8,
        OPTION_TYPE_PARENTAL_CONTROL = 9,
        OPTION_TYPE_NUMERIC_VALUE_WITH_MIN_MAX_STEP = 10,
    };
    enum OptionCategory {
        OPTION_CATEGORY_NOCATEGORY = 0,
        OPTION_CATEGORY_GENERAL = 1,
        OPTION_CATEGORY_LANGUAGE = 2,
        OPTION_CATEGORY_TELEVISION = 3,
    };
    // The integer value of an option that was never given one.
    static constexpr int unsetInteger = -9999;

    Option();
    Option(const Option &) = delete;
    Option &operator=(const Option &) = delete;

    // Sets these six members; values and lists stay as they are; no listener is called.
    virtual void init(OptionType type, OptionCategory category, std::string ownerId, std::string id,
                      std::string description, bool disabled);
    virtual ~Option();
    // Registers a listener once; a second add of the same listener changes nothing.
    virtual void addOptionListener(OptionListener *listener);
    // Removes its first occurrence.
    virtual void removeOptionListener(OptionListener *listener);
    virtual bool isDisabled();
    virtual void setDisabled(bool disabled);
    virtual std::string getOwnerId();
    virtual void setOwnerId(std::string ownerId);
    virtual std::string getId();
    virtual void setId(std::string id);
    virtual std::string getDescription();
    virtual void setDescription(std::string description);
    virtual OptionType getType();
    virtual OptionCategory getCategory();
    virtual std::string getStringValue();
    virtual std::string getValue();
    // True when the string is stored (always: strings are not restricted).
    virtual bool setValue(std::string value);
    virtual bool getBooleanValue();
    virtual bool getValue(bool *value);
    virtual bool setValue(bool value);
    virtual int getIntegerValue();
    virtual int getValue(int *value);
    // Refused (false, nothing stored, nobody called) when the option does not allow the value:
    // a boolean takes 0 and 1 only; a numeric option (type 10) whose possible values are
    // minimum, step, maximum takes the values from minimum to maximum on the step; any other
    // option with a list of possible integer values takes the values of the list.
    virtual bool setValue(int value);
    virtual void setPossibleStringValuesList(std::vector<std::string> values);
    // Pointers to the option's own lists, for reading in place.
    virtual std::vector<std::string> *getPossibleStringValuesList();
    virtual void setPossibleIntValuesList(std::vector<int> values);
    virtual std::vector<int> *getPossibleIntValuesList();
    virtual bool isOptionGroup();

    // Equal when ids and owner ids are equal.
    bool operator==(Option &other);
    bool operator!=(Option &other);

    // Empty for 0 and for values outside the tables.
    static std::string getTypeString(OptionType type);
    static std::string getOptionCategoryString(OptionCategory category);
    static std::string boolToString(Option *option);
    static std::string intToString(Option *option);

protected:
    // An option whose listeners may run the listeners of other options (a member that reports
    // through its group) places its listener lock before theirs.
    explicit Option(CeLockRank listenerRank);
    // Calls optionChanged(this) on every listener in registration order, walking the list by
    // index so that a listener may add or remove listeners from inside.
    void notifyListeners();

private:
    bool allows(int value);

    std::vector<OptionListener *> listeners_;
    OptionType type_ = OPTION_TYPE_NOTYPE;
    OptionCategory category_ = OPTION_CATEGORY_NOCATEGORY;
    bool disabled_ = false;
    std::string id_;
    std::string description_;
    std::string stringValue_;
    int integerValue_ = unsetInteger;
    std::string ownerId_;
    std::vector<std::string> possibleStrings_;
    std::vector<int> possibleIntegers_;
    // Guards the members above; never held while a listener runs.
    CeMutex valueLock_{"Option::valueLock_", CE_LOCK_OPTION_VALUE};
    // Held while listeners run, so that a removal waits for a call in progress.
    CeMutex listenerLock_{"Option::listenerLock_", CE_LOCK_OPTION_LISTENERS};
};

class VEMO_EXPORT OptionGroup : public Option {
public:
    OptionGroup();
    ~OptionGroup() override;
    bool isOptionGroup() override;

    // Type 1, category 0, not disabled.
    virtual void init(std::string ownerId, std::string id, std::string description);
    using Option::init;
    // Appends an option not yet in the group (by pointer) and makes the group its owner.
    virtual void addOption(Option *option);
    // Removes its first occurrence; the option's owner id stays.
    virtual void removeOption(Option *option);
    // The group's own vector; walk it only while the group is not being changed.
    virtual std::vector<Option *> *getOptions();
    // The first direct member with that id, else null; nested groups are not searched.
    virtual Option *getOption(std::string id);

private:
    std::vector<Option *> options_; // not owned
    CeMutex lock_{"OptionGroup::lock_", CE_LOCK_OPTION_GROUP}; // guards options_
};

class VEMO_EXPORT OptionPage {
public:
    OptionPage(std::string title, std::string name);
    virtual ~OptionPage();

    std::string getName();
    void addOptionGroup(OptionGroup *group);
    std::vector<OptionGroup *> getOptionGroups();

private:
    std::string title_;
    std::string name_;
    std::vector<OptionGroup *> groups_;
};
