// The screen of every state in which nothing plays: the start-up screen, the channel search with
// its progress and outcome, a receiver that is awaited, missing or failing, and the first-run
// introduction (the agreement, the about page, five instruction pages and the country choice).
// It shows a full-screen background with busy and progress wheels and the notification card,
// reacts to the broadcast plug-in's notifiers, offers the network receivers found, carries the
// view bar with the menu buttons and asks the shell for everything else through actions. GUI thread only; the
// notifiers' signals arrive queued.
#pragma once

#include <optional>

#include <QDateTime>
#include <QGraphicsSceneMouseEvent>
#include <QList>
#include <QString>
#include <QStringList>

#include "ThemeReader/AbstractViewControl.h"
#include "widgets/SwipeGesture.h"

class AbstractNotifier;
class BackGroundGraphicsWidget;
class ContentPage;
class CtxNotificationCardControl;
class CtxWifiReceiverCardCtrl;
class IntroFrame;
class LocationView;
class LogoDatabase;
class MouseHider;
class NtfBroadcastStatistics;
class NtfReceiver;
class NtfScan;
class NtfSettings;
class QGraphicsItem;
class QGraphicsScene;
class QWheelEvent;
class SwipeGestureRecognizer;
class UIOption;
class UiTimer;
class ViewBarView;

class MaintenanceViewControl : public AbstractViewControl {
    Q_OBJECT
public:
    // The control owns the card controllers; null makes the usual ones.
    explicit MaintenanceViewControl(CtxNotificationCardControl *notificationCard = nullptr,
                                    CtxWifiReceiverCardCtrl *receiverCard = nullptr);
    ~MaintenanceViewControl() override;

    void initView() override;
    void initContent(QList<MediaListGroup *> *groups) override;
    void configurationUpdated(QList<AbstractPluginCfgObject *> *configurations) override;
    Action *handleAction(Action *action) override;
    void start(QGraphicsView *view, bool playing) override;
    void stop() override;
    void updateContent() override;
    void clearContent() override;
    void setPlaybackWidget(PlaybackWidget *widget) override;
    void handlePlaybackStart(MediaObject *media, int volume) override;
    void resize(QSize size) override;
    void restoreSettings(QSettings *settings) override;
    // The country choice page, in the introduction's frame.
    virtual void showLocationPage();
    // A receiver status for the location page: 0 unplugged, 1 failed, 2 present.
    virtual void updateLocationView(int status);
    // True while the first-run introduction is on screen.
    virtual bool isShowingIntro();
    // The version text of the about page.
    virtual void setVersionString(QString version);

    // The broadcast plug-in's state, 0 without a statistics notifier.
    int getPluginStatus();
    // The scan-configuration option of the television settings, or null.
    UIOption *getScanOption();
    void swipeTriggered(SwipeGesture *swipe);
    // Makes the view bar's buttons anew for the plug-ins known.
    void setButtons();
    void toggleViewBar();
    void hideViews();

    QGraphicsScene *scene() const { return _scene; }
    BackGroundGraphicsWidget *background() const { return _background; }
    CtxNotificationCardControl *notificationCard() const { return _notificationCardCtrl; }
    CtxWifiReceiverCardCtrl *receiverCard() const { return _wifiReceiverCardCtrl; }
    ViewBarView *viewBar() const { return _viewBar; }
    IntroFrame *introFrame() const { return _introFrame; }
    LocationView *locationView() const { return _locationView; }
    const QList<ContentPage *> &introPages() const { return _introPages; }
    int currentPage() const { return _currentPage; }
    bool isScanning() const { return _scanning; }
    const QStringList &lastFoundChannels() const { return _lastFoundChannels; }
    UiTimer *receiverTimer() const { return _receiverTimer; }
    int receiverTimeout() const { return _receiverTimeout; }

public slots:
    // Builds and shows the introduction; `initialStart` when the installation identifier was
    // made in this run.
    virtual void startIntroView(bool initialStart);
    // The receiver-searching screen, unless a channel search runs.
    virtual void slot_receiverWait();

    void slot_swipeEvent(SwipeGesture *swipe, QObject *target);
    void slot_wheelEvent(QWheelEvent *event, QObject *target);
    // Passes the action on to the shell.
    void slot_handleAction(Action *action);
    void slot_mousePressSceneEvent(QGraphicsSceneMouseEvent *event);
    void slot_mouseReleaseSceneEvent(QGraphicsSceneMouseEvent *event);
    void slot_mouseMoveSceneEvent(QGraphicsSceneMouseEvent *event);
    void slot_mouseInLimit(bool topLimit);
    void slot_modeButtonClicked(bool);
    void slot_esgButtonClicked(bool);
    void slot_recordingsButtonClicked(bool);
    void slot_settingsButtonClicked(bool);
    void slot_exitButtonClicked(bool);
    void slot_launchAppButtonClicked(bool);
    void slot_scanStatusUpdate(bool isFinished, bool isSuccessful, quint32 progress, quint32 channelCount,
                               quint32 frequency, QStringList channelList);
    void slot_scanningStarted();
    void slot_scanningStopped();
    void slot_pluginStatusChange(int status);
    void slot_notificationResponse(bool response);
    void slot_receiverTimeout();
    void slot_receiversFound(QStringList receivers);
    void slot_wifiReceiverSelected(QString receiver);
    void slot_start_scan(QString selectedCountry);
    void slot_introview_next();
    void slot_introview_prev();
    void slot_eula_accepted(bool isAccepted);
    void slot_quit();

signals:
    void signal_introductionFinished();

private:
    // A new action of this control for the shell.
    void request(int code, QVariant parameter = QVariant());
    // The outside application the theme names, when its icon is in the sheet and its address is
    // an absolute path to a desktop entry or a program; empty otherwise.
    QString externalApplication(QString *icon, QString *name) const;
    void endScanDisplay();
    void stopScanDisplay();
    QString progressPage(quint32 progress, quint32 channelCount) const;
    IntroFrame *ensureIntroFrame();
    void takeOutOfScene(QGraphicsItem *item);
    void endIntroduction();

    BackGroundGraphicsWidget *_background;
    CtxNotificationCardControl *_notificationCardCtrl;
    CtxWifiReceiverCardCtrl *_wifiReceiverCardCtrl;
    ViewBarView *_viewBar;
    QGraphicsScene *_scene;
    bool _progressShown = false;
    QList<AbstractNotifier *> _connectedNotifiers;
    LogoDatabase *_logoDatabase = nullptr;
    QStringList _lastFoundChannels;
    bool _streamingAvailable = false;
    bool _recorderAvailable = false;
    bool _scanning = false;
    bool _showBarsWithCursor = false;
    int _receiverTimeout = 1000;
    UiTimer *_receiverTimer;
    MouseHider *_mouseHider;
    QGraphicsView *_graphicsView = nullptr;
    LocationView *_locationView = nullptr;
    bool _locationShown = false;
    bool _receiversFound = false;
    IntroFrame *_introFrame = nullptr;
    QList<ContentPage *> _introPages;
    int _currentPage = 0;
    // Every page made, in or out of the sequence; they last as long as the control.
    QList<ContentPage *> _madePages;
    NtfScan *_scanNotifier = nullptr;
    NtfSettings *_settingsNotifier = nullptr;
    NtfBroadcastStatistics *_statisticsNotifier = nullptr;
    NtfReceiver *_receiverNotifier = nullptr;
    bool _showingIntro = false;
    QString _versionString;
    QString _externalAppUrl;
    SwipeGestureRecognizer *_swipeRecognizer;
    // When the wheel last toggled the bar.
    std::optional<QDateTime> last_ts;
};
