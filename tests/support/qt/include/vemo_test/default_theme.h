// The default theme beside the test programs, for pictures as the program paints them.
#pragma once

#include <QString>

class DictionaryHandler;

namespace vemo_test {

// Empties the theme caches and takes the default theme's fonts and style sheet, with English
// texts. The theme's folder; empty when its style sheet cannot be read.
QString useDefaultTheme(DictionaryHandler &dictionary);

} // namespace vemo_test
