// The programme guide's control: the guide view, the card hub's card views and the time
// selector in a scene of their own. It turns the guide's play, extras and back requests into
// actions for the shell, offers each action to the hub, the time selector and the guide before
// its own table, places the programme card beside its cell, and runs programme searches through
// the engine bridge's find notifier, showing only the answer to the latest one. GUI thread only.
#pragma once

#include <QGraphicsView>
#include <QList>
#include <QPointer>
#include <QRectF>

#include "ThemeReader/AbstractViewControl.h"

class CtxMainCardControl;
class CtxMediaCard;
class ESGView;
class MediaList;
class MediaObject;
class NtfBroadcastFind;
class Properties;
class QGraphicsScene;
class SwipeGestureRecognizer;
class TimeSelectorView;
class ZRProgram;
class ZRService;
class ZRServices;

class ESGViewControl : public AbstractViewControl {
    Q_OBJECT
public:
    // The delay between a play request and the play action, in which the cards close.
    static constexpr int kPlayDelay = 500;

    explicit ESGViewControl(QObject *parent = nullptr);
    ~ESGViewControl() override;

    void initView() override;
    void initContent(QList<MediaListGroup *> *groups) override;
    void configurationUpdated(QList<AbstractPluginCfgObject *> *configurations) override;
    Action *handleAction(Action *action) override;
    void start(QGraphicsView *view, bool playing) override;
    void stop() override;
    void updateContent() override;
    // Also forgets every match, the channel to play and the answers still on their way: all
    // belong to the channel list that goes next.
    void clearContent() override;
    void setPlaybackWidget(PlaybackWidget *widget) override;
    void handlePlaybackStart(MediaObject *media, int volume) override;
    void resize(QSize size) override;
    void restoreSettings(QSettings *settings) override;

    void setMenuCardButtons();

    // Read access for tests.
    ESGView *esgView() const { return esgView_; }
    TimeSelectorView *timeSelector() const { return timeSelector_; }
    CtxMainCardControl *cardControl() const { return cardControl_; }
    QGraphicsScene *scene() const { return scene_; }
    const QList<ZRProgram *> &foundPrograms() const { return foundPrograms_; }
    int findIndex() const { return findIndex_; }
    int pendingFinds() const { return pendingFinds_; }

signals:
    void signal_newProgramsFind(QString findWords);

public slots:
    void slot_play(ZRService *service);
    void slot_backButtonClicked();
    void slot_searchButtonClicked();
    void slot_esgCardControlHideTimeOut();
    void slot_timeSelected(bool status);
    void slot_showProgramInfoCard(ZRService *service, ZRProgram *program, QRectF itemWidgetRect);
    void slot_hideProgramInfoCard();
    void slot_showTimeSelector();
    void slot_newFind(QString text);
    void slot_previousFind();
    void slot_nextFind();
    void slot_closeFind();
    void slot_actionReceived(Action *action);
    void slot_programsFound(QList<ZRProgram *> programs, QString findWords);
    void slot_controlCardVisibilityStateChanged();
    void slot_primeTimeDateChanged();
    void slot_menucard_extras_btn_pressed(MediaList *list, MediaObject *obj);

private:
    void emitAction(int code, MediaObject *object = nullptr);
    bool blurEnabled() const;
    // Steps through the matches from the current one by `step` (+1 or -1) until one can be
    // shown, trying each at most once.
    void stepFind(int step);

    CtxMainCardControl *cardControl_ = nullptr;
    QPointer<ZRService> playService_;
    Properties *esgProperties_ = nullptr;
    QList<ZRProgram *> foundPrograms_;
    int findIndex_ = 0;
    int pendingFinds_ = 0;
    // Answers to searches sent before the last content clear, still to come and to be dropped.
    int staleFinds_ = 0;
    ESGView *esgView_ = nullptr;
    TimeSelectorView *timeSelector_ = nullptr;
    QPointer<ZRServices> services_;
    QPointer<QGraphicsView> graphicsView_;
    QGraphicsScene *scene_ = nullptr;
    QPointer<NtfBroadcastFind> findNotifier_;
    CtxMediaCard *menuCard_ = nullptr;
    CtxMediaCard *infoCard_ = nullptr;
    bool returnFromExtras_ = false;
    bool compositeRendering_ = false;
    bool youTubePluginExists_ = false;
    SwipeGestureRecognizer *swipeRecognizer_ = nullptr;
};
