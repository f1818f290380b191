/*
 * Fills a horizontal list widget, embedded in the graphics scene, with tiles for the objects of
 * one media list, and turns keys, wheel and mouse into moves of the selected tile and into
 * signals. updateList rebuilds the tiles; setListItem writes the item data the delegate paints
 * from. A tile without its own logo leads to slot_downloadLogo, and the finished logo comes back
 * through slot_logoUpdated. The selected and the playing tile are kept as row numbers, the
 * selected one also as a bare item pointer that must be reset whenever the tiles are deleted. The
 * arrows and the scroller exist only after initializeLayout.
 */
#include "strip/MediaObjectBar.h"

#include <QGraphicsGridLayout>
#include <QGraphicsPixmapItem>
#include <QGraphicsProxyWidget>
#include <QGraphicsSceneWheelEvent>
#include <QMouseEvent>
#include <QScrollBar>
#include <QWheelEvent>

#include "ThemeReader/Properties.h"
#include "ThemeReader/ThemeHandler.h"
#include "ThemeReader/VariableHandler.h"
#include "Utils/ScreenGeometryUtils.h"
#include "pictures/PictureStore.h"
#include "pictures/SvgTool.h"
#include "model/PlaylistObject.h"
#include "model/ZRService.h"
#include "strip/MediaObjectBarDelegate.h"
#include "widgets/Action.h"
#include "widgets/KineticScroller.h"
#include "widgets/ZRListWidget.h"

#define VEMO_LOG_SOURCE "src/MediaObjectBar"
#include "Utils/ErrorLog.h"

namespace {

// A wheel turn smaller than this moves nothing.
constexpr int kWheelStep = 100;
// A default logo is drawn this much lower than a logo of the object's own.
constexpr double kDefaultLogoHeight = 0.66;

// Reads a length from the theme, or the fallback when the key is not set, converts it for the
// screen and cuts off any fraction.
int widthFor(Properties *p, const char *key, int fallback) {
    return int(ScreenGeometryUtils::getWidthFor(p->getInt(key, fallback, theme_range::length)));
}
int heightFor(Properties *p, const char *key, int fallback) {
    return int(ScreenGeometryUtils::getHeightFor(p->getInt(key, fallback, theme_range::length)));
}

} // namespace

MediaObjectBar::MediaObjectBar(QGraphicsObject *parent)
    : BasicBar(parent),
      painter_(new MediaObjectBarDelegate),
      list_(new ZRListWidget),
      proxy_(new QGraphicsProxyWidget(nullptr, Qt::WindowFlags())),
      layout_(new QGraphicsGridLayout) {
    // The bar itself takes no focus: the embedded list holds it, which is why hasFocus, setFocus
    // and showEvent all go to list_.
    setFocusPolicy(Qt::NoFocus);
    setOrientation(BasicBar_Bottom);
    // Queued: a logo in the cache arrives at once, and tiles must not change while they paint.
    connect(painter_, &MediaObjectBarDelegate::signal_downloadLogo, this, &MediaObjectBar::slot_downloadLogo,
            Qt::QueuedConnection);

    ThemeHandler *themes = ThemeHandler::getInstance();
    tapAndHold_ = themes->getPropertiesFile(QStringLiteral("general.properties"))
                      ->getInt("use_tap_and_hold_mediabar", 0, theme_range::flag) == 1;
    // Has to be set before the lengths, font and colours below, which are all read through theme_.
    theme_ = themes->getPropertiesFile(QStringLiteral("mediaobjectbar.properties"));
    alwaysShowTitle_ = theme_->getBoolean("always-show-title", false);
    itemWidth_ = widthFor(theme_, "list-item-width", 110);
    itemHeight_ = heightFor(theme_, "list-item-height", 80);
    imageWidth_ = widthFor(theme_, "list-image-width", 100);
    imageHeight_ = heightFor(theme_, "list-image-height", 56);
    playingItemWidth_ = heightFor(theme_, "list-playing-item-width", 150);
    playingImageWidth_ = heightFor(theme_, "list-playing-image-width", 125);
    playingImageHeight_ = heightFor(theme_, "list-playing-image-height", 80);
    itemFont_ =
        ScreenGeometryUtils::getFont(QString::fromStdString(theme_->getString("item-font", "Arial, 12, 0, 0;")), true);
    textColor_ = ScreenGeometryUtils::createColorFromRGBHex(
        QString::fromStdString(theme_->getString("item-text-color", "FFFFFF")), QColor(0, 0, 0, 255));
    playingBackground_ = ScreenGeometryUtils::createColorFromRGBAHex(
        QString::fromStdString(theme_->getString("item-playing-bg-color", "4C8AA57D")),
        QStringLiteral("mediaobjectbar.properties:item-playing-bg-color"));

    list_->setObjectName(QStringLiteral("MediaObjectBar-ListWidget"));
    list_->setFocusPolicy(Qt::WheelFocus);
    proxy_->setAttribute(Qt::WA_OpaquePaintEvent);
    // The proxy takes ownership of the list here, so the destructor deletes the proxy and never
    // the list itself.
    proxy_->setWidget(list_);
    // Routes the events of child items through sceneEventFilter first. Without it a vertical wheel
    // turn over the tiles would go to the embedded list and never reach the bar's own wheel
    // handling.
    setFiltersChildEvents(true);
}

// current_ is null if the media list has already been destroyed, and connectList accepts that. The
// scroller is null when initializeLayout was never called, hence the check before quit.
MediaObjectBar::~MediaObjectBar() {
    connectList(current_, false);
    if (scroller_)
        scroller_->quit();
    // The list (with the proxy that holds it) goes before its painter.
    delete proxy_;
    delete scroller_;
    delete painter_;
}

void MediaObjectBar::initializeLayout() {
    setContentsMargins(0, 0, 0, 0);
    showBorderLine(true);
    proxy_->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Fixed);

    leftArrow_ = new QGraphicsPixmapItem(this);
    rightArrow_ = new QGraphicsPixmapItem(this);

    list_->setMaximumHeight(itemHeight_);
    list_->setFlow(QListView::LeftToRight);
    list_->setViewMode(QListView::IconMode);
    list_->setMovement(QListView::Static);
    list_->setWrapping(false);
    list_->setSelectionBehavior(QAbstractItemView::SelectItems);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->setWordWrap(true);
    list_->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    list_->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    list_->setAutoScroll(false);
    // The scroll bars are hidden but still work: the horizontal one keeps the scroll position, and
    // its valueChanged signal drives the arrows and the requests for more clips.
    list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list_->setLayoutMode(QListView::Batched);
    // Replaces the policy set in the constructor. Clicks, wheel and Tab no longer bring focus to
    // the list; it gets focus only through explicit setFocus calls, as in focusTo, handleAction
    // and showEvent.
    list_->setFocusPolicy(Qt::NoFocus);
    list_->setContentsMargins(0, 0, 0, 0);
    proxy_->setContentsMargins(0, 0, 0, 0);
    list_->setAutoFillBackground(false);
    list_->setContextMenuPolicy(Qt::CustomContextMenu);
    // A view does not own its delegate, so painter_ stays the bar's to delete.
    list_->setItemDelegate(painter_);

    const QString sheet =
        VariableHandler::getInstance()->getVariable(QStringLiteral("MIBU_SYS_VARIABLE_THEME_PATH"), true).toString() +
        QStringLiteral("icons/icons.svg");
    // Positions are worked out together with the pictures because they depend on the pixmap sizes:
    // on a strip 80 high, an arrow 20 high goes to y = (80 - 20) / 2 = 30. The bar's size is read
    // on each call, not captured.
    pictures::keepShown(this, QStringLiteral("arrows"), [this, sheet] {
        leftArrow_->setPixmap(SvgTool::getInstance()->loadIconFromSvg(sheet, QStringLiteral("icon_arrow_left")));
        rightArrow_->setPixmap(SvgTool::getInstance()->loadIconFromSvg(sheet, QStringLiteral("icon_arrow_right")));
        const QSizeF size = this->size();
        leftArrow_->setPos(0, (size.height() - leftArrow_->boundingRect().height()) / 2);
        rightArrow_->setPos(size.width() - rightArrow_->boundingRect().width(),
                            (size.height() - rightArrow_->boundingRect().height()) / 2);
    });
    leftArrow_->hide();
    rightArrow_->hide();

    connect(list_, &ZRListWidget::signal_mouseReleased, this, &MediaObjectBar::slot_mouseReleased);
    connect(list_, &QListWidget::itemDoubleClicked, this, &MediaObjectBar::slot_itemDoubleClicked);
    connect(list_->horizontalScrollBar(), &QScrollBar::valueChanged, this, &MediaObjectBar::slot_sliderMoved);
    scroller_ = new KineticScroller;
    scroller_->setScrollable(list_);

    layout_->setContentsMargins(0, 0, 0, 0);
    layout_->addItem(proxy_, 0, 0, Qt::AlignTop | Qt::AlignHCenter);
    // Installing the layout hands it to the bar and makes the proxy, created without a parent, a
    // child item of the bar. The event filtering switched on in the constructor depends on that.
    setLayout(layout_);
    layout_->invalidate();
    layout_->activate();
}

void MediaObjectBar::connectList(MediaList *list, bool connect) {
    if (!list)
        return;
    // With null for signal and slot, disconnect drops every connection from this list to the bar
    // at once, so a signal added below needs no counterpart here.
    if (!connect) {
        disconnect(list, nullptr, this, nullptr);
        return;
    }
    QObject::connect(list, &MediaList::signal_listUpdated, this, &MediaObjectBar::slot_listUpdated);
    QObject::connect(list, &MediaList::signal_logoUpdated, this, &MediaObjectBar::slot_logoUpdated);
    QObject::connect(list, &MediaList::signal_currentObjectChanged, this, &MediaObjectBar::slot_currentObjectChanged);
    QObject::connect(list, &MediaList::signal_objectStateChanged, this, &MediaObjectBar::slot_objectStateChanged);
}

void MediaObjectBar::addMediaList(MediaList *list) {
    if (list && list != current_) {
        // The order matters: the old list is disconnected while current_ still points to it,
        // current_ changes before updateList because the tiles are built from it, and the new
        // list's signals are followed only once its tiles exist.
        connectList(current_, false);
        current_ = list;
        updateList();
        connectList(list, true);
    }
    // Runs for an unchanged list too, so adding the same list again is a way to ask for more clips
    // if there are still too few.
    tryRequestMoreContent();
}

// Clearing the widget deletes the items, so the pointer to the selected one must go with them. The
// selected and playing row numbers are kept.
void MediaObjectBar::clearList() {
    list_->clear();
    selectedItem_ = nullptr;
    connectList(current_, false);
    current_ = nullptr;
}

MediaList *MediaObjectBar::getCurrentList() const { return current_; }

// Throws all tiles away and builds them again from current_. Does nothing while stopped. With no
// current list it leaves the strip empty.
void MediaObjectBar::updateList() {
    if (stopped_)
        return;
    {
        const QSignalBlocker block(list_);
        // Makes selectObject return early while rows are being replaced, since row numbers and
        // items do not match the list until the loop is done.
        rebuilding_ = true;
        list_->clear();
        selectedItem_ = nullptr;
        if (leftArrow_) {
            leftArrow_->hide();
            rightArrow_->hide();
        }
        if (MediaList *list = current_) {
            for (int i = 0; i < list->getSize(); ++i) {
                MediaObject *object = list->at(i);
                if (!object)
                    continue;
                // Constructed with the list widget as parent, the item is appended to it and owned
                // by it; clear() deletes it.
                auto *item = new QListWidgetItem(list_, kTileType);
                setListItem(item, object, false);
                item->setData(PositionRole, i + 1);
                item->setData(ClipRole, object->getType() == MediaObject::TYPE_CLIP);
            }
            // The tiles were all written as not playing above, so the current object's tile is
            // written a second time with the playing size and colour. When nothing plays,
            // playingIndex_ keeps its earlier value, which is why setPlayingObject also looks at
            // PlayingRole.
            MediaObject *playing = list->getCurrentObject();
            const int index = playing ? list->indexOf(playing) : -1;
            if (index >= 0 && index < list_->count()) {
                playingIndex_ = index;
                setListItem(list_->item(index), playing, true);
            }
        }
        // The right arrow tells that tiles go on past the edge: if the last tile ends at x = 2200
        // on a strip 1920 wide, it is shown.
        if (list_->count() > 0 && rightArrow_) {
            const QRect last = list_->visualItemRect(list_->item(list_->count() - 1));
            if (last.x() + last.width() > size().width())
                rightArrow_->show();
        }
        rebuilding_ = false;
    }
    // The selected row number outlives the rebuild, so the highlight returns to the same position,
    // not necessarily to the same object.
    list_->setCurrentRow(selectedIndex_);
    update();
    // New tiles mean an earlier request has been answered or the list has changed, so
    // tryRequestMoreContent may ask again.
    moreRequested_ = false;
}

// Can be called again on an existing tile, which is how logo, state and playing changes are shown.
// PositionRole and ClipRole are left alone, as they are set only when the tile is made.
void MediaObjectBar::setListItem(QListWidgetItem *item, MediaObject *object, bool playing) {
    MediaList *list = current_;
    if (stopped_ || !list || !item || !object)
        return;
    const int w = playing ? playingImageWidth_ : imageWidth_;
    const int h = playing ? playingImageHeight_ : imageHeight_;
    // The logo is asked for at the size of the tile's state, so a tile that starts or stops
    // playing has to pass through here again to get a picture that fits.
    const QPixmap logo = list->getLogo(object, w, h);
    if (playing)
        item->setData(Qt::BackgroundRole, QBrush(playingBackground_));
    else
        item->setData(Qt::BackgroundRole, QColor(Qt::transparent));
    if (logo.isNull()) {
        item->setData(ShowTitleRole, true);
        // The title is shown along with the default logo, which leaves room by being lower: for h
        // = 56 it is int(56 * 0.66) = 36 high. If there is no default logo either, LogoRole is not
        // written.
        const QPixmap fallback = list->getDefaultLogo(object, w, int(h * kDefaultLogoHeight));
        if (!fallback.isNull())
            item->setData(LogoRole, fallback);
        item->setData(TitleRole, object->getTitle());
        item->setData(Qt::FontRole, itemFont_);
        item->setData(OwnLogoRole, false);
    } else {
        item->setData(TitleRole, object->getTitle());
        item->setData(ShowTitleRole,
                      object->isRecording() || object->getType() == MediaObject::TYPE_SCHEDULING || alwaysShowTitle_);
        item->setData(Qt::FontRole, itemFont_);
        item->setData(LogoRole, logo);
        item->setData(OwnLogoRole, true);
    }
    item->setData(ProtectedRole, object->isProtected());
    item->setData(DurationRole, object->getDurationTimeString());
    item->setData(IdRole, object->getId());
    item->setData(PlayingRole, playing);
    item->setData(PlayableRole, object->isPlayable());
    item->setData(RecordedRole, object->isRecorded());
    if (auto *channel = qobject_cast<ZRService *>(object))
        item->setData(ChannelNumberRole, channel->getChannelNumber());
    // The width differs between playing and other tiles. Changing the hint does not by itself move
    // the neighbours: renderTile and setPlayingObject see to the new layout.
    item->setSizeHint(QSize(playing ? playingItemWidth_ : itemWidth_, itemHeight_));
    item->setData(Qt::ForegroundRole, QBrush(textColor_));
}

void MediaObjectBar::slot_listUpdated(MediaList *list) {
    // Only a different number of objects leads to a rebuild. Changes within a single object arrive
    // through slot_logoUpdated and slot_objectStateChanged and touch only its tiles.
    if (list && list == current_ && list->getSize() != list_->count())
        updateList();
}

void MediaObjectBar::slot_downloadLogo(int id) {
    MediaList *list = current_;
    if (!list)
        return;
    // Does not stop at the first match, so an id that occurs more than once in the list has the
    // download started for each of its objects.
    for (int i = 0; i < list->count(); ++i) {
        MediaObject *object = list->at(i);
        if (object && object->getId() == id)
            object->downloadLogo();
    }
}

void MediaObjectBar::slot_logoUpdated(MediaList *list, MediaObject *object) {
    if (stopped_ || !object)
        return;
    if (!list || list != current_)
        return;
    const int id = object->getId();
    const bool playing = object == list->getCurrentObject();
    // Tiles are found by id rather than by list index, so an object shown twice gets its logo in
    // both places.
    for (int i = 0; i < list_->count(); ++i)
        if (QListWidgetItem *item = list_->item(i); item->data(IdRole).toInt() == id)
            renderTile(item, object, playing);
}

void MediaObjectBar::slot_objectStateChanged(MediaList *list, MediaObject *object) {
    if (stopped_ || !list)
        return;
    if (list != current_) {
        VEMO_ERR("objectStateChanged for object which was not contained here");
        return;
    }
    const int index = list->indexOf(object);
    QListWidgetItem *item = index >= 0 ? list_->item(index) : nullptr;
    // The tiles can lag behind the list until it reports its update. Comparing ids keeps the state
    // of one object from being written onto the tile of another.
    if (!item || item->data(IdRole).toInt() != object->getId())
        return;
    renderTile(item, object, object == list->getCurrentObject());
}

// In place: a tile taken out and put back would carry the list widget's selection away from the
// tile the strip remembers as selected.
void MediaObjectBar::renderTile(QListWidgetItem *item, MediaObject *object, bool playing) {
    const QSize before = item->sizeHint();
    setListItem(item, object, playing);
    // Only a tile that starts or stops playing changes its width, by the theme's defaults from 110
    // to 150 before scaling. The others then have to move; a new logo alone needs no layout.
    if (item->sizeHint() != before)
        list_->doItemsLayout();
}

// Moves the playing look from one tile to another without a rebuild: the old tile is written back
// to normal size, the new one is written as playing, and playingIndex_ follows. The selection is
// not touched.
void MediaObjectBar::setPlayingObject(MediaList *list, MediaObject *object) {
    if (list != current_ || !list) {
        VEMO_ERR("setPlayingObject called with wrong list");
        return;
    }
    if (!object) {
        VEMO_ERR("setPlayingObject called without object");
        return;
    }
    MediaObject *previous = list->at(playingIndex_);
    // The playing index starts at 0 whether or not anything plays: the tile must say it plays.
    QListWidgetItem *marked = list_->item(playingIndex_);
    if (previous == object && marked && marked->data(PlayingRole).toBool())
        return;
    const int index = list->indexOf(object);
    if (index < 0 || index >= list_->count())
        return;
    // The old tile must be reset before the new one is marked. Both can be the same tile, as when
    // object 0 is the first to play while playingIndex_ is still 0; in the reverse order it would
    // end up unmarked.
    if (previous)
        setListItem(list_->item(playingIndex_), previous, false);
    playingIndex_ = index;
    setListItem(list_->item(index), object, true);
    // The flow does not change, but setting it makes the view schedule a new layout, which the
    // changed widths of the two tiles need.
    list_->setFlow(QListView::LeftToRight);
}

void MediaObjectBar::slot_currentObjectChanged(MediaList *list, MediaObject *object) {
    if (!list || list != current_)
        return;
    // When the list moves on to another object, the selection follows it, even if the user had
    // moved it elsewhere.
    setPlayingObject(list, object);
    selectObject(list, object);
}

void MediaObjectBar::selectObject(MediaList *list, MediaObject *object) {
    if (!list || list != current_ || rebuilding_ || !object || !list->contains(object->getId()))
        return;
    const int index = list->indexOf(object);
    if (index < 0 || index >= list_->count())
        return;
    selectedIndex_ = index;
    selectedItem_ = list_->item(index);
    list_->setCurrentRow(index);
    // Scrolls only as far as needed to show the tile and not at all if it is already visible,
    // unlike scrollToPlaying, which centres it.
    list_->scrollToItem(selectedItem_, QAbstractItemView::EnsureVisible);
}

void MediaObjectBar::scrollToPlaying() {
    MediaList *list = current_;
    MediaObject *playing = list ? list->getCurrentObject() : nullptr;
    const int index = playing ? list->indexOf(playing) : -1;
    if (index < 0 || index >= list_->count())
        return;
    selectedIndex_ = index;
    selectedItem_ = list_->item(index);
    list_->setCurrentRow(index);
    list_->scrollToItem(selectedItem_, QAbstractItemView::PositionAtCenter);
}

// Drops the user's selection and returns to the playing tile. If nothing plays, the selected row
// is 0 but no tile is highlighted and selectedItem_ stays null.
void MediaObjectBar::clearFocus() {
    if (scroller_)
        scroller_->stop();
    list_->clearFocus();
    list_->clearSelection();
    selectedItem_ = nullptr;
    selectedIndex_ = 0;
    scrollToPlaying();
}

MediaObject *MediaObjectBar::getSelectedObject() const {
    MediaList *list = current_;
    // The list may have become shorter than the selected row before the tiles were rebuilt; the
    // answer is then null.
    if (!list || selectedIndex_ >= list->getSize())
        return nullptr;
    return list->getObjectAt(selectedIndex_);
}

// A row number left over from a longer list starts again from 0. Overshooting is cut in focusTo:
// with 10 tiles, row 8 and n = 5, the target 13 becomes 9.
void MediaObjectBar::focusForward(int n) {
    if (selectedIndex_ < 0 || selectedIndex_ > list_->count())
        selectedIndex_ = 0;
    focusTo(selectedIndex_ + n);
}

void MediaObjectBar::focusBackward(int n) {
    if (selectedIndex_ < 0 || selectedIndex_ > list_->count())
        selectedIndex_ = 0;
    focusTo(selectedIndex_ - n);
}

void MediaObjectBar::focusTo(int target) {
    // Stopped before the move so that a scroll still running does not compete with the centring
    // below.
    if (scroller_)
        scroller_->stop();
    if (!list_->hasFocus())
        list_->setFocus(Qt::ShortcutFocusReason);
    const int count = list_->count();
    // With no tiles the target becomes 0, which is not below a count of 0, so nothing is selected
    // and no signal goes out.
    target = std::clamp(target, 0, std::max(count - 1, 0));
    MediaList *list = current_;
    MediaObject *selected = nullptr;
    bool moved = false;
    if (target < count) {
        selectedIndex_ = target;
        list_->setCurrentRow(target);
        selectedItem_ = list_->item(target);
        list_->scrollToItem(selectedItem_, QAbstractItemView::PositionAtCenter);
        selected = list ? list->getObjectAt(target) : nullptr;
        moved = true;
    }
    update();
    // Last, with the selection settled: a receiver may move it again.
    if (moved && list)
        emit signal_itemSelected(list, selected);
}

// Used for mouse selection. Unlike focusTo it does not scroll, so the tile stays under the
// pointer.
void MediaObjectBar::selectItem(QListWidgetItem *item) {
    selectedItem_ = item;
    selectedIndex_ = list_->row(item);
    list_->setCurrentItem(item);
    if (MediaList *list = current_)
        emit signal_itemSelected(list, list->getObjectAt(selectedIndex_));
}

MediaObject *MediaObjectBar::playSelected() {
    MediaList *list = current_;
    if (stopped_ || !list)
        return nullptr;
    const QList<QListWidgetItem *> selected = list_->selectedItems();
    // Confirms only when the widget's own selection and the remembered tile agree. After a rebuild
    // selectedItem_ is null, so a tile has to be selected again before it can be confirmed.
    if (selected.isEmpty() || selected.first() != selectedItem_)
        return nullptr;
    const int row = list_->row(selectedItem_);
    if (row >= 0 && row < list_->count()) {
        selectedIndex_ = row;
        list_->setCurrentRow(row);
    }
    MediaObject *object = list->getObjectAt(row);
    if (object)
        emit signal_selectedItemClicked(list, object);
    return object;
}

void MediaObjectBar::slot_mouseReleased(QMouseEvent *event) {
    QListWidgetItem *item = list_->itemAt(event->position().toPoint());
    if (!item)
        return;
    const Qt::MouseButton button = event->button();
    if (button == Qt::LeftButton) {
        // Must be worked out before selectItem, which makes the clicked tile the selected one;
        // afterwards every click would count as a confirmation. So the first click selects and a
        // second on the same tile plays, while with tapAndHold_ one click does both.
        const bool confirm = tapAndHold_ || item == selectedItem_;
        selectItem(item);
        if (confirm)
            playSelected();
    } else if (button == Qt::RightButton) {
        selectItem(item);
    }
}

void MediaObjectBar::slot_itemDoubleClicked(QListWidgetItem *item) {
    // With tapAndHold_ the mouse release has already played the tile, so the double click is
    // ignored.
    if (tapAndHold_ || !item)
        return;
    selectItem(item);
    playSelected();
}

void MediaObjectBar::handleAction(Action *action) {
    if (!action || !isVisible())
        return;
    const int screenWidth = ScreenGeometryUtils::getScreenSize().width();
    // A page is the number of normal tiles that fit across the screen: 1920 / 110 gives 17. The
    // check avoids a division by zero if the theme sets the width to 0.
    const int page = itemWidth_ > 0 ? screenWidth / itemWidth_ : 1;
    switch (action->getAction()) {
    case Action::LEFT:
        focusBackward(1);
        break;
    case Action::RIGHT:
        focusForward(1);
        break;
    case Action::NEXT_CHANNEL:
        focusBackward(page);
        break;
    case Action::PREV_CHANNEL:
        focusForward(page);
        break;
    case Action::ENTER: {
        // Without focus the action is left as it is, so that another receiver can still handle it.
        if (!list_->hasFocus())
            return;
        action->setAction(Action::NONE);
        // Taken before playSelected, whose signal may lead a receiver to change the current list.
        // A confirmation by key thus sends two signals, signal_selectedItemClicked first and
        // signal_selectedItemEnterAction after it, both with the same list.
        MediaList *list = current_;
        if (MediaObject *object = playSelected(); object && list)
            emit signal_selectedItemEnterAction(list, object);
        return;
    }
    case Action::FOCUS_NEXT:
    case Action::FOCUS_PREVIOUS:
        // Takes the focus but leaves the action's code as it was, unlike the moves above.
        list_->setFocus();
        return;
    default:
        return;
    }
    action->setAction(Action::NONE);
}

// One notch of an ordinary wheel is 120 and moves one tile. Turns are not added up between events,
// so several small ones of 40 move nothing.
void MediaObjectBar::wheel(int delta) {
    if (delta > kWheelStep)
        focusForward(1);
    else if (delta < -kWheelStep)
        focusBackward(1);
}

// Wheel turns can arrive as widget or as scene events, and both end in wheel(). A vertical turn
// counts as handled even when it is too small to move the selection; a horizontal one goes on to
// the base class.
bool MediaObjectBar::event(QEvent *event) {
    if (event->type() == QEvent::Wheel) {
        const QPoint angle = static_cast<QWheelEvent *>(event)->angleDelta();
        if (angle.y() != 0) {
            wheel(angle.y());
            return true;
        }
    } else if (event->type() == QEvent::GraphicsSceneWheel) {
        auto *turn = static_cast<QGraphicsSceneWheelEvent *>(event);
        if (turn->orientation() == Qt::Vertical) {
            wheel(turn->delta());
            turn->accept();
            return true;
        }
    }
    return BasicBar::event(event);
}

bool MediaObjectBar::sceneEventFilter(QGraphicsItem *, QEvent *event) {
    // Kept from the tiles: the scene then offers the turn to the strip itself.
    return event->type() == QEvent::GraphicsSceneWheel &&
           static_cast<QGraphicsSceneWheelEvent *>(event)->orientation() == Qt::Vertical;
}

void MediaObjectBar::slot_sliderMoved(int value) {
    if (!leftArrow_)
        return;
    const QScrollBar *bar = list_->horizontalScrollBar();
    const int minimum = bar->minimum(), maximum = bar->maximum();
    if (value == minimum)
        leftArrow_->hide();
    if (value == maximum)
        rightArrow_->hide();
    // When the range is empty, all tiles fit and neither arrow is shown. For a range of 0 to 500,
    // value 200 shows both arrows, 0 hides the left one and 500 the right one.
    if (minimum != maximum) {
        if (value > minimum && !leftArrow_->isVisible())
            leftArrow_->show();
        if (value < maximum && !rightArrow_->isVisible())
            rightArrow_->show();
    }
    if (value == maximum)
        tryRequestMoreContent();
}

void MediaObjectBar::tryRequestMoreContent() {
    MediaList *list = current_;
    if (stopped_ || !list || moreRequested_)
        return;
    if (!(list->getType() & MediaObject::CLIP) || !list->autoLoad())
        return;
    const double screenWidth = ScreenGeometryUtils::getScreenSize().width();
    auto *playlist = qobject_cast<PlaylistObject *>(list);
    // Counts every tile at normal width. On a screen 1920 wide the limit is 2880: 26 tiles of 110
    // make 2860 and lead to a request, 27 make 2970 and do not.
    if (double(list_->count()) * itemWidth_ < 1.5 * screenWidth && playlist) {
        // Set before the fetch: if the clips came in during the call, updateList would clear the
        // flag, and setting it afterwards would block later requests.
        moreRequested_ = true;
        playlist->fetchClips();
    }
}

// Only lifts the block. stop has dropped the list, so the strip stays empty until addMediaList is
// called.
void MediaObjectBar::start() { stopped_ = false; }

void MediaObjectBar::stop() {
    stopped_ = true;
    if (scroller_)
        scroller_->stop();
    clearList();
}

void MediaObjectBar::hide() {
    if (scroller_)
        scroller_->stop();
    BasicBar::hide();
}

bool MediaObjectBar::hasFocus() const { return list_->hasFocus(); }

void MediaObjectBar::setFocus(Qt::FocusReason reason) { list_->setFocus(reason); }

void MediaObjectBar::showEvent(QShowEvent *event) {
    // Gives the list focus whenever the strip appears, because ENTER in handleAction is acted on
    // only while the list has it.
    list_->setFocus(Qt::OtherFocusReason);
    BasicBar::showEvent(event);
}
