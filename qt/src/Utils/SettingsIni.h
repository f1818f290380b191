// The text form of the user's settings file: the INI form Qt's settings read and write, so that a
// file written by Qt reads back as Qt reads it, and one written here reads in Qt as it was given.
// Sections name the first part of a key ("[General]" the keys without one); keys and values keep
// Qt's escapes; a value with unquoted commas is a list.
//
// The program stores text, numbers and truth values, which read back as text ("@String(...)" is
// Qt's form for text holding a zero character), and "@Invalid()" reads as no value. A list of one
// value is written in Qt's serialised form, as plain text would read back as the value alone, and
// a serialised list of text, numbers and truth values reads back as a list. A value in any other
// of Qt's "@Type(...)" forms (a byte array, a rectangle, any other serialised variant) is not
// decoded: it reads as a Verbatim holding its text, and is written back byte for byte. Qt's own
// reader of serialised variants would be handed counts from the file, by which it sizes its
// allocations.
#pragma once

#include <optional>

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QMetaType>
#include <QString>
#include <QVariant>

namespace settings_ini {

struct Entry {
    QString key; // parts separated by "/", as QSettings names them
    QVariant value;
};

// A value as the file wrote it, after "=", in a form the program does not decode.
struct Verbatim {
    QByteArray text;
    friend bool operator==(const Verbatim &, const Verbatim &) = default;
};

// The entries of `text` in the order they are met (a key met again takes the later value); no
// value when a line is neither a section, a comment nor a key with "=", or a section lacks its "]".
// A key Qt never finds (empty, or with an empty part: "[a]" with "=1" or "b\\=1") is left out.
std::optional<QList<Entry>> read(QByteArrayView text);

// What the file holds after "=" for `value`, as write() writes it.
QByteArray valueText(const QVariant &value);

// The text of `entries`, each key in the section of its first part. A value of a type other than
// text, a number, a truth value, a list or a Verbatim is written as its text.
QByteArray write(const QList<Entry> &entries);

} // namespace settings_ini

Q_DECLARE_METATYPE(settings_ini::Verbatim)
