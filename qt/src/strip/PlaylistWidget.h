// One playlist of the media model as a vertical list of rows under a title header. It writes one
// item per clip in the row format below, which the clip painter and the recordings painter read,
// picks the painter by the playlist's role, scrolls kinetically, switches view modes, loads more
// clips through a load-more row, has a clip's preview picture fetched only when the painter asks
// for it, marks the playing clip, and turns clicks, right clicks, focus changes and the views'
// marked navigation keys into signals. Real key presses never reach the list: the views that
// hold playlist widgets send Up, Down, Page Up and Page Down with the text "7" or "6".
//
// The owner fills the rows (populate) whenever the playlist's content changed; the widget
// listens only for the playlist's logos. GUI thread only.
#pragma once

#include <QColor>
#include <QPointer>
#include <QRectF>
#include <QSize>
#include <QWidget>

#include "strip/PlaylistDelegate.h"

class ClipObject;
class KineticScroller;
class MediaList;
class MediaObject;
class PlaylistObject;
class Properties;
class QListWidgetItem;
class ThemeConf;
class TitleWidget;
class ZRListWidget;

class PlaylistWidget : public QWidget {
    Q_OBJECT
public:
    // The item data of a row (Qt::UserRole is 32). A row is a clip row unless role 62 or 63 is
    // true; the special rows carry only the size hint and roles 62, 63 and 36.
    enum ItemRole : int {
        IdRole = 32,                  // int: the clip's id, by which rows are found again
        TitleRole = 33,               // QString
        DescriptionRole = 34,         // QString
        DurationRole = 35,            // unsigned int: seconds, as the clip gives them
        PlayingRole = 36,             // bool: the playing clip
        StarsRole = 55,               // int: rating stars 0 to 5
        PreviewRole = 56,             // QPixmap: the large preview picture, null until fetched
        PlaylistIdRole = 57,          // int
        UploaderRole = 58,            // QString
        PositionRole = 59,            // int: the entry's position in the playlist, from 1
        RecommendationCountRole = 60, // int
        ThumbnailRole = 61,           // QPixmap: the clip's default logo, unscaled
        LoadMoreRole = 62,            // bool
        AllDownloadedRole = 63,       // bool
    };

    explicit PlaylistWidget(QWidget *parent = nullptr);
    ~PlaylistWidget() override;

    // Chooses painter and theme file by the playlist's role (6 and 7 the recordings painter,
    // any other the clip painter) and shows the title with its loading wheel; no rows until
    // populate. The previous playlist's signals no longer reach the widget. Null: reported, the
    // playlist forgotten.
    void setPlaylist(PlaylistObject *playlist);
    PlaylistObject *getPlaylist() const;
    // Rebuilds every row from the playlist, ends an outstanding load.
    void populate();
    // No rows, no playlist, stored row 0.
    void reset();
    // Applies the theme file of the playlist's role; needs a playlist to have been set.
    void setLookAndFeel(ThemeConf *conf);
    void setViewMode(PlaylistDelegate::PlaylistViewMode mode);
    void setNextViewMode();
    PlaylistDelegate::PlaylistViewMode getViewMode() const;
    // For rows made later.
    void setCellHeight(int height);
    // Resizes every row, keeping the current row, then fills an unfilled list.
    void updateCellHeight(int height);
    // Asks for more clips while the rows do not fill the list's height.
    void fillEmptyCells();
    // Asks the playlist for its next clips unless a request is outstanding, the list holds the
    // most rows it may, the playlist does not load by itself or belongs to the recorder.
    void tryRequestMoreContent();
    // Refreshes the preview picture of the clip's rows from `playlist`.
    void setPreviewImage(PlaylistObject *playlist, ClipObject *clip);
    void setPlayingObject(ClipObject *clip);
    void resetPlayingObject();
    ClipObject *getSelectedClip() const;
    bool playableItemSelected() const;
    int getCurrentRow() const;
    // The clip of a clip row, found by its id; null for other rows.
    ClipObject *findClip(QListWidgetItem *item) const;
    PlaylistDelegate *getDelegate();
    void restoreSelection();
    void restoreFocus();
    void scrollUp(int rows);
    void scrollDown(int rows);
    void titleClicked();
    void handleTapAndHoldGesture(QListWidgetItem *item);

    ZRListWidget *listWidget() const { return list_; }
    TitleWidget *titleWidget() const { return title_; }
    KineticScroller *kineticScroller() const { return scroller_; }
    int storedRow() const { return storedRow_; }
    bool isLoading() const { return loading_; }
    QSize previewSize() const { return previewSize_; }

    bool eventFilter(QObject *watched, QEvent *event) override;

signals:
    void signal_tapGesture(MediaObject *object);
    void signal_tapAndHoldGesture(MediaList *list, MediaObject *object, QRectF itemWidgetRectangle,
                                  PlaylistWidget *sender);
    void signal_selected(QWidget *widget);
    void signal_mousePressed(QMouseEvent *event);
    void signal_mouseReleased(QMouseEvent *event);
    void signal_mouseMoved(QMouseEvent *event);

public slots:
    void slot_currentItemChanged(QListWidgetItem *current, QListWidgetItem *previous);
    void slot_mousePressed(QMouseEvent *event);
    void slot_mouseReleased(QMouseEvent *event);
    void slot_mouseReleased_title(QMouseEvent *event);
    void slot_downloadLogo(int clipId, const QSize &previewImageSize);
    void slot_mouseMoved(QMouseEvent *event);
    void slot_logoUpdated(MediaList *list, MediaObject *obj);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    static bool isClipRow(const QListWidgetItem *item);
    // Rewrites the rows in place, each taken out and put back at its row, with the signals of
    // the list and the widget blocked.
    template <class Change> void refreshRows(Change change);
    void setPreviewRole(QListWidgetItem *item, PlaylistObject *playlist, ClipObject *clip) const;

    Properties *theme_ = nullptr;
    QPointer<PlaylistObject> playlist_;
    // Owned (a child); a replaced painter is deleted once its successor is installed.
    PlaylistDelegate *painter_ = nullptr;
    ThemeConf *conf_ = nullptr;
    PlaylistDelegate::PlaylistViewMode viewMode_ = PlaylistDelegate::DescriptionMode;
    TitleWidget *title_;
    ZRListWidget *list_;
    KineticScroller *scroller_;
    QColor separatorColor_;
    int cellWidth_ = 50;
    int cellHeight_ = 100;
    int storedRow_ = 0;
    bool loading_ = false;
    QSize previewSize_;
};
