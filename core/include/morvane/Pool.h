// Content pools of the streaming plug-ins. The records a pool hands to its plug-in are named
// here for the streaming interface; the content model builds the pool and its records.
#pragma once

#include "vemo/vemo_export.h"

class VEMO_EXPORT Pool {
public:
    struct ClipData;
    struct PlaylistData;
};
