// The content engine enters the plug-in library here.
#include "BroadcastPluginImpl.h"
#include "vemo/vemo_export.h"

extern "C" VEMO_EXPORT Plugin *ce_init() { return tessar::BroadcastPluginImpl::getInstance(); }
