#define VEMO_LOG_SOURCE "src/MaintenanceViewControl"
#include "maintenance/MaintenanceViewControl.h"

#include <QGraphicsScene>
#include <QFileInfo>
#include <QGraphicsView>
#include <QUrl>
#include <QWheelEvent>

#include "ThemeReader/Properties.h"
#include "ThemeReader/ThemeHandler.h"
#include "ThemeReader/VariableHandler.h"
#include "Utils/ErrorLog.h"
#include "Utils/SettingsStore.h"
#include "pictures/SvgTool.h"
#include "Utils/UiClock.h"
#include "bridge/AbstractPluginCfgObject.h"
#include "bridge/NtfBroadcastStatistics.h"
#include "bridge/NtfReceiver.h"
#include "bridge/NtfScan.h"
#include "bridge/NtfSettings.h"
#include "bridge/NtfWifiReceiverImpl.h"
#include "bridge/UIOption.h"
#include "bridge/UIOptionGroupHandler.h"
#include "bridge/UIOptionList.h"
#include "cards/CtxNotificationCardControl.h"
#include "cards/CtxWifiReceiverCardCtrl.h"
#include "cards/ViewBarButtonFactory.h"
#include "input/MouseHider.h"
#include "maintenance/InstructionView.h"
#include "maintenance/IntroEula.h"
#include "maintenance/IntroFrame.h"
#include "maintenance/IntroReceiver.h"
#include "maintenance/LocationView.h"
#include "morvane/LogoDatabase.h"
#include "morvane/Option.h"
#include "settings/SettingsAboutPage.h"
#include "tv/ViewBarView.h"
#include "tv/ViewControlSupport.h"
#include "widgets/Action.h"
#include "widgets/BackGroundGraphicsWidget.h"
#include "widgets/SwipeGesture.h"
#include "widgets/SwipeGestureRecognizer.h"
#include "widgets/TextIconButton.h"

namespace {
constexpr int kLastChannels = 5;
constexpr int kScanCardTimeout = 10000;
constexpr int kLongTimeout = -1;
constexpr int kEdgeMargin = 10;

} // namespace

MaintenanceViewControl::MaintenanceViewControl(CtxNotificationCardControl *notificationCard,
                                               CtxWifiReceiverCardCtrl *receiverCard)
    : AbstractViewControl(nullptr),
      _scene(new QGraphicsScene()),
      _receiverTimer(new UiTimer(this)),
      _versionString(QStringLiteral("Unknown")),
      _swipeRecognizer(new SwipeGestureRecognizer(this)) {
    _background = new BackGroundGraphicsWidget();
    _notificationCardCtrl = notificationCard ? notificationCard : new CtxNotificationCardControl();
    _wifiReceiverCardCtrl = receiverCard ? receiverCard : new CtxWifiReceiverCardCtrl();
    _viewBar = new ViewBarView();
    _mouseHider = new MouseHider();
    setObjectName(QStringLiteral("zorbi-maintenance-view-control"));
    _showBarsWithCursor = view_control::generalValues().number("show_bars_with_cursor", 0, theme_range::flag) == 1;
}

MaintenanceViewControl::~MaintenanceViewControl() {
    _mouseHider->stopLimits();
    _background->removeEventFilter(_swipeRecognizer);
    _swipeRecognizer->disconnect();
    delete _swipeRecognizer;
    // The program keeps the control to its end; whoever frees it earlier frees what it made.
    delete _notificationCardCtrl;
    delete _wifiReceiverCardCtrl;
    if (_viewBar->scene() != _scene)
        delete _viewBar;
    // The frame gives its shown page back before the pages go.
    delete _introFrame;
    qDeleteAll(_madePages);
    if (_background->scene() != _scene)
        delete _background;
    delete _scene;
    delete _mouseHider;
}

void MaintenanceViewControl::initView() {
    _background->setDefaultBackground();
    _notificationCardCtrl->initialize();
    _wifiReceiverCardCtrl->initialize();

    const ThemeValues general = view_control::generalValues();
    const bool composite = general.number("composite_rendering", 0, theme_range::flag) == 1;
    _receiverTimeout = general.number("receiver_timeout", 1000, theme_range::milliseconds);
    if (composite) {
        _viewBar->enableAnimations(true);
        _notificationCardCtrl->enableAnimations(true);
        _wifiReceiverCardCtrl->enableAnimations(true);
    }

    _mouseHider->setListenedObject(_background);
    _mouseHider->sendMessageOnLimits(_showBarsWithCursor, kEdgeMargin, kEdgeMargin);
    connect(_mouseHider, &MouseHider::signal_mouseInLimit, this, &MaintenanceViewControl::slot_mouseInLimit);

    _logoDatabase = ThemeHandler::getInstance()->getLogoDatabase(general.text("channel_icons_path", "channelicons"));

    connect(_background, &BackGroundGraphicsWidget::signal_mousePressEvent, this,
            &MaintenanceViewControl::slot_mousePressSceneEvent);
    connect(_background, &BackGroundGraphicsWidget::signal_mouseReleaseEvent, this,
            &MaintenanceViewControl::slot_mouseReleaseSceneEvent);
    connect(_background, &BackGroundGraphicsWidget::signal_mouseMoveEvent, this,
            &MaintenanceViewControl::slot_mouseMoveSceneEvent);
    connect(_background, &BackGroundGraphicsWidget::signal_wheelEvent, this, &MaintenanceViewControl::slot_wheelEvent);

    setButtons();

    connect(_notificationCardCtrl, &CtxNotificationCardControl::signal_notificationResponse, this,
            &MaintenanceViewControl::slot_notificationResponse);
    connect(_wifiReceiverCardCtrl, &CtxWifiReceiverCardCtrl::signal_wifiReceiverSelected, this,
            &MaintenanceViewControl::slot_wifiReceiverSelected);
    connect(_receiverTimer, &UiTimer::timeout, this, &MaintenanceViewControl::slot_receiverTimeout);

    _background->setZValue(-100);
    _scene->addItem(_background);
    _scene->addItem(_viewBar);
    _scene->addItem(_notificationCardCtrl->getCardWidget());
    _scene->addItem(_wifiReceiverCardCtrl->getCardWidget());

    _background->installEventFilter(_swipeRecognizer);
    connect(_swipeRecognizer, &SwipeGestureRecognizer::signal_swipeTriggered, this,
            &MaintenanceViewControl::slot_swipeEvent);
}

void MaintenanceViewControl::initContent(QList<MediaListGroup *> *) {}

void MaintenanceViewControl::configurationUpdated(QList<AbstractPluginCfgObject *> *configurations) {
    bool recorder = false;
    for (AbstractPluginCfgObject *configuration :
         configurations ? *configurations : QList<AbstractPluginCfgObject *>()) {
        if (!configuration)
            continue;
        if (auto *settings = qobject_cast<NtfSettings *>(configuration->getNotifier(AbstractNotifier::SETTINGS)))
            _settingsNotifier = settings;
        if (configuration->getPluginType() == AbstractPluginCfgObject::STREAMING)
            _streamingAvailable = true;
        if (configuration->getPluginType() != AbstractPluginCfgObject::BROADCAST)
            continue;
        auto *scan = qobject_cast<NtfScan *>(configuration->getNotifier(AbstractNotifier::SCAN));
        if (scan && !_connectedNotifiers.contains(scan)) {
            connect(scan, &NtfScan::signal_scanStatusUpdate, this, &MaintenanceViewControl::slot_scanStatusUpdate);
            connect(scan, &NtfScan::signal_scanningStarted, this, &MaintenanceViewControl::slot_scanningStarted);
            connect(scan, &NtfScan::signal_scanningStopped, this, &MaintenanceViewControl::slot_scanningStopped);
            _connectedNotifiers.append(scan);
            _scanNotifier = scan;
        }
        auto *statistics =
            qobject_cast<NtfBroadcastStatistics *>(configuration->getNotifier(AbstractNotifier::BROADCAST_STATISTICS));
        if (statistics && !_connectedNotifiers.contains(statistics)) {
            connect(statistics, &NtfBroadcastStatistics::signal_pluginStatusChange, this,
                    &MaintenanceViewControl::slot_pluginStatusChange);
            _connectedNotifiers.append(statistics);
            _statisticsNotifier = statistics;
        }
        if (configuration->getNotifier(AbstractNotifier::RECORDER))
            recorder = true;
        auto *receiver = qobject_cast<NtfReceiver *>(configuration->getNotifier(AbstractNotifier::RECEIVER));
        if (receiver && !_connectedNotifiers.contains(receiver)) {
            connect(receiver, &NtfReceiver::signal_wifiReceiverSelect, this,
                    &MaintenanceViewControl::slot_receiversFound);
            _connectedNotifiers.append(receiver);
            _receiverNotifier = receiver;
            if (auto *wifi = qobject_cast<NtfWifiReceiverImpl *>(receiver)) {
                wifi->getServiceDiscoveryInfo();
                wifi->startMdns();
            }
        }
    }
    _recorderAvailable = recorder;
    setButtons();
}

QString MaintenanceViewControl::externalApplication(QString *icon, QString *name) const {
    const ThemeValues general = view_control::generalValues();
    *icon = general.text("external_app_icon_name", "");
    if (icon->isEmpty())
        return {};
    const QString theme =
        VariableHandler::getInstance()->getVariable(QStringLiteral("MIBU_SYS_VARIABLE_THEME_PATH"), true).toString();
    if (!SvgTool::getInstance()->isIconValid(theme + QStringLiteral("icons/icons.svg"), *icon))
        return {};
    *name = general.text("external_app_name", "");
    const QString url = general.text("external_app_url_name", "");
    // Only a program or desktop entry named by its whole path is opened, never a bare name or a
    // scheme that a handler would resolve.
    const QFileInfo target(url);
    if (url.isEmpty() || !target.isAbsolute() || !target.isFile() ||
        !(url.endsWith(QStringLiteral(".desktop")) || target.isExecutable())) {
        VEMO_ERR("external_app_url_name \"%s\" is no program or desktop entry: no button", qPrintable(url));
        return {};
    }
    return url;
}

void MaintenanceViewControl::setButtons() {
    _viewBar->reset();
    QList<ButtonBase *> buttons;
    const auto add = [&](ButtonBase *button, void (MaintenanceViewControl::*slot)(bool)) {
        connect(button, &ButtonBase::clicked, this, slot);
        buttons.append(button);
    };
    QString icon, name;
    _externalAppUrl = externalApplication(&icon, &name);
    if (!_externalAppUrl.isEmpty())
        add(ViewBarButtonFactory::getTextIconButton(ButtonBase::BUTTON_EXTERNAL_APP, icon, name, _viewBar),
            &MaintenanceViewControl::slot_launchAppButtonClicked);
    if (_streamingAvailable)
        add(ViewBarButtonFactory::getButton(ButtonBase::BUTTON_TV_TO_VIDEO, _viewBar),
            &MaintenanceViewControl::slot_modeButtonClicked);
    add(ViewBarButtonFactory::getButton(ButtonBase::BUTTON_PROGRAMGUIDE, _viewBar),
        &MaintenanceViewControl::slot_esgButtonClicked);
    if (_recorderAvailable)
        add(ViewBarButtonFactory::getButton(ButtonBase::BUTTON_RECORDINGS, _viewBar),
            &MaintenanceViewControl::slot_recordingsButtonClicked);
    add(ViewBarButtonFactory::getButton(ButtonBase::BUTTON_SETTINGS, _viewBar),
        &MaintenanceViewControl::slot_settingsButtonClicked);
    add(ViewBarButtonFactory::getButton(ButtonBase::BUTTON_EXIT, _viewBar),
        &MaintenanceViewControl::slot_exitButtonClicked);
    _viewBar->setButtons(buttons);
}

void MaintenanceViewControl::toggleViewBar() {
    if (_viewBar->isVisible())
        _viewBar->hide();
    else
        _viewBar->show();
}

void MaintenanceViewControl::hideViews() { _viewBar->hide(); }

void MaintenanceViewControl::slot_launchAppButtonClicked(bool) {
    request(Action::LAUNCH_APPLICATION, QVariant(QUrl::fromLocalFile(_externalAppUrl)));
}

void MaintenanceViewControl::slot_modeButtonClicked(bool) {
    if (!_streamingAvailable) {
        _notificationCardCtrl->notify(tr("feature.info.title.notavailable"), tr("feature.info.heading.notavailable"),
                                      tr("feature.info.text.notavailable"), 0, false, false, false, QString(),
                                      QString());
        return;
    }
    request(Action::PLAY_LAST_CONTENT, QVariant(int(Action::CLIP_CONTENT)));
}

void MaintenanceViewControl::slot_esgButtonClicked(bool) { request(Action::SHOW_ESG); }

void MaintenanceViewControl::slot_recordingsButtonClicked(bool) { request(Action::SHOW_RECORDINGS); }

void MaintenanceViewControl::slot_settingsButtonClicked(bool) { request(Action::SHOW_SETTINGS); }

void MaintenanceViewControl::slot_exitButtonClicked(bool) { request(Action::CLOSE_ZORBI); }

Action *MaintenanceViewControl::handleAction(Action *action) {
    if (!action)
        return action;
    _mouseHider->reset();
    if (_introFrame)
        _introFrame->handleAction(action);
    if (_viewBar->isVisible())
        _viewBar->handleAction(action);
    _notificationCardCtrl->handleAction(action);
    const bool fromElsewhere = action->getSender() != this;
    switch (action->getAction()) {
    case Action::BACK:
        if (fromElsewhere)
            hideViews();
        action->setAction(Action::NONE);
        break;
    case Action::DOWN:
        if (fromElsewhere) {
            toggleViewBar();
            _viewBar->setInitialFocusedButton(_streamingAvailable ? ButtonBase::BUTTON_VIDEOCATALOG
                                                                  : ButtonBase::BUTTON_SETTINGS);
        }
        action->setAction(Action::NONE);
        break;
    default:
        break;
    }
    return action;
}

void MaintenanceViewControl::start(QGraphicsView *view, bool) {
    _progressShown = false;
    _graphicsView = view;
    if (view)
        _mouseHider->setListenedObject(view);
    _mouseHider->startLimits();
    if (view) {
        view->setScene(_scene);
        view->update();
    }
    // Said once, on the first screen shown after the settings store was refused (as the shell
    // opened it, or at a later save).
    if (settings_store::takeNotice())
        _notificationCardCtrl->notify(tr("settings.notkept.title"), QString(), tr("settings.notkept.text"), 0, false,
                                      false, true, QString(), QString());
}

void MaintenanceViewControl::stop() {
    _receiverTimer->stop();
    _mouseHider->stop();
    _mouseHider->stopLimits();
    if (_graphicsView)
        _mouseHider->unsetListenedObject(_graphicsView);
}

void MaintenanceViewControl::updateContent() {}

void MaintenanceViewControl::clearContent() { _notificationCardCtrl->hideCard(); }

void MaintenanceViewControl::setPlaybackWidget(PlaybackWidget *) {}

void MaintenanceViewControl::handlePlaybackStart(MediaObject *, int) {}

void MaintenanceViewControl::resize(QSize size) {
    _viewBar->updatePosition(size);
    _viewBar->setOrientation(BasicBar::BasicBar_Orientation(0));
    _notificationCardCtrl->setDefaultSizeAndPosition();
    _background->resize(size);
    _background->initializeLayout();
    _background->updateLayout();
}

void MaintenanceViewControl::restoreSettings(QSettings *settings) { IntroReceiver::setSettings(settings); }

void MaintenanceViewControl::request(int code, QVariant parameter) {
    emit signal_handleAction(new Action(this, static_cast<Action::Actions>(code), std::move(parameter)));
}

// ---- pointer and swipes

void MaintenanceViewControl::slot_mouseInLimit(bool topLimit) {
    if (topLimit && !_viewBar->isVisible())
        _viewBar->show();
}

void MaintenanceViewControl::slot_mousePressSceneEvent(QGraphicsSceneMouseEvent *) {}

void MaintenanceViewControl::slot_mouseReleaseSceneEvent(QGraphicsSceneMouseEvent *) { hideViews(); }

void MaintenanceViewControl::slot_mouseMoveSceneEvent(QGraphicsSceneMouseEvent *) {}

void MaintenanceViewControl::slot_wheelEvent(QWheelEvent *event, QObject *) {
    const QDateTime now = UiClock::now();
    if (!event || event->angleDelta().y() >= 0)
        return;
    if (last_ts && last_ts->secsTo(now) <= 0)
        return;
    toggleViewBar();
    last_ts = now;
}

void MaintenanceViewControl::slot_handleAction(Action *action) { emit signal_handleAction(action); }

void MaintenanceViewControl::slot_swipeEvent(SwipeGesture *swipe, QObject *target) {
    if (target == _background || target == this)
        swipeTriggered(swipe);
}

void MaintenanceViewControl::swipeTriggered(SwipeGesture *swipe) {
    if (!swipe || swipe->state() != Qt::GestureFinished)
        return;
    if (swipe->getSwipeDirection() == SwipeGesture::Up && !_scanning)
        request(Action::SHOW_CHANNELBAR);
    else if (swipe->getSwipeDirection() == SwipeGesture::Down)
        toggleViewBar();
}

// ---- channel search and receiver states

int MaintenanceViewControl::getPluginStatus() {
    return _statisticsNotifier ? _statisticsNotifier->getPluginStatus() : 0;
}

UIOption *MaintenanceViewControl::getScanOption() {
    UIOptionGroupHandler *handler = _settingsNotifier ? _settingsNotifier->getOptionGroupHandler() : nullptr;
    if (!handler)
        return nullptr;
    UIOptionList *television = handler->getCategoryOptions().value(Option::OPTION_CATEGORY_TELEVISION);
    if (!television)
        return nullptr;
    for (UIOption *option : television->getOptions()) {
        Option *engineOption = option ? option->getOption() : nullptr;
        if (engineOption && engineOption->getType() == Option::OPTION_TYPE_SCAN_CONFIGURATION)
            return option;
    }
    return nullptr;
}

void MaintenanceViewControl::slot_scanningStarted() {
    _scanning = true;
    _wifiReceiverCardCtrl->hideCard();
    _notificationCardCtrl->notify(tr("channelsearch.starting.title"), QString(), tr("channelsearch.starting.info"),
                                  kScanCardTimeout, false, false, false, QString(), QString());
}

QString MaintenanceViewControl::progressPage(quint32 progress, quint32 channelCount) const {
    QString page = QStringLiteral("<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; "
                                  "charset=UTF-8\"/></head><body style=\"color:white\"> ");
    page += tr("channelsearch.progress%n", "", int(progress)) + QStringLiteral("<br/>");
    if (progress == 0) {
        page += tr("channelsearch.searching.text");
    } else if (!_lastFoundChannels.isEmpty()) {
        page += QStringLiteral("<br/>") + tr("channelsearch.found%n", "", int(channelCount)) +
                QStringLiteral("<table cellspacing=\"3\" cellpadding=\"0\">");
        for (const QString &name : _lastFoundChannels) {
            const QString logo =
                _logoDatabase ? QString::fromStdString(_logoDatabase->getFilename(name.toStdString())) : QString();
            if (logo.isEmpty()) {
                page += QStringLiteral("<tr><td>&nbsp;</td>");
            } else {
                // Names come from the broadcast and paths from the theme folder: both are text.
                const QString source = QUrl::fromLocalFile(logo).toString().toHtmlEscaped();
                page += QStringLiteral("<tr><td><img src=\"%1\" alt=\"%2\" height=\"20\"/></td>")
                            .arg(source, logo.toHtmlEscaped());
            }
            page += QStringLiteral("<td valign=\"middle\"> ") + name.toHtmlEscaped() + QStringLiteral("</td>");
        }
        page += QStringLiteral("</tr></table>");
    }
    return page + QStringLiteral("</body></html>");
}

void MaintenanceViewControl::slot_scanStatusUpdate(bool isFinished, bool isSuccessful, quint32 progress,
                                                   quint32 channelCount, quint32, QStringList channelList) {
    _scanning = true;
    if (isSuccessful && progress <= 100) {
        _wifiReceiverCardCtrl->hideCard();
        if (!_progressShown) {
            _progressShown = true;
            _background->setScanningBackground();
            _background->enableProgressWheel();
        }
        _background->setProgress(int(progress));
        _lastFoundChannels.append(channelList);
        if (_lastFoundChannels.size() > kLastChannels)
            _lastFoundChannels = _lastFoundChannels.mid(_lastFoundChannels.size() - kLastChannels);
        _notificationCardCtrl->notifyUpdate(tr("channelsearch.title"), tr("channelsearch.searching.heading"),
                                            progressPage(progress, channelCount), kLongTimeout, true, false, false,
                                            tr("button.stop"), QString());
    }
    if (!isFinished && isSuccessful)
        return;
    endScanDisplay();
    if (!isSuccessful) {
        _notificationCardCtrl->notify(tr("channelsearch.title"), tr("channelsearch.failed"),
                                      tr("channelsearch.failed.info"), kLongTimeout, false, false, true, QString(),
                                      QString());
        return;
    }
    // Playback follows from the shell when the plug-in reports itself ready.
    const QString body =
        channelCount > 0 ? tr("channelsearch.foundchannels%n", "", int(channelCount)) : tr("channelsearch.failed.info");
    _notificationCardCtrl->notify(tr("channelsearch.title"), tr("channelsearch.complete"), body, 0, false, false, false,
                                  QString(), QString());
}

void MaintenanceViewControl::endScanDisplay() {
    _progressShown = false;
    _background->disableProgressWheel();
    _background->setDefaultBackground();
    _lastFoundChannels.clear();
}

void MaintenanceViewControl::stopScanDisplay() {
    _scanning = false;
    _lastFoundChannels.clear();
    _notificationCardCtrl->hideCard();
    _progressShown = false;
    _background->disableProgressWheel();
    _background->setDefaultBackground();
}

void MaintenanceViewControl::slot_scanningStopped() {
    stopScanDisplay();
    _notificationCardCtrl->notify(tr("channelsearch.stopped.title"), QString(), tr("channelsearch.stopped.text"),
                                  kScanCardTimeout, false, false, false, QString(), QString());
}

void MaintenanceViewControl::slot_notificationResponse(bool) {
    request(Action::CANCEL_SCAN);
    stopScanDisplay();
    _notificationCardCtrl->notify(tr("channelsearch.stopped.header"), tr("channelsearch.stopped.title"),
                                  tr("channelsearch.canceled.text"), kScanCardTimeout, false, false, true, QString(),
                                  QString());
}

void MaintenanceViewControl::slot_pluginStatusChange(int status) {
    switch (status) {
    case 2:
        _notificationCardCtrl->notify(tr("receiver.unplugged.title"), tr("receiver.unplugged.subtitle"),
                                      tr("receiver.unplugged.info"), 0, false, false, true, QString(), QString());
        updateLocationView(0);
        break;
    case 1:
        _notificationCardCtrl->notify(tr("receiver.unplugged.title"), tr("receiver.unplugged.subtitle"),
                                      tr("recorder.error.internal"), 0, false, false, true, QString(), QString());
        updateLocationView(1);
        break;
    default:
        _receiverTimer->stop();
        _background->disableBusyWheel();
        _background->setDefaultBackground();
        updateLocationView(2);
        break;
    }
}

void MaintenanceViewControl::slot_receiverWait() {
    if (_scanning)
        return;
    _background->setScanningBackground();
    _background->enableBusyWheel();
    _notificationCardCtrl->notify(tr("receiver.searching.title"), tr("receiver.searching.subtitle"),
                                  tr("receiver.searching.info"), _receiverTimeout, false, false, true, QString(),
                                  QString());
    _receiverTimer->setSingleShot(true);
    _receiverTimer->start(_receiverTimeout);
}

void MaintenanceViewControl::slot_receiverTimeout() {
    if (_locationView)
        _locationView->notifyReceiverStatus(1);
    if (_scanning)
        return;
    _notificationCardCtrl->notify(tr("receiver.searching.title"), tr("receiver.searching.subtitle"),
                                  tr("receiver.searching.failed"), kLongTimeout, false, false, true, QString(),
                                  QString());
}

void MaintenanceViewControl::slot_receiversFound(QStringList receivers) {
    _receiversFound = true;
    if (!_showingIntro && !_scanning)
        _wifiReceiverCardCtrl->showReceiverCard();
    _wifiReceiverCardCtrl->setReceiverNames(receivers);
}

void MaintenanceViewControl::slot_wifiReceiverSelected(QString receiver) {
    _wifiReceiverCardCtrl->hideCard();
    if (_receiverNotifier)
        _receiverNotifier->selectReceiver(receiver);
    const int state = getPluginStatus();
    if ((state == 5 || state == 2) && !_showingIntro)
        request(Action::START_SCAN);
}

void MaintenanceViewControl::slot_start_scan(QString selectedCountry) {
    if (_scanNotifier)
        _scanNotifier->setSelectedCountry(selectedCountry.toStdString());
    request(Action::START_SCAN);
}

// ---- first-run introduction

bool MaintenanceViewControl::isShowingIntro() { return _showingIntro; }

void MaintenanceViewControl::setVersionString(QString version) { _versionString = std::move(version); }

void MaintenanceViewControl::takeOutOfScene(QGraphicsItem *item) {
    if (item && item->scene() == _scene)
        _scene->removeItem(item);
}

IntroFrame *MaintenanceViewControl::ensureIntroFrame() {
    if (!_introFrame) {
        _introFrame = new IntroFrame();
        connect(_introFrame, &IntroFrame::signal_rightButtonClicked, this,
                &MaintenanceViewControl::slot_introview_next);
        connect(_introFrame, &IntroFrame::signal_leftButtonClicked, this, &MaintenanceViewControl::slot_introview_prev);
    }
    return _introFrame;
}

void MaintenanceViewControl::startIntroView(bool) {
    takeOutOfScene(_viewBar);
    takeOutOfScene(_notificationCardCtrl->getCardWidget());
    _showingIntro = true;
    IntroFrame *frame = ensureIntroFrame();

    auto *eula = new IntroEula(QStringLiteral("eula.html"));
    _madePages.append(eula);
    frame->addContent(eula);
    _introPages.append(eula);
    connect(eula, &IntroEula::signal_eula_accepted, this, &MaintenanceViewControl::slot_eula_accepted);

    QString version = QStringLiteral("Unknown");
    if (_settingsNotifier)
        version = _settingsNotifier->getVersionString();
    else if (!_versionString.isEmpty())
        version = _versionString;
    auto *about = new SettingsAboutPage(version);
    _madePages.append(about);
    frame->addContent(about);
    _introPages.append(about);

    for (int page = 1; page <= 5; ++page) {
        const QByteArray title = QStringLiteral("intro.instructions.page%1.title").arg(page).toLatin1();
        const QByteArray text = QStringLiteral("intro.instructions.page%1.text").arg(page).toLatin1();
        auto *instruction = new InstructionView(tr(title.constData()), tr(text.constData()),
                                                QStringLiteral("instruction%1.png").arg(page));
        _madePages.append(instruction);
        frame->addContent(instruction);
        _introPages.append(instruction);
    }

    if (frame->scene() != _scene)
        _scene->addItem(frame);
    _currentPage = 0;
    frame->showPage(_introPages.first());
}

void MaintenanceViewControl::slot_introview_next() {
    ++_currentPage;
    if (!_introPages.isEmpty() && _currentPage >= 0 && _currentPage < _introPages.size()) {
        _introFrame->showPage(_introPages.at(_currentPage));
        return;
    }
    if (!_locationShown) {
        showLocationPage();
        _locationShown = true;
        return;
    }
    endIntroduction();
}

void MaintenanceViewControl::slot_introview_prev() {
    --_currentPage;
    if (_currentPage >= 0 && _currentPage < _introPages.size())
        _introFrame->showPage(_introPages.at(_currentPage));
}

void MaintenanceViewControl::endIntroduction() {
    if (_introFrame) {
        _introFrame->clearAllContents();
        if (_introFrame->scene() == _scene)
            _scene->removeItem(_introFrame);
    }
    _introPages.clear();
    _currentPage = 0;
    for (QGraphicsItem *item :
         {static_cast<QGraphicsItem *>(_viewBar), static_cast<QGraphicsItem *>(_notificationCardCtrl->getCardWidget()),
          static_cast<QGraphicsItem *>(_wifiReceiverCardCtrl->getCardWidget())})
        if (item && item->scene() != _scene)
            _scene->addItem(item);
    if (_receiversFound)
        _wifiReceiverCardCtrl->showReceiverCard();
    _showingIntro = false;
    emit signal_introductionFinished();
}

void MaintenanceViewControl::slot_eula_accepted(bool isAccepted) {
    emit signal_saveSettings(IntroFrame::REGISTRY_ID_EULA, QVariant(isAccepted));
    if (!isAccepted)
        slot_quit();
}

void MaintenanceViewControl::slot_quit() { request(Action::CLOSE_ZORBI); }

void MaintenanceViewControl::showLocationPage() {
    takeOutOfScene(_viewBar);
    takeOutOfScene(_notificationCardCtrl->getCardWidget());
    IntroFrame *frame = ensureIntroFrame();
    const int state = getPluginStatus();
    if (!_locationView) {
        _locationView = new LocationView(_scanNotifier, state == 5, getScanOption());
        _madePages.append(_locationView);
        if (state != 3) {
            _introPages.append(_locationView);
            connect(_locationView, &LocationView::signal_start_scan, this, &MaintenanceViewControl::slot_start_scan);
        }
    }
    frame->addContent(_locationView);
    if (frame->scene() != _scene)
        _scene->addItem(frame);
    frame->showPage(_locationView);
}

void MaintenanceViewControl::updateLocationView(int status) {
    if (!_locationView)
        return;
    _locationView->notifyReceiverStatus(status);
    if (!_introPages.isEmpty() && _introPages.value(_currentPage) == _locationView && !_locationShown)
        _introFrame->showPage(_locationView);
}
