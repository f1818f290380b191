// The theme's style sheet as the application takes it. Qt reads the pictures a style sheet names
// (url(...)) itself, whenever it polishes a widget, and would draw an SVG one at the size of the
// widget: so each file is asked for once, however the sheet spells its name, as the theme's other
// pictures are (pictures::askPixmapWithin: decoded by the picture decoder, waited for within the
// interface's wait of a pass, a refused one not read again in the run), and the sheet handed to Qt
// names a PNG copy of its pixels held in memory instead of the file; Qt's cache of pixmaps is made
// large enough to keep the copies decoded. A picture not there yet is left out of the sheet (its
// url emptied) and the sheet applied again once it comes, once for all that come in one pass. One
// that gives nothing, such as a pipe or one the decoder leaves out, stays left out, with a log
// line naming it.
//
// The size of a copy: Qt draws an `image` and a background at the picture's own size, and
// stretches a `border-image` over the widget's whole rect. So a picture comes at its own size,
// except one named as a border-image, which the decoder draws as large as fits in a square of the
// longer side, in device pixels, of the largest widget the rule may reach (read loosely from its
// selectors: a widget taken for one it does not reach only makes the copy larger), its
// proportions kept: Qt then only makes pixels smaller, which keeps an SVG's edges sharp. As such
// widgets show or grow larger, it is drawn again larger; until one shows, its url is empty. A
// border-image whose numbers cut the picture into borders counts them in the picture's own
// pixels, so it stays at its own size. Any copy is no larger than the screen's device pixels, and
// one file shown one way is one copy.
#pragma once

#include <QString>

class QWidget;

// Applies `sheet` to `widget`, or to the application when it is null, on the user interface's
// thread, in place of the sheet applied there before; again as its pictures come, until another
// is applied there or the widget goes. Qt replaces each hexadecimal escape ("\" and up to six
// digits) by its character before it reads a sheet: the sheet applied has them replaced already,
// and each url in it names a picture held in memory (":/theme-style-sheet-<n>/0.png") or nothing
// ("url()"). The copies of the pictures a sheet names, as PNG files and as the pixels Qt decodes
// them to, together take at most pictures::maxBytes(); one past that is left out too. An empty sheet
// is applied, with a log line, for one that holds an escape Qt reads its own way ("\" and
// anything but a hexadecimal digit, or one that replacing the others forms) or that names a file
// to load in its place ("file:///...").
void applyStyleSheet(QWidget *widget, const QString &sheet);
