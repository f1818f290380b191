/*
 * Connects the settings screen with the plug-ins' notifiers and with the actions of the rest of
 * the program. configurationUpdated() collects the notifiers, and the first start() that finds
 * both the settings and the update notifier builds the pages, once. From then on key actions go
 * through handleAction() to the view, and the view's signals come back to the slots, which save
 * the options or send out actions with this object as the sender. A receiver notifier gets its tab
 * only if it arrived before the pages were built.
 */
#include "settings/SettingsViewControl.h"

#include <QGraphicsScene>
#include <QGraphicsView>

#include "Utils/ScreenGeometryUtils.h"
#include "bridge/AbstractPluginCfgObject.h"
#include "bridge/NtfReceiver.h"
#include "bridge/NtfScan.h"
#include "bridge/NtfSettings.h"
#include "bridge/NtfUpdate.h"
#include "bridge/UIOptionGroupHandler.h"
#include "settings/SettingsView.h"
#include "widgets/Action.h"

SettingsViewControl::SettingsViewControl(QObject *parent)
    : AbstractViewControl(parent), _view(nullptr), _scene(new QGraphicsScene()) {
    _scene->setItemIndexMethod(QGraphicsScene::NoIndex);
    _view = new SettingsView();
    connect(_view, &SettingsView::signal_backButtonClicked, this, &SettingsViewControl::slot_backButtonClicked);
    connect(_view, &SettingsView::signal_scanButtonClicked, this, &SettingsViewControl::slot_discover);
    // Signal and slot both exist with and without arguments, so qOverload has to name the pair
    // that is meant.
    connect(_view, qOverload<>(&SettingsView::signal_saveSettings), this,
            qOverload<>(&SettingsViewControl::slot_saveSettings));
    connect(_view, qOverload<QString, QVariant>(&SettingsView::signal_saveSettings), this,
            qOverload<QString, QVariant>(&SettingsViewControl::slot_saveSettings));
    setObjectName(QStringLiteral("zorbi-settings-view-control"));
}

SettingsViewControl::~SettingsViewControl() {
    // The view goes before the scene: a scene deletes the items still in it, and deleting the view
    // after that would be a second deletion.
    if (_view && _view->scene())
        _view->scene()->removeItem(_view);
    delete _view;
    delete _scene;
}

void SettingsViewControl::initView() {
    _view->resize(ScreenGeometryUtils::getScreenSize());
    if (_view->scene() != _scene)
        _scene->addItem(_view);
}

void SettingsViewControl::initContent(QList<MediaListGroup *> *) {}

void SettingsViewControl::configurationUpdated(QList<AbstractPluginCfgObject *> *configurations) {
    if (!configurations)
        return;
    for (AbstractPluginCfgObject *configuration : *configurations) {
        if (!configuration || !configuration->getNotifiers())
            continue;
        const AbstractPluginCfgObject::PluginType type = configuration->getPluginType();
        for (AbstractNotifier *notifier : *configuration->getNotifiers()) {
            if (!notifier)
                continue;
            if (type == AbstractPluginCfgObject::BROADCAST) {
                // The latest receiver and scan notifiers win, whereas the first settings and
                // update notifiers are kept. The scan notifier is passed on at once, because the
                // scan editor takes it when its page is built.
                if (notifier->getType() == AbstractNotifier::RECEIVER) {
                    _receiverNotifier = qobject_cast<NtfReceiver *>(notifier);
                } else if (notifier->getType() == AbstractNotifier::SCAN) {
                    _scanNotifier = qobject_cast<NtfScan *>(notifier);
                    _view->setScanNotifier(_scanNotifier);
                }
            } else if (type == AbstractPluginCfgObject::SYSTEM) {
                if (notifier->getType() == AbstractNotifier::SETTINGS && !_settingsNotifier)
                    _settingsNotifier = qobject_cast<NtfSettings *>(notifier);
                else if (notifier->getType() == AbstractNotifier::UPDATE && !_updateNotifier)
                    _updateNotifier = qobject_cast<NtfUpdate *>(notifier);
            }
        }
    }
}

Action *SettingsViewControl::handleAction(Action *action) {
    if (!action)
        return action;
    _view->handleAction(action);
    // Actions sent by this control are returned as the view left them; START_SCAN would otherwise
    // reach the default branch and become NONE.
    if (action->getSender() == this)
        return action;
    switch (action->getAction()) {
    case Action::ACTION1:
    case Action::ACTION2:
    case Action::SET_VOLUME:
    case Action::INCREASE_VOLUME:
    case Action::DECREASE_VOLUME:
    case Action::NEXT_CHANNEL:
    case Action::PREV_CHANNEL:
    case Action::MUTE:
    case Action::PREVIOUS_VIEW:
    case Action::CLOSE_ZORBI:
    case Action::ENTER:
        break;
    // BACK works as a press of cancel, which drops the edits and sends PREVIOUS_VIEW; the action
    // itself keeps its code.
    case Action::BACK:
        _view->closeView();
        break;
    default:
        action->setAction(Action::NONE);
        break;
    }
    return action;
}

void SettingsViewControl::start(QGraphicsView *view, bool) {
    // While either notifier is missing nothing is built, and the next start() tries again. The
    // receiver notifier is not waited for.
    if (!_settingsCreated && _settingsNotifier && _updateNotifier)
        createSettings();
    if (view) {
        view->setScene(_scene);
        view->update();
    }
}

void SettingsViewControl::stop() {}

void SettingsViewControl::updateContent() {}

void SettingsViewControl::clearContent() {}

void SettingsViewControl::setPlaybackWidget(PlaybackWidget *) {}

void SettingsViewControl::handlePlaybackStart(MediaObject *, int) {}

void SettingsViewControl::resize(QSize size) { _view->resize(size); }

void SettingsViewControl::restoreSettings(QSettings *) {}

void SettingsViewControl::createSettings() {
    if (_settingsNotifier) {
        if (UIOptionGroupHandler *handler = _settingsNotifier->getOptionGroupHandler()) {
            const QMap<int, UIOptionList *> &categories = handler->getCategoryOptions();
            // QMap runs through its keys in ascending order, so the tabs follow the category
            // numbers however they were inserted: 3, 1, 2 become 1, 2, 3. The about, update and
            // receiver tabs come after them.
            for (auto it = categories.cbegin(); it != categories.cend(); ++it)
                if (it.value())
                    _view->createOptionPage(it.key(), it.value());
        }
        _view->setAboutPage(_settingsNotifier->getVersionString());
    }
    if (_updateNotifier)
        _view->setUpdateNotifier(_updateNotifier);
    if (_receiverNotifier)
        _view->setReceiverNotifier(_receiverNotifier);
    // Keeps a later start() from adding the option and about pages again, as the view does not
    // check for those itself.
    _settingsCreated = true;
}

void SettingsViewControl::slot_saveSettings() {
    if (_settingsNotifier)
        _settingsNotifier->saveSettings();
}

void SettingsViewControl::slot_saveSettings(QString key, QVariant value) { emit signal_saveSettings(key, value); }

void SettingsViewControl::slot_discover() { emit signal_handleAction(new Action(this, Action::START_SCAN)); }

void SettingsViewControl::slot_backButtonClicked() {
    // OK and cancel both end here. After OK the editors have already been applied, so restoring
    // shows the new values; after cancel it discards the edits before the screen is left.
    _view->restore();
    emit signal_handleAction(new Action(this, Action::PREVIOUS_VIEW));
}
