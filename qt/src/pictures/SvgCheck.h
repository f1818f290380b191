// What an SVG text must not hold before Qt reads it: whatever would make Qt read something
// besides the text itself. What drawing it costs is not judged here: the picture decoder draws
// it under limits the kernel enforces (PictureDecoder.h).
#pragma once

#include <QByteArray>
#include <QString>

namespace theme_files {

// Why the SVG text must not be read, as a phrase for a log line ("refers to something outside
// the text"); empty when it may. Refused: a document type declaration with declarations of its
// own (entities, which expand and may name files), a reference to an entity, an xml-stylesheet
// instruction (a style sheet Qt would read from its
// file), a reference (href) to anything but an element of the text, a url() in a style or an
// attribute that names anything but such an element, an @import in a style, and a text that is
// not well-formed (a compressed one among them).
QString svgFault(const QByteArray &svg);

} // namespace theme_files
