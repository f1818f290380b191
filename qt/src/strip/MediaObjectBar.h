// The horizontal strip of tiles along the bottom of the screen through which the user picks what
// to watch: the objects of one media list (channels, clips of a playlist, related clips) in a
// single row, each tile painted by MediaObjectBarDelegate from the item data below. It keeps the
// playing tile (the list's current object: wider, highlighted) apart from the selected tile
// (moved by keys, wheel and mouse), follows the list's signals without owning it, and asks a
// playlist for more clips while its tiles fill less than one and a half screen widths.
//
// GUI thread only. Its signals are emitted after its own state is settled, so a receiver may
// move the strip again.
#pragma once

#include <QBrush>
#include <QColor>
#include <QFont>
#include <QPointer>

#include "widgets/BasicBar.h"

class Action;
class KineticScroller;
class MediaList;
class MediaObject;
class MediaObjectBarDelegate;
class Properties;
class QGraphicsGridLayout;
class QGraphicsPixmapItem;
class QGraphicsProxyWidget;
class QListWidgetItem;
class QMouseEvent;
class ZRListWidget;

class MediaObjectBar : public BasicBar {
    Q_OBJECT
public:
    // The item type of a tile.
    static constexpr int kTileType = 1001;
    // The item data of a tile, besides Qt::FontRole (the item font), Qt::BackgroundRole (the
    // playing colour, transparent for other tiles) and Qt::ForegroundRole (the text brush).
    enum ItemRole : int {
        ShowTitleRole = 33,     // bool
        IdRole = 34,            // int: the object's id
        PlayingRole = 35,       // bool
        LogoRole = 36,          // QPixmap: the logo scaled, or the default logo of an object without
        TitleRole = 37,         // QString
        PositionRole = 38,      // int: from 1, written when the tile is made
        DurationRole = 39,      // QString
        ClipRole = 40,          // bool: a clip or recording; written when the tile is made
        OwnLogoRole = 41,       // bool: false makes the painter ask for the logo
        ProtectedRole = 42,     // bool
        PlayableRole = 43,      // bool
        RecordedRole = 44,      // bool
        ChannelNumberRole = 45, // int: channels only
    };

    explicit MediaObjectBar(QGraphicsObject *parent = nullptr);
    ~MediaObjectBar() override;

    // Builds the widget tree; once, after construction.
    void initializeLayout();
    // Override the theme's flags from the next tile rendered and the next mouse event on.
    void setAlwaysShowTitle(bool always) { alwaysShowTitle_ = always; }
    void useTapAndHoldForSelect(bool tapAndHold) { tapAndHold_ = tapAndHold; }

    // Shows the list (a new one: tiles rebuilt, its signals followed instead of the previous
    // list's), then asks a playlist for more clips if its tiles are few.
    void addMediaList(MediaList *list);
    void clearList();
    MediaList *getCurrentList() const;
    void setPlayingObject(MediaList *list, MediaObject *object);
    // Programmatic selection: no signal.
    void scrollToPlaying();
    void selectObject(MediaList *list, MediaObject *object);
    void clearFocus();
    MediaObject *getSelectedObject() const;
    // Move the selection n tiles, stopping at both ends, and signal the selected object (also
    // when it stayed).
    void focusForward(int n);
    void focusBackward(int n);
    // Confirms the selected tile; its object, or null.
    MediaObject *playSelected();
    // Navigation while visible; a handled action's code becomes 0.
    void handleAction(Action *action);
    void start();
    void stop();
    using BasicBar::hide;
    void hide() override;
    virtual bool hasFocus() const;
    virtual void setFocus(Qt::FocusReason reason);

    ZRListWidget *listWidget() const { return list_; }
    MediaObjectBarDelegate *itemDelegate() const { return painter_; }
    QGraphicsPixmapItem *leftArrow() const { return leftArrow_; }
    QGraphicsPixmapItem *rightArrow() const { return rightArrow_; }
    int selectedIndex() const { return selectedIndex_; }
    int playingIndex() const { return playingIndex_; }
    int itemWidth() const { return itemWidth_; }

signals:
    void signal_selectedItemClicked(MediaList *list, MediaObject *object);
    void signal_selectedItemEnterAction(MediaList *list, MediaObject *object);
    void signal_itemSelected(MediaList *list, MediaObject *object);

public slots:
    void slot_listUpdated(MediaList *list);
    void slot_logoUpdated(MediaList *list, MediaObject *object);
    void slot_currentObjectChanged(MediaList *list, MediaObject *object);
    void slot_objectStateChanged(MediaList *list, MediaObject *object);
    void slot_downloadLogo(int id);
    void slot_mouseReleased(QMouseEvent *event);
    void slot_itemDoubleClicked(QListWidgetItem *item);
    void slot_sliderMoved(int value);

protected:
    bool event(QEvent *event) override;
    // Vertical wheels over the tiles are the strip's, not the embedded list's.
    bool sceneEventFilter(QGraphicsItem *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void updateList();
    // Writes the tile's item data for the object.
    void setListItem(QListWidgetItem *item, MediaObject *object, bool playing);
    void renderTile(QListWidgetItem *item, MediaObject *object, bool playing);
    void connectList(MediaList *list, bool connect);
    void tryRequestMoreContent();
    // Selects the tile and signals its object.
    void selectItem(QListWidgetItem *item);
    void wheel(int delta);
    // The selection moved to `target` (clamped): current row, centred, signal.
    void focusTo(int target);

    MediaObjectBarDelegate *painter_;
    ZRListWidget *list_;
    QGraphicsProxyWidget *proxy_;
    QGraphicsGridLayout *layout_;
    QGraphicsPixmapItem *leftArrow_ = nullptr;
    QGraphicsPixmapItem *rightArrow_ = nullptr;
    KineticScroller *scroller_ = nullptr;
    int itemWidth_, itemHeight_, imageWidth_, imageHeight_;
    int playingItemWidth_, playingImageWidth_, playingImageHeight_;
    QFont itemFont_;
    QColor textColor_;
    QColor playingBackground_;
    Properties *theme_;
    QPointer<MediaList> current_;
    QListWidgetItem *selectedItem_ = nullptr;
    int selectedIndex_ = 0;
    int playingIndex_ = 0;
    bool alwaysShowTitle_ = false;
    bool tapAndHold_ = false;
    bool rebuilding_ = false;
    bool moreRequested_ = false;
    bool stopped_ = false;
};
