// The look-up of a channel's logo file by its name in a logo folder.
#pragma once

#include <string>

#include <QString>

#include "vemo/vemo_export.h"

// The name with every character that is not an ASCII letter or digit replaced by "_", lower case.
VEMO_EXPORT std::string normalisedLogoName(const std::string &name);

// The first file below `logoFolder` (depth first, names in sorted order) whose lower-cased
// name contains the normalised channel name and which is not a ".missing" marker. Names are
// compared lowered but the path is returned as spelled on disk, since file names are
// case-sensitive here. Empty when nothing matches, or for an empty folder or name.
VEMO_EXPORT QString findChannelLogo(const QString &logoFolder, const std::string &channelName);
