#include "pictures/SvgCheck.h"

#include <optional>

#include <QStringView>
#include <QXmlStreamReader>

namespace theme_files {

namespace {

// Whether every url( in `text` names an element of the text ("url(#id)"), blanks and quotes
// allowed before the "#".
bool urlsAreLocal(QStringView text) {
    for (qsizetype at = text.indexOf(QLatin1String("url("), 0, Qt::CaseInsensitive); at >= 0;
         at = text.indexOf(QLatin1String("url("), at + 4, Qt::CaseInsensitive)) {
        qsizetype i = at + 4;
        while (i < text.size() && (text[i].isSpace() || text[i] == u'"' || text[i] == u'\''))
            ++i;
        if (i >= text.size() || text[i] != u'#')
            return false;
    }
    return true;
}

// Why a style's text must not be read; empty when it may. Qt reads what an escape stands for.
QString styleFault(QStringView style) {
    if (style.contains(u'\\'))
        return QStringLiteral("holds an escape in a style, which Qt reads its own way");
    if (style.contains(QLatin1String("@import"), Qt::CaseInsensitive))
        return QStringLiteral("imports a style sheet");
    if (!urlsAreLocal(style))
        return QStringLiteral("names something outside the text in a url()");
    return {};
}

// Whether the document type declaration the reader stands on names the type and at most the
// type's outside definition, as editors write it ("<!DOCTYPE svg PUBLIC "-//W3C//DTD SVG
// 1.1//EN" "http://…">"), with no declarations of its own: no entity or notation, and no
// internal subset at all, not even an empty one (its attribute defaults would reach the
// elements). Qt never reads the outside definition. The reader has parsed the declaration as
// well-formed, so an internal subset is what closes it: the last character before its ">",
// white space aside, is then the subset's "]", where a name or a quoted identifier cannot end.
bool declaresOnlyAType(const QXmlStreamReader &reader) {
    if (!reader.entityDeclarations().isEmpty() || !reader.notationDeclarations().isEmpty())
        return false;
    const QStringView declaration = reader.text().trimmed();
    if (!declaration.startsWith(QLatin1String("<!DOCTYPE")) || !declaration.endsWith(u'>'))
        return false;
    return !declaration.chopped(1).trimmed().endsWith(u']');
}

} // namespace

QString svgFault(const QByteArray &svg) {
    QXmlStreamReader reader(svg);
    // A style element's text, whole: comments may part it into pieces.
    std::optional<QString> style;
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::DTD:
            if (!declaresOnlyAType(reader))
                return QStringLiteral("declares a document type with declarations of its own, whose entities Qt "
                                      "would expand");
            break;
        case QXmlStreamReader::EntityReference:
            return QStringLiteral("refers to an entity no declaration of the text gives");
        case QXmlStreamReader::ProcessingInstruction:
            if (reader.processingInstructionTarget() == QLatin1String("xml-stylesheet"))
                return QStringLiteral("names a style sheet to read in an xml-stylesheet instruction");
            break;
        case QXmlStreamReader::StartElement:
            if (reader.name() == QLatin1String("style"))
                style.emplace();
            for (const QXmlStreamAttribute &attribute : reader.attributes()) {
                const QStringView value = attribute.value();
                if (attribute.name() == QLatin1String("href") && !value.trimmed().startsWith(u'#'))
                    return QStringLiteral("refers to something outside the text");
                if (const QString fault = styleFault(value); !fault.isEmpty())
                    return fault;
            }
            break;
        case QXmlStreamReader::EndElement:
            if (style && reader.name() == QLatin1String("style")) {
                if (const QString fault = styleFault(*style); !fault.isEmpty())
                    return fault;
                style.reset();
            }
            break;
        case QXmlStreamReader::Characters:
            if (style) {
                if (const QString fault = styleFault(reader.text()); !fault.isEmpty())
                    return fault;
                *style += reader.text();
            }
            break;
        default:
            break;
        }
    }
    if (reader.hasError())
        return QStringLiteral("is no well-formed SVG text");
    return {};
}

} // namespace theme_files
