#include "bridge/KeepAwake.h"

#include <QDBusConnection>
#include <QDBusMessage>

#include "morvane/ContentEngine.h"

namespace keep_awake {
namespace {

const char kService[] = "org.freedesktop.ScreenSaver";
const char kPath[] = "/org/freedesktop/ScreenSaver";

// A player's timer thread; the connection is safe to use from any thread.
void tell(void *) {
    QDBusMessage activity = QDBusMessage::createMethodCall(
        QLatin1String(kService), QLatin1String(kPath), QLatin1String(kService), QStringLiteral("SimulateUserActivity"));
    activity.setAutoStartService(false);
    QDBusConnection::sessionBus().send(activity);
}

} // namespace

bool install() {
    if (!QDBusConnection::sessionBus().isConnected()) {
        ContentEngine::setKeepAwakeHook(nullptr, nullptr);
        return false;
    }
    ContentEngine::setKeepAwakeHook(&tell, nullptr);
    return true;
}

void uninstall() { ContentEngine::setKeepAwakeHook(nullptr, nullptr); }

} // namespace keep_awake
