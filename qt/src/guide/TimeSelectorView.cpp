/*
 * Lets the user pick a day and an hour from two horizontal lists and reports the outcome with
 * signal_timeSelected, true for OK and false for cancel. createLayout makes the widgets;
 * initLayout needs them, reads the theme, places them and fills the lists through reset. days_ and
 * hours_ run parallel to the list rows, so a selected row leads straight to its date or time when
 * OK is clicked. Actions enter through handleAction, which works from the scene's focus item: it
 * moves focus along a fixed chain of children, steps within a list or clicks a button.
 */
#include "guide/TimeSelectorView.h"

#include <QGraphicsGridLayout>
#include <QGraphicsProxyWidget>
#include <QGraphicsScene>
#include <QListWidget>
#include <QLocale>

#include "ThemeReader/Properties.h"
#include "ThemeReader/ThemeHandler.h"
#include "Utils/ScreenGeometryUtils.h"
#include "Utils/UiClock.h"
#include "cards/ViewBarButtonFactory.h"
#include "widgets/Action.h"
#include "widgets/ButtonBase.h"
#include "widgets/KineticScroller.h"
#include "widgets/Separator.h"
#include "widgets/TextIconButton.h"
#include "widgets/UITextArea.h"

TimeSelectorView::TimeSelectorView() : View(QStringLiteral("TimeSelectorView")) {
    properties_ = ThemeHandler::getInstance()->getPropertiesFile(QStringLiteral("timeselector.properties"));
    hide();
}

// The spacers and list proxies are created without a parent and gain one only when initLayout
// installs the grid, so they are deleted here explicitly. Each list widget goes with its proxy,
// which owns it.
TimeSelectorView::~TimeSelectorView() {
    delete topSpacer_;
    delete bottomSpacer_;
    delete okButton_;
    delete cancelButton_;
    delete currentTimeButton_;
    delete timeListProxy_;
    delete dayListProxy_;
}

// A theme value containing SYSTEM anywhere selects the system locale's long date format; any other
// value is used as the format string itself.
QString TimeSelectorView::dateFormat(const QString &format) {
    return format.contains(QLatin1String("SYSTEM")) ? QLocale::system().dateFormat(QLocale::LongFormat) : format;
}

QString TimeSelectorView::hourFormat(const QString &format) {
    return format.contains(QLatin1String("SYSTEM")) ? QLocale::system().timeFormat(QLocale::NarrowFormat) : format;
}

// Returns the list and hands its proxy back through the reference parameter. The proxy takes
// ownership of the list, so callers delete the proxy and not the list.
QListWidget *TimeSelectorView::makeList(QGraphicsProxyWidget *&proxy) {
    auto *list = new QListWidget;
    list->setObjectName(QStringLiteral("TimeSelectorView-ListWidget"));
    list->setFlow(QListView::LeftToRight);
    // Icon mode by default wraps its items and lets them be dragged about. The static movement and
    // the disabled wrapping below keep them as one fixed row.
    list->setViewMode(QListView::IconMode);
    list->setMovement(QListView::Static);
    list->setWrapping(false);
    list->setAttribute(Qt::WA_MacShowFocusRect, false);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    // Scrolling is left to the explicit calls in centre and focusListItem and to the kinetic
    // scrollers.
    list->setAutoScroll(false);
    connect(list, &QListWidget::currentItemChanged, this, &TimeSelectorView::slot_updateCurrentListWidget);
    proxy = new QGraphicsProxyWidget;
    proxy->setWidget(list);
    return list;
}

// Called by createLayout and again by initLayout, so a new layout pass looks the translations up
// afresh.
void TimeSelectorView::setTexts() {
    titleText_->setText(tr("timeselector.select"));
    dayHeading_->setText(tr("timeselector.day"));
    timeHeading_->setText(tr("timeselector.time"));
    okButton_->setText(tr("timeselector.ok"));
    cancelButton_->setText(tr("timeselector.cancel"));
    currentTimeButton_->setText(tr("timeselector.currenttime"));
}

// Only builds and connects the widgets. Sizes, fonts, colours and list contents follow in
// initLayout, which dereferences nearly everything made here and so must run later.
void TimeSelectorView::createLayout() {
    gridLayout_ = new QGraphicsGridLayout;
    topSpacer_ = new QGraphicsWidget;
    bottomSpacer_ = new QGraphicsWidget;
    okButton_ = ViewBarButtonFactory::getButton(ButtonBase::BUTTON_DIALOG, this);
    cancelButton_ = ViewBarButtonFactory::getButton(ButtonBase::BUTTON_DIALOG, this);
    currentTimeButton_ = ViewBarButtonFactory::getButton(ButtonBase::BUTTON_DIALOG, this);
    connect(cancelButton_, &ButtonBase::clicked, this, &TimeSelectorView::slot_cancelButtonClicked);
    connect(currentTimeButton_, &ButtonBase::clicked, this, &TimeSelectorView::slot_currentTimeButtonClicked);
    connect(okButton_, &ButtonBase::clicked, this, &TimeSelectorView::slot_okButtonClicked);
    timeList_ = makeList(timeListProxy_);
    dayList_ = makeList(dayListProxy_);
    timeScroller_ = new KineticScroller(this);
    dayScroller_ = new KineticScroller(this);
    timeScroller_->setScrollable(timeList_);
    dayScroller_->setScrollable(dayList_);
    currentDateText_ = new UITextArea(this);
    titleText_ = new UITextArea(this);
    dayHeading_ = new UITextArea(this);
    timeHeading_ = new UITextArea(this);
    separator_ = new Separator(true, Qt::gray, Qt::SolidLine, int(ScreenGeometryUtils::getHeightFor(2)));
    setTexts();
    // No list is current until one is focused or chosen by previousList or nextList;
    // slot_updateCurrentListWidget relies on this null to ignore selection changes.
    currentList_ = nullptr;
}

void TimeSelectorView::initLayout() {
    initLayoutDefaults();
    // Without a properties file, an empty set stands in, so every lookup below yields its fallback
    // and the view still gets a complete layout.
    const Properties empty{QString()};
    const Properties &p = properties_ ? *properties_ : empty;
    const auto text = [&p](const char *key, const char *fallback) {
        return QString::fromStdString(p.getString(key, fallback));
    };
    const auto height = [&p](const char *key, int fallback) {
        return int(ScreenGeometryUtils::getHeightFor(p.getInt(key, fallback, theme_range::length)));
    };
    const auto font = [&](const char *key) { return ScreenGeometryUtils::getFont(text(key, "Arial,8,0,0"), true); };
    const auto rgba = [&](const char *key) {
        return ScreenGeometryUtils::createColorFromRGBAHex(text(key, "00FF00FF"), QString::fromLatin1(key));
    };
    setBackgroundColor(ScreenGeometryUtils::createColorFromRGBHex(text("background-color", "00FF00"), Qt::black));
    setOutlineColor(ScreenGeometryUtils::createColorFromRGBHex(text("outline-color", "00FF00"), Qt::black));
    setPaintOutline(p.getInt("paint-outline", 0, theme_range::flag) != 0);
    selectedDateTime_ = UiClock::now();
    const int width = int(ScreenGeometryUtils::getWidthFor(p.getInt("timeselector-width", 550, theme_range::length)));
    const int viewHeight = height("timeselector-height", 315);
    timeInterval_ = p.getInt("timeselector-default-time-interval", 3, theme_range::count);
    // The interval is the loop step in populateTimeList; zero would keep that loop from ever
    // ending.
    if (timeInterval_ <= 0)
        timeInterval_ = 3;
    listItemWidth_ = int(ScreenGeometryUtils::getWidthFor(p.getInt("list-item-width", 110, theme_range::length)));
    listItemHeight_ = height("list-item-height", 58);
    margin_ = height("timeselector-margin-size", 13);
    setContentsMargins(margin_, margin_, margin_, margin_);
    daysForward_ = p.getInt("days-forward", 7, theme_range::count);
    daysBackward_ = p.getInt("days-backward", 6, theme_range::count);
    dayFormat_ = dateFormat(text("selector-day-format", "SYSTEM"));
    currentDayFormat_ = dateFormat(text("current-day-format", "SYSTEM"));
    hourFormat_ = hourFormat(text("selector-hour-format", "SYSTEM"));
    setPreferredSize(width, viewHeight);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    resize(width, viewHeight);

    buttonFont_ = font("button-text-font");
    dayItemFont_ = font("selected-date-time-text-font");
    for (ButtonBase *button : {okButton_, cancelButton_, currentTimeButton_})
        button->setFont(buttonFont_);
    currentTimeFont_ = font("current-time-text-font");
    currentDateColor_ = rgba("current-time-text-font-color");
    currentDateText_->setFont(currentTimeFont_, currentDateColor_);
    currentDateText_->setText(QLocale().toString(UiClock::now(), currentDayFormat_));
    titleFont_ = font("header-text-font");
    titleColor_ = rgba("header-text-font-color");
    titleText_->setFont(titleFont_, titleColor_);
    headingFont_ = font("day-time-header-text-font");
    headingColor_ = rgba("day-time-header-text-font-color");
    dayHeading_->setFont(headingFont_, headingColor_);
    timeHeading_->setFont(headingFont_, headingColor_);
    setTexts();

    // The spacers take up the spare width, pushing the date text to the right edge in the top row
    // and the OK and cancel buttons there in the bottom row.
    topSpacer_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    bottomSpacer_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Maximum);
    separator_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    const int listHeight = height("list-height", 60);
    dayList_->setMaximumHeight(listHeight);
    timeList_->setMaximumHeight(listHeight);
    currentDateText_->setAlignment(Qt::AlignRight);

    // The grid has four columns: headings, lists and separator start at column 0, and the lists
    // and separator span all four. The last row holds the current time button, a spacer, OK and
    // cancel.
    gridLayout_->addItem(titleText_, 0, 0, 1, 1, Qt::AlignLeft | Qt::AlignTop);
    gridLayout_->addItem(topSpacer_, 0, 1, 1, 2, Qt::AlignTop | Qt::AlignHCenter);
    gridLayout_->addItem(currentDateText_, 0, 3, 1, 1, Qt::AlignRight | Qt::AlignTop);
    gridLayout_->addItem(dayHeading_, 1, 0, 1, 4, Qt::AlignLeft | Qt::AlignBottom);
    gridLayout_->addItem(dayListProxy_, 2, 0, 1, 4, Qt::AlignHCenter | Qt::AlignTop);
    gridLayout_->addItem(separator_, 3, 0, 1, 4, Qt::AlignCenter);
    gridLayout_->addItem(timeHeading_, 4, 0, 1, 1, Qt::AlignLeft | Qt::AlignBottom);
    gridLayout_->addItem(timeListProxy_, 5, 0, 1, 4, Qt::AlignHCenter | Qt::AlignTop);
    gridLayout_->addItem(currentTimeButton_, 6, 0, 1, 1, Qt::AlignLeft | Qt::AlignVCenter);
    gridLayout_->addItem(bottomSpacer_, 6, 1, 1, 1, Qt::AlignCenter);
    gridLayout_->addItem(okButton_, 6, 2, 1, 1, Qt::AlignRight | Qt::AlignVCenter);
    gridLayout_->addItem(cancelButton_, 6, 3, 1, 1, Qt::AlignRight | Qt::AlignVCenter);
    for (ButtonBase *button : {okButton_, cancelButton_, currentTimeButton_})
        button->setVisible(true);
    setLayout(gridLayout_);
    // The grid is laid out at once instead of at the next event, so the lists have their geometry
    // before reset scrolls items to their centre.
    gridLayout_->invalidate();
    gridLayout_->activate();
    // Must come last: filling the lists uses the interval, day counts, formats, item sizes and
    // fonts read above.
    reset();
    update();
}

// Ignores zero and negative values. The new interval shows only when the time list is next filled,
// and another initLayout replaces it with the theme's value.
void TimeSelectorView::setTimeInterval(int hours) {
    if (hours > 0)
        timeInterval_ = hours;
}

// Makes the row current, selected and centred. A row outside the list has no item and is ignored,
// which also covers an empty list.
void TimeSelectorView::centre(QListWidget *list, int row) {
    QListWidgetItem *item = list->item(row);
    if (!item)
        return;
    list->scrollToItem(item, QAbstractItemView::PositionAtCenter);
    list->setCurrentItem(item);
    item->setSelected(true);
}

// Fills days_ and the list in the same order, oldest day first; slot_okButtonClicked depends on
// equal indexes.
void TimeSelectorView::populateDayList() {
    dayScroller_->stop();
    const QDate today = UiClock::now().date();
    days_.clear();
    dayList_->clear();
    for (int b = daysBackward_; b >= 1; --b)
        days_.append(today.addDays(-b));
    days_.append(today);
    // Today counts as the first of the forward days, hence the strict comparison. With 6 days back
    // and 7 forward, the list holds 6 past days, today and 6 future days, 13 in all.
    for (int i = 1; i < daysForward_; ++i)
        days_.append(today.addDays(i));
    const QLocale locale;
    for (const QDate &day : days_) {
        auto *item = new QListWidgetItem(locale.toString(day, dayFormat_), dayList_);
        item->setSizeHint(QSize(listItemWidth_, listItemHeight_));
        item->setFont(dayItemFont_);
    }
    // Today sits right behind the past days, so its row equals their number: row 6 for 6 days
    // back. A negative count adds no past days and leaves today at row 0.
    centre(dayList_, qMax(0, daysBackward_));
}

// Lists the full hours from midnight in steps of timeInterval_ and preselects the last one not
// later than now. The start times in hours_ match the list rows.
void TimeSelectorView::populateTimeList() {
    timeScroller_->stop();
    const QTime now = UiClock::now().time();
    hours_.clear();
    timeList_->clear();
    int preselected = 0;
    for (int h = 0; h <= 23; h += timeInterval_) {
        // The size before the append is the index this hour is about to get. With interval 3 at
        // 14:20, hours 0, 3, 6, 9 and 12 qualify, so row 4, 12:00, is preselected.
        if (h <= now.hour())
            preselected = int(hours_.size());
        hours_.append(QTime(h, 0));
    }
    const QLocale locale;
    for (const QTime &hour : hours_) {
        auto *item = new QListWidgetItem(locale.toString(hour, hourFormat_), timeList_);
        item->setSizeHint(QSize(listItemWidth_, listItemHeight_));
        item->setFont(currentTimeFont_);
    }
    centre(timeList_, preselected);
}

// Brings both lists back to the present, dropping the user's selection. The date text shows the
// moment of the reset and does not follow later selections in the lists.
void TimeSelectorView::reset() {
    populateTimeList();
    populateDayList();
    selectedDateTime_ = UiClock::now();
    currentDateText_->setText(QLocale().toString(selectedDateTime_, currentDayFormat_));
    update();
}

// Combines the selected day and hour into selectedDateTime_ before the signal goes out, so
// receivers find it complete. A list without a selection leaves its part unchanged. With 6 days
// back and interval 3, day row 5 and hour row 4 give yesterday at 12:00.
void TimeSelectorView::slot_okButtonClicked() {
    currentList_ = nullptr;
    const QList<QListWidgetItem *> day = dayList_->selectedItems();
    if (!day.isEmpty() && dayList_->row(day.first()) < days_.size())
        selectedDateTime_.setDate(days_[dayList_->row(day.first())]);
    const QList<QListWidgetItem *> hour = timeList_->selectedItems();
    if (!hour.isEmpty() && timeList_->row(hour.first()) < hours_.size())
        selectedDateTime_.setTime(hours_[timeList_->row(hour.first())]);
    emit signal_timeSelected(true);
}

// Leaves selectedDateTime_ and the list selections as they are; only the signal's false tells that
// nothing was chosen.
void TimeSelectorView::slot_cancelButtonClicked() {
    currentList_ = nullptr;
    emit signal_timeSelected(false);
}

void TimeSelectorView::slot_currentTimeButtonClicked() { reset(); }

// Follows the list whose current item changed, but only while some list is already current.
// Without that check, filling the lists through centre would make one current before the user has
// entered any.
void TimeSelectorView::slot_updateCurrentListWidget(QListWidgetItem *, QListWidgetItem *) {
    if (currentList_)
        if (auto *list = qobject_cast<QListWidget *>(sender()))
            currentList_ = list;
}

void TimeSelectorView::previousList() {
    currentList_ = dayList_;
    dayListProxy_->setFocus(Qt::TabFocusReason);
}

void TimeSelectorView::nextList() {
    currentList_ = timeList_;
    timeListProxy_->setFocus(Qt::TabFocusReason);
}

// The scene's focus item may lie inside one of the children, so the search climbs the parents
// until it meets one of the five. Gives null outside a scene or when focus is elsewhere.
QGraphicsWidget *TimeSelectorView::focusedChild() const {
    QGraphicsItem *focus = scene() ? scene()->focusItem() : nullptr;
    for (QGraphicsItem *item = focus; item; item = item->parentItem())
        if (item->isWidget() && (item == dayListProxy_ || item == timeListProxy_ || item == okButton_ ||
                                 item == cancelButton_ || item == currentTimeButton_))
            return static_cast<QGraphicsWidget *>(item);
    return nullptr;
}

// Moves the selection by `step` rows in the focused list, or in the last current one if neither
// list has focus. With nothing selected it takes the first row, whatever the step.
void TimeSelectorView::focusListItem(signed char step) {
    QGraphicsWidget *focused = focusedChild();
    if (focused == dayListProxy_)
        currentList_ = dayList_;
    else if (focused == timeListProxy_)
        currentList_ = timeList_;
    if (!currentList_ || currentList_->count() == 0)
        return;
    const QList<QListWidgetItem *> selected = currentList_->selectedItems();
    QListWidgetItem *target =
        selected.isEmpty() ? currentList_->item(0) : currentList_->item(currentList_->row(selected.first()) + step);
    // A step past either end finds no item, so the selection stays at the first or last row and
    // does not wrap.
    if (!target)
        return;
    currentList_->setCurrentItem(target);
    target->setSelected(true);
    currentList_->setFocus(Qt::ShortcutFocusReason);
    currentList_->scrollToItem(target, QAbstractItemView::PositionAtCenter);
}

// The children in the order showEvent gives them.
void TimeSelectorView::focusChain(bool next) {
    const QList<QGraphicsWidget *> chain = {dayListProxy_, timeListProxy_, currentTimeButton_, okButton_,
                                            cancelButton_};
    const qsizetype at = chain.indexOf(focusedChild());
    const qsizetype size = chain.size();
    // Adding size - 1 steps back without a negative operand: from the day list, (0 + 4) % 5 gives
    // 4, the cancel button. Forward from there, (4 + 1) % 5 returns to 0. Without a focused child,
    // either direction starts at the day list.
    const qsizetype to = at < 0 ? 0 : (at + (next ? 1 : size - 1)) % size;
    chain[to]->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
}

// An action that was used is turned into NONE at the end, which tells the caller it is taken. Each
// early return leaves it untouched for others to handle.
void TimeSelectorView::handleAction(Action *action) {
    if (!action || !dayListProxy_)
        return;
    // Gives the moves below a starting point, since they go from the focused child. RIGHT, for
    // instance, enters at the day list and then steps to its next item.
    const auto focusIfNone = [this](QGraphicsWidget *widget) {
        if (!focusedChild())
            widget->setFocus(Qt::TabFocusReason);
    };
    const auto onList = [this] {
        QGraphicsWidget *focused = focusedChild();
        return focused == dayListProxy_ || focused == timeListProxy_;
    };
    switch (action->getAction()) {
    case Action::ACTION1:
        click_currentTimeButton();
        break;
    case Action::BACK:
        click_cancelButton();
        break;
    case Action::UP:
    case Action::DOWN:
        focusIfNone(dayListProxy_);
        focusChain(action->getAction() == Action::DOWN);
        break;
    case Action::LEFT:
        focusIfNone(cancelButton_);
        if (onList())
            focusPreviousInCurrentList();
        else
            focusChain(false);
        break;
    case Action::RIGHT:
        focusIfNone(dayListProxy_);
        if (onList())
            focusNextInCurrentList();
        else
            focusChain(true);
        break;
    case Action::ENTER: {
        auto *button = qobject_cast<ButtonBase *>(focusedChild());
        // The lists are not buttons, so ENTER on one of them, or without focus, is not consumed.
        if (!button)
            return;
        button->click();
        break;
    }
    case Action::FOCUS_NEXT:
    case Action::FOCUS_PREVIOUS:
        // A hidden selector must not swallow the focus actions, which go on unchanged.
        if (!isVisible())
            return;
        if (action->getAction() == Action::FOCUS_NEXT) {
            focusIfNone(dayListProxy_);
            focusChain(true);
        } else {
            focusIfNone(cancelButton_);
            focusChain(false);
        }
        break;
    default:
        return;
    }
    action->setAction(Action::NONE);
}

void TimeSelectorView::click_okButton() { okButton_->click(); }
void TimeSelectorView::click_cancelButton() { cancelButton_->click(); }
void TimeSelectorView::click_currentTimeButton() { currentTimeButton_->click(); }

void TimeSelectorView::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *) {
    paintLayoutDefaults(painter);
}

void TimeSelectorView::showEvent(QShowEvent *event) {
    View::showEvent(event);
    // The view can be shown before createLayout has made its children; there is nothing to order
    // or focus then.
    if (!dayListProxy_)
        return;
    // Each call places the second widget after the first, so together they build the chain.
    // focusChain lists the same order by hand, and the two must be changed together.
    setTabOrder(dayListProxy_, timeListProxy_);
    setTabOrder(timeListProxy_, currentTimeButton_);
    setTabOrder(currentTimeButton_, okButton_);
    setTabOrder(okButton_, cancelButton_);
    dayListProxy_->setFocus(Qt::TabFocusReason);
}
