// What the live-TV and the clip playback view controls share: their settings in
// "general.properties", the video surface's wiring, the external-application button, and the
// update and scan cards. Each control translates in its own context, which the card helpers take.
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>

#include "bridge/PlaybackWidget.h"
#include "cards/CtxMainCardControl.h"
#include "input/MouseHider.h"
#include "strip/MediaObjectBar.h"
#include "tv/VolumeBarView.h"
#include "widgets/BackGroundGraphicsWidget.h"
#include "widgets/ThemeValues.h"

class CtxMainCardControl;
class CtxMediaCard;
class NtfUpdate;
class QGraphicsWidget;
class TextIconButton;
class ViewBarView;

namespace view_control {

// The theme's values in "general.properties".
ThemeValues generalValues();

// Ends the surface's connections to the control and the swipe recogniser's watch on it.
void disconnectPlaybackWidget(PlaybackWidget *surface, QObject *control, QObject *swipeRecognizer);
// As disconnectPlaybackWidget, and the cursor hider stops listening to the surface.
void releasePlaybackWidget(PlaybackWidget *surface, QObject *control, QObject *swipeRecognizer, MouseHider *hider);

// Makes `widget` the control's video surface: its mouse and wheel events (and touch events with
// `touch`) reach the control's slots of the same names, the swipe recogniser watches it, and the
// cursor hider listens to it and to the view. The previous surface's connections go first. Null
// forgets the current surface and leaves its connections as they are.
template <class Control>
void setPlaybackWidget(QPointer<PlaybackWidget> &surface, PlaybackWidget *widget, Control *control,
                       QObject *swipeRecognizer, MouseHider *hider, QObject *view, bool touch) {
    if (!widget) {
        surface = nullptr;
        return;
    }
    disconnectPlaybackWidget(surface, control, swipeRecognizer);
    surface = widget;
    QObject::connect(widget, &PlaybackWidget::signal_mousePressEvent, control, &Control::slot_mousePressEvent,
                     Qt::UniqueConnection);
    QObject::connect(widget, &PlaybackWidget::signal_mouseReleaseEvent, control, &Control::slot_mouseReleaseEvent,
                     Qt::UniqueConnection);
    QObject::connect(widget, &PlaybackWidget::signal_mouseMoveEvent, control, &Control::slot_mouseMoveEvent,
                     Qt::UniqueConnection);
    QObject::connect(widget, &PlaybackWidget::signal_wheelEvent, control, &Control::slot_wheelEvent,
                     Qt::UniqueConnection);
    if (touch)
        QObject::connect(widget, &PlaybackWidget::signal_touchEvent, control, &Control::slot_touchEvent,
                         Qt::UniqueConnection);
    widget->installEventFilter(swipeRecognizer);
    if (view)
        hider->setListenedObject(view);
    hider->setListenedObject(widget);
}

// The signals of the strip, the volume bar, the background and the card hub that both views
// answer, each with the control's slot of the same name.
template <class Control>
void connectSharedWidgets(Control *control, MediaObjectBar *strip, VolumeBarView *volume,
                          BackGroundGraphicsWidget *background, CtxMainCardControl *hub) {
    QObject::connect(strip, &MediaObjectBar::signal_itemSelected, control, &Control::slot_itemSelected);
    QObject::connect(strip, &MediaObjectBar::signal_selectedItemClicked, control, &Control::slot_selectedItemClicked);
    QObject::connect(volume, &VolumeBarView::signal_volumeChanged, control, &Control::slot_volumeSliderChanged);
    QObject::connect(volume, &VolumeBarView::signal_mute, control, &Control::slot_mute);
    QObject::connect(volume, &VolumeBarView::signal_handleAction, control, &Control::slot_actionReceived);
    QObject::connect(background, &BackGroundGraphicsWidget::signal_mouseReleaseEvent, control,
                     &Control::slot_mouseReleaseSceneEvent);
    QObject::connect(background, &BackGroundGraphicsWidget::signal_wheelEvent, control, &Control::slot_wheelEvent);
    QObject::connect(hub, &CtxMainCardControl::signal_visibilityChanged, control, &Control::slot_visibilityChanged);
    QObject::connect(hub, &CtxMainCardControl::signal_notificationResponse, control,
                     &Control::slot_notificationResponse);
    QObject::connect(hub, &CtxMainCardControl::signal_selectionChanged, control, &Control::slot_cardSelectionChanged);
    QObject::connect(hub, &CtxMainCardControl::signal_handleAction, control, &Control::slot_actionReceived);
}

// Makes a side of the information and menu card in `parent` for `hub` (CtxCardFactory's).
using CardMaker = CtxMediaCard *(*)(CtxMainCardControl *hub, QGraphicsWidget *parent);
// Hands the hub new menu and information sides, made by the two makers, and deletes the sides
// they replace: the menu's buttons follow what the plug-ins offer, so every configuration update
// makes both anew, and a replaced side would otherwise stay behind, hidden in the card.
void renewMenuCards(CtxMainCardControl *hub, QPointer<CtxMediaCard> &menu, CardMaker makeMenu,
                    QPointer<CtxMediaCard> &info, CardMaker makeInfo);

// The external-application button when the theme's icon sheet holds its icon, else null; `url`
// gets the application's path then, and is emptied otherwise.
TextIconButton *externalApplicationButton(ViewBarView *bar, QString *url);
// The application to open: an existing regular file as a local URL; empty for anything else, so
// that nothing is started through a shell or from a missing or special file.
QUrl launchableApplication(const QString &path);

// The card for the notifier's current state (available, ready to install, download failed).
void showUpdateCard(CtxMainCardControl *hub, NtfUpdate *update, const char *context);
// OK on the update card: a download while an update is available, the installer only for the
// package the notifier reports ready; the state is read at the time of the answer.
void answerUpdateCard(NtfUpdate *update, bool ok);
void showScanResultCard(CtxMainCardControl *hub, quint32 channelCount, const char *context);

} // namespace view_control
