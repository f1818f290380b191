// The list card of clips related to what the user watches, with a search field for keywords of
// a new search as its header. Enter in the field asks for a search; OK on a row chooses its
// clip; back leaves. While it handles actions it takes every key, so that typing into the field
// triggers nothing else; back in the field and quitting pass on.
#pragma once

#include <QPointer>
#include <QString>

#include "cards/CtxListCard.h"
#include "model/PlaylistObject.h"

class ClipObject;
class QGraphicsProxyWidget;
class QTextEdit;

class CtxRelatedContentCard : public CtxListCard {
    Q_OBJECT
public:
    explicit CtxRelatedContentCard(QGraphicsWidget *parent = nullptr);

    // One row per clip of the playlist (row 0 current); other entries get none. The rows are
    // added to those present: the owner resets the card first.
    void setPlaylist(PlaylistObject *playlist);
    PlaylistObject *getPlaylist() const { return playlist_; }
    // Empties the search field and gives it the focus.
    void setSearchText();
    // No rows, no playlist, an empty search field.
    void reset() override;
    void handleAction(Action *action) override;

    QTextEdit *getSearchField() const { return searchField_; }
    bool searchFieldHasFocus() const { return fieldFocused_; }
    // The text of the last search asked for.
    QString getSearchText() const { return searchText_; }

public slots:
    void slot_okButtonClicked(bool checked) override;
    void slot_cancelButtonClicked(bool checked) override;
    void slot_clipClicked(QListWidgetItem *item);

signals:
    void signal_newSearch(QString search);
    void signal_clipClicked(ClipObject *clip);

protected:
    void itemClicked(QListWidgetItem *item) override { slot_clipClicked(item); }
    QGraphicsLayoutItem *createHeader() override;
    void styleHeader() override;
    void finishLayout() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void focusField(bool focused);
    // Takes the field's text for a search; a blank text keeps the field focused and asks
    // nothing.
    void search();

    QTextEdit *searchField_ = nullptr;
    QGraphicsProxyWidget *headerProxy_ = nullptr;
    QString searchText_;
    QPointer<PlaylistObject> playlist_;
    bool fieldFocused_ = false;
};
