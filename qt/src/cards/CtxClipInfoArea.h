// The information area of the cards of clips, recordings and schedulings: the title cut to the
// width with an ellipsis, the uploader, the view count and the duration, each centred on a line
// of its own. Recordings and schedulings show no view count.
#pragma once

#include <QColor>
#include <QFont>
#include <QFontMetricsF>
#include <QString>

#include "cards/CtxCardMediaWidget.h"

class SwipeGestureRecognizer;
class UITextArea;

class CtxClipInfoArea : public CtxCardMediaWidget {
    Q_OBJECT
public:
    explicit CtxClipInfoArea(QGraphicsWidget *parent = nullptr);
    ~CtxClipInfoArea() override;

    void initializeLayout() override;
    // Shows the object (null shows an empty item); the list is not used.
    void setMediaContent(MediaList *list, MediaObject *object) override;
    // Empty texts, view count 0 and "00:00:00"; the view count line keeps its visibility.
    void reset() override;
    // Takes no action.
    void handleAction(Action *) override {}

    int getViewCount() const { return viewCount_; }
    UITextArea *getTitleArea() const { return titleArea_; }
    UITextArea *getUploaderArea() const { return uploaderArea_; }
    UITextArea *getViewCountArea() const { return viewCountArea_; }
    UITextArea *getDurationArea() const { return durationArea_; }
    int getTitleWidth() const { return titleWidth_; }

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent *) override {}
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *) override;

protected slots:
    void slot_changePageClicked(bool);
    void slot_swipeEvent(SwipeGesture *swipe, QObject *target);

private:
    void showCountAndDuration();

    int viewCount_ = 0;
    UITextArea *titleArea_;
    UITextArea *uploaderArea_;
    UITextArea *viewCountArea_;
    UITextArea *durationArea_;
    QString durationText_;
    QColor titleColour_;
    QColor detailColour_;
    QFont titleFont_;
    QFont detailFont_;
    QFontMetricsF titleMetrics_;
    int progressAreaHeight_ = 0;
    int componentMargin_ = 0;
    int infoAreaHeight_ = 0;
    int margin_ = 0;
    int titleWidth_ = 0;
    SwipeGestureRecognizer *swipeRecognizer_;
};
