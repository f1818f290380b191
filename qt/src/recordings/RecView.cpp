/*
 * Shows a group of media lists as a table in a graphics scene, one column a list and one row an
 * object, under a bar with title, clock and buttons. A group set as recordings or schedulings
 * becomes the current group; from it the table takes its counts, then its cell sizes, then its
 * cells. Each cell keeps copies of the object's values in item roles, so painting reads no list,
 * and a click finds the object again by the id in its cell. Keys and clicks meet in one focus
 * position and one selection routine, which report through signals that a card is to show or hide.
 * After a change of counts or size the columns are measured again before the scroller gets its
 * page sizes.
 */
#include "recordings/RecView.h"

#include <utility>
#include <algorithm>
#include <optional>

#include <QGraphicsAnchorLayout>
#include <QGraphicsProxyWidget>
#include <QGraphicsSceneResizeEvent>
#include <QHeaderView>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QScrollBar>
#include <QTableWidgetItem>

#include "ThemeReader/Properties.h"
#include "ThemeReader/ThemeHandler.h"
#include "ThemeReader/VariableHandler.h"
#include "Utils/ScreenGeometryUtils.h"
#include "pictures/PictureStore.h"
#include "pictures/SvgTool.h"
#include "cards/ViewBarButtonFactory.h"
#include "model/MediaList.h"
#include "model/MediaObject.h"
#include "recordings/RecViewHeaderSection.h"
#include "strip/RecCellRoles.h"
#include "strip/RecViewItemDelegate.h"
#include "widgets/AdvancedKineticScroller.h"
#include "widgets/ButtonBase.h"
#include "widgets/ClockWidget.h"
#include "widgets/GraphicsWidgetBar.h"
#include "widgets/GridTable.h"
#include "widgets/TextIconButton.h"
#include "widgets/ThemeValues.h"
#include "widgets/TitleGraphicsWidget.h"
#include "widgets/ViewFiles.h"
#include "widgets/ZRTableWidget.h"

#define VEMO_LOG_SOURCE "src/RecView"
#include "Utils/ErrorLog.h"

namespace {

// The search for a column count starts here, so a very wide table gets wider columns rather than
// more: 3000 pixels with a minimum of 240 give 10 columns of 300.
constexpr int kMaxColumns = 10;

// Holds a list's lock for a scope.
class ListLock {
public:
    // The list must not be null and must outlive the scope, as the destructor unlocks it through
    // the same pointer.
    explicit ListLock(MediaList *list) : list_(list) { list_->lock(); }
    ~ListLock() { list_->unlock(); }
    // A copy would unlock the list a second time.
    ListLock(const ListLock &) = delete;
    ListLock &operator=(const ListLock &) = delete;

private:
    MediaList *list_;
};

} // namespace

// The view starts hidden, and its properties are fetched before createLayout because the delegate,
// the header section and initLayout take them from the member.
RecView::RecView(QGraphicsObject *parent) : View(QStringLiteral("MIBU_WINDOW_ESG"), parent) {
    setVisible(false);
    ThemeHandler *themes = ThemeHandler::getInstance();
    properties_ = themes->getPropertiesFile(RECVIEW_PROPERTIES_FILENAME);
    // Without the general properties the tap and hold flag keeps the value the member was made
    // with.
    if (Properties *general = themes->getPropertiesFile(QStringLiteral("general.properties")))
        useTapAndHoldTrigger_ = general->getInt("use_tap_and_hold_trigger", 0, theme_range::flag) == 1;
    createLayout();
    setCacheMode(QGraphicsItem::ItemCoordinateCache);
}

RecView::~RecView() {
    // The table goes with its proxy; its delegate is ours.
    if (table_)
        table_->setItemDelegate(nullptr);
    // The table still lives here, since the proxy that owns it goes with the base class's child
    // items; so it must have let go of the delegate before this line.
    delete itemDelegate_;
}

// Makes the parts once, has initLayout theme and place them, and connects the signals last. The
// delegate, the header section and the scroller must exist before initLayout, which hands them to
// GridTable.
void RecView::createLayout() {
    mainLayout_ = new QGraphicsAnchorLayout;
    setLayout(mainLayout_);
    // Nested in the main layout, so that the table has margins of its own; countTableColumnSize
    // widens the right one.
    tableLayout_ = new QGraphicsAnchorLayout(mainLayout_);
    topBar_ = new GraphicsWidgetBar(this);
    topGradientArea_ = new QGraphicsWidget(this);
    title_ = new TitleGraphicsWidget(this);
    clock_ = new ClockWidget(this);
    backButton_ = ViewBarButtonFactory::getButton(ButtonBase::BUTTON_BACK, nullptr);
    listViewButton_ = ViewBarButtonFactory::getButton(ButtonBase::BUTTON_LISTVIEW, nullptr);
    table_ = new ZRTableWidget;
    table_->setAttribute(Qt::WA_OpaquePaintEvent);
    tableProxy_ = new QGraphicsProxyWidget(this);
    tableProxy_->setAttribute(Qt::WA_OpaquePaintEvent);
    itemDelegate_ = new RecViewItemDelegate(properties_);
    headerSection_ = new RecViewHeaderSection(properties_, nullptr);
    scroller_ = new AdvancedKineticScroller(this);
    scroller_->setScrollable(table_);
    emptyNotice_ = new TitleGraphicsWidget(this);
    // The notice lies above the table and covers it; without this it would take the presses meant
    // for the table.
    emptyNotice_->setAcceptedMouseButtons(Qt::NoButton);
    emptyNotice_->setVisible(false);
    topGradientArea_->setCacheMode(ScreenGeometryUtils::getItemsCacheMode());
    initLayout();

    connect(listViewButton_, &ButtonBase::clicked, this, &RecView::slot_listViewButtonClicked);
    connect(backButton_, &ButtonBase::clicked, this, &RecView::slot_backButtonClicked);
    connect(table_, &ZRTableWidget::signal_mouseReleased, this, &RecView::slot_mouseReleased);
    connect(scroller_, &AdvancedKineticScroller::signal_autoScrollFinished, this, &RecView::slot_autoScrollFinished);
    connect(scroller_, &AdvancedKineticScroller::signal_pageMoved, this, &RecView::slot_pageMoved);
    // The notice is in no layout, so it copies the proxy's rectangle whenever that changes.
    connect(tableProxy_, &QGraphicsWidget::geometryChanged, this,
            [this] { emptyNotice_->setGeometry(tableProxy_->geometry()); });
}

// Applies the theme's values to the parts and anchors them. Runs once, from createLayout: the
// anchors at its end are added to an empty layout.
void RecView::initLayout() {
    const ThemeValues theme(properties_);

    const QString iconSheet =
        VariableHandler::getInstance()->getVariable(QStringLiteral("MIBU_SYS_VARIABLE_THEME_PATH"), true).toString() +
        QStringLiteral("icons/icons.svg");
    themeScreenSize_ = ScreenGeometryUtils::getThemeScreenSize();
    viewSize_ = QSizeF(ScreenGeometryUtils::getScreenSize());

    initLayoutDefaults();
    setTopGradientData(theme.text("top-gradient-data", ""), QStringLiteral("top-gradient-data"));
    setBackgroundGradientData(theme.text("background-gradient-data", ""), QStringLiteral("background-gradient-data"));
    setDropShadowEffectParams(theme.text("drop-shadow-effect-data", ""));
    setPaintOutline(theme.number("paint-outline", 1, theme_range::flag) != 0);
    const QSizeF layoutSize(int(theme.width("width", themeScreenSize_.width())),
                            int(theme.height("height", themeScreenSize_.height())));

    // The view itself takes the screen's size, while the layout inside it only prefers the theme's
    // width and height.
    setGeometry(QRectF(QPointF(0, 0), viewSize_));
    setPreferredSize(viewSize_);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);

    mainLayout_->setContentsMargins(theme.width("margin-left", 0), theme.height("margin-top", 0),
                                    theme.width("margin-right", 0), theme.height("margin-bottom", 0));
    mainLayout_->setSpacing(0);
    mainLayout_->setPreferredSize(layoutSize);
    mainLayout_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);

    topGradientArea_->setPreferredHeight(getTopGradientHeight());
    topGradientArea_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);

    const QFont headerFont = theme.font("header-text-font", "");
    const QSizeF buttonSize(theme.width("top-button-width", 36), theme.height("top-button-height", 36));
    title_->setFont(headerFont);
    title_->setTextColor(theme.color("header-text-font-color", "00FFFF"));
    title_->setText(tr("recordings.title"));
    title_->setPreferredSize(buttonSize);
    title_->resize(buttonSize);
    title_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);

    clock_->setFont(theme.font("time-text-font", ""));
    clock_->setTextColor(theme.color("time-text-font-color", "CCCCCC"));
    clock_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    clock_->setPreferredSize(buttonSize);
    clock_->resize(buttonSize);

    // The button takes an icon that came later when it came.
    pictures::keepShown(this, QStringLiteral("view mode icons"), [this, iconSheet] {
        SvgTool *svg = SvgTool::getInstance();
        descriptionViewIcon_ = svg->getIcon(iconSheet, QStringLiteral("icon_descview"));
        listViewIcon_ = svg->getIcon(iconSheet, QStringLiteral("icon_listview"));
        // This function can run again later, when an icon comes, so it picks the icon by the mode
        // the view is in by then.
        if (listViewButton_)
            listViewButton_->setIcon(listMode_ ? descriptionViewIcon_ : listViewIcon_);
    });

    tableLayout_->setContentsMargins(theme.width("bottom-margin-left", 0), theme.height("bottom-margin-top", 0),
                                     theme.width("bottom-margin-right", 0), theme.height("bottom-margin-bottom", 0));
    tableLayout_->setSpacing(0);
    tableLayout_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);

    headerSection_->setFixedHeight(int(theme.height("table-title-area-cell-height", 0)));
    // The notice borrows the header section's title font, so the two look alike.
    emptyNotice_->setFont(headerSection_->titleFont());
    emptyNotice_->setTextColor(theme.color("table-title-text-font-color", "E6E6E6"));
    emptyNotice_->setLeftMargin(0);
    emptyNotice_->setText(tr("norecordings.text"));
    smallRowHeight_ = int(theme.height("program-item-area-small-height", 58));
    largeRowHeight_ = int(theme.height("program-item-area-large-height", 112));
    minimumColumnWidth_ = int(theme.height("program-item-area-minimum-width", 240));
    timeTextSpacing_ = int(theme.height("program-item-area-time-text-horizontal-spacing", 2));
    // The line of time text above a large row: with a spacing of 2 and a header font of 20 pixels
    // it is 22 high, which rowHeight adds to the large height.
    timeRowHeight_ = timeTextSpacing_ + headerFont.pixelSize();
    timeFormat_ = theme.text("time-text-format", "");
    dateFormat_ = theme.text("date-text-format", "");

    GridTable::setUp(table_, itemDelegate_, headerSection_, tableProxy_, tableLayout_);
    GridTable::applyScrollerTheme(scroller_, properties_);

    backButton_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    listViewButton_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    topBar_->setSeparatorWidth(4);
    // The bar keeps its own height; the table takes the rest of the view.
    topBar_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    topBar_->setPreferredHeight(topBar_->geometry().height());
    createTopBar(false);

    // The gradient and the bar are both anchored to the view's top, so the bar lies over the
    // gradient; the table layout hangs from the bar's bottom and reaches down to the view's.
    mainLayout_->addAnchor(topGradientArea_, Qt::AnchorTop, mainLayout_, Qt::AnchorTop);
    mainLayout_->addAnchors(topGradientArea_, mainLayout_, Qt::Horizontal);
    mainLayout_->addAnchor(topBar_, Qt::AnchorTop, mainLayout_, Qt::AnchorTop);
    mainLayout_->addAnchors(topBar_, mainLayout_, Qt::Horizontal);
    mainLayout_->addAnchor(tableLayout_, Qt::AnchorTop, topBar_, Qt::AnchorBottom);
    mainLayout_->addAnchors(tableLayout_, mainLayout_, Qt::Horizontal);
    mainLayout_->addAnchor(tableLayout_, Qt::AnchorBottom, mainLayout_, Qt::AnchorBottom);

    clock_->start();
    initTableColumnSize();
    initKineticScroller();
}

// Empties the bar and puts the same widgets back in order, so it may be called again at any time;
// without the emptying they would be added twice. The argument has no effect.
void RecView::createTopBar(bool) {
    topBar_->removeAll();
    topBar_->addWidget(title_, Qt::AlignCenter);
    topBar_->addSpacer();
    topBar_->addVSeparator();
    topBar_->addWidget(listViewButton_, Qt::AlignCenter);
    topBar_->addVSeparator();
    topBar_->addWidget(backButton_, Qt::AlignCenter);
    topBar_->addVSeparator();
    topBar_->addWidget(clock_, Qt::AlignCenter);
    topBar_->update();
}

// Finds the largest number of equal columns that are not narrower than the minimum, trying from
// the most down. With a width of 1000 and a minimum of 240, five would be 200 wide and are passed
// over, so it settles on four of 250. It reads the table's present geometry, so the layout must
// have been activated first.
void RecView::countTableColumnSize() {
    const int width = table_->geometry().width();
    columnWidth_ = 0;
    for (int q = kMaxColumns; q >= 1; --q) {
        if (width / q < minimumColumnWidth_)
            continue;
        columnWidth_ = width / q;
        visibleColumnCount_ = q;
        break;
    }
    if (columnWidth_ == 0) {
        // Narrower than the minimum: one column as wide as the table, never 0 wide (a zero
        // width would give the scroller pages of width 0).
        columnWidth_ = std::max(width, 1);
        visibleColumnCount_ = 1;
        return;
    }
    // The pixels lost by the whole division go to the right margin, so that the columns fill the
    // table exactly: a width of 1003 gives four columns of 250 and a margin 3 wider.
    const int remainder = width - columnWidth_ * visibleColumnCount_;
    if (remainder == 0)
        return;
    qreal left = 0, top = 0, right = 0, bottom = 0;
    tableLayout_->getContentsMargins(&left, &top, &right, &bottom);
    tableLayout_->setContentsMargins(left, top, right + remainder, bottom);
    tableLayout_->updateGeometry();
}

// The height of a row in the present mode. With a large height of 112 and a time line of 22, a row
// of the description mode is 134 high; list mode has no time line.
int RecView::rowHeight() const { return listMode_ ? smallRowHeight_ : largeRowHeight_ + timeRowHeight_; }

// Must run after the row and column counts are set, as rows and columns added later would keep
// Qt's default sizes. The columns are measured first because the scroller's pages are multiples of
// their width.
void RecView::initTableColumnSize() {
    countTableColumnSize();
    for (int c = 0; c < table_->columnCount(); ++c)
        table_->setColumnWidth(c, columnWidth_);
    for (int r = 0; r < table_->rowCount(); ++r)
        table_->setRowHeight(r, rowHeight());
    initKineticScroller();
    table_->updateGeometry();
}

// Gives the scroller the measured sizes and takes it back to the first column, so whatever leads
// here loses the horizontal position. Four columns of 250 make a page of 1000, and a pull of 125
// sets off the automatic scroll.
void RecView::initKineticScroller() {
    scroller_->setHorizonalItemWidth(columnWidth_);
    scroller_->setHorizonalAutoScrollTriggerWidth(columnWidth_ / 2);
    scroller_->setHorizonalPageWidth(columnWidth_ * visibleColumnCount_);
    // The height of a large row whatever the mode; updateTableItems later replaces it with the
    // height row 0 really has.
    scroller_->setVerticalItemHeight(largeRowHeight_ + timeRowHeight_);
    scroller_->setVerticalPageHeight(table_->geometry().height());
    scroller_->moveToHPageByItemIndex(0);
}

// Gives the table one column a list and as many rows as the longest list has: lists of 3, 0 and 7
// objects make 7 rows with the middle column hidden.
void RecView::updateTableDimensions() {
    if (!currentGroup_)
        return;
    const int lists = currentGroup_->count();
    table_->setColumnCount(lists);
    int rows = 0;
    for (int i = 0; i < lists; ++i) {
        MediaList *list = currentGroup_->getMediaListAt(i);
        const int n = list ? list->count() : 0;
        // This runs again at each update of the group, so the connection is unique; otherwise one
        // logo would call the slot several times.
        if (list)
            connect(list, &MediaList::signal_logoUpdated, this, &RecView::slot_logoUpdated, Qt::UniqueConnection);
        // An empty list keeps its column, only hidden: column numbers then stay equal to the list
        // numbers in the group, on which the cell and selection code relies.
        table_->setColumnHidden(i, n == 0);
        rows = std::max(rows, n);
    }
    table_->setRowCount(rows);
    initTableColumnSize();
    updateEmptyNotice();
}

// Lays the view out for a new size; the size it already has is ignored.
void RecView::resizeLayout(QSize size) {
    if (QSizeF(size) == viewSize_)
        return;
    viewSize_ = QSizeF(size);
    createTopBar(false);
    topBar_->setGeometry(0, 0, viewSize_.width(), topBar_->geometry().height());
    mainLayout_->setGeometry(QRectF(QPointF(0, 0), viewSize_));
    // The layout is made to run now, not at the next event, because the columns are counted from
    // the table's new width just below.
    mainLayout_->invalidate();
    mainLayout_->activate();
    resize(viewSize_);
    initTableColumnSize();
    initKineticScroller();
    // Counting the columns may have widened the table's right margin, so the layout has to run
    // once more.
    mainLayout_->invalidate();
    mainLayout_->activate();
    scroller_->printDebug();
}

// The bar takes the new width and keeps its height.
void RecView::resizeEvent(QGraphicsSceneResizeEvent *event) {
    topBar_->resize(event->newSize().width(), topBar_->geometry().height());
}

void RecView::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *) { paintLayoutDefaults(painter); }

// ---- Content ----

void RecView::attach(QPointer<MediaListGroup> &slot, MediaListGroup *group) {
    // The old group is let go first, or its updates would go on refilling the table after another
    // took its place.
    if (slot)
        disconnect(slot, &MediaListGroup::signal_containedListUpdated, this, &RecView::slot_mediaObjectListUpdated);
    slot = group;
    // Setting the same group again must not make a second connection.
    if (group)
        connect(group, &MediaListGroup::signal_containedListUpdated, this, &RecView::slot_mediaObjectListUpdated,
                Qt::UniqueConnection);
}

void RecView::setRecordings(MediaListGroup *group) {
    attach(recordingsGroup_, group);
    // The first recordings to arrive are shown at once; a group already on show is not switched
    // away from.
    if (!currentGroup_)
        currentGroup_ = recordingsGroup_;
    updateRecTable();
}

// Does not refill the table: the schedulings show once slot_schedulingsButtonClicked makes them
// the current group.
void RecView::setSchedulings(MediaListGroup *group) {
    attach(schedulingsGroup_, group);
    createSchedulingLists();
}

void RecView::createSchedulingLists() { schedulingLists_ = schedulingsGroup_; }

void RecView::setRecordingViewMode(bool schedulings) {
    // Set before the slot is called, because the slot goes by this member and not by its argument.
    schedulingsMode_ = schedulings;
    slot_schedulingsButtonClicked(schedulings);
}

void RecView::slot_schedulingsButtonClicked(bool) {
    emit signal_hideProgramInfoCard();
    currentGroup_ = schedulingsMode_ ? schedulingLists_ : recordingsGroup_;
    title_->setText(schedulingsMode_ ? tr("schedulings.title") : tr("recordings.title"));
    title_->update();
    // Takes the focus off while the old cells still exist; updateRecTable then removes them.
    focusTableWidgetItem(-1, -1);
    updateRecTable();
}

// Goes through the button's click, so that the checks in its slot hold here too.
void RecView::toggleView() { listViewButton_->click(); }

void RecView::slot_listViewButtonClicked(bool) {
    emit signal_hideProgramInfoCard();
    if (!allowMouseClicks_ || !allowButtonClicks_)
        return;
    // The mode changes before anything else, since rowHeight reads it when the table is refilled.
    // The button then names the mode that the next click leads to, not the present one.
    listMode_ = !listMode_;
    listViewButton_->setText(listMode_ ? tr("button.descriptionview") : tr("button.listview"));
    listViewButton_->setIcon(listMode_ ? descriptionViewIcon_ : listViewIcon_);
    // The delegate has to know the mode before the refilled table is painted.
    itemDelegate_->setViewMode(listMode_ ? PlaylistDelegate::ListMode : PlaylistDelegate::DescriptionMode);
    updateRecTable();
}

void RecView::setYouTubePluginExists(bool exists) {
    streamingPluginExists_ = exists;
    createTopBar(false);
}

// Rebuilds the table from nothing. The counts are set before the cells are filled, as a cell is
// addressed by row and column; without a group the table stays empty and the notice shows.
void RecView::updateRecTable() {
    clearRecTable();
    headerSection_->setMediaListGroup(currentGroup_);
    if (!currentGroup_) {
        table_->clear();
    } else {
        updateTableDimensions();
        for (int c = 0; c < table_->columnCount(); ++c)
            updateTableItemsInColumn(c);
    }
    initTableColumnSize();
    updateEmptyNotice();
}

// No rows means that there is no group or that its lists are all empty, since the row count is the
// longest list's.
void RecView::updateEmptyNotice() { emptyNotice_->setVisible(table_->rowCount() == 0); }

void RecView::clearRecTable() {
    table_->clear();
    table_->clearContents();
    table_->clearSelection();
    // The counts go to zero as well, because clearing the items alone would leave empty rows, and
    // the empty notice goes by the row count.
    table_->setRowCount(0);
    table_->setColumnCount(0);
}

void RecView::clearContent() {
    // A negative column tells scrollToCurrentToLastShownItemWidget that there is nothing to return
    // to.
    lastShownItemPosition_ = QPoint(-1, -1);
    if (recordingsGroup_)
        disconnect(recordingsGroup_, &MediaListGroup::signal_containedListUpdated, this,
                   &RecView::slot_mediaObjectListUpdated);
    if (table_) {
        stopTimers();
        table_->clear();
    }
}

// Fills one cell from the list its column stands for and the object its row stands for. Does
// nothing without an item or a current group, so callers need not check.
void RecView::setDataForTableWidgetItem(QTableWidgetItem *item) {
    if (!item || !currentGroup_)
        return;
    const int column = item->column();
    const int row = item->row();
    // The focus position holds the column in x and the row in y. When nothing has the focus it is
    // -1, -1, for which the table has no item, so the comparison is false.
    const bool focused = table_->item(focusPosition_.y(), focusPosition_.x()) == item;
    const bool scheduling = currentGroup_->getType() == MediaObject::TYPE_GROUP_SCHEDULINGS;
    MediaList *list = currentGroup_->getMediaListAt(column);
    if (!list) {
        VEMO_ERR("[RecView::setDataForTableWidgetItem] MediaList at column %d  is NULL!", column);
        return;
    }
    // Engine threads change the list: the object is found and read under its lock, and nothing
    // of it is kept. The cell is written once the lock is released (writing repaints the table).
    struct Values {
        QPixmap logo;
        QString date;
        QVariant id, title, description, start, end, duration, selected;
        bool blocked = false;
        bool active = false;
    };
    // Stays without a value when the list has no object at this row, as happens below the end of a
    // list shorter than the longest.
    std::optional<Values> values;
    {
        const ListLock lock(list);
        if (MediaObject *object = list->at(row)) {
            Values &v = values.emplace();
            v.logo = list->getLogo(object, 32, 32);
            // An object without a logo of its own gets the list's default one.
            if (v.logo.isNull())
                v.logo = list->getDefaultLogo(object, 32, 32);
            const QDateTime start = object->getStartDateTime();
            // The interface language's names of days and months, not Qt's English ones.
            v.date =
                start.isValid() ? QLocale().toString(start.date(), dateFormat_) : object->getDateString(dateFormat_);
            v.id = object->getId();
            v.title = object->getTitle();
            v.description = object->getDescription();
            v.start = object->getStartTimeString(timeFormat_);
            v.end = object->getEndTimeString(timeFormat_);
            v.duration = static_cast<unsigned int>(object->getDuration());
            v.selected = object->isSelected();
            v.blocked = object->isBlockedByParentalControl();
            v.active = object->isActiveRecording();
        }
    }
    // A cell that showed an object before must not keep its id, title or logo, so they are
    // overwritten. The empty id reads as 0 when selectTablePosition turns it into a number.
    if (!values) {
        item->setData(RecCellIdRole, QString());
        item->setData(RecCellTitleRole, QString());
        item->setData(RecCellDescriptionRole, QString());
        item->setData(RecCellStartTimeRole, QString());
        item->setData(RecCellParentalBlockedRole, false);
        item->setData(RecCellEndTimeRole, QString());
        item->setData(RecCellDurationRole, QString());
        item->setData(RecCellSelectedRole, QString());
        item->setData(RecCellFocusedRole, focused);
        item->setData(RecCellTitleHighlightRole, 0);
        item->setData(RecCellLogoRole, QPixmap());
        item->setData(RecCellSchedulingRole, scheduling);
        item->setData(RecCellActiveRecordingRole, false);
        return;
    }
    item->setData(RecCellIdRole, values->id);
    item->setData(RecCellTitleRole, values->title);
    item->setData(RecCellDescriptionRole, values->description);
    item->setData(RecCellStartTimeRole, values->start);
    item->setData(RecCellParentalBlockedRole, values->blocked);
    item->setData(RecCellEndTimeRole, values->end);
    item->setData(RecCellDurationRole, values->duration);
    item->setData(RecCellSelectedRole, values->selected);
    item->setData(RecCellFocusedRole, focused);
    item->setData(RecCellTitleHighlightRole, false);
    item->setData(RecCellDateRole, values->date);
    item->setData(RecCellLogoRole, values->logo);
    item->setData(RecCellSchedulingRole, scheduling);
    item->setData(RecCellActiveRecordingRole, values->active);
}

void RecView::setDataForTableWidgetItemIndex(int row, int column) {
    setDataForTableWidgetItem(GridTable::itemAt(table_, row, column));
}

void RecView::updateTableItemsInColumn(int column) {
    for (int r = 0; r < table_->rowCount(); ++r)
        setDataForTableWidgetItemIndex(r, column);
}

// Two values of -1 refill the whole table. Otherwise the rows from firstRow up to but not
// including endRow are refilled, in the visible columns only: 2 and 5 mean rows 2, 3 and 4.
void RecView::updateTableItems(int firstRow, int endRow) {
    if (firstRow == -1 && endRow == -1) {
        for (int c = 0; c < table_->columnCount(); ++c)
            updateTableItemsInColumn(c);
    } else {
        const int first = getFirstVisibleColumnIndex();
        const int last = getLastVisibleColumnIndex();
        for (int r = firstRow; r < endRow; ++r) {
            table_->setRowHeight(r, rowHeight());
            for (int c = first; c <= last; ++c)
                setDataForTableWidgetItemIndex(r, c);
        }
    }
    // Row 0 can speak for the others, as rows are given one common height by rowHeight.
    scroller_->setVerticalItemHeight(table_->rowHeight(0));
}

// Refills just what is on screen, for changes that leave the counts alone, such as a logo or a
// scroll.
void RecView::updateVisibleTableItems() {
    if (table_->columnCount() < 1 || table_->rowCount() < 1)
        return;
    const GridTable::RowRange rows = GridTable::visibleRows(table_);
    updateTableItems(rows.first, rows.end);
}

void RecView::updateVisibleColumns() { updateVisibleTableItems(); }

// Refills the rows from first to last, on screen or not, but in the visible columns only.
void RecView::updateVisibleColumnsDirectly() {
    if (table_->rowCount() > 0)
        updateTableItems(0, table_->rowCount());
}

// Looks 5 pixels in from the left edge, so a column of which no more than 5 pixels are left on
// screen does not count as the first visible one.
int RecView::getFirstVisibleColumnIndex() const { return table_->columnAt(5); }

int RecView::getLastVisibleColumnIndex() const { return GridTable::lastVisibleColumn(table_, columnWidth_); }

// Whichever list changed, the table is measured anew, since one list can change the longest row
// count or make its column hide or show again.
void RecView::slot_mediaObjectListUpdated(MediaListGroup *, MediaList *) {
    if (!currentGroup_)
        return;
    updateTableDimensions();
    updateTableItems(-1, -1);
}

void RecView::slot_mediaObjectUpdated(MediaList *list) { slot_mediaObjectListUpdated(currentGroup_, list); }

void RecView::slot_logoUpdated(MediaList *, MediaObject *) {
    // The logos that came in one pass are shown by one update.
    if (std::exchange(logosUpdatePosted_, true))
        return;
    QMetaObject::invokeMethod(
        this,
        [this] {
            // Cleared before the refill, so that a logo which comes from here on posts another
            // update instead of being lost.
            logosUpdatePosted_ = false;
            updateVisibleTableItems();
        },
        Qt::QueuedConnection);
}

// Partial updates skip the columns off screen, so those that a move brings into view are refilled
// now.
void RecView::slot_pageMoved() { updateVisibleTableItems(); }

void RecView::slot_autoScrollFinished() { updateVisibleTableItems(); }

// ---- Navigation ----

// The embedded table's own geometry follows its proxy; the proxy's is the one in the view.
int RecView::getViewOffset() const { return int(tableProxy_->geometry().left()); }

// The next column to the right that is not hidden, or the given one when there is none. With
// column 1 of four hidden, 0 leads to 2, and 3 stays 3.
int RecView::getNextVisibleColumn(int column) const {
    for (int c = column + 1; c < table_->columnCount(); ++c)
        if (!table_->isColumnHidden(c))
            return c;
    return column;
}

// The mirror of getNextVisibleColumn: with column 1 hidden, 2 leads to 0, and 0 stays 0.
int RecView::getPreviousVisibleColumn(int column) const {
    for (int c = column - 1; c >= 0; --c)
        if (!table_->isColumnHidden(c))
            return c;
    return column;
}

// The selection is kept twice, in the group's lists and in the table, and both have to go
// together.
void RecView::clearSelections() {
    if (currentGroup_)
        currentGroup_->clearSelected();
    table_->clearSelection();
}

// Moves the focus to a cell, or takes it off with -1, -1. The order matters: the new position is
// stored first, because setDataForTableWidgetItem compares with it to decide whether a cell is
// drawn focused.
void RecView::focusTableWidgetItem(int row, int column) {
    // Starting one column earlier lets the asked column itself be the answer when it is visible; a
    // hidden column 1 leads on to 2.
    column = getNextVisibleColumn(column - 1);
    QTableWidgetItem *old = table_->item(focusPosition_.y(), focusPosition_.x());
    QTableWidgetItem *item = table_->item(row, column);
    focusPosition_ = QPoint(column, row);
    // Only a real cell is remembered, so that handleAction can bring the focus back to it after it
    // was taken off.
    if (row >= 0 && column >= 0)
        lastFocusPosition_ = focusPosition_;
    // The old cell is written again now that it no longer matches the focus position, which
    // removes its focus mark.
    if (old) {
        old->setSelected(false);
        setDataForTableWidgetItem(old);
    }
    // The target cell may have no item yet, so its column is filled and the item looked up again.
    if (!item && old) {
        updateTableItemsInColumn(column);
        focusPosition_ = QPoint(column, row);
        item = table_->item(row, column);
    }
    if (item) {
        if (currentGroup_)
            currentGroup_->clearSelected();
        setDataForTableWidgetItem(item);
        table_->setCurrentItem(item);
    }
}

// Handles a choice of a cell by key or mouse. A position with no cell, such as the -1 that Qt
// gives for a point outside the rows, drops the selection and hides the card.
void RecView::selectTablePosition(int row, int column, bool showCard) {
    QTableWidgetItem *item = table_->item(row, column);
    MediaList *list = currentGroup_ ? currentGroup_->getMediaListAt(column) : nullptr;
    if (!item) {
        clearSelections();
        updateTableItems(-1, -1);
        emit signal_hideProgramInfoCard();
    }
    if (!list || !item)
        return;
    // Looked up by the id the cell was filled with, not by its row, because the list may have
    // changed since.
    MediaObject *object = list->getObjectWithId(item->data(RecCellIdRole).toInt());
    // The object has left the list since the cell was filled, so the table is refilled and nothing
    // is selected.
    if (!object) {
        updateTableItems(-1, -1);
        return;
    }
    if (object == list->getSelected()) {
        clearSelections();
        emit signal_hideProgramInfoCard();
    } else {
        currentGroup_->clearSelected();
        list->setSelected(object, true);
        focusTableWidgetItem(row, item->column());
        if (showCard)
            emit signal_showProgramInfoCard(list, object, QRectF(table_->visualItemRect(item)));
    }
    updateTableItems(-1, -1);
}

void RecView::scrollToFocusItem() {
    if (QTableWidgetItem *item = table_->item(focusPosition_.y(), focusPosition_.x()))
        table_->scrollToItem(item, QAbstractItemView::EnsureVisible);
}

void RecView::focusAndSelect(int row, int column) {
    focusTableWidgetItem(row, column);
    selectTablePosition(row, column, false);
}

// Moves the focus for a navigation key. Keys are ignored while the table scrolls, as the cells
// under the fixed points read below would be changing.
void RecView::moveFocus(Action::Actions code) {
    if (scroller_->isScrolling())
        return;
    int row = focusPosition_.y();
    int column = focusPosition_.x();
    // With nothing focused, the first key, whichever it is, only puts the focus on the cell at the
    // top left of what is visible.
    if (row < 0 && column < 0) {
        column = table_->columnAt(5);
        row = table_->rowAt(5);
        table_->setCurrentCell(row, column, QItemSelectionModel::Select | QItemSelectionModel::Current);
        focusTableWidgetItem(row, column);
        scrollToFocusItem();
        emit signal_hideProgramInfoCard();
        return;
    }
    const int columns = table_->columnCount();
    const int firstWidth = table_->columnWidth(0);
    // The columns that fit in the table: 1000 over 250 gives 4. A first column of width 0, hidden
    // or not there, must not be divided by.
    const int perPage = firstWidth > 0 ? table_->width() / firstWidth : 1;
    // The inner bound keeps the divisor from being 0, and the outer one makes a page step move by
    // at least one row. In list mode, 600 over 58 gives 10 rows.
    const int pageRows = std::max(1, table_->height() / std::max(1, listMode_ ? smallRowHeight_ : largeRowHeight_));
    switch (code) {
    case Action::RIGHT:
        if (column < columns - 1) {
            column = getNextVisibleColumn(column);
            focusAndSelect(row, column);
            // Sideways the scroller moves by pages to the one that holds the column; up and down,
            // scrollToFocusItem moves just far enough to show the cell.
            scroller_->scrollToHPageByItemIndex(column);
        }
        break;
    case Action::LEFT:
        if (column != 0) {
            column = getPreviousVisibleColumn(column);
            focusAndSelect(row, column);
            scroller_->scrollToHPageByItemIndex(column);
        }
        break;
    case Action::UP:
        if (row > 0) {
            focusAndSelect(row - 1, column);
            scrollToFocusItem();
        }
        break;
    case Action::DOWN:
        if (row + 1 != table_->rowCount()) {
            focusAndSelect(row + 1, column);
            scrollToFocusItem();
        }
        break;
    case Action::NEXT_CHANNEL:
        // This action goes towards the first row and PREV_CHANNEL towards the last, both stopping
        // at the table's ends.
        focusAndSelect(std::max(row - pageRows, 0), column);
        scrollToFocusItem();
        break;
    case Action::PREV_CHANNEL:
        focusAndSelect(std::min(row + pageRows, table_->rowCount() - 1), column);
        scrollToFocusItem();
        break;
    case Action::NEXT_GROUP:
        // Goes one column less than a page: with 4 a page, column 0 leads to 3, and never past the
        // last column.
        focusAndSelect(row, std::min(column + perPage - 1, columns - 1));
        scroller_->scrollToNextHPage();
        break;
    case Action::PREV_GROUP:
        // The same step back: with 4 a page, column 5 leads to 2, and column 1 stops at 0.
        focusAndSelect(row, std::max(column - perPage + 1, 0));
        scroller_->scrollToPrevHPage();
        break;
    default:
        break;
    }
    // Moving by keys selects without a card, so one still open would belong to the cell just left.
    emit signal_hideProgramInfoCard();
}

// Shares an action between the bar and the table. One that this view sent itself is ignored, so it
// does not answer its own actions.
void RecView::handleAction(Action *action) {
    if (!action || action->getSender() == this)
        return;
    // Read before the bar handles the action, which may move its focus: ENTER is meant for the
    // button that had it when the action came.
    QGraphicsWidget *barFocus = topBar_->getFocusedWidget();
    if (barFocus)
        topBar_->handleAction(action);
    switch (action->getAction()) {
    case Action::ENTER:
        if (auto *button = qobject_cast<ButtonBase *>(barFocus)) {
            button->click();
            // The action is set to NONE once it has been used, so that it is not carried out again
            // further on.
            action->setAction(Action::NONE);
        }
        break;
    case Action::FOCUS_NEXT:
    case Action::FOCUS_PREVIOUS: {
        const bool next = action->getAction() == Action::FOCUS_NEXT;
        // The table is embedded: its proxy holds the scene's focus for it.
        if (table_->hasFocus() || tableProxy_->hasFocus()) {
            if (next)
                topBar_->focusNext();
            else
                topBar_->focusPrevious();
            // Removes the focus mark from the table while the bar has the focus;
            // lastFocusPosition_ keeps the cell for the way back.
            focusTableWidgetItem(-1, -1);
        } else {
            topBar_->clearFocus();
            if (barFocus)
                barFocus->clearFocus();
            // Back from the bar, the focus returns to the cell it last stood on.
            focusPosition_ = lastFocusPosition_;
            focusTableWidgetItem(focusPosition_.y(), focusPosition_.x());
            tableProxy_->setFocus();
            table_->setFocus();
        }
        action->setAction(Action::NONE);
        break;
    }
    default:
        break;
    }
}

// Shows the card of the first selected cell, or of the focused one when none is selected.
void RecView::showFocused() {
    const QList<QTableWidgetItem *> selected = table_->selectedItems();
    QTableWidgetItem *item =
        selected.isEmpty() ? table_->item(focusPosition_.y(), focusPosition_.x()) : selected.first();
    if (item)
        showInfoCard(item);
}

// The card on show is hidden first, so it goes even when the cell has no object to show.
void RecView::showInfoCard(QTableWidgetItem *item) {
    if (!item)
        return;
    emit signal_hideProgramInfoCard();
    MediaList *list = currentGroup_ ? currentGroup_->getMediaListAt(item->column()) : nullptr;
    if (!list)
        return;
    MediaObject *object = list->at(item->row());
    if (!object)
        return;
    // Qt gives this rectangle in the coordinates of the table's viewport, not of the view or the
    // scene.
    emit signal_showProgramInfoCard(list, object, QRectF(table_->visualItemRect(item)));
}

void RecView::stopScrolling() { scroller_->stop(); }

void RecView::scrollPageUp() {
    // Without rows the height is 0, which must not reach the division below.
    const int height = table_->rowHeight(0);
    if (height <= 0)
        return;
    // The whole rows that fit. The scroll value grows by one row less, so one row stays in sight:
    // at 600 over 134, n is 4 and the table moves on by 402.
    const int n = table_->height() / height;
    scroller_->scrollTo(table_->horizontalScrollBar()->value(),
                        table_->verticalScrollBar()->value() + (n - 1) * height);
}

// The opposite step to scrollPageUp: the scroll value shrinks by the same amount, towards the
// first row.
void RecView::scrollPageDown() {
    const int height = table_->rowHeight(0);
    if (height <= 0)
        return;
    const int n = table_->height() / height;
    scroller_->scrollTo(table_->horizontalScrollBar()->value(),
                        table_->verticalScrollBar()->value() - (n - 1) * height);
}

void RecView::scrollToCurrentToLastShownItemWidget() {
    if (lastShownItemPosition_.x() >= 0)
        scroller_->moveToHPageByItemIndex(lastShownItemPosition_.x());
    // Forgotten after one use, so a second call does not move the table again.
    lastShownItemPosition_ = QPoint(-1, -1);
}

// Turns a released button into a choice of the cell under it. Without the tap and hold trigger, a
// left release selects and shows the card at once; with it, a left release only selects and a
// right one brings the card.
void RecView::slot_mouseReleased(QMouseEvent *event) {
    const QPoint position = event->position().toPoint();
    const int row = table_->rowAt(position.y());
    const int column = table_->columnAt(position.x());
    if (event->button() == Qt::LeftButton) {
        if (!allowMouseClicks_)
            return;
        if (!useTapAndHoldTrigger_) {
            selectTablePosition(row, column, true);
            return;
        }
        // With the trigger on, a release on the cell that is already current changes no selection;
        // one outside the cells clears it.
        QTableWidgetItem *item = table_->item(row, column);
        if (!item) {
            clearSelections();
        } else if (item != table_->currentItem()) {
            table_->setCurrentItem(item);
            clearSelections();
            selectTablePosition(row, column, false);
        }
        updateTableItems(-1, -1);
        emit signal_hideProgramInfoCard();
    } else if (event->button() == Qt::RightButton && allowMouseClicks_ && useTapAndHoldTrigger_) {
        selectTablePosition(row, column, true);
    }
}

void RecView::slot_backButtonClicked(bool) {
    emit signal_hideProgramInfoCard();
    // Both gates must be open for the view to be left, while the card is hidden in either case.
    if (allowMouseClicks_ && allowButtonClicks_) {
        lastShownItemPosition_ = QPoint(5, 5);
        emit signal_backButtonClicked();
    }
}

// Closes the way a click on the back button does, so the gates in its slot apply.
void RecView::closeView() { backButton_->click(); }

void RecView::slot_timeSelectorBtnClicked(bool) {
    emit signal_hideProgramInfoCard();
    if (allowMouseClicks_ && allowButtonClicks_)
        emit signal_showTimeSelector();
}

void RecView::slot_tableMousePressedEvent(QMouseEvent *) { emit signal_hideProgramInfoCard(); }

void RecView::setAllowButtonClicks(bool allow) {
    allowButtonClicks_ = allow;
    backButton_->setEnabled(allow);
    listViewButton_->setEnabled(allow);
}

void RecView::setAllowMouseClicks(bool allow) {
    // The button gate stays as it was.
    allowMouseClicks_ = allow;
    scroller_->setEnabled(allow);
    // Opening the mouse gate again does not enable a button that setAllowButtonClicks has closed.
    backButton_->setEnabled(allow && allowButtonClicks_);
    listViewButton_->setEnabled(allow && allowButtonClicks_);
}

void RecView::handleSwipeGesture(SwipeGesture *) { table_->update(table_->visibleRegion()); }

void RecView::slot_swipeEvent(SwipeGesture *, QObject *) {}
