// Hears changes of the engine's properties (ContentEngine::addPropertyListener).
#pragma once

#include <string>

#include "vemo/vemo_export.h"

class VEMO_EXPORT PropertyListener {
public:
    virtual ~PropertyListener();
    virtual void notifyPropertyChanged(std::string key, std::string value) = 0;
};
