// The recordings screen's graphics view: a top bar (title, list-view button, back button, clock)
// over a table whose columns are the lists of the shown group (the recorder's recordings or its
// scheduled recordings) and whose rows are the lists' items, each cell painted by
// RecViewItemDelegate under a RecViewHeaderSection of list titles.
//
// Cells hold no pointer to their media object: each fill finds the object again in its column's
// list, under the list's lock, since engine threads change the recorder's lists. GUI thread only.
#pragma once

#include <QIcon>
#include <QPoint>
#include <QPointer>
#include <QRectF>
#include <QSizeF>

#include "model/MediaListGroup.h"
#include "widgets/Action.h"
#include "widgets/SwipeGesture.h"
#include "widgets/View.h"

class AdvancedKineticScroller;
class ButtonBase;
class ClockWidget;
class GraphicsWidgetBar;
class MediaList;
class MediaObject;
class Properties;
class QGraphicsAnchorLayout;
class QGraphicsProxyWidget;
class QMouseEvent;
class QTableWidgetItem;
class RecViewHeaderSection;
class RecViewItemDelegate;
class TitleGraphicsWidget;
class ZRTableWidget;

class RecView : public View {
    Q_OBJECT
public:
    explicit RecView(QGraphicsObject *parent = nullptr);
    ~RecView() override;

    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

    // Layout and sizing.
    void createTopBar(bool unused);
    void countTableColumnSize();
    void initTableColumnSize();
    void updateTableDimensions();
    // A new screen size; the same size changes nothing.
    void resizeLayout(QSize size);
    void initKineticScroller();

    // Content.
    void setRecordings(MediaListGroup *group);
    void setSchedulings(MediaListGroup *group);
    void createSchedulingLists();
    void setRecordingViewMode(bool schedulings);
    void toggleView();
    void setYouTubePluginExists(bool exists);
    void updateRecTable();
    void clearRecTable();
    void clearContent();
    void setDataForTableWidgetItem(QTableWidgetItem *item);
    void setDataForTableWidgetItemIndex(int row, int column);
    void updateTableItemsInColumn(int column);
    // (-1, -1) fills every cell; otherwise rows firstRow to endRow - 1 of the visible columns.
    void updateTableItems(int firstRow, int endRow);
    void updateVisibleTableItems();
    void updateVisibleColumns();
    void updateVisibleColumnsDirectly();
    // The recordings view runs no timers and takes its content from the groups' signals.
    void updateContent() {}
    void startTimers() {}
    void stopTimers() {}
    int getFirstVisibleColumnIndex() const;
    int getLastVisibleColumnIndex() const;

    // Navigation.
    void handleAction(Action *action);
    void moveFocus(Action::Actions code);
    void focusTableWidgetItem(int row, int column);
    void selectTablePosition(int row, int column, bool showCard);
    void showFocused();
    void showInfoCard(QTableWidgetItem *item);
    // Recordings play from the card's buttons, not from a key on the table.
    void playFocused() {}
    int getViewOffset() const;
    int getNextVisibleColumn(int column) const;
    int getPreviousVisibleColumn(int column) const;
    void stopScrolling();
    void scrollPageUp();
    void scrollPageDown();
    void scrollToCurrentToLastShownItemWidget();
    void closeView();
    void setAllowButtonClicks(bool allow);
    void setAllowMouseClicks(bool allow);
    void handleSwipeGesture(SwipeGesture *gesture);

    // Read access for the control and tests.
    MediaListGroup *currentGroup() const { return currentGroup_; }
    ZRTableWidget *table() const { return table_; }
    RecViewItemDelegate *itemDelegate() const { return itemDelegate_; }
    RecViewHeaderSection *headerSection() const { return headerSection_; }
    AdvancedKineticScroller *scroller() const { return scroller_; }
    GraphicsWidgetBar *topBar() const { return topBar_; }
    ButtonBase *listViewButton() const { return listViewButton_; }
    ButtonBase *backButton() const { return backButton_; }
    TitleGraphicsWidget *titleWidget() const { return title_; }
    QGraphicsAnchorLayout *tableLayout() const { return tableLayout_; }
    QPoint focusPosition() const { return focusPosition_; }
    QPoint lastFocusPosition() const { return lastFocusPosition_; }
    QPoint lastShownItemPosition() const { return lastShownItemPosition_; }
    int columnWidth() const { return columnWidth_; }
    int visibleColumnCount() const { return visibleColumnCount_; }
    int rowHeight() const;
    bool isListMode() const { return listMode_; }
    bool isSchedulingsMode() const { return schedulingsMode_; }
    QString timeFormat() const { return timeFormat_; }
    QSizeF viewSize() const { return viewSize_; }

signals:
    void signal_backButtonClicked();
    void signal_hideProgramInfoCard();
    void signal_showProgramInfoCard(MediaList *mediaObjectList, MediaObject *mediaObject, QRectF itemWidgetRect);
    void signal_showTimeSelector();
    void signal_play(MediaObject *mediaObject);
    void signal_channelsViewClicked();

public slots:
    void slot_listViewButtonClicked(bool checked);
    void slot_schedulingsButtonClicked(bool checked);
    void slot_backButtonClicked(bool checked);
    void slot_mouseReleased(QMouseEvent *event);
    void slot_mediaObjectListUpdated(MediaListGroup *group, MediaList *list);
    void slot_pageMoved();
    void slot_autoScrollFinished();
    void slot_swipeEvent(SwipeGesture *swipe, QObject *target);
    // Same as a list update of the shown group; nothing connects to it.
    void slot_mediaObjectUpdated(MediaList *list);
    void slot_logoUpdated(MediaList *list, MediaObject *object);
    // Nothing shows a time selector for recordings and no button is connected here.
    void slot_timeSelectorBtnClicked(bool checked);
    // The table reports its presses as signals; no connection reaches this.
    void slot_tableMousePressedEvent(QMouseEvent *event);
    // The table's mouse press, cell and context signals, the header's clicks and the bar's
    // spare buttons do nothing on this screen: a release chooses the cell.
    void slot_mousePressed(QMouseEvent *) {}
    void slot_tableCellPressed(int, int) {}
    void slot_updateFocusedTableWidgetItem(QTableWidgetItem *) {}
    void slot_contextMenuRequested(QPoint) {}
    void slot_tableHeaderClicked(int) {}
    void slot_buttonClicked(bool) {}
    void slot_testButtonClicked(bool) {}

protected:
    void resizeEvent(QGraphicsSceneResizeEvent *event) override;

private:
    void createLayout();
    void initLayout();
    void attach(QPointer<MediaListGroup> &slot, MediaListGroup *group);
    void focusAndSelect(int row, int column);
    void clearSelections();
    void scrollToFocusItem();
    // Without a single item the table area says so, rather than stand empty.
    void updateEmptyNotice();

    QPointer<MediaListGroup> currentGroup_;
    QPointer<MediaListGroup> recordingsGroup_;
    QPointer<MediaListGroup> schedulingsGroup_;
    QPointer<MediaListGroup> schedulingLists_;
    Properties *properties_ = nullptr;
    QPoint lastFocusPosition_{0, 0};
    QPoint focusPosition_{0, 0};
    QPoint lastShownItemPosition_{0, 0};
    QSize themeScreenSize_;
    QSizeF viewSize_;
    QString timeFormat_ = QStringLiteral("hh:mm");
    QString dateFormat_;
    int columnWidth_ = 20;
    int smallRowHeight_ = 58;
    int largeRowHeight_ = 112;
    int timeTextSpacing_ = 2;
    int timeRowHeight_ = 2;
    int minimumColumnWidth_ = 240;
    int visibleColumnCount_ = 1;
    bool listMode_ = false;
    bool allowMouseClicks_ = true;
    bool allowButtonClicks_ = true;
    bool streamingPluginExists_ = false;
    bool schedulingsMode_ = false;
    bool useTapAndHoldTrigger_ = false;
    bool logosUpdatePosted_ = false;
    QGraphicsAnchorLayout *mainLayout_ = nullptr;
    GraphicsWidgetBar *topBar_ = nullptr;
    QGraphicsWidget *topGradientArea_ = nullptr;
    ClockWidget *clock_ = nullptr;
    TitleGraphicsWidget *title_ = nullptr;
    ButtonBase *listViewButton_ = nullptr;
    ButtonBase *backButton_ = nullptr;
    QIcon descriptionViewIcon_;
    QIcon listViewIcon_;
    QGraphicsAnchorLayout *tableLayout_ = nullptr;
    AdvancedKineticScroller *scroller_ = nullptr;
    ZRTableWidget *table_ = nullptr;
    QGraphicsProxyWidget *tableProxy_ = nullptr;
    // Owned: the table does not take its delegate.
    RecViewItemDelegate *itemDelegate_ = nullptr;
    RecViewHeaderSection *headerSection_ = nullptr;
    TitleGraphicsWidget *emptyNotice_ = nullptr;
};
