// The video catalogue's graphics view: a top bar (title, view-mode, search and back buttons,
// clock) over a horizontally scrolling row of playlist columns, one per streaming playlist of
// the group (related clips and the recorder's lists excepted). It switches the columns between
// list, description and preview rows, keeps the playing marker, and moves the focus between the
// bar and the columns by keys, wheel, taps and tap-and-hold, reporting play, card, search and
// back requests by signals to its control. GUI thread only: nothing here locks, so a receiver
// of its signals may call straight back into it.
#pragma once

#include <QIcon>
#include <QList>
#include <QRectF>

#include "strip/PlaylistDelegate.h"
#include "widgets/View.h"

class ButtonBase;
class ClipObject;
class ClockWidget;
class GraphicsWidgetBar;
class MediaList;
class MediaObject;
class PlaylistGroup;
class PlaylistObject;
class PlaylistWidget;
class Properties;
class QGraphicsGridLayout;
class QMouseEvent;
class QSettings;
class ScrollAreaWidget;
class TextIconButton;
class ThemeConf;
class TitleGraphicsWidget;

class MMGView : public View {
    Q_OBJECT
public:
    static const QString REGISTRY_ID_VIEW_MODE;

    explicit MMGView(QGraphicsObject *parent = nullptr);
    ~MMGView() override;

    // Lays the view out and styles it; a null configuration is refused.
    void setThemeConf(ThemeConf *conf);
    void initLayout(ThemeConf *conf);
    // Later columns take the configuration; existing ones keep their look.
    void setLookAndFeel(ThemeConf *conf);
    void createLayout();
    TitleGraphicsWidget *createTitleWidget();

    // The columns: rebuilt from the group, refilled one at a time, removed and deleted.
    void setPlaylistGroup(PlaylistGroup *group);
    PlaylistWidget *createPlaylistWidget(PlaylistObject *playlist);
    void playlistUpdated(PlaylistObject *playlist);
    void reset();
    void addPlaylistGroup(PlaylistGroup *group);
    void removePlaylistGroup(PlaylistGroup *group);

    void setPlayingObject(PlaylistObject *playlist, ClipObject *clip);
    void handlePlaybackStop();

    // Modes 0 list, 1 description, 2 preview; another value is handed to the columns as it is.
    void setViewMode(PlaylistDelegate::PlaylistViewMode mode);
    void saveSettings();
    void restoreSettings(QSettings *settings);
    int getMarginWidth() const { return marginWidth_; }

    // Navigation.
    void moveLeft();
    void moveRight();
    void focusPrevious();
    void focusNext();
    void pageUp();
    void pageDown();
    void setInitialFocus();
    void restoreFocus();
    void itemSelected();
    void invokeActionOnSelectedItem();
    void invokeCardOnSelected();
    void toggleView();
    void openSearchView();
    void closeView();

    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

    GraphicsWidgetBar *topBar() const { return topBar_; }
    ScrollAreaWidget *scrollArea() const { return scrollArea_; }
    ClockWidget *clock() const { return clock_; }
    TextIconButton *viewModeButton() const { return viewModeButton_; }
    ButtonBase *searchButton() const { return searchButton_; }
    ButtonBase *backButton() const { return backButton_; }
    const QList<PlaylistWidget *> &playlistWidgets() const { return playlistWidgets_; }
    PlaylistWidget *playingWidget() const { return playingWidget_; }
    int viewMode() const { return viewMode_; }
    int unitWidth() const { return unitWidth_; }
    int cellHeight() const { return cellHeight_; }
    int spacerWidth() const;

signals:
    void signal_backButtonClicked();
    void signal_play(ClipObject *clip);
    void signal_play(PlaylistObject *playlist);
    void signal_showCard(MediaList *list, MediaObject *object, QRectF rect);
    void signal_searchButtonClicked();
    void signal_hideCard();
    void signal_saveSettings(const QString &key, const QVariant &value);

private slots:
    void slot_backButtonClicked(bool checked);
    void slot_searchButtonClicked(bool checked);
    void slot_toggleClipItemViewMode(bool checked);
    void slot_tapGesture(MediaObject *object);
    void slot_tapAndHoldGesture(MediaList *list, MediaObject *object, QRectF rect, PlaylistWidget *column);
    void slot_currentWidgetChanged(QWidget *widget);
    void slot_mouseMovedOnPlaylistWidget(QMouseEvent *event);
    void slot_mousePressedOnPlaylistWidget(QMouseEvent *event);
    void slot_mouseReleasedOnPlaylistWidget(QMouseEvent *event);

protected:
    bool event(QEvent *event) override;
    void resizeEvent(QGraphicsSceneResizeEvent *event) override;

private:
    PlaylistWidget *focusedColumn() const;
    void focusBarWidget(QGraphicsWidget *widget);
    void focusColumns();
    void readCellHeights();
    void sizeSpacers(qreal height);
    void sizeColumns(qreal viewWidth);
    void forwardMouse(QMouseEvent *event);

    Properties *properties_ = nullptr;
    ThemeConf *themeConf_ = nullptr;
    QGraphicsGridLayout *mainLayout_ = nullptr;
    QGraphicsGridLayout *contentLayout_ = nullptr;
    QGraphicsWidget *rightSpacer_ = nullptr;
    QGraphicsWidget *leftSpacer_ = nullptr;
    ScrollAreaWidget *scrollArea_ = nullptr;
    GraphicsWidgetBar *topBar_ = nullptr;
    int unitWidth_ = 0;
    int cellHeight_ = 0;
    int listCellHeight_ = 0;
    int descriptionCellHeight_ = 0;
    int previewCellHeight_ = 0;
    int marginWidth_ = 0;
    int viewMode_ = PlaylistDelegate::DescriptionMode;
    QList<PlaylistWidget *> playlistWidgets_;
    PlaylistWidget *playingWidget_ = nullptr;
    TextIconButton *viewModeButton_ = nullptr;
    ButtonBase *searchButton_ = nullptr;
    ButtonBase *backButton_ = nullptr;
    QIcon descriptionViewIcon_;
    QIcon listViewIcon_;
    QIcon previewIcon_;
    ClockWidget *clock_ = nullptr;
};
