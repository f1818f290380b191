// The central controller's state, read by the tests and the screens tour (a friend of the controller).
#pragma once

#include <QList>
#include <QSettings>
#include <QStackedWidget>

#include "cards/MessageCard.h"
#include "shell/BackgroundWidget.h"
#include "shell/FullScreenView.h"
#include "shell/UIControl.h"
#include "shell/ZorbiMainWindow.h"

// Reads the controller's state for the tests.
struct UIControlProbe {
    static bool busy(const UIControl &c) { return c.busy_; }
    static bool windowed(const UIControl &c) { return c.windowed_; }
    static bool playing(const UIControl &c) { return c.playing_; }
    static bool paused(const UIControl &c) { return c.paused_; }
    static bool quitting(const UIControl &c) { return c.flow_.exit == UIControl::Exit::Quitting; }
    static AbstractViewControl *current(const UIControl &c) { return c.currentViewControl_; }
    static QList<AbstractViewControl *> &stack(UIControl &c) { return c.viewStack_; }
    static MediaObject *media(const UIControl &c) { return c.currentMedia_; }
    static FullScreenView *view(const UIControl &c) { return c.fullScreenView_; }
    static ZorbiMainWindow *window(const UIControl &c) { return c.mainWindow_.get(); }
    static QStackedWidget *central(const UIControl &c) { return c.centralStack_; }
    static BackgroundWidget *background(const UIControl &c) { return c.backgroundWidget_; }
    static QWidget *keyFocusWindow(const UIControl &c) { return c.keyFocusWindow_.get(); }
    static bool receiverWaitRunning(const UIControl &c) { return c.receiverWaitTimer_.isActive(); }
    static int receiverWaitInterval(const UIControl &c) { return c.receiverWaitTimer_.interval(); }
    static QSettings *settings(const UIControl &c) { return c.settings_.get(); }
    static CeHandler *bridge(const UIControl &c) { return c.ceHandler_.get(); }
    static AbstractPlayerControl *player(const UIControl &c) { return c.playerControl_; }
    static PlaybackViewControl *playback(const UIControl &c) { return c.playbackControl_.get(); }
    static PlaybackWidget *surface(const UIControl &c) { return c.playbackWidget_.data(); }
    static MessageCard *storageNotice(const UIControl &c) { return c.storageNotice_; }
};
