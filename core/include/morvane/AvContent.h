// The content kinds that the plug-in interfaces name. The content model builds the class
// itself on these values.
#pragma once

#include "vemo/vemo_export.h"

class VEMO_EXPORT AvContent {
public:
    enum AvType {
        AV_TYPE_NONE = 0,
        AV_TYPE_SERVICE = 1,
        AV_TYPE_PROGRAM = 2,
        AV_TYPE_PLAYLIST = 3,
        AV_TYPE_CLIP = 4,
        AV_TYPE_RECORDING = 5,
        AV_TYPE_SCHEDULING = 6,
    };
    enum StreamType {
        STREAM_TYPE_NONE = 0,
        STREAM_TYPE_TV = 1,
        STREAM_TYPE_RADIO = 2,
    };
};
