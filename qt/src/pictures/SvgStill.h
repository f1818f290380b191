// A sheet without its animation: what the picture decoder draws of a sheet, and what the program
// reads of it, is the sheet as it stands before any animation begins. Qt counts an animation from
// a renderer's first drawing, so the same element would cost and show one thing when drawn at
// once and another when drawn later; and an animated renderer asks for a repaint many times a
// second for good.
#pragma once

#include <QByteArray>

namespace theme_files {

// Rules of what is let through and left out of a sheet (svgFault and withoutAnimation); what is
// kept of a sheet across starts is kept under them.
inline constexpr int svgRules = 2;

// `svg` without its animation elements (animate, animateColor, animateMotion, animateTransform,
// set, whatever their prefix), each cut out with all it holds; the rest byte for byte, in the
// encoding the sheet is written in (its byte-order mark, or the one its heading declares, as an
// XML reader finds it). A text that is no well-formed XML, or an animated one that cannot be read
// or written again in its encoding, gives an empty text, which reads as no sheet: what it gives
// is never animated.
QByteArray withoutAnimation(const QByteArray &svg);

} // namespace theme_files
