// The release text shown on the settings' about page.
#pragma once

#include <string>

#include "vemo/vemo_export.h"

class VEMO_EXPORT Version {
public:
    // "Release: <product> <core version> Built on <date> <time>"; empty when the middleware
    // core gives no version information.
    static std::string getVersionString();
};
