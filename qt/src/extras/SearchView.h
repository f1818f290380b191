// The clip search screen: a top bar (title, text input, back button) over a horizontally paging
// row of result lists, one playlist column per search playlist. It reports the user's requests
// (search for the typed text, play a clip or a list, leave) by signals and never talks to the
// engine; its control feeds it the result playlists. GUI thread only: nothing here locks, so a
// receiver of its signals may call straight back into it.
#pragma once

#include <QList>

#include "strip/PlaylistDelegate.h"
#include "widgets/View.h"

class Action;
class ButtonBase;
class ClipObject;
class GraphicsWidgetBar;
class MediaObject;
class PlaylistObject;
class PlaylistWidget;
class Properties;
class QGraphicsGridLayout;
class ScrollAreaWidget;
class TextInputWidget;
class TitleGraphicsWidget;

class SearchView : public View {
    Q_OBJECT
public:
    explicit SearchView(QGraphicsObject *parent = nullptr);
    ~SearchView() override;

    // Takes the codes of the screen's keys (every code but quit ends as NONE); an action the view
    // sent itself is left alone.
    void handleAction(Action *action);
    // The focus into the text input.
    void setInitialFocus();
    // Removes and deletes the result lists.
    void reset();
    // A result list for the playlist, filled and focused.
    void addPlaylist(PlaylistObject *playlist);
    void updatePlaylistWidgets();
    void updatePlaylistWidget(PlaylistObject *playlist);
    bool containsPlaylist(PlaylistObject *playlist) const;
    // Only for last-search playlists that a result list shows.
    void setPreviewImage(PlaylistObject *playlist, ClipObject *clip);
    PlaylistWidget *createPlaylistWidget(PlaylistObject *playlist, int width, int cellHeight);
    TitleGraphicsWidget *createTitleWidget();
    void initializeLayout();
    void setLookAndFeel();
    void playSelected();
    // The selection inside the focused result list.
    void focusNext();
    void focusPrevious();
    // The focus between result lists.
    void moveLeft();
    void moveRight();
    void closeView();
    void restoreFocus() {}

    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

    GraphicsWidgetBar *widgetBar() const { return widgetBar_; }
    TextInputWidget *textInput() const { return textInput_; }
    ButtonBase *backButton() const { return backButton_; }
    ScrollAreaWidget *scrollArea() const { return scrollArea_; }
    const QList<PlaylistWidget *> &playlistWidgets() const { return playlistWidgets_; }
    int cellHeight() const { return cellHeight_; }
    int playlistWidgetWidth() const { return playlistWidgetWidth_; }

signals:
    void signal_backButtonClicked();
    void signal_newSearch(const QString &text);
    void signal_play(ClipObject *clip);
    void signal_play(PlaylistObject *playlist);

public slots:
    void slot_backButtonClicked(bool checked);
    void slot_tapGesture(MediaObject *object);

protected:
    bool event(QEvent *event) override;
    void resizeEvent(QGraphicsSceneResizeEvent *event) override;

private:
    bool inputFocused() const;
    PlaylistWidget *focusedList() const;
    void sendToFocusedList(int key);

    Properties *properties_ = nullptr;
    QGraphicsGridLayout *mainLayout_ = nullptr;
    QGraphicsGridLayout *contentLayout_ = nullptr;
    ButtonBase *backButton_ = nullptr;
    GraphicsWidgetBar *widgetBar_ = nullptr;
    TextInputWidget *textInput_ = nullptr;
    ScrollAreaWidget *scrollArea_ = nullptr;
    QList<PlaylistWidget *> playlistWidgets_;
    int cellHeight_ = 158;
    int playlistWidgetWidth_ = 0;
    PlaylistDelegate::PlaylistViewMode viewMode_ = PlaylistDelegate::PreviewMode;
};
