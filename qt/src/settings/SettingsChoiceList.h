// The list of choices shared by the language and scan-configuration editors: a kinetically
// scrolled list whose rows show names and carry the value each stands for under Qt::UserRole,
// and a caption line that names the current row. A value is found by exact comparison on that
// role, never by its name: a stored value that no row carries selects nothing, and applying
// then leaves the option as it was. Each name has one row (the first value that gives it).
#pragma once

#include <QFont>
#include <QString>

class Action;
class KineticScroller;
class QGridLayout;
class QLabel;
class QListWidget;
class QListWidgetItem;
class QWidget;
class UIOption;

class SettingsChoiceList {
public:
    // The list and labels become children of `owner`; `caption` is the translated caption.
    SettingsChoiceList(QWidget *owner, const QString &caption);

    // Languages: the codes' names, sorted; codes without a name get no row. "dut" names the
    // Finnish audio-description track (`visuallyImpaired` and the country of "fi") except for
    // the guide's language, and without that text, where it has no row.
    void fillLanguages(UIOption *option, const QString &visuallyImpaired);
    // The option's values as they are, in their order.
    void fillPlain(UIOption *option);
    // Makes the row of the option's value current, or none.
    void restore(UIOption *option);
    // Writes the current row's value into the option; nothing without a current row.
    void apply(UIOption *option);
    // Up and down move the current row while the list has the focus (consumed also at the ends).
    void handleAction(Action *action);
    // The caption follows the current row.
    void currentRowChanged();

    // Every list of the settings pages: named for the style sheet, scrolled per pixel, no
    // horizontal bar.
    static void styleList(QListWidget *list);
    // The display name of a language code or locale name; the code itself when it names none.
    static QString languageName(const QString &code);

    QListWidget *list() const { return _list; }
    QLabel *infoLabel() const { return _infoLabel; }
    QLabel *selectedLabel() const { return _selectedLabel; }

private:
    void addRow(const QString &name, const QString &value);
    void showCurrent(bool centre);

    QListWidget *_list;
    KineticScroller *_scroller;
    QLabel *_infoLabel;
    QLabel *_selectedLabel;
    QFont _itemFont;
};
