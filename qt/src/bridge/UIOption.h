// One option of the user interface over an engine option: the engine keeps and stores its
// value, and the wrapper reports every change as a signal. The interface's own options carry
// the owner id "UI_OPTION".
#pragma once

#include <memory>

#include <QObject>
#include <QString>
#include <QStringList>

#include "morvane/Option.h"

class UIOption : public QObject, private OptionListener {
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

    // A new option over a new engine option with the owner id "UI_OPTION"; the caller owns it
    // until it is added to a group.
    static UIOption *createUIOption(UIOptionType type, UIOptionCategory category, QString id, QString description,
                                    bool disabled);
    ~UIOption() override;

    void setPossibleStringValues(QStringList values);
    QString getId();
    QString getValue();
    // The boolean value; false when the option holds none.
    bool getValue(bool *value);
    // The signal follows when the value differs from the present one.
    void setValue(QString value);
    void setValue(bool value);

    // The wrapped engine option; the wrapper owns it.
    Option *getOption() { return option_.get(); }

signals:
    void signal_optionChanged(UIOption *option);

private:
    explicit UIOption(std::unique_ptr<Option> option);
    void optionChanged(Option *option) override;

    std::unique_ptr<Option> option_;
};
