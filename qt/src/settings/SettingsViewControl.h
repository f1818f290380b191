// The view control of the settings screen: it owns the screen and its scene, collects the
// settings, update, receiver and scan notifiers from the configuration objects, builds the
// screen's pages the first time it is shown with the settings and update notifiers known,
// turns the screen's buttons into actions for the shell (back to the previous view, start a
// channel search) and into the request to store the options, and filters the actions the shell
// passes through while the screen is current.
#pragma once

#include "ThemeReader/AbstractViewControl.h"

class NtfReceiver;
class NtfScan;
class NtfSettings;
class NtfUpdate;
class QGraphicsScene;
class SettingsView;

class SettingsViewControl : public AbstractViewControl {
    Q_OBJECT
public:
    explicit SettingsViewControl(QObject *parent = nullptr);
    ~SettingsViewControl() override;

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
    // Builds the pages once: the option categories in ascending order, About, Update, Receiver.
    virtual void createSettings();

    SettingsView *view() const { return _view; }
    QGraphicsScene *scene() const { return _scene; }
    bool settingsCreated() const { return _settingsCreated; }

public slots:
    void slot_saveSettings();
    void slot_saveSettings(QString key, QVariant value);
    void slot_discover();
    void slot_backButtonClicked();

private:
    SettingsView *_view;
    QGraphicsScene *_scene;
    NtfSettings *_settingsNotifier = nullptr;
    NtfUpdate *_updateNotifier = nullptr;
    NtfReceiver *_receiverNotifier = nullptr;
    NtfScan *_scanNotifier = nullptr;
    bool _settingsCreated = false;
};
