// One option of the user interface over an engine option. The wrapper keeps nothing of its own:
// every read and write goes to the engine option, converted between the engine's UTF-8 texts
// and Qt's. Ids and descriptions are translation ids (context "UIOption"). Options the
// interface makes itself come from createUIOption with the owner id "UI_OPTION" and report
// every change of their value as signal_optionChanged; wrappers a group makes over the
// engine's options do not.
#pragma once

#include <memory>

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include "morvane/Option.h"

class UIOption;

// Turns the engine's change call for the option of its wrapper into the wrapper's signal.
class UIOptionListener : public OptionListener {
public:
    explicit UIOptionListener(UIOption *target) : target_(target) {}
    void optionChanged(Option *option) override;

private:
    UIOption *target_;
};

class UIOption : public QObject {
    Q_OBJECT
public:
    // The engine's option types and categories, number for number.
    enum UIOptionType {
        TYPE_NONE = Option::OPTION_TYPE_NOTYPE,
        TYPE_OPTION_GROUP = Option::OPTION_TYPE_OPTIONGROUP,
        TYPE_LANGUAGE = Option::OPTION_TYPE_LANGUAGE,
        TYPE_BOOLEAN = Option::OPTION_TYPE_BOOLEAN,
        TYPE_INTEGER = Option::OPTION_TYPE_INTEGER,
        TYPE_STRING = Option::OPTION_TYPE_STRING,
        TYPE_COLOR = Option::OPTION_TYPE_COLOR,
        TYPE_SCAN_CONFIGURATION = Option::OPTION_TYPE_SCAN_CONFIGURATION,
        TYPE_COMPOSITE_LANGUAGE = Option::OPTION_TYPE_COMPOSITE_LANGUAGE,
        TYPE_PARENTAL_CONTROL = Option::OPTION_TYPE_PARENTAL_CONTROL,
        TYPE_NUMERIC_VALUE = Option::OPTION_TYPE_NUMERIC_VALUE_WITH_MIN_MAX_STEP,
    };
    enum UIOptionCategory {
        CATEGORY_NONE = Option::OPTION_CATEGORY_NOCATEGORY,
        CATEGORY_GENERAL = Option::OPTION_CATEGORY_GENERAL,
        CATEGORY_LANGUAGE = Option::OPTION_CATEGORY_LANGUAGE,
        CATEGORY_TELEVISION = Option::OPTION_CATEGORY_TELEVISION,
    };

    // An unbound wrapper: every access to its option logs "No option set!" and changes nothing.
    explicit UIOption(QObject *parent = nullptr);
    // A new option over a new engine option with the owner id "UI_OPTION", the type and category
    // mapped (types 1 to 8 and categories 1 to 3 as they are, anything else 0). The wrapper has
    // no Qt parent, owns the engine option and reports its changes.
    static UIOption *createUIOption(UIOptionType type, UIOptionCategory category, QString id, QString description,
                                    bool disabled);
    ~UIOption() override;

    // Binds the engine option, replacing an earlier one; registers no listener.
    virtual void init(Option *option);
    virtual QString getId();
    virtual void setId(QString id);
    // The id, translated; empty for an empty id.
    virtual QString getName();
    // Translated; empty when the option has none.
    virtual QString getDescription();
    virtual void setDescription(QString description);
    virtual QString getValue();
    virtual void setValue(QString value);
    // Leave the pointed-to value as it was when unbound.
    virtual void getValue(int *value);
    virtual void setValue(int value);
    virtual void getValue(bool *value);
    virtual void setValue(bool value);
    // The wrapper of the group this one is a member of; unrelated to the Qt parent.
    virtual void setParent(UIOption *parent);
    using QObject::setParent;
    virtual UIOption *getParent();
    virtual QStringList getPossibleStringValues();
    virtual void setPossibleStringValues(QStringList values);
    virtual QList<int> getPossibleIntValues();
    virtual void setPossibleIntValues(QList<int> values);
    // The engine category mapped back; 0 for an unbound wrapper or an unknown category.
    virtual UIOptionCategory getCategory();
    // The bound engine option, or null.
    virtual Option *getOption() { return option_; }

    OptionListener *getListener() { return listener_.get(); }
    void output_optionChanged() { emit signal_optionChanged(this); }

signals:
    void signal_optionChanged(UIOption *option);

private:
    // The bound option, or null after logging.
    Option *bound();

    Option *option_ = nullptr;
    UIOption *parent_ = nullptr;
    std::unique_ptr<UIOptionListener> listener_;
    // Set for the options createUIOption makes: the wrapper keeps them and listens to them.
    std::unique_ptr<Option> owned_;
};
