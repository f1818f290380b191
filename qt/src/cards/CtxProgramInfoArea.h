// The programme block of a media card: the title on at most two lines, start, end and duration,
// and the progress: a bar with the time left while the programme is on air, the time until its
// start before. While the area shows, the progress is refreshed every second on the interface's
// clock.
#pragma once

#include <QColor>
#include <QFont>
#include <QFontMetricsF>
#include <QPointer>
#include <QString>

#include "cards/CtxCardMediaWidget.h"
#include "model/MediaList.h"
#include "model/MediaObject.h"

class ProgressInfoArea;
class QGraphicsGridLayout;
class SwipeGestureRecognizer;
class UITextArea;
class UiTimer;
class ZRProgram;

class CtxProgramInfoArea : public CtxCardMediaWidget {
    Q_OBJECT
public:
    // The parent's width is the starting text width.
    explicit CtxProgramInfoArea(QGraphicsWidget *parent);
    ~CtxProgramInfoArea() override;

    // Lays out the area, fixes the text width and starts the refresh.
    void initializeLayout() override;
    // Shows the object's title; a programme also gets its times and progress. Either may be null.
    void setMediaContent(MediaList *list, MediaObject *object) override;
    // Forgets the content and shows the placeholder title.
    void reset() override;
    // Takes no action.
    void handleAction(Action *) override {}

    // Null changes nothing.
    void setTimeAreaStatus(ZRProgram *program);
    void setProgressBarStatus(ZRProgram *program);

    // The title as it stands after fitting: the first line ends at its last separator, the rest
    // follows, elided to one line.
    QString fitTitle(const QString &title) const;

    QString getTitle() const;
    QString getTimeText() const;
    ProgressInfoArea *getProgressArea() const { return progressArea_; }
    int getTextWidth() const { return textWidth_; }
    QString getTimeFormat() const { return timeFormat_; }

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent *) override {}
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *) override;

protected slots:
    void slot_changePageClicked(bool);
    void slot_timeout();
    void slot_swipeEvent(SwipeGesture *swipe, QObject *target);

private:
    static ZRProgram *programOf(MediaObject *object);

    UITextArea *titleArea_;
    UITextArea *timeArea_;
    ProgressInfoArea *progressArea_;
    QGraphicsGridLayout *mainLayout_ = nullptr;
    QFontMetricsF titleMetrics_;
    int titleHeight_ = 0;
    QColor timeColour_;
    QColor titleColour_;
    QColor runningColour_;
    QColor waitingColour_;
    QFont runningFont_;
    QFont waitingFont_;
    QFont timeFont_;
    QFont titleFont_;
    int sideMargin_ = 0;
    int textWidth_ = 0;
    int infoHeight_ = 0;
    int progressHeight_ = 0;
    int spacing_ = 0;
    UiTimer *refreshTimer_;
    QString timeFormat_;
    QPointer<MediaList> list_;
    QPointer<MediaObject> object_;
    SwipeGestureRecognizer *swipeRecognizer_;
};
