// The theme's style sheet as the application may take it. Qt reads the pictures a style sheet
// names (url(...)) itself, so each is first read as the theme's other pictures are
// (theme_files::readPixmap): one that gives no picture there, such as a pipe or an SVG text the
// checks refuse, is left out (its url emptied) with a log line naming it.
#pragma once

#include <QString>

// The text to hand to QApplication::setStyleSheet. Qt replaces each hexadecimal escape ("\" and
// up to six digits) by its character before it reads a sheet: the text returned has them
// replaced already, so that the pictures checked are the ones Qt reads. Empty, with a log line,
// for a sheet whose escapes form further escapes or that names a file to load in its place
// ("file:///...").
QString checkedStyleSheet(const QString &sheet);
