// The programme guide's graphics view: a top bar (title, date of the grid position, buttons,
// clock), a find bar that takes its place while a find is open, and the grid of channels
// (columns) by guide lines (rows) in a table with the channel header above it. The grid comes
// from ESGTableProcessThread; the visible cells are filled as they come into reach and the rest
// in the background, a screen of rows per dribbler tick. Keys arrive from the guide's control
// through handleAction; the view asks the control for cards, plays and finds by its signals.
//
// Every pointer into the channel list is guarded: the list goes with every content update, and
// clearContent forgets what the view held of it. GUI thread only.
#pragma once

#include <QDateTime>
#include <QIcon>
#include <QList>
#include <QPoint>
#include <QPointer>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include "guide/ESGTable.h"
#include "model/ZRProgram.h"
#include "model/ZRService.h"
#include "model/ZRServices.h"
#include "widgets/Action.h"
#include "widgets/SwipeGesture.h"
#include "widgets/View.h"

class AdvancedKineticScroller;
class ButtonBase;
class ClockWidget;
class ESGProgramItemDelegate;
class ESGServiceHeaderSection;
class ESGTableProcessThread;
class GraphicsWidgetBar;
class MediaList;
class MediaListGroup;
class Properties;
class QGraphicsAnchorLayout;
class QGraphicsProxyWidget;
class QGraphicsTextItem;
class QTableWidget;
class QTableWidgetItem;
class TextInputWidget;
class TitleGraphicsWidget;
class UiTimer;

class ESGView : public View {
    Q_OBJECT
public:
    static constexpr int kMaxColumnsPerPage = 10;
    static constexpr int kRebuildInterval = 5000;
    static constexpr int kDribblerInterval = 200;
    static constexpr int kDateLabelInterval = 500;

    explicit ESGView(QGraphicsObject *parent = nullptr);
    ~ESGView() override;

    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

    // Layout.
    void createTopBar(bool unused);
    void createFindBar();
    void countTableColumnSize();
    void initEsgTableSize();
    void initKineticScroller();
    // A new screen size; the current size changes nothing.
    void resizeLayout(QSizeF size);
    int getChannelsViewOffset() const;
    void setYouTubePluginExists(bool exists);
    void updateContent() {}
    void switchProgramItemViewSize() {}

    // Filling.
    void setServices(ZRServices *services);
    // Stops every timer and the builder and forgets every channel, programme and cell held.
    void clearContent();
    void setDataForTableWidgetItem(QTableWidgetItem *item);
    void setDataForTableWidgetItemIndex(int row, int column);
    void updateTableItemsInColumn(int column);
    // (-1, -1): every cell; otherwise rows [firstRow, endRow) of the visible columns.
    void updateTableItems(int firstRow, int endRow);
    void updateVisibleTableItems();
    void updateVisibleColumnsDirectly();
    void updateTableWidgetItems(ZRService *service);
    void updateLayout();
    void startTimers();
    void stopTimers();
    void startDribbler(bool restart);
    void stopDribbler();
    // Jumps to the slot holding the date-time; one outside the guide moves nothing.
    void setPrimeTime(const QDateTime &dateTime);
    int getFirstVisibleColumnIndex() const;
    int getLastVisibleColumnIndex() const;

    // Navigation and find.
    void handleAction(Action *action, bool cardVisible);
    void moveFocus(Action::Actions code);
    void focusTableWidgetItem(int row, int column);
    QTableWidgetItem *findWidgetOfProgram(int column, int programId);
    bool isScrolling() const;
    void stopScrolling();
    void scrollToCurrentService();
    void scrollToCurrentlyPlayingProgram();
    void scrollToCurrentPrimeTime();
    void scrollToCurrentToLastShownItemWidget();
    bool scrollToProgram(ZRProgram *program, bool makeCurrent, int index);
    void playService(int column);
    void playFocused();
    bool showInfoCard(QTableWidgetItem *item);
    void showFocused();
    void closeView();
    void toggleView();
    void toggleTimeSelector();
    void findOpenByKeyboard();
    void startNewFind();
    void highlightProgramText(QList<ZRProgram *> programs, const QString &text, bool highlight);
    void setAllowButtonClicks(bool allow);
    void setAllowMouseClicks(bool allow);

    // Read access for the control and tests.
    QTableWidget *table() const { return table_; }
    QGraphicsProxyWidget *tableProxy() const { return tableProxy_; }
    ESGTableProcessThread *builder() const { return builder_; }
    ESGServiceHeaderSection *headerSection() const { return headerSection_; }
    ESGProgramItemDelegate *itemDelegate() const { return itemDelegate_; }
    AdvancedKineticScroller *scroller() const { return scroller_; }
    GraphicsWidgetBar *topBar() const { return topBar_; }
    GraphicsWidgetBar *findBar() const { return findBar_; }
    TextInputWidget *findInput() const { return findInput_; }
    QGraphicsAnchorLayout *gridLayout() const { return gridLayout_; }
    QGraphicsTextItem *dateLabel() const { return dateLabel_; }
    QGraphicsWidget *dateBox() const { return dateBox_; }
    ButtonBase *backButton() const { return backButton_; }
    ButtonBase *viewModeButton() const { return viewModeButton_; }
    ButtonBase *timeButton() const { return timeButton_; }
    ButtonBase *findButton() const { return findButton_; }
    ButtonBase *matchesButton() const { return matchesButton_; }
    ButtonBase *previousMatchButton() const { return previousMatchButton_; }
    ButtonBase *nextMatchButton() const { return nextMatchButton_; }
    ButtonBase *closeFindButton() const { return closeFindButton_; }
    UiTimer *rebuildTimer() const { return rebuildTimer_; }
    UiTimer *dribblerTimer() const { return dribblerTimer_; }
    UiTimer *dateLabelTimer() const { return dateLabelTimer_; }
    ZRServices *services() const { return services_; }
    QTableWidgetItem *focusedItem() const { return itemAt(focusPosition_); }
    QTableWidgetItem *currentFindItem() const { return itemAt(currentFindPosition_); }
    ZRProgram *currentFindProgram() const { return currentFindProgram_; }
    ZRService *selectedService() const { return selectedService_; }
    QPoint lastFocusPosition() const { return lastFocusPosition_; }
    int pendingPlayColumn() const { return pendingPlayColumn_; }
    int columnWidth() const { return columnWidth_; }
    int columnsPerPage() const { return columnsPerPage_; }
    int rowHeight() const { return listMode_ ? smallRowHeight_ : largeRowHeight_; }
    int matchCount() const { return matchCount_; }
    bool isListMode() const { return listMode_; }
    bool isDirty() const { return dirty_; }
    bool isDribblerRunning() const { return dribblerRunning_; }
    bool isDribblerRestartPending() const { return dribblerRestartPending_; }
    bool usesTapAndHold() const { return useTapAndHold_; }
    bool allowsMouseClicks() const { return allowMouseClicks_; }
    bool headerHasFocus() const { return headerFocused_; }
    const _PRIME_TIME &chosenSlot() const { return chosenSlot_; }
    QSizeF viewSize() const { return viewSize_; }

signals:
    void signal_play(ZRService *service);
    void signal_backButtonClicked();
    void signal_channelsViewClicked();
    void signal_showTimeSelector();
    void signal_showProgramInfoCard(ZRService *service, ZRProgram *program, QRectF itemWidgetRect);
    void signal_hideProgramInfoCard();
    void signal_newFind(QString text);
    void signal_previousFindClicked();
    void signal_nextFindClicked();
    void signal_closeFindClicked();
    void signal_primeTimeDateChanged();

public slots:
    void slot_swipeEvent(SwipeGesture *swipe, QObject *target);
    void slot_findButtonClicked(bool state);

private slots:
    void slot_buttonClicked(bool) {}
    void slot_backButtonClicked(bool state);
    void slot_testButtonClicked(bool) {}
    void slot_listViewButtonClicked(bool state);
    void slot_timeSelectorButtonClicked(bool state);
    void slot_previousFindButtonClicked(bool state);
    void slot_nextFindButtonClicked(bool state);
    void slot_closeFindButtonClicked(bool state);
    void slot_servicesListUpdated(MediaList *mediaList);
    void slot_serviceUpdated(MediaList *mediaList);
    void slot_containedListUpdated(MediaListGroup *group, MediaList *list);
    void slot_esgTableServiceHeaderClicked(int column);
    void slot_esgTableCellPressed(int row, int column);
    void slot_programStateChanged(ZRService *service, ZRProgram *program);
    void slot_esgTPTFinished();
    void slot_updateFocusedTableWidgetItem(QTableWidgetItem *) {}
    void slot_tptTimerTimeout();
    void slot_tableDribblerTimeout();
    void slot_primeTimeUpdaterTimeout();
    void slot_autoScrollFinished();
    void slot_pageMoved();
    void slot_contextMenuRequested(QPoint position);
    void slot_playDelayTimerTimeout();
    void slot_primeTimeDateChanged();
    void slot_itemClicked(QTableWidgetItem *item);

protected:
    void resizeEvent(QGraphicsSceneResizeEvent *event) override;

private:
    void createLayout();
    void initLayout();
    // Columns as wide as W / q for the largest q <= 10 that keeps the minimum; the remainder
    // goes to the grid's right margin. False when not even one column fits.
    bool sizeColumnsFor(int width);
    void forgetSelectedService();
    void clearFindMark(ZRProgram *program);
    void focusGrid();
    // Puts focus on the column header, off the grid.
    void focusHeader();
    void stepFindBarFocus(bool forward, bool barFocused);
    ZRService *serviceAt(int column) const;
    // The cell at a position (x = column, y = row); null outside the table or where none is.
    QTableWidgetItem *itemAt(QPoint position) const;
    // Remembers the column of the cell under the table's top-left corner, or none.
    void rememberLastShown();

    Properties *properties_ = nullptr;
    QPointer<ZRServices> services_;
    ESGTableProcessThread *builder_ = nullptr;

    // Layout.
    QSizeF viewSize_;
    QSize themeScreenSize_;
    int columnWidth_ = 100;
    int columnsPerPage_ = 0;
    int minimumColumnWidth_ = 240;
    int smallRowHeight_ = 58;
    int largeRowHeight_ = 112;
    int servicePlayDelay_ = 500;
    QColor findBarColor_{0x80, 0x80, 0x80};
    QString timeFormat_ = QStringLiteral("hh:mm");
    QString primeTimeFormat_ = QStringLiteral("dddd, MMMM d");
    QString futureDateFormat_ = QStringLiteral("ddd");
    bool showFutureDates_ = false;
    bool useTapAndHold_ = false;

    // Filling.
    bool dirty_ = false;
    bool listMode_ = false;
    bool dribblerRunning_ = false;
    bool dribblerRestartPending_ = false;
    int dribblerNextRow_ = 0;
    int dribblerRowsPerTick_ = 1;
    bool refillPosted_ = false;
    _PRIME_TIME chosenSlot_;
    UiTimer *rebuildTimer_ = nullptr;
    UiTimer *dribblerTimer_ = nullptr;
    UiTimer *dateLabelTimer_ = nullptr;
    UiTimer *playDelayTimer_ = nullptr;

    // Navigation and find. Cells are held by position (x = column, y = row; -1 for none): a
    // rebuild with fewer rows or columns deletes the cells that go.
    QPoint focusPosition_{-1, -1};
    QPoint currentFindPosition_{-1, -1};
    int lastShownColumn_ = -1;
    QPoint lastFocusPosition_{0, 0};
    int pendingPlayColumn_ = -1;
    QPointer<ZRService> selectedService_;
    QPointer<ZRProgram> currentFindProgram_;
    int matchCount_ = 0;
    bool allowMouseClicks_ = true;
    bool allowButtonClicks_ = true;
    // The service header holds the keyboard focus (its widget sits in the grid's proxy, so Qt's
    // own focus state does not tell).
    bool headerFocused_ = false;

    // Children.
    QGraphicsAnchorLayout *mainLayout_ = nullptr;
    QGraphicsAnchorLayout *gridLayout_ = nullptr;
    TextInputWidget *findInput_ = nullptr;
    GraphicsWidgetBar *topBar_ = nullptr;
    GraphicsWidgetBar *findBar_ = nullptr;
    QGraphicsWidget *topArea_ = nullptr;
    TitleGraphicsWidget *guideTitle_ = nullptr;
    TitleGraphicsWidget *findTitle_ = nullptr;
    ClockWidget *clock_ = nullptr;
    QGraphicsWidget *dateBox_ = nullptr;
    QGraphicsTextItem *dateLabel_ = nullptr;
    ButtonBase *backButton_ = nullptr;
    ButtonBase *viewModeButton_ = nullptr;
    ButtonBase *timeButton_ = nullptr;
    ButtonBase *closeFindButton_ = nullptr;
    ButtonBase *findButton_ = nullptr;
    ButtonBase *matchesButton_ = nullptr;
    ButtonBase *previousMatchButton_ = nullptr;
    ButtonBase *nextMatchButton_ = nullptr;
    QTableWidget *table_ = nullptr;
    QGraphicsProxyWidget *tableProxy_ = nullptr;
    ESGProgramItemDelegate *itemDelegate_ = nullptr;
    ESGServiceHeaderSection *headerSection_ = nullptr;
    AdvancedKineticScroller *scroller_ = nullptr;
    QIcon descriptionViewIcon_;
    QIcon listViewIcon_;
};
