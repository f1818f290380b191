// The interface of every screen controller ("view control"). The central controller makes one
// control current at a time, shows its scene in the full-screen graphics view and tells all of
// them about content, plug-in configurations, playback, screen size and settings. A control
// never calls the controller: it hands requests up as actions and settings as key and value.
//
// The controller drives each control in this order: construction (the control sets its object
// name, "zorbi-<view>-view-control", which is also the key of its theme configuration);
// setThemeConf; the two signals connected; initView; restoreSettings; initContent and
// configurationUpdated once the engine runs; then start/stop any number of times, with
// handleAction, handlePlaybackStart and updateContent while current, resize on every change to
// full-screen mode, and stop, clearContent, initContent when the content is rebuilt. Controls
// live until the process ends. All of it runs on the GUI thread.
//
// The theme engine hands out the configurations, so this interface lies in its folder.
#pragma once

#include <QList>
#include <QObject>
#include <QSize>
#include <QString>
#include <QVariant>

#include "vemo/vemo_export.h"

class AbstractPluginCfgObject;
class Action;
class MediaListGroup;
class MediaObject;
class PlaybackWidget;
class QGraphicsView;
class QSettings;
class ThemeConf;

class VEMO_EXPORT AbstractViewControl : public QObject {
    Q_OBJECT
public:
    explicit AbstractViewControl(QObject *parent = nullptr) : QObject(parent) {}

    // Builds the control's scene, views, bars and cards; once, after setThemeConf.
    virtual void initView() = 0;
    // The shared content groups (channels, streaming playlists, recordings, scheduled
    // recordings); they stay the engine bridge's, the control keeps the pointer.
    virtual void initContent(QList<MediaListGroup *> *groups) = 0;
    // The configuration objects of all plug-in handlers: connect the notifiers needed.
    virtual void configurationUpdated(QList<AbstractPluginCfgObject *> *configurations) = 0;
    // A user request while current. A control that has fully dealt with it sets its code to
    // NONE; the action stays the controller's and must not be kept. Returns `action`.
    virtual Action *handleAction(Action *action) = 0;
    // Shows the control's scene on `view`; `playing` while something plays.
    virtual void start(QGraphicsView *view, bool playing) = 0;
    // Undoes what start set up on the view and hides visible cards. May come twice in a row
    // and before any start.
    virtual void stop() = 0;
    // Refreshes what is shown from the content the control holds.
    virtual void updateContent() = 0;
    // Drops every reference to content: the content groups are about to be rebuilt.
    virtual void clearContent() = 0;
    // The native video surface the player draws into; null when none exists.
    virtual void setPlaybackWidget(PlaybackWidget *widget) = 0;
    // A playback of `media` has started (media may be null) at the player's volume.
    virtual void handlePlaybackStart(MediaObject *media, int volume) = 0;
    // Lays the scene out for the new screen size.
    virtual void resize(QSize size) = 0;
    // Reads the control's own keys; once, after initView.
    virtual void restoreSettings(QSettings *settings) = 0;
    // The theme configuration of the control's object name, before initView; it stays the
    // theme registry's. Controls without a configuration are not called.
    virtual void setThemeConf(ThemeConf *conf) { (void)conf; }

signals:
    // A request for the controller, created with new; the controller owns it from the emit on.
    void signal_handleAction(Action *action);
    // The controller stores the value under the key; an invalid or null value is ignored.
    void signal_saveSettings(const QString &key, const QVariant &value);
};
