// A card bound to one media object and its list that stacks up to four areas in one column: a
// header at the top, an information area, a centre area and indicators at the bottom. It hands
// the bound content to every area and offers them the user's actions; a click on the header or
// the information area, or enter and info that no area used, ask for the card to turn over, and
// every area's swipe is passed on.
#pragma once

#include <QPointer>

#include "cards/CtxAbstractServiceCard.h"
#include "cards/CtxCardMediaWidget.h"
#include "model/MediaList.h"
#include "model/MediaObject.h"

class Properties;
class QGraphicsGridLayout;

class CtxMediaCard : public CtxAbstractServiceCard {
    Q_OBJECT
public:
    // Takes the parent's size; hidden until its controller shows it.
    explicit CtxMediaCard(QGraphicsWidget *parent = nullptr);

    void createLayout() override;
    // Places the installed areas in their rows.
    void initializeLayout() override;
    void updateContents() override;
    int getCardTypeId() override { return MediaCardType; }
    void handleAction(Action *action) override;

    void setMediaObject(MediaList *list, MediaObject *object) override;
    MediaList *getMediaList() override { return list_; }
    MediaObject *getMediaObject() override { return object_; }

    // Each replaces and deletes the slot's area; a null area, or the one the slot holds, is
    // ignored. The new area is bound at once and placed by the next initializeLayout().
    virtual void setTopWidget(CtxCardMediaWidget *area);
    virtual void setInfoWidget(CtxCardMediaWidget *area);
    virtual void setCenterWidget(CtxCardMediaWidget *area);
    virtual void setBottomWidget(CtxCardMediaWidget *area);

    CtxCardMediaWidget *getTopWidget() const { return areas_[Top]; }
    CtxCardMediaWidget *getInfoWidget() const { return areas_[Info]; }
    CtxCardMediaWidget *getCenterWidget() const { return areas_[Center]; }
    CtxCardMediaWidget *getBottomWidget() const { return areas_[Bottom]; }
    QGraphicsGridLayout *getLayout() const { return grid_; }
    int getMargin() const { return margin_; }
    int getContentWidth() const { return contentWidth_; }
    int getRowHeight(int row) const { return heights_[row]; }

public slots:
    void slot_topClicked();
    void slot_swipeTriggered(SwipeGesture *gesture);

private:
    enum Slot {
        Top,
        Info,
        Center,
        Bottom,
        SlotCount
    };
    void setArea(Slot slot, CtxCardMediaWidget *area);

    QGraphicsGridLayout *grid_ = nullptr;
    Properties *properties_ = nullptr;
    QPointer<CtxCardMediaWidget> areas_[SlotCount];
    QPointer<MediaList> list_;
    QPointer<MediaObject> object_;
    int margin_ = 4;
    int contentWidth_ = 0;
    int heights_[SlotCount] = {49, 100, 120, 36};
};
