// Builds the two sides of the information and menu card: a media card with the name area on top,
// a programme or clip information area, a description (information cards) or the buttons of the
// card kind (menu cards) in the centre, and the recommendation strip at the bottom, wired to the
// view's card hub. The cards come back hidden and unbound.
#pragma once

#include <QObject>

class CtxMainCardControl;
class CtxMediaCard;
class QGraphicsWidget;

class CtxCardFactory : public QObject {
    Q_OBJECT
public:
    // Each takes the hub and the parent (the hub's information and menu card widget) and returns
    // a new card of the parent's size, its child. Without hub or parent: null, and a log line.
    // Menu cards take the recommend and record buttons by the hub's flags at this moment.
    static CtxMediaCard *createProgramInfoCard(CtxMainCardControl *hub, QGraphicsWidget *parent);
    static CtxMediaCard *createProgramMenuCard(CtxMainCardControl *hub, QGraphicsWidget *parent);
    static CtxMediaCard *createClipInfoCard(CtxMainCardControl *hub, QGraphicsWidget *parent);
    static CtxMediaCard *createClipMenuCard(CtxMainCardControl *hub, QGraphicsWidget *parent);
    static CtxMediaCard *createRecordingMenuCard(CtxMainCardControl *hub, QGraphicsWidget *parent);
    static CtxMediaCard *createRecordingActiveMenuCard(CtxMainCardControl *hub, QGraphicsWidget *parent);
    static CtxMediaCard *createSchedulingMenuCard(CtxMainCardControl *hub, QGraphicsWidget *parent);
};
