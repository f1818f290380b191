// The options of one category, in the order they were filed; the settings screen makes a page
// of each. The options are not owned.
#pragma once

#include <QList>
#include <QObject>
#include <QString>

class UIOption;

class UIOptionList : public QObject {
    Q_OBJECT
public:
    explicit UIOptionList(QObject *parent = nullptr) : QObject(parent) {}

    // Takes the category number (a UIOption::UIOptionCategory).
    void setCategoryName(int category) { category_ = category; }
    int getCategory() const { return category_; }
    void addOption(UIOption *option) { options_.append(option); }
    // Its first occurrence.
    void removeOption(UIOption *option) { options_.removeOne(option); }
    const QList<UIOption *> &getOptions() const { return options_; }

    // The title of a category's page: translated for 1 to 3, empty for 0, "No category" for any
    // other number.
    static QString getCategoryString(int category);

private:
    int category_ = 0;
    QList<UIOption *> options_;
};
