// The full-screen frame of the first-run introduction: the shown page's title at the top, the
// page in a scrolling area below it, and at the right a column with the list of page titles
// (the shown one lit) and the two navigation buttons, whose texts and states come from the
// page. The owner keeps the order of the pages: the frame reports presses of its buttons, after
// the page's own action. Input actions go to the page first; the frame then moves the focus
// between its buttons, presses them or swallows the action.
#pragma once

#include <QList>
#include <QPair>
#include <QPointer>
#include <QString>

#include "maintenance/ContentPage.h"
#include "widgets/View.h"

class Action;
class KineticScroller;
class NtfScan;
class Properties;
class QGraphicsGridLayout;
class QGraphicsLinearLayout;
class QGraphicsProxyWidget;
class QScrollArea;
class Separator;
class TextIconButton;
class UITextArea;

class IntroFrame : public View {
    Q_OBJECT
public:
    // Keys of the application's settings store: the agreement's answer and the installation id.
    static const QString REGISTRY_ID_EULA;
    static const QString REGISTRY_ID_UUID;

    // Nothing is laid out until the first page is shown.
    explicit IntroFrame(QGraphicsObject *parent = nullptr);
    ~IntroFrame() override;

    // Appends the page once and follows its button states; a page added again is ignored.
    void addContent(ContentPage *page);
    // The first call lays out the frame and builds the title list from the pages added so far;
    // a page added later gets no entry.
    void showPage(ContentPage *page);
    // Forgets the pages, touching none of them; presses and actions then do nothing.
    void clearAllContents();
    void handleAction(Action *action);
    // Moves the focus between the buttons with wrap-around; false when it wrapped.
    bool handlefocus(int step);

    void setScanNotifier(NtfScan *notifier) { _scanNotifier = notifier; }
    bool focusNext() { return focusNextPrevChild(true); }
    bool focusPrevious() { return focusNextPrevChild(false); }
    // The theme's introduction folder, ending in a slash.
    QString introResourcePath();
    // "theme.css" and its text; an empty text, logged, when it cannot be read.
    QPair<QString, QString> cssResource();
    // The source of the first image tag and its path in the introduction folder; empties when
    // there is none.
    QPair<QString, QString> extractImageResource(const QString &html);

    ContentPage *shownPage() const { return _shownPage; }
    TextIconButton *leftButton() const { return _leftButton; }
    TextIconButton *rightButton() const { return _rightButton; }
    // The button the frame's focus is on, or null.
    TextIconButton *focusedButton() const { return _focusButtons.value(_focusButtonIndex); }
    const QList<UITextArea *> &navListEntries() const { return _navListEntries; }
    UITextArea *titleArea() const { return _titleArea; }
    QScrollArea *scrollArea() const { return _scrollArea; }

signals:
    void signal_leftButtonClicked();
    void signal_rightButtonClicked();
    void signal_handleAction(Action *a);

public slots:
    void slot_leftButtonClicked(bool);
    void slot_rightButtonClicked(bool);
    void slot_leftButtonState(bool isEnabled);
    void slot_rigthButtonState(bool isEnabled);

protected:
    bool event(QEvent *event) override;
    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

private:
    void initializeLayout();
    void buildLayout();
    void setTitleLayout(const QString &title);
    void setNavLayout(const QString &leftName, const QString &rightName);
    void createNavListWidgets(const QString &currentTitle);
    void colourNavList();
    void setContentLayout(ContentPage *page);
    void showButton(TextIconButton *button, const QString &name, bool enabled);
    Separator *createSeparator(bool horizontal);
    UITextArea *createUITextArea(const QString &text, const QFont &font, const QColor &colour);
    QColor themeColour(const char *key, const char *fallback) const;

    Properties *_properties;
    QColor _titleColor;
    QFont _titleFont;
    QGraphicsGridLayout *_mainLayout = nullptr;
    QGraphicsGridLayout *_navLayout = nullptr;
    QGraphicsLinearLayout *_navListLayout = nullptr;
    QGraphicsGridLayout *_titleLayout = nullptr;
    QGraphicsGridLayout *_contentLayout = nullptr;
    QScrollArea *_scrollArea = nullptr;
    KineticScroller *_kineticScroller = nullptr;
    QGraphicsProxyWidget *_contentProxy = nullptr;
    QList<UITextArea *> _navListEntries;
    QList<ContentPage *> _pages;
    QPointer<ContentPage> _shownPage;
    bool _firstLayout = true;
    UITextArea *_titleArea = nullptr;
    QList<TextIconButton *> _focusButtons;
    int _focusButtonIndex = 0;
    TextIconButton *_leftButton = nullptr;
    TextIconButton *_rightButton = nullptr;
    int _unitWidth;
    int _contentWidth;
    NtfScan *_scanNotifier = nullptr;
};
