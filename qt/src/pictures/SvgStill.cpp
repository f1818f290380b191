#include "pictures/SvgStill.h"

#include <optional>
#include <utility>
#include <vector>

#include <QString>
#include <QStringDecoder>
#include <QStringEncoder>
#include <QXmlStreamReader>

namespace theme_files {

namespace {

bool isAnimation(QStringView name) {
    for (const char *animation : {"animate", "animateColor", "animateMotion", "animateTransform", "set"})
        if (name == QLatin1String(animation))
            return true;
    return false;
}

// The animation elements' ranges in what `reader` reads, outermost only, in characters of `text`
// (what it reads, when it reads a text); nothing when it is no well-formed XML. `declared`, if
// given, gets the encoding the heading declares.
using Cuts = std::vector<std::pair<qint64, qint64>>;
std::optional<Cuts> animationIn(QXmlStreamReader &reader, QStringView text = {}, QString *declared = nullptr) {
    Cuts cuts;
    int depth = 0;
    qint64 start = 0;
    // The reader may have looked a character ahead: a tag is found by its own "<" and ">", which
    // no attribute's value holds.
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartDocument:
            if (declared)
                *declared = reader.documentEncoding().toString();
            break;
        case QXmlStreamReader::StartElement:
            if ((depth > 0 || isAnimation(reader.name())) && depth++ == 0)
                start = text.lastIndexOf(u'<', reader.characterOffset() - 1);
            break;
        case QXmlStreamReader::EndElement:
            if (depth > 0 && --depth == 0)
                cuts.emplace_back(start, text.lastIndexOf(u'>', reader.characterOffset() - 1) + 1);
            break;
        default:
            break;
        }
    }
    if (reader.hasError())
        return std::nullopt;
    return cuts;
}

// The name of the encoding `svg` is written in, as an XML reader finds it: its byte-order mark;
// else the order of the bytes of its first "<" (UTF-16 or UTF-32 without a mark); else the
// encoding its heading declares (`declared`); else UTF-8. Whether it begins with a mark.
std::pair<QByteArray, bool> encodingOf(const QByteArray &svg, QStringView declared) {
    if (const auto marked = QStringConverter::encodingForData(svg))
        return {QStringConverter::nameForEncoding(*marked), true};
    if (const auto ordered = QStringConverter::encodingForData(svg, u'<'); ordered && *ordered != QStringConverter::Utf8)
        return {QStringConverter::nameForEncoding(*ordered), false};
    return {declared.isEmpty() ? QByteArrayLiteral("UTF-8") : declared.toLatin1(), false};
}

} // namespace

QByteArray withoutAnimation(const QByteArray &svg) {
    QXmlStreamReader bytes(svg);
    QString declared;
    const std::optional<Cuts> found = animationIn(bytes, {}, &declared);
    if (!found)
        return {};
    if (found->empty())
        return svg;
    // Cut in the sheet's own encoding, and written in it again.
    const auto [encoding, marked] = encodingOf(svg, declared);
    QStringDecoder decoder(encoding.constData());
    QStringEncoder encoder(encoding.constData(), marked ? QStringConverter::Flag::WriteBom : QStringConverter::Flag::Default);
    if (!decoder.isValid() || !encoder.isValid())
        return {};
    const QString text = decoder(svg);
    QXmlStreamReader reader(text);
    const std::optional<Cuts> cuts = animationIn(reader, text);
    if (decoder.hasError() || !cuts)
        return {};
    QString still;
    qint64 from = 0;
    for (const auto &[begin, end] : *cuts) {
        still += QStringView(text).mid(from, begin - from);
        from = end;
    }
    still += QStringView(text).mid(from);
    const QByteArray written = encoder(still);
    // Read back as Qt reads the sheet: still, or nothing.
    QXmlStreamReader check(written);
    const std::optional<Cuts> left = animationIn(check);
    return !encoder.hasError() && left && left->empty() ? written : QByteArray();
}

} // namespace theme_files
