// The part of the screen controllers' interface that the theme registry uses: the object name
// that each control sets in its constructor, and the hand-over of its theme configuration.
#pragma once

#include <QObject>

#include "vemo/vemo_export.h"

class ThemeConf;

class VEMO_EXPORT AbstractViewControl : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    // The configuration stays the registry's; a control that keeps it only borrows it.
    virtual void setThemeConf(ThemeConf *conf) { (void)conf; }
};
