// The guide's panel for jumping to a day and an hour: a strip of days around today and a strip
// of whole hours at a fixed interval from midnight, today and the slot of the current hour
// preselected. OK stores the chosen local date-time (getSelectedTime) and emits
// signal_timeSelected(true); cancel and back emit it with false; the current-time button puts
// both strips back on now. Look from "timeselector.properties". GUI thread.
#pragma once

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QTime>

#include "widgets/View.h"

class Action;
class ButtonBase;
class KineticScroller;
class Properties;
class QGraphicsGridLayout;
class QGraphicsProxyWidget;
class QListWidget;
class QListWidgetItem;
class Separator;
class UITextArea;

class TimeSelectorView : public View {
    Q_OBJECT
public:
    TimeSelectorView();
    ~TimeSelectorView() override;

    void createLayout();
    void initLayout();
    // Refills both strips on now.
    void reset();
    // A handled action gets the code NONE.
    void handleAction(Action *action);
    QDateTime getSelectedTime() const { return selectedDateTime_; }
    // Hours; 0 or less is ignored.
    void setTimeInterval(int hours);
    void setDaysForward(int days) { daysForward_ = days; }
    void setDaysBackward(int days) { daysBackward_ = days; }
    void previousList();
    void nextList();
    void focusListItem(signed char step);
    void focusPreviousInCurrentList() { focusListItem(-1); }
    void focusNextInCurrentList() { focusListItem(1); }
    void click_okButton();
    void click_cancelButton();
    void click_currentTimeButton();
    void populateDayList();
    void populateTimeList();

    // For tests and the guide: the strips.
    QListWidget *dayList() const { return dayList_; }
    QListWidget *timeList() const { return timeList_; }
    QGraphicsProxyWidget *dayListProxy() const { return dayListProxy_; }
    QGraphicsProxyWidget *timeListProxy() const { return timeListProxy_; }
    ButtonBase *cancelButton() const { return cancelButton_; }

    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

    // The format text, or the system's when it holds "SYSTEM".
    static QString dateFormat(const QString &format);
    static QString hourFormat(const QString &format);

signals:
    void signal_timeSelected(bool status);

public slots:
    void slot_okButtonClicked();
    void slot_cancelButtonClicked();
    void slot_currentTimeButtonClicked();
    void slot_updateCurrentListWidget(QListWidgetItem *current, QListWidgetItem *previous);

protected:
    void showEvent(QShowEvent *event) override;

private:
    QListWidget *makeList(QGraphicsProxyWidget *&proxy);
    void centre(QListWidget *list, int row);
    QGraphicsWidget *focusedChild() const;
    void focusChain(bool next);
    void setTexts();

    QListWidget *currentList_ = nullptr;
    QListWidget *timeList_ = nullptr;
    QGraphicsProxyWidget *timeListProxy_ = nullptr;
    QListWidget *dayList_ = nullptr;
    QGraphicsProxyWidget *dayListProxy_ = nullptr;
    KineticScroller *timeScroller_ = nullptr;
    KineticScroller *dayScroller_ = nullptr;
    Properties *properties_ = nullptr;
    QGraphicsGridLayout *gridLayout_ = nullptr;
    Separator *separator_ = nullptr;
    QGraphicsWidget *topSpacer_ = nullptr;
    QGraphicsWidget *bottomSpacer_ = nullptr;
    UITextArea *titleText_ = nullptr;
    UITextArea *currentDateText_ = nullptr;
    UITextArea *dayHeading_ = nullptr;
    UITextArea *timeHeading_ = nullptr;
    ButtonBase *okButton_ = nullptr;
    ButtonBase *cancelButton_ = nullptr;
    ButtonBase *currentTimeButton_ = nullptr;
    QDateTime selectedDateTime_;
    QColor currentDateColor_, titleColor_, headingColor_;
    QFont currentTimeFont_, buttonFont_, dayItemFont_, titleFont_, headingFont_;
    QList<QDate> days_;
    QList<QTime> hours_;
    QString dayFormat_, hourFormat_, currentDayFormat_;
    int margin_ = 13;
    int daysForward_ = 7;
    int daysBackward_ = 6;
    int timeInterval_ = 3;
    int listItemHeight_ = 58;
    int listItemWidth_ = 110;
};
