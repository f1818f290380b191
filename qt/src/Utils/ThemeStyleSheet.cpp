#include "Utils/ThemeStyleSheet.h"

#define VEMO_LOG_SOURCE "src/Utils/ThemeStyleSheet"

#include <map>
#include <optional>

#include <QStringView>

#include "Utils/ErrorLog.h"
#include "Utils/ThemeFiles.h"

namespace {

bool isHexDigit(QChar c) { return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F'); }

// The escapes replaced as Qt's style sheet parser replaces them, in one pass: a "\" and one to
// six hexadecimal digits become the character of that code when it fits sixteen bits; anything
// else, the "\" included, stays.
QString unescaped(const QString &text) {
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size();) {
        qsizetype digits = 0;
        if (text[i] == u'\\')
            while (digits < 6 && i + 1 + digits < text.size() && isHexDigit(text[i + 1 + digits]))
                ++digits;
        bool ok = false;
        const ushort code = digits > 0 ? QStringView(text).mid(i + 1, digits).toUShort(&ok, 16) : 0;
        if (ok) {
            out += QChar(code);
            i += 1 + digits;
        } else {
            out += text[i++];
        }
    }
    return out;
}

qsizetype skipBlanks(const QString &text, qsizetype i) {
    while (i < text.size() && text[i].isSpace())
        ++i;
    return i;
}

// The argument of the "url(" that ends at `start`, and where the url ends; no value when it does
// not close as Qt's parser needs it to (it then ends where its argument could not).
struct Url {
    std::optional<QString> value;
    qsizetype end;
};

Url urlAt(const QString &text, qsizetype start) {
    const qsizetype i = skipBlanks(text, start);
    if (i < text.size() && (text[i] == u'"' || text[i] == u'\'')) {
        const qsizetype close = text.indexOf(text[i], i + 1);
        if (close < 0)
            return {std::nullopt, start};
        const qsizetype after = skipBlanks(text, close + 1);
        if (after >= text.size() || text[after] != u')')
            return {std::nullopt, close + 1};
        return {text.mid(i + 1, close - i - 1), after + 1};
    }
    const qsizetype close = text.indexOf(u')', i);
    if (close < 0)
        return {std::nullopt, start};
    return {text.mid(i, close - i).trimmed(), close + 1};
}

// Why the picture a url names must not be read; empty when it may. It is read as the theme's
// other pictures are, and is left out when that gives none: Qt would read a pipe, or draw an SVG
// text the checks refuse.
QString pictureRefusal(const QString &name) {
    if (name.isEmpty())
        return {};
    // An escape Qt would read in a way of its own.
    if (name.contains(u'\\'))
        return QStringLiteral("holds a \"\\\"");
    if (theme_files::readPixmap(name).isNull())
        return QStringLiteral("is no picture that may be read");
    return {};
}

} // namespace

QString checkedStyleSheet(const QString &sheet) {
    const QString text = unescaped(sheet);
    if (unescaped(text) != text) {
        VEMO_ERR("style sheet: its escapes form further escapes; not applied");
        return {};
    }
    // Qt reads a sheet that begins so from the file it names.
    if (text.startsWith(QLatin1String("file:///"))) {
        VEMO_ERR("style sheet: names a file to read in its place; not applied");
        return {};
    }
    QString checked;
    checked.reserve(text.size());
    std::map<QString, QString> refusals; // by url argument, for a picture named again
    qsizetype from = 0;
    while (true) {
        const qsizetype at = text.indexOf(QLatin1String("url("), from, Qt::CaseInsensitive);
        if (at < 0)
            break;
        const Url url = urlAt(text, at + 4);
        const auto leftOut = [](const QString &name, const QString &why) {
            VEMO_ERR("style sheet picture \"%s\" %s; left out", qUtf8Printable(name), qUtf8Printable(why));
        };
        QString refusal = QStringLiteral("is not a complete url(...)");
        if (!url.value) {
            leftOut(QString(), refusal);
        } else {
            const auto [known, fresh] = refusals.try_emplace(*url.value);
            if (fresh && !(known->second = pictureRefusal(*url.value)).isEmpty())
                leftOut(*url.value, known->second);
            refusal = known->second;
        }
        checked += QStringView(text).mid(from, at - from);
        checked += refusal.isEmpty() ? QStringView(text).mid(at, url.end - at) : QStringView(u"url()");
        from = url.end;
    }
    checked += QStringView(text).mid(from);
    return checked;
}
