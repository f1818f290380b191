// A library whose entry offers no plug-in.
#include "morvane/Plugin.h"

extern "C" __attribute__((visibility("default"))) Plugin *ce_init() {
    return nullptr;
}
