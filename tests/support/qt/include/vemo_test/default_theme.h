// The default theme beside the test programs, for pictures as the program paints them.
#pragma once

#include <QString>
#include <QStringList>

class DictionaryHandler;

namespace vemo_test {

// Empties the theme caches and takes the default theme's fonts and style sheet, with English
// texts; the variable store is made again from the program's command-line `options` (folders
// other than the theme's). The theme's folder; empty when its style sheet cannot be read.
QString useDefaultTheme(DictionaryHandler &dictionary, const QStringList &options = {});

} // namespace vemo_test
