// The bottom strip of a media card: for an object with recommendations a button that opens who
// recommended it and their count, otherwise the battery and reception indicators that the card
// hub feeds. A weak signal without lock shows the no-signal text.
#pragma once

#include <QPointer>

#include "cards/CtxCardMediaWidget.h"
#include "model/MediaList.h"
#include "model/MediaObject.h"

class IndicatorArea;
class QGraphicsGridLayout;
class TextIconButton;
class UITextArea;

class CtxRecommendationBottomArea : public CtxCardMediaWidget {
    Q_OBJECT
public:
    explicit CtxRecommendationBottomArea(QGraphicsWidget *parent = nullptr);
    ~CtxRecommendationBottomArea() override;

    // Takes the count from the object, when there is one, and shows the matching pair.
    void initializeLayout() override;
    void setMediaContent(MediaList *list, MediaObject *object) override;
    // Writes the count text again; nothing else changes.
    void reset() override;
    // Takes no action.
    void handleAction(Action *) override {}

    int getRecommendationCount() const { return count_; }
    TextIconButton *getRecommendationButton() const { return button_; }
    UITextArea *getCountText() const { return countText_; }
    IndicatorArea *getBatteryIndicator() const { return battery_; }
    IndicatorArea *getSignalIndicator() const { return signal_; }
    QGraphicsGridLayout *getLayout() const { return grid_; }

signals:
    // The content last set; a list or object deleted since goes out as null.
    void signal_recommendersClicked(MediaList *list, MediaObject *obj);

public slots:
    // Also while the indicators are hidden, so that they are current when they come back.
    void slot_updateIndicators(int signal, int battery, bool isSignalLocked);
    void slot_recommendersClicked();

private:
    TextIconButton *button_;
    UITextArea *countText_;
    int count_ = 0;
    QPointer<MediaList> list_;
    QPointer<MediaObject> object_;
    IndicatorArea *battery_;
    IndicatorArea *signal_;
    QGraphicsGridLayout *grid_;
    int margin_;
};
