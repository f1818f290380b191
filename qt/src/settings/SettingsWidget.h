// The settings screen's editors and pages. SettingsWidget is the contract every editor keeps
// with the screen: set up for an option, apply the shown value to it, show the stored value
// again, react to key actions, tell whether an edit is under way. SettingsBasicWidget lays out
// one option row (name and description left, the editor right, a line below) from the theme;
// SettingsPage is one tab page, which passes actions to its editors and moves the focus among
// its children.
#pragma once

#include <QList>
#include <QString>
#include <QWidget>

class Action;
class Properties;
class QLayout;
class UIOption;
class ZRTextBrowser;

// The theme file of the settings screen and its editors.
inline const QString SETTINGS_VIEW_PROPERTIES_FILENAME = QStringLiteral("settings.properties");

// The theme's "settings.properties" (never null) and its readers.
Properties *settingsProperties();
QString settingsString(const char *key, const char *fallback);
// A colour of the theme; opaque black when the text is not RRGGBB.
QColor settingsColour(const char *key, const char *fallback);

class SettingsWidget : public QWidget {
    Q_OBJECT
public:
    explicit SettingsWidget(QWidget *parent = nullptr) : QWidget(parent) {}

    virtual void initialize(UIOption *option) = 0;
    // Writes the value the editor shows into its option.
    virtual void applyValue() = 0;
    // Shows the option's stored value again, dropping an unapplied change.
    virtual void restore() = 0;
    virtual UIOption *getOption() const { return _option; }
    virtual void setOption(UIOption *option) { _option = option; }
    // An editor that uses the action sets its code to NONE.
    virtual void handleAction(Action *action) { Q_UNUSED(action); }
    // True while back must not leave the screen.
    virtual bool editing() { return false; }

private:
    UIOption *_option = nullptr;
};

class SettingsBasicWidget : public SettingsWidget {
    Q_OBJECT
public:
    explicit SettingsBasicWidget(QWidget *parent = nullptr);

    // Frames `editor` with the option's name and description and ends by calling restore();
    // nothing without an option.
    virtual void initializeBaseLayout(QWidget *editor);
    ZRTextBrowser *description() const { return _description; }

protected:
    void resizeEvent(QResizeEvent *event) override;
    // After the editor's content changed: lays out `layout` (none yet: skipped) at once and asks
    // the page for room again.
    void relayout(QLayout *layout);

private:
    void fitDescription();

    ZRTextBrowser *_description = nullptr;
};

class SettingsPage : public QWidget {
    Q_OBJECT
public:
    explicit SettingsPage(QWidget *parent = nullptr);

    void addWidget(SettingsWidget *widget) { _widgets.append(widget); }
    void removeWidget(SettingsWidget *widget) { _widgets.removeOne(widget); }
    const QList<SettingsWidget *> &widgets() const { return _widgets; }
    // Offers the action to the visible editors, keeps left and right in a focused line edit of
    // the page, and moves the focus on up and down; a move past the last (or first) child
    // clears the page's focus and leaves the code for the screen.
    void handleAction(Action *action);

private:
    // To the next or previous child that takes the focus by tab, from the focused one (next
    // from none is the first); false at the ends.
    bool moveFocus(bool next);

    QList<SettingsWidget *> _widgets;
};
