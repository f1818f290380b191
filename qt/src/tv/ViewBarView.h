// The bar of main buttons that slides in at the top of the playback and maintenance screens:
// an optional icon-only mode button at the left, a stretch, the other buttons each followed by
// a thin separator line, and a clock at the right end. It moves a keyboard focus among its
// buttons and presses the focused one; what a button does is its view control's business,
// which makes the buttons, connects them and hands them over.
#pragma once

#include <QList>
#include <QPointer>
#include <QString>

#include "widgets/BasicBar.h"
#include "widgets/ButtonBase.h"

class Action;
class Properties;
class QGraphicsGridLayout;
class QGraphicsLinearLayout;
class TextArea;
class UiTimer;

class ViewBarView : public BasicBar {
    Q_OBJECT
public:
    static constexpr int kClockTickMs = 250;

    explicit ViewBarView(QGraphicsObject *parent = nullptr);
    ~ViewBarView() override;

    // Lays the new row out at once; a mode button (kind 8 or 9) first in the list goes to the
    // left end. The previous buttons stay unless reset() deleted them.
    void setButtons(QList<ButtonBase *> list);
    // Deletes the buttons; each takes its separator along in the next pass of the event loop.
    void reset();
    // Focuses the first button of the kind, once a running show has ended; with no such
    // button no button keeps the focus.
    void setInitialFocusedButton(ButtonBase::ButtonType type);
    // The index of the first button with the focus, or -1.
    int getFocusedButton() const;
    void execFocusedButton();
    void focusNext();
    void focusPrevious();
    void clearButtonFocuses();
    // Left, right and enter move the focus and press; focus next and previous only while the
    // bar shows.
    void handleAction(Action *action);
    using BasicBar::show;
    void show() override { BasicBar::show(); }

    QList<ButtonBase *> buttons() const;
    QGraphicsLinearLayout *mainLayout() const { return mainLayout_; }
    QGraphicsWidget *clockCell() const { return titleWidget_; }
    TextArea *clockText() const { return titleText_; }
    QGraphicsWidget *spacer() const { return spacer_; }
    ButtonBase::ButtonType pendingFocusButton() const { return pendingFocusButton_; }

public slots:
    void timerTicked();
    void slot_setInitialFocusedButton();

protected:
    bool event(QEvent *event) override;
    void resizeEvent(QGraphicsSceneResizeEvent *event) override;
    bool focusNextPrevChild(bool) override { return false; }

private:
    void createLayout();
    void initLayout();
    QString currentTime() const;
    void focusButton(int index);
    void giveFocus(ButtonBase *button);

    Properties *properties_ = nullptr;
    UiTimer *clockTimer_ = nullptr;
    bool layoutReady_ = false;
    ButtonBase::ButtonType pendingFocusButton_ = ButtonBase::NoType;
    QGraphicsLinearLayout *mainLayout_ = nullptr;
    QGraphicsGridLayout *titleLayout_ = nullptr;
    TextArea *titleText_ = nullptr;
    QString timeFormat_;
    QGraphicsWidget *titleWidget_ = nullptr;
    QGraphicsWidget *spacer_ = nullptr;
    // A button its owner deleted drops out of the row.
    QList<QPointer<ButtonBase>> buttons_;
};
