// Keeps the desktop awake while the engine's players live: the engine calls its keep-awake hook
// every 30 s from each player's timer, and the hook tells the session's screen saver of user
// activity over D-Bus (org.freedesktop.ScreenSaver, SimulateUserActivity), without waiting for
// an answer. Without a session bus no hook is set.
#pragma once

namespace keep_awake {

// Sets the engine's hook; false, and none is set, when there is no session bus.
bool install();
// The engine's hook is removed.
void uninstall();

} // namespace keep_awake
