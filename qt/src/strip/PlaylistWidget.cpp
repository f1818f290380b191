/*
 * Shows one playlist as a title above a scrolling list of rows. setPlaylist() must come first: it
 * picks the theme and the painter by the playlist's role; populate() then writes the entries into
 * item roles for the painter. Pictures go round in a loop: the clip painter asks for a logo,
 * slot_downloadLogo() notes the size and starts the download, and slot_logoUpdated() has the
 * scaled preview written into the matching rows. storedRow_ remembers the row to select when focus
 * returns, and loading_ bars a second fetch until populate() has run.
 */
#include "strip/PlaylistWidget.h"

#include <QEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QResizeEvent>
#include <QVBoxLayout>

#include "ThemeReader/Properties.h"
#include "ThemeReader/ThemeHandler.h"
#include "Utils/ScreenGeometryUtils.h"
#include "model/ClipObject.h"
#include "model/PlaylistObject.h"
#include "strip/ClipItemDelegate.h"
#include "strip/RecViewItemDelegate.h"
#include "widgets/KineticScroller.h"
#include "widgets/TitleWidget.h"
#include "widgets/ZRListWidget.h"

#define VEMO_LOG_SOURCE "src/PlaylistWidget"
#include "Utils/ErrorLog.h"

namespace {

bool recorderRole(int role) {
    return role == PlaylistObject::ROLE_SCHEDULED || role == PlaylistObject::ROLE_RECORDINGS;
}

// Rating 0.0 to 1.0 as stars: none below 0, one up to 0.19, five from 0.8.
int stars(double rating) {
    // Counts whole fifths: 0.55 gives 55, 55 / 20 is 2, so three stars; 1.0 would give six and is
    // capped at five.
    const int r = int(rating * 100);
    return r < 0 ? 0 : std::min(5, r / 20 + 1);
}

// The entries of a list, taken under its lock; they are deleted only later on this thread.
QList<MediaObject *> entries(MediaList *list) {
    // Needs a list whose getList() is not null, which populate() tests beforehand. Only the
    // pointers are copied, so callers can walk them with the lock released.
    list->lock();
    const QList<MediaObject *> copy = *list->getList();
    list->unlock();
    return copy;
}

} // namespace

PlaylistWidget::PlaylistWidget(QWidget *parent)
    : QWidget(parent),
      title_(new TitleWidget),
      list_(new ZRListWidget),
      scroller_(new KineticScroller(this)) {
    scroller_->setNestedScrollArea(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    list_->setAttribute(Qt::WA_OpaquePaintEvent);
    // hasFocus() of this widget now answers for the list, which restoreFocus() and others rely on.
    // The focus policy set next is passed on to the proxy, so the proxy has to be in place first.
    setFocusProxy(list_);
    setFocusPolicy(Qt::StrongFocus);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(title_);
    layout->addWidget(list_);

    list_->installEventFilter(this);
    connect(list_, &QListWidget::currentItemChanged, this, &PlaylistWidget::slot_currentItemChanged);
    connect(list_, &ZRListWidget::signal_mousePressed, this, &PlaylistWidget::slot_mousePressed);
    connect(list_, &ZRListWidget::signal_mouseReleased, this, &PlaylistWidget::slot_mouseReleased);
    connect(list_, &ZRListWidget::signal_mouseMoved, this, &PlaylistWidget::slot_mouseMoved);
    connect(title_, &TitleWidget::signal_mouseReleased, this, &PlaylistWidget::slot_mouseReleased_title);
}

// The list is a child and lives until the base destructor runs, when this class's eventFilter()
// and members are already gone.
PlaylistWidget::~PlaylistWidget() { list_->removeEventFilter(this); }

void PlaylistWidget::setPlaylist(PlaylistObject *playlist) {
    // Without this, setting the same playlist again would connect signal_logoUpdated twice, and an
    // earlier playlist would go on reporting here.
    if (playlist_)
        disconnect(playlist_, nullptr, this, nullptr);
    playlist_ = playlist;
    if (!playlist) {
        VEMO_ERR("setPlaylist() - invalid playlist");
        return;
    }
    const int role = playlist->getPlaylistRole();
    const bool recorder = recorderRole(role);
    theme_ = ThemeHandler::getInstance()->getPropertiesFile(recorder ? QStringLiteral("recordings.properties")
                                                                     : QStringLiteral("mmg.properties"));
    PlaylistDelegate *made;
    if (recorder) {
        made = new RecViewItemDelegate(theme_);
    } else {
        if (role < PlaylistObject::ROLE_DEFAULT || role > PlaylistObject::ROLE_RECOMMENDED)
            VEMO_ERR("setPlaylist() - playlist role %d has no painter of its own, shown as clips", role);
        auto *clips = new ClipItemDelegate(theme_);
        // Queued: a picture in the cache arrives at once, and its rows must not change while the
        // list paints.
        connect(clips, &ClipItemDelegate::signal_downloadLogo, this, &PlaylistWidget::slot_downloadLogo,
                Qt::QueuedConnection);
        made = clips;
    }
    made->setParent(this);
    made->setViewMode(viewMode_);
    // setLookAndFeel() works on painter_ and hands it to the list, so the new painter is stored
    // first. A view does not own its delegate: the old one is deleted here, and only after the
    // list has been given the new one.
    PlaylistDelegate *previous = std::exchange(painter_, made);
    setLookAndFeel(nullptr);
    if (previous)
        previous->deleteLater();

    connect(playlist, &MediaList::signal_logoUpdated, this, &PlaylistWidget::slot_logoUpdated);
    const int width =
        int(ScreenGeometryUtils::getHeightFor(theme_->getInt("channel-icon-width", 42, theme_range::length)));
    const int height =
        int(ScreenGeometryUtils::getHeightFor(theme_->getInt("channel-icon-height", 42, theme_range::length)));
    title_->setId(playlist->getId());
    title_->setImage(playlist->getDefaultLogo(playlist, width, height));
    title_->setTitle(playlist->getTitle());
    title_->showLoading(true);
}

PlaylistObject *PlaylistWidget::getPlaylist() const { return playlist_; }

// Colours, font and title height come from theme_, which setPlaylist() chose; conf is only stored
// and passed to the painter, and setPlaylist() itself passes null.
void PlaylistWidget::setLookAndFeel(ThemeConf *conf) {
    if (!painter_) {
        VEMO_ERR("setLookAndFeel() - no playlist set");
        return;
    }
    conf_ = conf;
    separatorColor_ = ScreenGeometryUtils::createColorFromRGBHex(
        QString::fromStdString(theme_->getString("top-bottom-separator-line-color", "cecece")), QColor(0, 0, 0));
    const QFont font = ScreenGeometryUtils::getFont(
        QString::fromStdString(theme_->getString("playlist-name-text-font", "Arial, 20, 0, 0;")), true);
    const QColor color = ScreenGeometryUtils::createColorFromRGBHex(
        QString::fromStdString(theme_->getString("playlist-name-text-font-color", "E6E6E6")), QColor(0, 0, 0));
    painter_->setLookAndFeel(conf);
    title_->setTitleFont(font);
    title_->setTitleColor(color);
    title_->setSeparatorColor(separatorColor_);
    const int titleHeight = theme_->getInt("title-height", 60, theme_range::length);
    title_->setMinimumHeight(titleHeight);
    title_->setMaximumHeight(titleHeight);
    title_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);

    list_->setObjectName(QStringLiteral("PlaylistWidget-ListWidget"));
    list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list_->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    list_->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    list_->setAutoScroll(false);
    list_->setItemDelegate(painter_);
    list_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    scroller_->setScrollable(list_);
    list_->setContextMenuPolicy(Qt::CustomContextMenu);
}

void PlaylistWidget::populate() {
    if (!playlist_) {
        VEMO_ERR("populate() - playlist not set");
        return;
    }
    if (!playlist_->getList()) {
        VEMO_ERR("populate() - invalid clip list");
        return;
    }
    const QList<MediaObject *> clips = entries(playlist_);
    {
        // Clearing and filling could otherwise send currentItemChanged to
        // slot_currentItemChanged() and overwrite storedRow_, which restoreFocus() needs below.
        const QSignalBlocker blockList(list_);
        const QSignalBlocker blockWidget(this);
        list_->clear();
        MediaObject *current = playlist_->getCurrentObject();
        for (int i = 0; i < clips.size(); ++i) {
            auto *clip = qobject_cast<ClipObject *>(clips[i]);
            if (!clip) {
                VEMO_ERR("populate() - %s, Clip was NULL", qUtf8Printable(playlist_->getTitle()));
                continue;
            }
            auto *item = new QListWidgetItem;
            item->setData(Qt::SizeHintRole, QSize(cellWidth_, cellHeight_));
            item->setData(TitleRole, clip->getTitle());
            item->setData(DescriptionRole, clip->getDescription());
            item->setData(DurationRole, static_cast<unsigned int>(clip->getDuration()));
            item->setData(IdRole, clip->getId());
            item->setData(StarsRole, stars(clip->getRating()));
            setPreviewRole(item, playlist_, clip);
            item->setData(PlaylistIdRole, playlist_->getId());
            item->setData(UploaderRole, clip->getUploader());
            // A skipped entry leaves a gap in the positions but not in the rows: if the second of
            // three entries is no clip, the third gets position 3, and insertItem() with index 2
            // appends it as row 1.
            item->setData(PositionRole, i + 1);
            item->setData(RecommendationCountRole, clip->getRecommendationCount());
            item->setData(ThumbnailRole, playlist_->getDefaultLogo(clip, 0, 0));
            item->setData(LoadMoreRole, false);
            item->setData(AllDownloadedRole, false);
            item->setData(PlayingRole, clip == current);
            list_->insertItem(i, item);
        }
        // With a maximum of 50, 20 clips and autoLoad() give a row that loads more, 50 clips give
        // the row marked AllDownloadedRole, and 20 clips without autoLoad() give neither. The
        // special rows get no IdRole, which findClip() relies on.
        const bool loadMore = playlist_->autoLoad() && clips.size() < playlist_->getMaxAmountOfClips();
        if (loadMore || clips.size() >= playlist_->getMaxAmountOfClips()) {
            auto *item = new QListWidgetItem;
            item->setData(Qt::SizeHintRole, QSize(cellWidth_, cellHeight_));
            item->setData(LoadMoreRole, loadMore);
            item->setData(AllDownloadedRole, !loadMore);
            item->setData(PlayingRole, false);
            list_->addItem(item);
        }
    }
    restoreFocus();
    // Cleared after restoreFocus(): while a fetch is being answered, slot_currentItemChanged()
    // ignores the change of row made there. As long as the flag is set, tryRequestMoreContent()
    // refuses to fetch.
    loading_ = false;
    title_->showLoading(false);
    title_->update();
}

void PlaylistWidget::setPreviewRole(QListWidgetItem *item, PlaylistObject *playlist, ClipObject *clip) const {
    QPixmap preview;
    // The size is known only once a painter has asked through slot_downloadLogo(); until then the
    // row gets a null pixmap. The aspect ratio is kept: 320 x 180 into 160 x 120 becomes 160 x 90.
    if (previewSize_.isValid()) {
        preview = playlist->getLogo(clip, 0, 0);
        if (!preview.isNull())
            preview = preview.scaled(previewSize_, Qt::KeepAspectRatio, Qt::FastTransformation);
    }
    item->setData(PreviewRole, preview);
}

// The painter, the theme and the view mode survive; populate() needs a new setPlaylist() first.
void PlaylistWidget::reset() {
    list_->clear();
    if (playlist_)
        disconnect(playlist_, nullptr, this, nullptr);
    playlist_ = nullptr;
    storedRow_ = 0;
}

// Kept here too, because setPlaylist() hands the mode to every new painter and it may be set
// before there is one. Nothing is repainted.
void PlaylistWidget::setViewMode(PlaylistDelegate::PlaylistViewMode mode) {
    viewMode_ = mode;
    if (painter_)
        painter_->setViewMode(mode);
}

void PlaylistWidget::setNextViewMode() {
    switch (viewMode_) {
    case PlaylistDelegate::ListMode:
        setViewMode(PlaylistDelegate::DescriptionMode);
        break;
    case PlaylistDelegate::DescriptionMode:
        setViewMode(PlaylistDelegate::PreviewMode);
        break;
    default:
        setViewMode(PlaylistDelegate::ListMode);
    }
}

PlaylistDelegate::PlaylistViewMode PlaylistWidget::getViewMode() const {
    return painter_ ? painter_->getViewMode() : viewMode_;
}

void PlaylistWidget::setCellHeight(int height) { cellHeight_ = height; }

void PlaylistWidget::updateCellHeight(int height) {
    cellHeight_ = height;
    // Taking the current item out makes the list choose another, so the row is noted and set
    // again. That also selects it, which is undone when the list has no focus.
    const int row = list_->currentRow();
    for (int i = 0; i < list_->count(); ++i) {
        QListWidgetItem *item = list_->takeItem(i);
        item->setSizeHint(QSize(list_->width(), height));
        list_->insertItem(i, item);
    }
    list_->setCurrentRow(row);
    if (!hasFocus()) {
        list_->clearSelection();
        update();
    }
    fillEmptyCells();
}

void PlaylistWidget::fillEmptyCells() {
    // Five rows of 80 in a list 600 high cover 400, so more is asked for.
    if (cellHeight_ * list_->count() < list_->height())
        tryRequestMoreContent();
}

void PlaylistWidget::tryRequestMoreContent() {
    if (loading_ || !playlist_ || list_->count() >= playlist_->getMaxAmountOfClips() || !playlist_->autoLoad() ||
        recorderRole(playlist_->getPlaylistRole()))
        return;
    playlist_->setContentUpdated(true);
    title_->showLoading(true);
    title_->update();
    // Set before fetchClips(), so that if populate() runs within that call, the flag it clears is
    // not set again afterwards.
    loading_ = true;
    playlist_->fetchClips();
}

// Takes each item out, lets change write its roles and puts it back at the same index; change must
// not add or remove rows. Signals are blocked, but the list's current row can still move, so
// callers set it again or clear the selection afterwards.
template <class Change> void PlaylistWidget::refreshRows(Change change) {
    const QSignalBlocker blockList(list_);
    const QSignalBlocker blockWidget(this);
    for (int i = 0; i < list_->count(); ++i) {
        QListWidgetItem *item = list_->takeItem(i);
        change(item);
        list_->insertItem(i, item);
    }
}

void PlaylistWidget::setPreviewImage(PlaylistObject *playlist, ClipObject *clip) {
    if (!clip) {
        VEMO_ERR("setPreviewImage() - invalid clip");
        return;
    }
    if (!playlist)
        return;
    const int row = list_->currentRow();
    const int id = clip->getId();
    // Rows are matched by id, so a clip listed twice gets its preview in both.
    refreshRows([&](QListWidgetItem *item) {
        if (isClipRow(item) && item->data(IdRole).toInt() == id)
            setPreviewRole(item, playlist, clip);
    });
    list_->setCurrentRow(row);
    if (!hasFocus()) {
        list_->clearSelection();
        update();
    }
}

// Adds the mark without taking it off any other row; resetPlayingObject() has to run first when
// the mark is to move.
void PlaylistWidget::setPlayingObject(ClipObject *clip) {
    if (!clip) {
        VEMO_ERR("setPlayingObject() - invalid clip");
        return;
    }
    const int id = clip->getId();
    refreshRows([id](QListWidgetItem *item) {
        if (isClipRow(item) && item->data(IdRole).toInt() == id)
            item->setData(PlayingRole, true);
    });
    restoreFocus();
}

void PlaylistWidget::resetPlayingObject() {
    refreshRows([](QListWidgetItem *item) { item->setData(PlayingRole, false); });
    restoreFocus();
}

bool PlaylistWidget::isClipRow(const QListWidgetItem *item) {
    return item && !item->data(LoadMoreRole).toBool() && !item->data(AllDownloadedRole).toBool();
}

ClipObject *PlaylistWidget::getSelectedClip() const { return findClip(list_->currentItem()); }

bool PlaylistWidget::playableItemSelected() const { return isClipRow(list_->currentItem()); }

int PlaylistWidget::getCurrentRow() const { return list_->currentRow(); }

ClipObject *PlaylistWidget::findClip(QListWidgetItem *item) const {
    if (!item) {
        VEMO_ERR("findClip() - invalid list item");
        return nullptr;
    }
    // The special rows carry no id: an id of 0 must not find a clip for them.
    if (!playlist_ || !item->data(IdRole).isValid())
        return nullptr;
    return qobject_cast<ClipObject *>(playlist_->getObjectWithId(item->data(IdRole).toInt()));
}

PlaylistDelegate *PlaylistWidget::getDelegate() { return painter_; }

void PlaylistWidget::restoreSelection() { list_->setCurrentRow(storedRow_); }

// The row is shown as selected only with focus; without it the selection goes but storedRow_ stays
// for the next FocusIn.
void PlaylistWidget::restoreFocus() {
    if (hasFocus()) {
        list_->setCurrentRow(storedRow_);
        if (isVisible())
            list_->update();
    } else {
        list_->clearSelection();
    }
}

// Remembers and scrolls, but does not change the current row: the list handles the key itself once
// eventFilter() returns false. A step beyond the first row does nothing: from row 3, five up gives
// -2, so storedRow_ stays and there is no item to scroll to.
void PlaylistWidget::scrollUp(int rows) {
    const int row = list_->currentRow() - rows;
    if (row >= 0)
        storedRow_ = row;
    if (QListWidgetItem *item = list_->item(row))
        list_->scrollToItem(item, QAbstractItemView::PositionAtCenter);
}

void PlaylistWidget::scrollDown(int rows) {
    const int row = list_->currentRow() + rows;
    if (row < list_->count())
        storedRow_ = row;
    if (QListWidgetItem *item = list_->item(row))
        list_->scrollToItem(item, QAbstractItemView::PositionAtCenter);
}

bool PlaylistWidget::eventFilter(QObject *watched, QEvent *event) {
    if (watched != list_)
        return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::KeyPress: {
        auto *key = static_cast<QKeyEvent *>(event);
        // Key presses whose text is neither "7" nor "6" end here and do not reach the list. Those
        // let through are told apart by key code and then go on to it.
        if (key->text() != QLatin1String("7") && key->text() != QLatin1String("6"))
            return true;
        switch (key->key()) {
        case Qt::Key_Up:
            scrollUp(1);
            break;
        case Qt::Key_Down:
            scrollDown(1);
            break;
        case Qt::Key_PageUp:
            scrollUp(5);
            break;
        case Qt::Key_PageDown:
            scrollDown(5);
            break;
        default:
            break;
        }
        return false;
    }
    case QEvent::FocusIn:
        list_->setCurrentRow(storedRow_);
        emit signal_selected(this);
        return false;
    case QEvent::FocusOut:
        list_->clearSelection();
        scroller_->stop();
        update();
        return false;
    default:
        return false;
    }
}

void PlaylistWidget::slot_currentItemChanged(QListWidgetItem *current, QListWidgetItem *) {
    // Changes made while a fetch is running, or to no row at all, do not replace the remembered
    // row.
    if (!loading_ && current)
        storedRow_ = list_->row(current);
}

void PlaylistWidget::slot_mousePressed(QMouseEvent *event) {
    // Making the row current at the press is what lets slot_mouseReleased() tell a click from a
    // drag.
    if (QListWidgetItem *item = list_->itemAt(event->position().toPoint())) {
        storedRow_ = list_->row(item);
        list_->setCurrentItem(item);
        emit signal_selected(this);
    }
    emit signal_mousePressed(event);
}

void PlaylistWidget::slot_mouseReleased(QMouseEvent *event) {
    QListWidgetItem *item = list_->itemAt(event->position().toPoint());
    if (event->button() == Qt::LeftButton) {
        // A click: the press made this row current. A release over another row is a drag.
        if (item && item == list_->currentItem()) {
            storedRow_ = list_->row(item);
            list_->setCurrentItem(item);
            if (item->data(LoadMoreRole).toBool()) {
                tryRequestMoreContent();
            } else if (isClipRow(item)) {
                if (ClipObject *clip = findClip(item))
                    emit signal_tapGesture(clip);
            }
        }
    } else if (event->button() == Qt::RightButton && isClipRow(item)) {
        storedRow_ = list_->row(item);
        list_->setCurrentItem(item);
        // A slot on signal_selected must not rebuild the rows: item is still used in the next
        // call.
        emit signal_selected(this);
        handleTapAndHoldGesture(item);
    }
    emit signal_mouseReleased(event);
}

void PlaylistWidget::handleTapAndHoldGesture(QListWidgetItem *item) {
    if (!isClipRow(item))
        return;
    // visualItemRect() is in the coordinates of the list's viewport, not of this widget.
    if (ClipObject *clip = findClip(item))
        emit signal_tapAndHoldGesture(playlist_, clip, list_->visualItemRect(item), this);
}

void PlaylistWidget::slot_mouseMoved(QMouseEvent *event) {
    if (!scroller_->isScrollingVertically())
        emit signal_mouseMoved(event);
}

void PlaylistWidget::slot_mouseReleased_title(QMouseEvent *) { titleClicked(); }

void PlaylistWidget::titleClicked() {
    emit signal_selected(this);
    if (playlist_ && playlist_->count() > 0)
        emit signal_tapGesture(playlist_);
}

void PlaylistWidget::slot_downloadLogo(int clipId, const QSize &previewImageSize) {
    // Before the request: a picture in the cache arrives during it.
    previewSize_ = previewImageSize;
    // This runs queued, so the playlist can have been reset or replaced since the paint; an id
    // without a match then does nothing.
    if (playlist_) {
        for (MediaObject *entry : entries(playlist_)) {
            auto *clip = qobject_cast<ClipObject *>(entry);
            if (clip && clip->getId() == clipId)
                clip->downloadLogo();
        }
    }
}

void PlaylistWidget::slot_logoUpdated(MediaList *list, MediaObject *obj) {
    if (!playlist_ || list != playlist_)
        return;
    setPreviewImage(playlist_, qobject_cast<ClipObject *>(obj));
}

void PlaylistWidget::resizeEvent(QResizeEvent *event) {
    title_->resize(event->size().width(), title_->height());
    list_->setMinimumWidth(event->size().width());
    // With a height of 600 and a title of 60 the list gets at least 540.
    list_->setMinimumHeight(event->size().height() - title_->height());
    QWidget::resizeEvent(event);
}
