// The engine's file-level locks. Lock order: the favourites lock before the engine lock.
#pragma once

#include "morvane/CeMutex.h"

// Guards the favourite titles and the refresh of the favourite built-in playlist.
CeMutex &favoriteMutex();
