// What the live-TV and the clip playback view controls share: their settings in
// "general.properties", the external-application button, and the update and scan cards. Each
// control translates in its own context, which the card helpers take.
#pragma once

#include <QString>
#include <QUrl>

class CtxMainCardControl;
class NtfUpdate;
class TextIconButton;
class ViewBarView;

namespace view_control {

int generalInt(const char *key, int fallback);
QString generalString(const char *key);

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
