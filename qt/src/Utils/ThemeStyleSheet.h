// The theme's style sheet as the application may take it. Qt reads the pictures a style sheet
// names (url(...)) itself, whenever it polishes a widget, and would draw an SVG one at the size of
// the widget: so each file is read once, here, however the sheet spells its name, and decoded by
// the picture decoder at its own size (made smaller to fit the screen's device pixels, which no
// widget exceeds), as the theme's other pictures are, and the sheet handed on names a PNG copy of
// its pixels held in memory instead of the file; Qt's cache of pixmaps is made large enough to
// keep the copies decoded. A picture that gives nothing there, such as a pipe or one the
// decoder leaves out, is left out (its url emptied) with a log line naming it.
#pragma once

#include <QString>

// The text to hand to QApplication::setStyleSheet, on the user interface's thread. Qt replaces
// each hexadecimal escape ("\" and up to six digits) by its character before it reads a sheet:
// the text returned has them replaced already, and each url in it names a picture held in memory
// (":/theme-style-sheet-<n>/..."), until the application ends, or nothing ("url()"). The pictures a
// sheet names together hold at most theme_files::maxPictureBytes as copies and
// theme_files::maxPicturePixels pixels; one past that is left out too.
// Empty, with a log line, for a sheet that holds an escape Qt reads its own way ("\" and anything
// but a hexadecimal digit, or one that replacing the others forms) or that names a file to load in
// its place ("file:///...").
QString checkedStyleSheet(const QString &sheet);
