/*
 * Shows a programme guide as a table, one column per channel, under a bar that gives way to a find
 * bar. A changed channel list leads to a run of builder_, whose finished signal sizes the table;
 * setDataForTableWidgetItem() then copies a programme into the item roles that itemDelegate_
 * draws. Cells in view are filled at once, the remaining rows of the visible columns by a timer in
 * small steps. Cells hold copies, so a change of programme, focus or find mark shows once its cell
 * is refilled. Positions are QPoints with the column in x and the row in y; -1, -1 means none.
 */
#include "guide/ESGView.h"

#include <algorithm>
#include <utility>

#include <QGraphicsAnchorLayout>
#include <QGraphicsProxyWidget>
#include <QGraphicsSceneResizeEvent>
#include <QGraphicsTextItem>
#include <QHeaderView>
#include <QLocale>
#include <QPainter>
#include <QTableWidget>
#include <QTableWidgetItem>

#include "ThemeReader/Properties.h"
#include "ThemeReader/ThemeHandler.h"
#include "ThemeReader/VariableHandler.h"
#include "Utils/ScreenGeometryUtils.h"
#include "pictures/PictureStore.h"
#include "pictures/SvgTool.h"
#include "Utils/UiClock.h"
#include "cards/ViewBarButtonFactory.h"
#include "guide/ESGProgramItemDelegate.h"
#include "guide/ESGRoles.h"
#include "guide/ESGServiceHeaderSection.h"
#include "guide/ESGTableProcessThread.h"
#include "model/ZRProgram.h"
#include "model/ZRService.h"
#include "model/ZRServices.h"
#include "widgets/AdvancedKineticScroller.h"
#include "widgets/ButtonBase.h"
#include "widgets/ClockWidget.h"
#include "widgets/GraphicsWidgetBar.h"
#include "widgets/GridTable.h"
#include "widgets/TextIconButton.h"
#include "widgets/TextInputWidget.h"
#include "widgets/ThemeValues.h"
#include "widgets/TitleGraphicsWidget.h"
#include "widgets/ViewFiles.h"

using namespace ESGRoles;

namespace {

// The programme's find slots: 0 marks the current match, 1 holds the text to highlight.
constexpr int kCurrentMatchSlot = 0;
constexpr int kFindTextSlot = 1;

// With index 3 and count 7 the label is followed by a line break and "3/7". The index is printed
// as given, so a caller with a zero-based index adds one first, as scrollToProgram() does.
QString matchesText(const QString &label, int index, int count) {
    return label + QLatin1Char('\n') + QString::number(index) + QLatin1Char('/') + QString::number(count);
}

} // namespace

// builder_ and properties_ must exist before createLayout(), which connects to the builder, hands
// the properties to the delegate and the header, and reaches builder_->getPrimeTime() through
// initLayout() and setPrimeTime(). The rebuild and date timers are not started here but in
// setServices(), once there is a list.
ESGView::ESGView(QGraphicsObject *parent) : View(QStringLiteral("MIBU_WINDOW_ESG"), parent) {
    builder_ = new ESGTableProcessThread(this);
    setVisible(false);
    ThemeHandler *themes = ThemeHandler::getInstance();
    if (Properties *general = themes->getPropertiesFile(QStringLiteral("general.properties")))
        useTapAndHold_ = general->getInt("use_tap_and_hold_trigger", 0, theme_range::flag) == 1;
    properties_ = themes->getPropertiesFile(ESG_PROPERTIES_FILENAME);

    rebuildTimer_ = new UiTimer(this);
    rebuildTimer_->setInterval(kRebuildInterval);
    dribblerTimer_ = new UiTimer(this);
    dribblerTimer_->setInterval(kDribblerInterval);
    dateLabelTimer_ = new UiTimer(this);
    dateLabelTimer_->setInterval(kDateLabelInterval);
    // Single shot, so one header click leads to one play. Its delay is passed at each start,
    // because the theme value is read later, in initLayout().
    playDelayTimer_ = new UiTimer(this);
    playDelayTimer_->setSingleShot(true);
    connect(rebuildTimer_, &UiTimer::timeout, this, &ESGView::slot_tptTimerTimeout);
    connect(dribblerTimer_, &UiTimer::timeout, this, &ESGView::slot_tableDribblerTimeout);
    connect(dateLabelTimer_, &UiTimer::timeout, this, &ESGView::slot_primeTimeUpdaterTimeout);
    connect(playDelayTimer_, &UiTimer::timeout, this, &ESGView::slot_playDelayTimerTimeout);

    createLayout();
    // The painted view is kept in a pixmap, so paint() runs again after an update(). The slots
    // that swap the two bars call update() for this reason, as paint() draws the find bar's
    // background.
    setCacheMode(QGraphicsItem::ItemCoordinateCache);
}

// Passing null to setServices() cuts the connections to the channel list and takes the list from
// the header and the builder before the table is deleted.
ESGView::~ESGView() {
    stopTimers();
    setServices(nullptr);
    // The table goes with its proxy; nothing of it may call back into a view half gone.
    table_->disconnect(this);
    headerSection_->disconnect(this);
    delete tableProxy_;
}

// ---- Layout ----

void ESGView::createLayout() {
    mainLayout_ = new QGraphicsAnchorLayout;
    setLayout(mainLayout_);
    gridLayout_ = new QGraphicsAnchorLayout(mainLayout_);
    findInput_ = new TextInputWidget(this);
    topBar_ = new GraphicsWidgetBar(this);
    findBar_ = new GraphicsWidgetBar(this);
    topArea_ = new QGraphicsWidget(this);
    guideTitle_ = new TitleGraphicsWidget(this);
    findTitle_ = new TitleGraphicsWidget(this);
    clock_ = new ClockWidget(this);
    dateBox_ = new QGraphicsWidget(this);
    dateLabel_ = new QGraphicsTextItem(dateBox_);
    backButton_ = ViewBarButtonFactory::getButton(ButtonBase::BUTTON_BACK, nullptr);
    viewModeButton_ = ViewBarButtonFactory::getButton(ButtonBase::BUTTON_LISTVIEW, nullptr);
    timeButton_ = ViewBarButtonFactory::getButton(ButtonBase::BUTTON_SELECTTIME, nullptr);
    closeFindButton_ = ViewBarButtonFactory::getButton(ButtonBase::BUTTON_CLOSE, nullptr);
    findButton_ = ViewBarButtonFactory::getButton(ButtonBase::BUTTON_ESG_FIND, nullptr);
    matchesButton_ = ViewBarButtonFactory::getButton(ButtonBase::BUTTON_MATCHES, nullptr);
    previousMatchButton_ = ViewBarButtonFactory::getButton(ButtonBase::BUTTON_PREVIOUS, nullptr);
    nextMatchButton_ = ViewBarButtonFactory::getButton(ButtonBase::BUTTON_NEXT, nullptr);
    // The buttons the bars do not show stay the view's.
    for (ButtonBase *button : {backButton_, viewModeButton_, timeButton_, closeFindButton_, findButton_, matchesButton_,
                               previousMatchButton_, nextMatchButton_})
        button->setParentItem(this);
    table_ = new QTableWidget;
    // Qt does not erase the background of such a widget before painting, so whatever the cells
    // leave unpainted keeps its old pixels.
    table_->setAttribute(Qt::WA_OpaquePaintEvent);
    tableProxy_ = new QGraphicsProxyWidget(this);
    tableProxy_->setAttribute(Qt::WA_OpaquePaintEvent);
    itemDelegate_ = new ESGProgramItemDelegate(table_, properties_);
    headerSection_ = new ESGServiceHeaderSection(services_, properties_);
    scroller_ = new AdvancedKineticScroller(this);
    scroller_->setScrollable(table_);
    topArea_->setCacheMode(ScreenGeometryUtils::getItemsCacheMode());
    // Runs before the connections below, so signals raised by the table and the buttons during the
    // set-up reach no slot of the view.
    initLayout();

    connect(viewModeButton_, &ButtonBase::clicked, this, &ESGView::slot_listViewButtonClicked);
    connect(findButton_, &ButtonBase::clicked, this, &ESGView::slot_findButtonClicked);
    connect(backButton_, &ButtonBase::clicked, this, &ESGView::slot_backButtonClicked);
    connect(timeButton_, &ButtonBase::clicked, this, &ESGView::slot_timeSelectorButtonClicked);
    connect(previousMatchButton_, &ButtonBase::clicked, this, &ESGView::slot_previousFindButtonClicked);
    connect(nextMatchButton_, &ButtonBase::clicked, this, &ESGView::slot_nextFindButtonClicked);
    connect(closeFindButton_, &ButtonBase::clicked, this, &ESGView::slot_closeFindButtonClicked);
    connect(table_, &QTableWidget::cellPressed, this, &ESGView::slot_esgTableCellPressed);
    connect(table_, &QTableWidget::itemClicked, this, &ESGView::slot_itemClicked);
    connect(table_, &QTableWidget::itemPressed, this, &ESGView::slot_updateFocusedTableWidgetItem);
    connect(table_, &QWidget::customContextMenuRequested, this, &ESGView::slot_contextMenuRequested);
    connect(headerSection_, &QHeaderView::sectionClicked, this, &ESGView::slot_esgTableServiceHeaderClicked);
    connect(builder_, &ESGTableProcessThread::finished, this, &ESGView::slot_esgTPTFinished);
    connect(builder_, &ESGTableProcessThread::signal_primeTimeDateChanged, this, &ESGView::slot_primeTimeDateChanged);
    connect(scroller_, &AdvancedKineticScroller::signal_autoScrollFinished, this, &ESGView::slot_autoScrollFinished);
    connect(scroller_, &AdvancedKineticScroller::signal_pageMoved, this, &ESGView::slot_pageMoved);
}

// The order matters: viewSize_ is needed by createTopBar(), which picks its widgets by width, and
// the row and column sizes must be read from the theme before initKineticScroller() passes them
// on.
void ESGView::initLayout() {
    const ThemeValues theme(properties_);
    const auto font = [&](const char *key) { return theme.font(key, ""); };

    const QString iconSheet =
        VariableHandler::getInstance()->getVariable(QStringLiteral("MIBU_SYS_VARIABLE_THEME_PATH"), true).toString() +
        ESG_SVG_FILENAME;
    themeScreenSize_ = ScreenGeometryUtils::getThemeScreenSize();
    viewSize_ = QSizeF(ScreenGeometryUtils::getScreenSize());
    initLayoutDefaults();

    setTopGradientData(theme.text("top-gradient-data", ""), QStringLiteral("top-gradient-data"));
    setBackgroundGradientData(theme.text("background-gradient-data", ""), QStringLiteral("background-gradient-data"));
    setDropShadowEffectParams(theme.text("drop-shadow-effect-data", ""));
    servicePlayDelay_ = theme.number("service-play-delay", 500, theme_range::milliseconds);
    const QSizeF layoutSize(int(theme.width("width", themeScreenSize_.width())),
                            int(theme.height("height", themeScreenSize_.height())));

    setGeometry(QRectF(QPointF(0, 0), viewSize_));
    setPreferredSize(viewSize_);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    mainLayout_->setContentsMargins(theme.width("margin-left", 0), theme.height("margin-top", 0),
                                    theme.width("margin-right", 0), theme.height("margin-bottom", 0));
    mainLayout_->setSpacing(0);
    mainLayout_->setPreferredSize(layoutSize);
    mainLayout_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    topArea_->setPreferredHeight(getTopGradientHeight());
    topArea_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);

    const QSizeF buttonSize(theme.width("top-button-width", 36), theme.height("top-button-height", 36));
    const QFont titleFont = font("title-text-font");
    const QColor titleColor = theme.color("title-text-font-color", "CCCCCC");
    for (auto [title, label] :
         {std::pair{guideTitle_, tr("programguide.title")}, std::pair{findTitle_, tr("find.title")}}) {
        title->setFont(titleFont);
        title->setTextColor(titleColor);
        title->setText(label);
        title->setPreferredSize(buttonSize);
        title->resize(buttonSize);
        title->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    }
    clock_->setFont(font("time-text-font"));
    clock_->setTextColor(theme.color("time-text-font-color", "CCCCCC"));
    clock_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    clock_->setPreferredSize(buttonSize);
    clock_->resize(buttonSize);
    dateLabel_->setFont(font("prime-time-text-font"));
    dateLabel_->setDefaultTextColor(theme.color("prime-time-text-font-color", "CCCCCC"));
    dateLabel_->setPlainText(QString());
    // An empty text item still has the height of one line, so the box takes its height from the
    // font set just above; setting the font later would leave the height wrong for it.
    dateBox_->setPreferredSize(buttonSize.width(), dateLabel_->boundingRect().height());
    dateBox_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);

    // The button takes an icon that came later when it came.
    pictures::keepShown(this, QStringLiteral("view mode icons"), [this, iconSheet] {
        SvgTool *svg = SvgTool::getInstance();
        descriptionViewIcon_ = svg->getIcon(iconSheet, QStringLiteral("icon_descview"));
        listViewIcon_ = svg->getIcon(iconSheet, QStringLiteral("icon_listview"));
        // The button carries the icon of the mode a click leads to: the description icon while the
        // list is shown, and the reverse. listMode_ is read when the callback runs, so icons that
        // arrive after a toggle still fit.
        if (viewModeButton_)
            viewModeButton_->setIcon(listMode_ ? descriptionViewIcon_ : listViewIcon_);
    });

    gridLayout_->setContentsMargins(theme.width("bottom-margin-left", 0), theme.height("bottom-margin-top", 0),
                                    theme.width("bottom-margin-right", 0), theme.height("bottom-margin-bottom", 0));
    gridLayout_->setSpacing(0);
    gridLayout_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    headerSection_->setFixedHeight(int(theme.height("service-title-area-cell-height", 0)));
    smallRowHeight_ = int(theme.height("program-item-area-small-height", 58));
    largeRowHeight_ = int(theme.height("program-item-area-large-height", 112));
    minimumColumnWidth_ = int(theme.width("program-item-area-minimum-width", 240));
    timeFormat_ = theme.text("time-text-format", "hh:mm");
    primeTimeFormat_ = theme.text("prime-time-text-format", "dddd, MMMM d");
    futureDateFormat_ = theme.text("date-format-for-future-programs", "ddd");

    GridTable::setUp(table_, itemDelegate_, headerSection_, tableProxy_, gridLayout_);
    GridTable::applyScrollerTheme(scroller_, properties_);
    showFutureDates_ = theme.number("show-date-for-future-programs", 0, theme_range::flag) != 0;
    findBarColor_ = theme.color("preselected-color", "808080ff");

    for (ButtonBase *button : {backButton_, viewModeButton_, timeButton_})
        button->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    topBar_->setSeparatorWidth(4);
    topBar_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    topBar_->setPreferredHeight(topBar_->geometry().height());
    createTopBar(false);

    mainLayout_->addAnchor(topArea_, Qt::AnchorTop, mainLayout_, Qt::AnchorTop);
    mainLayout_->addAnchors(topArea_, mainLayout_, Qt::Horizontal);
    mainLayout_->addAnchor(topBar_, Qt::AnchorTop, mainLayout_, Qt::AnchorTop);
    mainLayout_->addAnchors(topBar_, mainLayout_, Qt::Horizontal);
    findInput_->setFont(theme.font("header-font", "Arial, 20, 1, 0;"));
    findBar_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    findBar_->setPreferredHeight(findBar_->geometry().height());
    createFindBar();
    findBar_->hide();
    // Both bars are anchored to the same top edge and would cover each other;
    // slot_findButtonClicked() and slot_closeFindButtonClicked() keep one of them hidden.
    mainLayout_->addAnchor(findBar_, Qt::AnchorTop, mainLayout_, Qt::AnchorTop);
    mainLayout_->addAnchors(findBar_, mainLayout_, Qt::Horizontal);
    mainLayout_->addAnchor(gridLayout_, Qt::AnchorTop, topBar_, Qt::AnchorBottom);
    mainLayout_->addAnchors(gridLayout_, mainLayout_, Qt::Horizontal);
    mainLayout_->addAnchor(gridLayout_, Qt::AnchorBottom, mainLayout_, Qt::AnchorBottom);

    // While the table has no rows this just stores the slot for the present time in chosenSlot_;
    // there is nothing to scroll to yet.
    setPrimeTime(UiClock::now());
    clock_->start();
    initKineticScroller();
    focusTableWidgetItem(0, 0);
    table_->setFocus(Qt::TabFocusReason);
}

// Rebuilds the bar for the current viewSize_. The optional widgets are hidden first and shown
// again when they are added, because they stay children of the view and would otherwise remain
// visible outside the bar. At a width of 1100 the find button is there but not the date or the
// time button; from 1280 on all three are. The argument is not used.
void ESGView::createTopBar(bool) {
    const qreal width = viewSize_.width();
    topBar_->removeAll();
    dateBox_->hide();
    timeButton_->hide();
    findButton_->hide();
    guideTitle_->setFocusPolicy(Qt::NoFocus);
    topBar_->addWidget(guideTitle_, Qt::AlignCenter);
    if (width >= 1280) {
        topBar_->addWidget(dateBox_, Qt::AlignCenter);
        dateBox_->show();
    }
    topBar_->addSpacer();
    if (width >= 1280) {
        topBar_->addVSeparator();
        topBar_->addWidget(timeButton_, Qt::AlignCenter);
        timeButton_->show();
    }
    topBar_->addVSeparator();
    topBar_->addWidget(viewModeButton_, Qt::AlignCenter);
    if (width >= 1024) {
        topBar_->addVSeparator();
        topBar_->addWidget(findButton_, Qt::AlignCenter);
        findButton_->show();
    }
    topBar_->addVSeparator();
    topBar_->addWidget(backButton_, Qt::AlignCenter);
    topBar_->addVSeparator();
    topBar_->addWidget(clock_, Qt::AlignBottom);
    topBar_->update();
}

void ESGView::createFindBar() {
    findBar_->removeAll();
    findTitle_->setFocusPolicy(Qt::NoFocus);
    findBar_->addWidget(findTitle_, Qt::AlignCenter);
    findInput_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    findInput_->setPreferredHeight(58);
    findBar_->addWidget(findInput_, Qt::AlignCenter);
    matchesButton_->setText(matchesText(tr("button.matches"), 0, 0));
    for (ButtonBase *button : {matchesButton_, previousMatchButton_, nextMatchButton_, closeFindButton_}) {
        findBar_->addVSeparator();
        findBar_->addWidget(button, Qt::AlignCenter);
    }
    findBar_->update();
}

// Picks the largest number of columns that leaves each at least minimumColumnWidth_ wide. If
// kMaxColumnsPerPage allows it, a width of 1003 with a minimum of 240 gives four columns of 250,
// as five would get just 200. Returns false and changes nothing when not even one column fits.
bool ESGView::sizeColumnsFor(int width) {
    for (int q = kMaxColumnsPerPage; q >= 1; --q) {
        if (width / q < minimumColumnWidth_)
            continue;
        columnWidth_ = width / q;
        columnsPerPage_ = q;
        // The pixels lost in the division, 3 in the case of 1003 and four columns, go to the right
        // margin. The table then shrinks to whole columns and its width equals the page width
        // given to the scroller.
        if (const int remainder = width - columnWidth_ * q; remainder != 0) {
            qreal left = 0, top = 0, right = 0, bottom = 0;
            gridLayout_->getContentsMargins(&left, &top, &right, &bottom);
            gridLayout_->setContentsMargins(left, top, right + remainder, bottom);
            gridLayout_->updateGeometry();
        }
        return true;
    }
    return false;
}

void ESGView::countTableColumnSize() {
    // Fallback for a table too narrow for one column. With the default minimum of 240, a table 200
    // wide keeps this 100, which is below the minimum and makes slot_servicesListUpdated() try the
    // sizing again.
    columnWidth_ = 100;
    sizeColumnsFor(table_->geometry().width());
}

void ESGView::initEsgTableSize() {
    for (int c = 0; c < table_->columnCount(); ++c)
        table_->setColumnWidth(c, columnWidth_);
    table_->updateGeometry();
}

// Has to follow each change of columnWidth_ or columnsPerPage_, since the scroller gets plain
// numbers. Four columns of 250 give a page of 1000 and a trigger of 125. The item height set here
// is replaced by the real height of row 0 in updateTableItems().
void ESGView::initKineticScroller() {
    scroller_->setHorizonalItemWidth(columnWidth_);
    scroller_->setHorizonalAutoScrollTriggerWidth(columnWidth_ / 2);
    scroller_->setHorizonalPageWidth(columnWidth_ * columnsPerPage_);
    scroller_->setVerticalItemHeight(largeRowHeight_);
    scroller_->setVerticalPageHeight(table_->geometry().height());
}

void ESGView::resizeLayout(QSizeF size) {
    // An unchanged size ends here, which spares rebuilding the top bar and the layout.
    if (size == viewSize_)
        return;
    viewSize_ = size;
    createTopBar(false);
    topBar_->setGeometry(0, 0, size.width(), topBar_->geometry().height());
    mainLayout_->setGeometry(QRectF(QPointF(0, 0), size));
    // Invalidating and activating applies the new geometry now instead of in a later event, so
    // countTableColumnSize() below reads the table's width after the resize.
    mainLayout_->invalidate();
    mainLayout_->activate();
    resize(size);
    initEsgTableSize();
    countTableColumnSize();
    initKineticScroller();
    mainLayout_->invalidate();
    mainLayout_->activate();
}

void ESGView::resizeEvent(QGraphicsSceneResizeEvent *event) {
    topBar_->resize(event->newSize().width(), topBar_->geometry().height());
}

void ESGView::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *) {
    paintLayoutDefaults(painter);
    // The find bar's colour is painted by the view behind the bar, so showing or hiding the bar
    // needs an update() of the view as well.
    if (findBar_->isVisible())
        painter->fillRect(findBar_->geometry(), findBarColor_);
}

// The embedded table's own geometry follows its proxy; the proxy's is the one in the view.
int ESGView::getChannelsViewOffset() const { return int(tableProxy_->geometry().left()); }

void ESGView::setYouTubePluginExists(bool) { createTopBar(false); }

// ---- Filling ----

ZRService *ESGView::serviceAt(int column) const { return services_ ? services_->getService(column) : nullptr; }

QTableWidgetItem *ESGView::itemAt(QPoint position) const { return table_->item(position.y(), position.x()); }

// Stores the column of the cell near the top left corner, or -1 if there is no cell, for
// scrollToCurrentToLastShownItemWidget() to go back to.
void ESGView::rememberLastShown() {
    QTableWidgetItem *shown = table_->itemAt(5, 5);
    lastShownColumn_ = shown ? shown->column() : -1;
}

// Takes the column five pixels in from the left edge. Qt returns -1 when no column lies there, so
// callers that loop from this value clamp it to 0.
int ESGView::getFirstVisibleColumnIndex() const { return table_->columnAt(5); }

int ESGView::getLastVisibleColumnIndex() const { return GridTable::lastVisibleColumn(table_, columnWidth_); }

// Brings one cell up to date from the builder's index, the programme and the view's focus. Both
// branches write the roles again instead of just the changed ones, because a cell can stand for
// another programme after a rebuild. A null item is accepted, so callers can pass the result of a
// failed lookup.
void ESGView::setDataForTableWidgetItem(QTableWidgetItem *item) {
    if (!item)
        return;
    const int column = item->column();
    const int row = item->row();
    ZRService *channel = serviceAt(column);
    _PRIME_TIME_INDEX cell;
    ZRProgram *programme = nullptr;
    const QDateTime now = UiClock::now().toLocalTime();
    const bool first = column == getFirstVisibleColumnIndex();
    const bool last = column == getLastVisibleColumnIndex();
    if (channel) {
        cell = builder_->getPrimeIndexOfProgram(row, column);
        // A negative index means the slot holds no programme of this channel. The cell is then
        // blanked below, but still gets its focus, prime time and edge column values.
        programme = cell.index >= 0 ? channel->getProgram(cell.index) : nullptr;
    }
    // The prime time marks are left out while the table moves. The refill in
    // slot_autoScrollFinished() brings them back once it has come to rest.
    const bool moving = scroller_->isScrolling();
    const bool top = cell.topPrime && !moving;
    const bool bottom = cell.bottomPrime && !moving;
    const bool focused = QPoint(column, row) == focusPosition_;
    const QString primeText = QLocale().toString(cell.getDateTime().time(), timeFormat_);

    if (!programme) {
        item->setData(ProgramIdRole, QString());
        item->setData(ProgramTitleRole, QString());
        item->setData(ProgramDescriptionRole, QString());
        item->setData(IndicationStateRole, QString());
        item->setData(StartTimeTextRole, QString());
        item->setData(ParentalBlockedRole, false);
        item->setData(ProgramSelectedRole, QString());
        item->setData(FocusedRole, focused);
        item->setData(OnAirRole, 0);
        item->setData(TopPrimeRole, top);
        item->setData(BottomPrimeRole, bottom);
        item->setData(PrimeTimeTextRole, primeText);
        item->setData(FirstVisibleColumnRole, first);
        item->setData(LastVisibleColumnRole, last);
        item->setData(FutureDateTextRole, QString());
        item->setData(CurrentFindMatchRole, 0);
        item->setData(FindTextRole, QString());
        return;
    }
    // All three times are local, so the date comparison below uses the viewer's day. The end lies
    // outside the range: of two programmes meeting at 21:00, only the second is on air at 21:00
    // sharp.
    const QDateTime start = programme->getStartDateTime().toLocalTime();
    const QDateTime end = programme->getEndDateTime().toLocalTime();
    // Compared as whole moments: a programme running over midnight is on air after it too.
    const bool onAir = start <= now && now < end;
    QString futureDate;
    // Tests for a day other than today, so a programme that began yesterday gets a date text as
    // well as one of tomorrow.
    if (showFutureDates_ && start.date() != now.date())
        futureDate = QLocale().toString(start.date(), futureDateFormat_);

    item->setData(ProgramIdRole, programme->getId());
    item->setData(ProgramTitleRole, programme->getTitle());
    item->setData(ProgramDescriptionRole, programme->getDescription());
    item->setData(IndicationStateRole, programme->getIndicationState());
    item->setData(StartTimeTextRole, QLocale().toString(start.time(), timeFormat_));
    item->setData(ParentalBlockedRole, programme->isBlockedByParentalControl());
    item->setData(ParentalRatingRole, programme->getParentalRating());
    item->setData(ProgramSelectedRole, programme->isSelected());
    item->setData(FocusedRole, focused);
    item->setData(OnAirRole, onAir);
    item->setData(TopPrimeRole, top);
    item->setData(BottomPrimeRole, bottom);
    item->setData(PrimeTimeTextRole, primeText);
    item->setData(FirstVisibleColumnRole, first);
    item->setData(LastVisibleColumnRole, last);
    item->setData(FutureDateTextRole, futureDate);
    // The find marks live in the programme and not in the cell, so they survive a rebuild that
    // moves the programme to another row.
    item->setData(CurrentFindMatchRole, programme->getData(kCurrentMatchSlot).toInt());
    item->setData(FindTextRole, programme->getData(kFindTextSlot).toString());
}

void ESGView::setDataForTableWidgetItemIndex(int row, int column) {
    setDataForTableWidgetItem(GridTable::itemAt(table_, row, column));
}

void ESGView::updateTableItemsInColumn(int column) {
    for (int r = 0; r < table_->rowCount(); ++r)
        setDataForTableWidgetItemIndex(r, column);
}

// The pair -1, -1 refills each cell of the table without touching row heights. Otherwise the rows
// from firstRow up to but not including endRow are refilled in the visible columns and get the
// current height. Both ends are clamped: 45 to 50 in a table of 48 rows handles 45, 46 and 47.
void ESGView::updateTableItems(int firstRow, int endRow) {
    if (firstRow == -1 && endRow == -1) {
        for (int c = 0; c < table_->columnCount(); ++c)
            updateTableItemsInColumn(c);
    } else {
        const int first = getFirstVisibleColumnIndex();
        const int last = getLastVisibleColumnIndex();
        for (int r = std::max(firstRow, 0); r < std::min(endRow, table_->rowCount()); ++r) {
            table_->setRowHeight(r, rowHeight());
            for (int c = std::max(first, 0); c <= last; ++c)
                setDataForTableWidgetItemIndex(r, c);
        }
    }
    // The scroller snaps by item height, so it must learn the height the rows have now, which
    // differs between the two view modes.
    scroller_->setVerticalItemHeight(table_->rowHeight(0));
}

void ESGView::updateVisibleTableItems() {
    if (table_->columnCount() < 1 || table_->rowCount() < 1)
        return;
    const GridTable::RowRange rows = GridTable::visibleRows(table_);
    updateTableItems(rows.first, rows.end);
}

// Covers all rows but just the visible columns, in one go and without the dribbler, so that the
// row heights are final when slot_listViewButtonClicked() scrolls afterwards.
void ESGView::updateVisibleColumnsDirectly() {
    if (table_->rowCount() > 0)
        updateTableItems(0, table_->rowCount());
}

// A null service stands for all channels and also resets the row heights. A service that is not in
// the list refills nothing; the viewport is repainted in each case.
void ESGView::updateTableWidgetItems(ZRService *service) {
    if (service) {
        const int column = services_ ? services_->getIndexOfService(service) : -1;
        if (column >= 0)
            updateTableItemsInColumn(column);
    } else {
        for (int r = 0; r < table_->rowCount(); ++r) {
            table_->setRowHeight(r, rowHeight());
            for (int c = 0; c < table_->columnCount(); ++c)
                setDataForTableWidgetItemIndex(r, c);
        }
    }
    table_->viewport()->update();
}

// Clears the selection in the channel list, so a caller that wants a channel selected has to
// select it after this call.
void ESGView::updateLayout() {
    if (services_)
        services_->clearSelected();
    table_->viewport()->update();
    updateVisibleTableItems();
}

// Moves the view, the header and the builder from one channel list to another, or to none with
// null. A new list also starts the timers, a builder run and the dribbler; with null the timers
// are left to the caller, which is why clearContent() and the destructor stop them themselves.
void ESGView::setServices(ZRServices *services) {
    // The old list must be disconnected while services_ still points to it. Otherwise its signals
    // would keep refilling a table that shows another list.
    if (services_) {
        disconnect(services_, &MediaList::signal_listUpdated, this, &ESGView::slot_servicesListUpdated);
        disconnect(services_, &ZRServices::signal_programStateChanged, this, &ESGView::slot_programStateChanged);
        disconnect(services_, &MediaListGroup::signal_containedListUpdated, this, &ESGView::slot_containedListUpdated);
    }
    services_ = services;
    if (headerSection_)
        headerSection_->setServices(services);
    builder_->setServices(services);
    if (!services)
        return;
    connect(services, &MediaList::signal_listUpdated, this, &ESGView::slot_servicesListUpdated);
    connect(services, &ZRServices::signal_programStateChanged, this, &ESGView::slot_programStateChanged);
    connect(services, &MediaListGroup::signal_containedListUpdated, this, &ESGView::slot_containedListUpdated);
    startTimers();
    builder_->startUpdates();
    if (!dribblerRunning_)
        startDribbler(true);
}

// Detaches the view from its list, to be filled again by setServices(). The builder is stopped
// before its content is cleared, and the pending play is dropped, since its column number would
// mean another channel in the next list.
void ESGView::clearContent() {
    lastShownColumn_ = -1;
    stopDribbler();
    stopTimers();
    playDelayTimer_->stop();
    pendingPlayColumn_ = -1;
    // Qt drops the cells here but keeps the row and column counts, so later code can meet a sized
    // table without items.
    table_->clear();
    builder_->stopUpdates();
    builder_->clearContent();
    setServices(nullptr);
    focusPosition_ = QPoint(-1, -1);
    currentFindPosition_ = QPoint(-1, -1);
    // The channel list these belong to is about to go.
    selectedService_ = nullptr;
    currentFindProgram_ = nullptr;
    matchCount_ = 0;
}

void ESGView::startTimers() {
    dateLabelTimer_->start();
    rebuildTimer_->start();
}

void ESGView::stopTimers() {
    dateLabelTimer_->stop();
    rebuildTimer_->stop();
    dribblerTimer_->stop();
    dribblerRunning_ = false;
}

// Starts the step by step fill from row 0. With restart true a running pass is abandoned and begun
// anew; with false it goes on to its end and another pass follows. An empty table starts nothing.
void ESGView::startDribbler(bool restart) {
    if (table_->rowCount() == 0 || table_->columnCount() == 0)
        return;
    if (!dribblerRunning_ || restart) {
        dribblerTimer_->stop();
        dribblerRunning_ = true;
        dribblerRestartPending_ = false;
        dribblerNextRow_ = 0;
        // At least a row a tick: a table not laid out yet would otherwise fill nothing.
        dribblerRowsPerTick_ = std::max(1, table_->height() / std::max(1, rowHeight()));
        dribblerTimer_->start();
    } else {
        // The running pass may already have gone past rows that have changed, so
        // slot_tableDribblerTimeout() begins a second pass after this one.
        dribblerRestartPending_ = true;
    }
}

void ESGView::stopDribbler() {
    dribblerTimer_->stop();
    dribblerRunning_ = false;
}

// Fills the next block of rows and ends the pass at the last row. A table 600 high with rows of
// 112 takes 5 rows per tick, so 48 rows need ten ticks, the last one filling three. Without
// default data from the builder the pass is given up.
void ESGView::slot_tableDribblerTimeout() {
    if (!builder_->isDefaultDataAvailable()) {
        stopDribbler();
        return;
    }
    int end = dribblerNextRow_ + dribblerRowsPerTick_;
    if (end >= table_->rowCount()) {
        end = table_->rowCount();
        stopDribbler();
    }
    updateTableItems(dribblerNextRow_, end);
    dribblerNextRow_ = end;
    // Checked after the last block has been written, because stopDribbler() above has already
    // cleared dribblerRunning_. The new pass resets dribblerNextRow_ to 0.
    if (!dribblerRunning_ && dribblerRestartPending_)
        startDribbler(false);
}

// Marks the table for a rebuild and prepares its size from what the builder holds now. The rebuild
// itself is left to the timer; an empty list is ignored and the old content stays.
void ESGView::slot_servicesListUpdated(MediaList *) {
    if (!services_ || services_->count() == 0)
        return;
    if (!rebuildTimer_->isActive())
        rebuildTimer_->start();
    dirty_ = true;
    // Still below the minimum means no valid column width has been found so far. The room is taken
    // from the grid layout less its side margins, and the scroller is told when a width is found.
    if (columnWidth_ < minimumColumnWidth_) {
        qreal left = 0, top = 0, right = 0, bottom = 0;
        gridLayout_->getContentsMargins(&left, &top, &right, &bottom);
        if (sizeColumnsFor(int(gridLayout_->geometry().width() - left - right))) {
            table_->updateGeometry();
            initKineticScroller();
        }
    }
    // Runs when there are no columns yet; new columns have Qt's default width until
    // initEsgTableSize() sets them. Later changes in their number are taken over in
    // slot_esgTPTFinished().
    if (table_->columnCount() == 0) {
        table_->setColumnCount(builder_->columnCount());
        initEsgTableSize();
    }
    table_->setRowCount(builder_->rowCount());
}

void ESGView::slot_serviceUpdated(MediaList *) { dirty_ = true; }

// A list update can come in bursts, one per channel. Setting a flag joins all that arrive within
// one interval of rebuildTimer_ into a single builder run.
void ESGView::slot_containedListUpdated(MediaListGroup *, MediaList *) { dirty_ = true; }

void ESGView::slot_tptTimerTimeout() {
    if (!dirty_)
        return;
    // Cleared before the builder starts, so an update arriving during the run marks the table
    // again and is not lost.
    dirty_ = false;
    builder_->startUpdates();
}

// Takes over the builder's result. The counts come first, since filling does nothing without rows
// and columns and initEsgTableSize() loops over the column count. While the table is scrolling the
// direct fill is skipped and the dribbler brings the cells up to date.
void ESGView::slot_esgTPTFinished() {
    if (services_ && services_->count() > 0) {
        // Also when the channels changed in number: columns come and go with them.
        table_->setColumnCount(builder_->columnCount());
        table_->setRowCount(builder_->rowCount());
        if (!scroller_->isScrolling())
            updateVisibleTableItems();
        startDribbler(false);
    }
    countTableColumnSize();
    initEsgTableSize();
    initKineticScroller();
}

void ESGView::slot_programStateChanged(ZRService *service, ZRProgram *) { updateTableWidgetItems(service); }

// Shows the date that belongs to the cell in the top left corner, so the label follows the
// scrolling and not the clock. An invalid time or an empty text leaves the label as it was.
void ESGView::slot_primeTimeUpdaterTimeout() {
    if (!services_ || services_->count() == 0 || table_->rowCount() == 0 || !builder_->isDefaultDataAvailable())
        return;
    const _PRIME_TIME_INDEX cell = builder_->getPrimeIndexOfProgram(table_->rowAt(5), table_->columnAt(5));
    const QDateTime at = cell.getDateTime();
    if (!at.isValid())
        return;
    // Through the locale: Qt's own date formatting names days and months in English only.
    const QString text = QLocale().toString(at.toLocalTime(), primeTimeFormat_);
    if (!text.isEmpty())
        dateLabel_->setPlainText(text);
}

// Remembers the slot for dateTime and, if there are rows, scrolls there. The cells are refilled
// after the scrolling because the visible range has changed, and the date label is set at once
// instead of at the timer's next tick.
void ESGView::setPrimeTime(const QDateTime &dateTime) {
    chosenSlot_ = builder_->getPrimeTime(dateTime);
    if (table_->rowCount() == 0)
        return;
    scrollToCurrentPrimeTime();
    updateVisibleTableItems();
    slot_primeTimeUpdaterTimeout();
}

void ESGView::slot_primeTimeDateChanged() { emit signal_primeTimeDateChanged(); }

// Refills the cells at the resting place, now with prime time marks, and restarts the fill from
// row 0, as other columns may be visible than during the last pass.
void ESGView::slot_autoScrollFinished() {
    updateVisibleTableItems();
    startDribbler(true);
}

void ESGView::slot_pageMoved() {
    // A drag reports every move: the cells are filled once per turn of the event loop.
    if (refillPosted_)
        return;
    refillPosted_ = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            // Reset before the filling, so a move reported while it runs can post another refill.
            // With the view as context object, Qt drops a posted call when the view is deleted.
            refillPosted_ = false;
            updateVisibleTableItems();
            startDribbler(true);
        },
        Qt::QueuedConnection);
}

// ---- Navigation ----

void ESGView::focusGrid() {
    headerFocused_ = false;
    // Focusing -1, -1 leaves lastFocusPosition_ alone, so the grid gets back the cell it had
    // before the focus went to a bar or the header.
    focusTableWidgetItem(lastFocusPosition_.y(), lastFocusPosition_.x());
    tableProxy_->setFocus(Qt::TabFocusReason);
    table_->setFocus(Qt::TabFocusReason);
}

// Lets the part that has the focus see the action first, then handles what is left. An action set
// to NONE counts as spent; others go back to the caller unchanged. Actions sent by the view itself
// are ignored, which keeps it from answering its own.
void ESGView::handleAction(Action *action, bool cardVisible) {
    if (!action || action->getSender() == this)
        return;
    const bool finding = findBar_->isVisible();
    // Where the focus is gets recorded before any bar or header handles the action, because their
    // handlers can move it and the switch below needs the state at the key press.
    QGraphicsWidget *barFocus = finding ? findBar_->getFocusedWidget() : topBar_->getFocusedWidget();
    const bool headerFocus = headerFocused_;
    if (finding) {
        if (barFocus) {
            findBar_->handleAction(action);
            // With the focus in the find bar just these four actions reach the switch below. The
            // others are spent, so that arrow keys used in the text field do not move the grid's
            // focus too.
            switch (action->getAction()) {
            case Action::BACK:
            case Action::NEXT_CHANNEL:
            case Action::PREV_CHANNEL:
            case Action::ENTER:
                break;
            default:
                action->setAction(Action::NONE);
            }
        }
    } else if (barFocus) {
        topBar_->handleAction(action);
    } else if (headerFocus) {
        headerSection_->handleAction(action);
        // Keeps the table on the page of the column the header has just moved to.
        scroller_->scrollToHPageByItemIndex(headerSection_->getFocusedColumn());
    }

    switch (action->getAction()) {
    case Action::FOCUS_NEXT:
        // Outside the find bar the focus goes round from the top bar to the header, to the grid
        // and back to the top bar. FOCUS_PREVIOUS goes the other way.
        if (finding) {
            stepFindBarFocus(true, barFocus != nullptr);
        } else if (barFocus) {
            topBar_->resetFocus();
            focusTableWidgetItem(lastFocusPosition_.y(), lastFocusPosition_.x());
            headerSection_->moveFocusToColumn(lastFocusPosition_.x());
            focusHeader();
        } else if (headerFocus) {
            headerSection_->setFocusToCurrent(false);
            // The column chosen in the header is carried over to the grid, while the row stays the
            // one focused last. The header may have no focused column, hence the lower limit of 0.
            lastFocusPosition_.setX(std::max(headerSection_->getFocusedColumn(), 0));
            focusGrid();
        } else {
            focusTableWidgetItem(-1, -1);
            topBar_->focusNext();
        }
        action->setAction(Action::NONE);
        break;
    case Action::FOCUS_PREVIOUS:
        if (finding) {
            stepFindBarFocus(false, barFocus != nullptr);
        } else if (barFocus) {
            topBar_->resetFocus();
            focusGrid();
        } else if (!headerFocus) {
            focusHeader();
        } else {
            headerSection_->setFocusToCurrent(false);
            headerFocused_ = false;
            topBar_->focusNext();
        }
        action->setAction(Action::NONE);
        break;
    case Action::ENTER:
        if (finding) {
            if (barFocus == findInput_) {
                startNewFind();
                action->setAction(Action::NONE);
            } else if (auto *button = qobject_cast<ButtonBase *>(barFocus)) {
                button->click();
                action->setAction(Action::NONE);
            }
        } else if (auto *button = qobject_cast<ButtonBase *>(barFocus)) {
            button->click();
            action->setAction(Action::NONE);
        }
        break;
    case Action::BACK:
        if (!finding)
            break;
        // With an info card open, BACK is passed on unspent and the find bar stays open; just the
        // keyboard focus returns to the table.
        if (cardVisible) {
            table_->setFocus(Qt::TabFocusReason);
            break;
        }
        // In the text field a non-empty text or a true parameter keeps the find bar open. BACK in
        // an empty field without that parameter, or with the focus elsewhere, closes it. The
        // action is spent in both cases.
        if (!(barFocus == findInput_ && (!findInput_->getText().isEmpty() || action->getParam().toBool())))
            closeFindButton_->click();
        action->setAction(Action::NONE);
        break;
    case Action::UP:
    case Action::DOWN:
    case Action::LEFT:
    case Action::RIGHT:
        // Brings the focus back to the grid from a bar or the header. The action is not spent, so
        // the caller can still act on the direction.
        focusGrid();
        break;
    case Action::NEXT_CHANNEL:
        // NEXT_CHANNEL goes to the previous match and PREV_CHANNEL to the next, in line with
        // moveFocus(), where the first pages up and the second down.
        if (finding) {
            previousMatchButton_->click();
            action->setAction(Action::NONE);
        }
        break;
    case Action::PREV_CHANNEL:
        if (finding) {
            nextMatchButton_->click();
            action->setAction(Action::NONE);
        }
        break;
    default:
        break;
    }
}

// Order matters: focusTableWidgetItem(-1, -1) takes the mark off the grid cell without changing
// lastFocusPosition_, which focusGrid() needs later.
void ESGView::focusHeader() {
    headerSection_->setFocusToCurrent(true);
    headerFocused_ = true;
    headerSection_->setFocus(Qt::TabFocusReason);
    focusTableWidgetItem(-1, -1);
}

// With the find bar open, focus steps through the bar's widgets from the grid and goes back to
// the grid from the bar.
void ESGView::stepFindBarFocus(bool forward, bool barFocused) {
    if (barFocused) {
        findBar_->resetFocus();
        focusGrid();
        return;
    }
    if (forward)
        findBar_->focusNext();
    else
        findBar_->focusPrevious();
    focusTableWidgetItem(-1, -1);
}

// Moves the focused cell by one step or one page and hides the info card, also when the focus is
// at an edge and stays put. Ignored while scrolling, since the positions read from a moving table
// would be out of date at once.
void ESGView::moveFocus(Action::Actions code) {
    if (scroller_->isScrolling())
        return;
    // A focus position the last rebuild took away counts as no focus.
    QTableWidgetItem *focused = focusedItem();
    int row = focused ? focused->row() : -1;
    int column = focused ? focused->column() : -1;
    const int firstWidth = table_->columnWidth(0);
    const int visibleColumns = firstWidth > 0 ? table_->width() / firstWidth : 1;
    const auto focusAndShow = [this](int r, int c) {
        focusTableWidgetItem(r, c);
        if (QTableWidgetItem *item = focusedItem())
            table_->scrollToItem(item, QAbstractItemView::EnsureVisible);
    };
    // Without a focused cell the first key press focuses the top left visible cell and does not
    // move any further.
    if (row == -1 && column == -1) {
        focusAndShow(table_->rowAt(5), table_->columnAt(5));
    } else {
        // A table 600 high with rows of 112 gives pages of 5 rows: from row 7 a page up leads to
        // row 2, from row 3 to row 0. The divisor is kept at 1 or more to avoid dividing by zero.
        const int rowsPerPage = table_->height() / std::max(1, rowHeight());
        switch (code) {
        // Sideways moves go through the scroller, which shows whole pages of columns, while up and
        // down scroll just far enough to show the cell.
        case Action::RIGHT:
            if (column < table_->columnCount() - 1) {
                focusTableWidgetItem(row, column + 1);
                scroller_->scrollToHPageByItemIndex(column + 1);
            }
            break;
        case Action::LEFT:
            if (column != 0) {
                focusTableWidgetItem(row, column - 1);
                scroller_->scrollToHPageByItemIndex(column - 1);
            }
            break;
        case Action::UP:
            if (row > 0)
                focusAndShow(row - 1, column);
            break;
        case Action::DOWN:
            if (row != table_->rowCount() - 1)
                focusAndShow(row + 1, column);
            break;
        case Action::NEXT_CHANNEL:
            focusAndShow(std::max(row - rowsPerPage, 0), column);
            break;
        case Action::PREV_CHANNEL:
            focusAndShow(std::min(row + rowsPerPage, table_->rowCount() - 1), column);
            break;
        case Action::NEXT_GROUP:
            // Moves by one column less than are visible, so 3 with a table 1000 wide and columns
            // of 250, and stops at the last column.
            focusTableWidgetItem(row, std::min(column + visibleColumns - 1, table_->columnCount() - 1));
            scroller_->scrollToNextHPage();
            break;
        case Action::PREV_GROUP:
            focusTableWidgetItem(row, std::max(column - visibleColumns + 1, 0));
            scroller_->scrollToPrevHPage();
            break;
        default:
            break;
        }
    }
    emit signal_hideProgramInfoCard();
}

// Moves the focus mark to a cell, or takes it away with -1, -1. A valid target is stored in
// lastFocusPosition_ even if its cell turns out not to exist, so the wish is kept for focusGrid().
// The old and the new cell are both refilled, as the mark is a role in the cell.
void ESGView::focusTableWidgetItem(int row, int column) {
    if (row >= 0 && column >= 0)
        lastFocusPosition_ = QPoint(column, row);
    // Fetched before focusPosition_ changes. The refill below must come after the change, because
    // it compares the cell with focusPosition_ to decide on the mark.
    QTableWidgetItem *previous = focusedItem();
    focusPosition_ = table_->item(row, column) ? QPoint(column, row) : QPoint(-1, -1);
    if (previous) {
        previous->setSelected(false);
        setDataForTableWidgetItem(previous);
    }
    // A cell not filled yet is filled with its column, also when no cell had the focus before.
    if (focusPosition_.x() < 0 && row >= 0 && column >= 0 && row < table_->rowCount() &&
        column < table_->columnCount()) {
        updateTableItemsInColumn(column);
        if (table_->item(row, column))
            focusPosition_ = QPoint(column, row);
    }
    if (QTableWidgetItem *item = focusedItem()) {
        // The focus replaces a selection of programmes, so these are cleared before the cell
        // copies its selected state.
        if (services_)
            services_->clearSelectedPrograms();
        setDataForTableWidgetItem(item);
    }
}

// Looks for a programme by id in the cells already filled. A miss refills the column with the
// current ids but still returns null, so callers must cope with null and a later call can succeed.
QTableWidgetItem *ESGView::findWidgetOfProgram(int column, int programId) {
    for (int r = 0; r < table_->rowCount(); ++r) {
        QTableWidgetItem *item = table_->item(r, column);
        // An empty id converts to 0, so without the second test a blank cell would match a
        // programme with the id 0.
        if (item && item->data(ProgramIdRole).toInt() == programId && !item->data(ProgramIdRole).toString().isEmpty())
            return item;
    }
    updateTableItemsInColumn(column);
    return nullptr;
}

bool ESGView::isScrolling() const { return scroller_ && scroller_->isScrolling(); }

void ESGView::stopScrolling() { scroller_->stop(); }

// The selection is cleared in the service before its column is refilled, since the cells copy it
// from the programmes. selectedService_ is still needed for both and is reset last.
void ESGView::forgetSelectedService() {
    if (!selectedService_)
        return;
    selectedService_->clearSelectedPrograms();
    updateTableWidgetItems(selectedService_);
    selectedService_ = nullptr;
}

void ESGView::slot_esgTableCellPressed(int row, int column) {
    if (!allowMouseClicks_)
        return;
    forgetSelectedService();
    focusTableWidgetItem(row, column);
    emit signal_hideProgramInfoCard();
}

// A tap opens the info card unless the theme asks for tap and hold; then
// slot_contextMenuRequested() opens it. A click that comes during scrolling moves the focus but
// opens nothing.
void ESGView::slot_itemClicked(QTableWidgetItem *item) {
    if (!allowMouseClicks_ || useTapAndHold_)
        return;
    forgetSelectedService();
    if (item)
        focusTableWidgetItem(item->row(), item->column());
    if (item && !isScrolling())
        showInfoCard(table_->currentItem());
}

void ESGView::slot_contextMenuRequested(QPoint position) {
    if (!allowMouseClicks_)
        return;
    QTableWidgetItem *item = table_->itemAt(position);
    // Without tap and hold a context menu request does the same as a click. With it, the press has
    // already moved the focus through slot_esgTableCellPressed(), so just the card is opened.
    if (!useTapAndHold_) {
        forgetSelectedService();
        if (item)
            focusTableWidgetItem(item->row(), item->column());
        if (item && !isScrolling())
            showInfoCard(table_->currentItem());
    } else if (item) {
        showInfoCard(table_->currentItem());
    }
}

// Selects the clicked channel and plays it after servicePlayDelay_, 500 ms by default. Further
// header clicks are ignored while a play is pending, which pendingPlayColumn_ shows by being 0 or
// more.
void ESGView::slot_esgTableServiceHeaderClicked(int column) {
    if (!allowMouseClicks_ || column < 0 || pendingPlayColumn_ >= 0)
        return;
    ZRService *channel = serviceAt(column);
    if (services_)
        services_->clearSelected();
    if (!channel)
        return;
    channel->setSelected(channel, true);
    updateLayout();
    // Has to come after updateLayout(), which clears the selection in the channel list.
    services_->setSelected(channel, true);
    table_->viewport()->update();
    pendingPlayColumn_ = column;
    rememberLastShown();
    playDelayTimer_->start(servicePlayDelay_);
}

void ESGView::slot_playDelayTimerTimeout() { playService(pendingPlayColumn_); }

// Frees the header for new clicks first, also when the column no longer has a channel. The channel
// is looked up from the column at this moment, so a list replaced during the delay decides what is
// played.
void ESGView::playService(int column) {
    pendingPlayColumn_ = -1;
    ZRService *channel = serviceAt(column);
    forgetSelectedService();
    emit signal_hideProgramInfoCard();
    if (channel)
        emit signal_play(channel);
}

void ESGView::playFocused() {
    if (QTableWidgetItem *item = focusedItem())
        playService(item->column());
}

// Opens the card for a cell and returns true if the cell has a programme. The card shown before is
// closed and its selection removed even if the new cell is blank, so clicking an empty cell closes
// the card.
bool ESGView::showInfoCard(QTableWidgetItem *item) {
    if (!item)
        return false;
    const int row = item->row();
    const int column = item->column();
    ZRService *channel = serviceAt(column);
    const int index = builder_->getIndexOfProgram(row, column);
    ZRProgram *programme = channel && index >= 0 ? channel->getProgram(index) : nullptr;
    // The old selection must go before selectedService_ is overwritten, or the earlier channel
    // would keep its selected programme.
    forgetSelectedService();
    emit signal_hideProgramInfoCard();
    selectedService_ = channel;
    if (!programme)
        return false;
    channel->setSelected(programme, true);
    // The rectangle is in the coordinates of the table's viewport, not those of the view; a
    // receiver has to map it.
    emit signal_showProgramInfoCard(channel, programme, QRectF(table_->visualItemRect(item)));
    return true;
}

void ESGView::showFocused() { showInfoCard(focusedItem()); }

void ESGView::scrollToCurrentService() {
    if (!services_)
        return;
    const int column = services_->getIndexOfService(services_->getCurrentService());
    if (column >= 0)
        scroller_->moveToHPageByItemIndex(column);
}

// Goes to the channel's column first and then, if the programme's cell is found, down to its row.
// Without a current programme it stops at the column.
void ESGView::scrollToCurrentlyPlayingProgram() {
    scrollToCurrentService();
    ZRService *channel = services_ ? services_->getCurrentService() : nullptr;
    if (!channel)
        return;
    auto *programme = qobject_cast<ZRProgram *>(channel->getCurrentObject());
    const int column = services_->getIndexOfService(channel);
    if (!programme || column < 0)
        return;
    if (QTableWidgetItem *item = findWidgetOfProgram(column, programme->getId()))
        table_->scrollToItem(item, QAbstractItemView::EnsureVisible);
}

// Scrolls the chosen slot to the top in the column now at the left, and focuses that cell. Does
// nothing if the builder has no row for the slot.
void ESGView::scrollToCurrentPrimeTime() {
    const int column = table_->columnAt(5);
    const int row = builder_->getRowIndexOfPrime(chosenSlot_);
    QTableWidgetItem *item = table_->item(row, column);
    // Qt scrolls to an item, so a cell not filled yet has to be created first.
    if (row >= 0 && column >= 0 && !item) {
        setDataForTableWidgetItemIndex(row, column);
        item = table_->item(row, column);
    }
    if (!item)
        return;
    table_->scrollToItem(item, QAbstractItemView::PositionAtTop);
    focusTableWidgetItem(row, column);
}

// Returns to the column noted by rememberLastShown() and then forgets it, so a second call without
// a new note leaves the table where it is.
void ESGView::scrollToCurrentToLastShownItemWidget() {
    if (lastShownColumn_ < 0)
        return;
    scroller_->moveToHPageByItemIndex(lastShownColumn_);
    lastShownColumn_ = -1;
}

// This and the next two go through the button, so the checks for allowed clicks in its slot also
// apply to calls from outside.
void ESGView::closeView() { backButton_->click(); }

void ESGView::toggleView() { viewModeButton_->click(); }

void ESGView::toggleTimeSelector() { timeButton_->click(); }

void ESGView::setAllowButtonClicks(bool allow) {
    allowButtonClicks_ = allow;
    for (ButtonBase *button : {timeButton_, backButton_, viewModeButton_, findButton_})
        button->setEnabled(allow);
}

// The button flag returns to true whatever is passed. While mouse clicks are not allowed the bar
// slots still refuse, as they test both flags.
void ESGView::setAllowMouseClicks(bool allow) {
    allowMouseClicks_ = allow;
    scroller_->setEnabled(allow);
    setAllowButtonClicks(true);
}

void ESGView::slot_swipeEvent(SwipeGesture *, QObject *) {}

// ---- Bar buttons ----

void ESGView::slot_backButtonClicked(bool) {
    // The card is hidden even when the click itself is then refused; the other bar slots that hide
    // it do the same.
    emit signal_hideProgramInfoCard();
    if (!allowMouseClicks_ || !allowButtonClicks_)
        return;
    // Noted before the signal, while the table still shows what the user is leaving.
    rememberLastShown();
    emit signal_backButtonClicked();
}

void ESGView::slot_timeSelectorButtonClicked(bool) {
    emit signal_hideProgramInfoCard();
    if (allowMouseClicks_ && allowButtonClicks_)
        emit signal_showTimeSelector();
}

void ESGView::slot_findButtonClicked(bool) {
    emit signal_hideProgramInfoCard();
    if (!allowMouseClicks_ || !allowButtonClicks_)
        return;
    findBar_->show();
    topBar_->hide();
    update();
    findBar_->setFocusToWidget(findInput_);
}

void ESGView::slot_previousFindButtonClicked(bool) {
    emit signal_hideProgramInfoCard();
    if (allowMouseClicks_ && allowButtonClicks_)
        emit signal_previousFindClicked();
}

void ESGView::slot_nextFindButtonClicked(bool) {
    emit signal_hideProgramInfoCard();
    if (allowMouseClicks_ && allowButtonClicks_)
        emit signal_nextFindClicked();
}

void ESGView::clearFindMark(ZRProgram *program) {
    if (program)
        program->setData(kCurrentMatchSlot, 0);
}

// Puts the top bar back and ends the search. Works just when clicks are allowed; the card is
// hidden in any case.
void ESGView::slot_closeFindButtonClicked(bool) {
    emit signal_hideProgramInfoCard();
    if (!allowMouseClicks_ || !allowButtonClicks_)
        return;
    topBar_->show();
    findBar_->resetFocus();
    findBar_->hide();
    matchesButton_->setText(matchesText(tr("button.matches"), 0, 0));
    update();
    // Sent after the bar is hidden, so highlightProgramText() refuses new highlights, and before
    // currentFindProgram_ is reset, so a receiver that calls it at once to remove them can still
    // clear the current match.
    emit signal_closeFindClicked();
    clearFindMark(currentFindProgram_);
    currentFindProgram_ = nullptr;
}

void ESGView::slot_listViewButtonClicked(bool) {
    if (!allowMouseClicks_ || !allowButtonClicks_)
        return;
    // Taken before the rows change their height. Scrolling to the same item afterwards keeps the
    // top programme in place, where the old scroll position would show another.
    QTableWidgetItem *item = table_->itemAt(5, 5);
    listMode_ = !listMode_;
    updateVisibleColumnsDirectly();
    if (item)
        table_->scrollToItem(item, QAbstractItemView::PositionAtTop);
    if (listMode_) {
        // Text and icon name the mode the next click leads to, not the one now shown.
        viewModeButton_->setText(tr("button.descriptionview"));
        viewModeButton_->setIcon(descriptionViewIcon_);
        itemDelegate_->setViewMode(PlaylistDelegate::ListMode);
    } else {
        viewModeButton_->setText(tr("button.listview"));
        viewModeButton_->setIcon(listViewIcon_);
        itemDelegate_->setViewMode(PlaylistDelegate::DescriptionMode);
    }
}

// ---- Find ----

void ESGView::findOpenByKeyboard() {
    // Calling the slot directly keeps its checks: with clicks not allowed the find bar stays
    // closed.
    findInput_->ignoreInput(1);
    slot_findButtonClicked(true);
}

// Moves the focus off the text field even if the text is empty, then reports the text. The mark of
// the last search is removed before the signal, so a receiver answering at once with
// scrollToProgram() starts without an old match.
void ESGView::startNewFind() {
    const QString text = findInput_->getText();
    findBar_->focusNext();
    if (text.isEmpty())
        return;
    if (currentFindProgram_) {
        currentFindPosition_ = QPoint(-1, -1);
        clearFindMark(currentFindProgram_);
        currentFindProgram_ = nullptr;
    }
    emit signal_newFind(text);
}

// Sets or removes the find text in the programmes and refills their cells. Results that arrive
// after the find bar was closed are dropped, while removing works with the bar hidden. The size of
// the list becomes the total shown on the matches button, null entries included.
void ESGView::highlightProgramText(QList<ZRProgram *> programs, const QString &text, bool highlight) {
    if (highlight && !findBar_->isVisible())
        return;
    matchCount_ = int(programs.size());
    for (ZRProgram *programme : std::as_const(programs)) {
        if (!programme)
            continue;
        programme->setData(kFindTextSlot, highlight ? text : QString());
        auto *channel = qobject_cast<ZRService *>(programme->getParent());
        if (!services_ || !channel)
            continue;
        const int column = services_->getIndexOfService(channel);
        if (column < 0)
            continue;
        // The text is stored in the programme before this lookup, so a miss, which refills the
        // whole column, brings it to the cell as well.
        setDataForTableWidgetItem(findWidgetOfProgram(column, programme->getId()));
    }
    if (!highlight) {
        // The mark must be cleared before the cell is refilled, as the cell copies it from the
        // programme.
        clearFindMark(currentFindProgram_);
        setDataForTableWidgetItem(currentFindItem());
    }
}

// Shows a match, and with makeCurrent also marks it as the current one. Returns false if there is
// no programme or no cell for it; the label is updated even then, and a programme without a cell
// stays marked, so the mark appears when its cell is filled.
bool ESGView::scrollToProgram(ZRProgram *program, bool makeCurrent, int index) {
    // The index counts from zero: index 2 of 7 matches is shown as 3/7, and -1 as 0/7.
    matchesButton_->setText(matchesText(tr("button.matches"), index + 1, matchCount_));
    if (!program)
        return false;
    if (makeCurrent) {
        clearFindMark(currentFindProgram_);
        program->setData(kCurrentMatchSlot, 1);
        currentFindProgram_ = program;
    }
    auto *channel = qobject_cast<ZRService *>(program->getParent());
    const int column = services_ && channel ? services_->getIndexOfService(channel) : -1;
    QTableWidgetItem *item = column >= 0 ? findWidgetOfProgram(column, program->getId()) : nullptr;
    if (!item)
        return false;
    if (makeCurrent) {
        // Fetched before currentFindPosition_ is overwritten, so the cell of the last match can be
        // refilled and lose its mark.
        QTableWidgetItem *previous = currentFindItem();
        currentFindPosition_ = QPoint(item->column(), item->row());
        setDataForTableWidgetItem(previous);
        setDataForTableWidgetItem(item);
    }
    focusTableWidgetItem(item->row(), item->column());
    scroller_->scrollToHPageByItemIndex(item->column());
    headerSection_->moveFocusToColumn(item->column());
    scroller_->scrollToVPageByItemIndex(item->row());
    // The jump may have brought cells into view that were not filled yet, so the visible range is
    // refilled at the new place.
    updateVisibleTableItems();
    return true;
}
