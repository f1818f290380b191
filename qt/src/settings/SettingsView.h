// The settings screen: a title bar with the title, an OK and a cancel button, and below it a
// tab widget with one page per option category, the about page, the software-update page and
// the receiver page. OK applies every editor and asks for the options to be stored; OK and
// cancel end with every editor showing the stored value. Key actions move the focus among the
// editors, the two buttons and the tabs.
#pragma once

#include <QList>
#include <QString>
#include <QVariant>

#include "widgets/View.h"

class Action;
class ButtonBase;
class GraphicsWidgetBar;
class NtfReceiver;
class NtfScan;
class NtfUpdate;
class Properties;
class QGraphicsGridLayout;
class QLayout;
class SettingsPage;
class SettingsWidget;
class TabGraphicsWidget;
class TitleGraphicsWidget;
class UIOptionList;
class UpdatePageWidget;

class SettingsView : public View {
    Q_OBJECT
public:
    explicit SettingsView(QGraphicsObject *parent = nullptr);
    ~SettingsView() override;

    void initializeLayout();
    TitleGraphicsWidget *createTitleWidget();
    // One tab of the category's editors; nothing for a category below 1.
    void createOptionPage(int category, UIOptionList *list);
    void setAboutPage(QString version);
    // The update and receiver tabs are added once; later calls are ignored.
    void setUpdateNotifier(NtfUpdate *notifier);
    void setReceiverNotifier(NtfReceiver *notifier);
    void setScanNotifier(NtfScan *notifier) { _scanNotifier = notifier; }
    // Every editor shows its stored value again.
    void restore();
    // Presses the cancel button.
    void closeView();
    // Presses the OK button.
    void applyChanges();
    void prevPage();
    void nextPage();
    // The index in the button list of the focused button, or -99.
    int getFocusedButton();
    bool focusPrevButton(bool wrap);
    bool focusNextButton(bool wrap);
    void handleAction(Action *action);
    // Forgets the tabs and deletes the editors.
    void reset();
    // A page for trying out touch scrolling: 100 labels "test-0" to "test-99" in a scroll area
    // that follows the pointer. The caller owns it.
    static QWidget *createTestPage();

    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

    const QList<SettingsWidget *> &widgets() const { return _widgets; }
    const QList<SettingsPage *> &pages() const { return _pages; }
    TabGraphicsWidget *tabs() const { return _tabs; }
    ButtonBase *okButton() const { return _okButton; }
    ButtonBase *cancelButton() const { return _cancelButton; }
    UpdatePageWidget *updateWidget() const { return _updateWidget; }
    SettingsWidget *receiverWidget() const { return _receiverWidget; }

signals:
    void signal_backButtonClicked();
    void signal_scanButtonClicked();
    void signal_saveSettings();
    void signal_saveSettings(QString key, QVariant value);

public slots:
    void slot_cancelButtonClicked(bool);
    void slot_scanButtonClicked(bool);
    void slot_okButtonPressed(bool);
    void slot_saveSettings(QString key, QVariant value);

protected:
    void resizeEvent(QGraphicsSceneResizeEvent *event) override;

private:
    // Appends the page (a new one when null) with the layout as the tab of the title.
    SettingsPage *newPage(const QString &title, QLayout *layout, SettingsPage *page = nullptr);
    // The first visible page, the current tab's.
    SettingsPage *visiblePage() const;

    Properties *_properties;
    UpdatePageWidget *_updateWidget = nullptr;
    SettingsWidget *_receiverWidget = nullptr;
    QList<SettingsWidget *> _widgets;
    QGraphicsGridLayout *_mainLayout = nullptr;
    QGraphicsGridLayout *_contentLayout = nullptr;
    QList<SettingsPage *> _pages;
    GraphicsWidgetBar *_bar;
    TabGraphicsWidget *_tabs;
    QList<ButtonBase *> _buttons;
    ButtonBase *_cancelButton;
    ButtonBase *_okButton;
    QString _versionString;
    NtfScan *_scanNotifier = nullptr;
};
