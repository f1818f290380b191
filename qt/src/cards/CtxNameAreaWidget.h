// The header strip of a media card: the logo and name of the channel or playlist the card's
// content belongs to, and a button that turns the card over. A click on the button, or a
// release anywhere on the strip, reports a click.
#pragma once

#include <QPixmap>

#include "cards/CtxCardMediaWidget.h"

class QGraphicsProxyWidget;
class QLabel;
class TextIconButton;
class UITextArea;

class CtxNameAreaWidget : public CtxCardMediaWidget {
    Q_OBJECT
public:
    explicit CtxNameAreaWidget(QGraphicsWidget *parent = nullptr);

    // Installs the row; content shows only from then on.
    void initializeLayout() override;
    // The name and logo of the list; the object is not used.
    void setMediaContent(MediaList *list, MediaObject *object) override;
    // The placeholder name and no icon.
    void reset() override;
    // Takes no action.
    void handleAction(Action *) override {}

    QString getName() const;
    QLabel *getChannelIcon() const { return channelIcon_; }
    QGraphicsProxyWidget *getIconProxy() const { return iconProxy_; }
    TextIconButton *getFlipButton() const { return flipButton_; }

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent *) override {}
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *) override;

protected slots:
    void slot_changePageClicked(bool);

private:
    void showPlaceholder();

    QLabel *channelIcon_;
    QGraphicsProxyWidget *iconProxy_;
    TextIconButton *flipButton_;
    UITextArea *channelName_;
    QPixmap logo_;
    int iconSize_;
    int margin_;
    bool layoutReady_ = false;
};
