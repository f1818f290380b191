#include "pictures/SvgStill.h"

#include <utility>
#include <vector>

#include <QString>
#include <QStringDecoder>
#include <QXmlStreamReader>

namespace theme_files {

namespace {

bool isAnimation(QStringView name) {
    for (const char *animation : {"animate", "animateColor", "animateMotion", "animateTransform", "set"})
        if (name == QLatin1String(animation))
            return true;
    return false;
}

} // namespace

QByteArray withoutAnimation(const QByteArray &svg) {
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8(svg);
    const bool isUtf8 = !utf8.hasError();
    QXmlStreamReader reader(text);
    // The animation elements' ranges in the text, outermost only.
    std::vector<std::pair<qint64, qint64>> cuts;
    int depth = 0;
    qint64 start = 0;
    // The reader may have looked a character ahead: a tag is found by its own "<" and ">", which
    // no attribute's value holds.
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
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
    if (reader.hasError() || cuts.empty())
        return svg;
    if (!isUtf8)
        return {};
    QString still;
    qint64 from = 0;
    for (const auto &[begin, end] : cuts) {
        still += QStringView(text).mid(from, begin - from);
        from = end;
    }
    still += QStringView(text).mid(from);
    return still.toUtf8();
}

} // namespace theme_files
