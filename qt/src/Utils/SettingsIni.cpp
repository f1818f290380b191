#include "Utils/SettingsIni.h"

#include <algorithm>
#include <bit>
#include <map>

#include <QDataStream>
#include <QIODevice>
#include <QStringDecoder>
#include <QtEndian>

namespace settings_ini {

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }
bool isSpace(char c) { return isBlank(c) || c == '\n' || c == '\r'; }

int digitValue(char c, int base) {
    int value = -1;
    if (c >= '0' && c <= '9')
        value = c - '0';
    else if (c >= 'a' && c <= 'f')
        value = c - 'a' + 10;
    else if (c >= 'A' && c <= 'F')
        value = c - 'A' + 10;
    return value < base ? value : -1;
}

// ---- reading

// One logical line: a section, a comment-free "key=value", or something else (an error). A value
// goes on over a backslash at the end of a line and over line ends inside quotes.
struct Line {
    QByteArrayView text;
    qsizetype equals = -1; // the first "=" outside quotes, from the start of text
};

class Lines {
public:
    explicit Lines(QByteArrayView data) : data_(data) {}

    std::optional<Line> next() {
        const qsizetype n = data_.size();
        qsizetype start = pos_;
        while (start < n && isSpace(data_[start]))
            ++start;
        qsizetype equals = -1;
        bool quoted = false;
        qsizetype i = start;
        while (i < n) {
            const char c = data_[i++];
            if (c == '=') {
                if (!quoted && equals < 0)
                    equals = i - 1 - start;
            } else if (c == '\n' || c == '\r') {
                if (!quoted) {
                    --i;
                    break;
                }
            } else if (c == '\\') {
                // The escaped character goes with it; an escaped line end takes its pair along.
                if (i < n) {
                    const char escaped = data_[i++];
                    if (i < n && escaped != data_[i] && (escaped == '\n' || escaped == '\r') &&
                        (data_[i] == '\n' || data_[i] == '\r'))
                        ++i;
                }
            } else if (c == '"') {
                quoted = !quoted;
            } else if (c == ';') {
                if (i == start + 1) {
                    // A comment line, and the blanks after it.
                    while (i < n && data_[i] != '\n' && data_[i] != '\r')
                        ++i;
                    while (i < n && isSpace(data_[i]))
                        ++i;
                    start = i;
                } else if (!quoted) {
                    --i; // a comment after the value ends the line
                    break;
                }
            }
        }
        pos_ = i;
        if (i == start)
            return std::nullopt;
        return Line{data_.sliced(start, i - start), equals};
    }

private:
    QByteArrayView data_;
    qsizetype pos_ = 0;
};

// A key or section name: "\" is "/", "%XX" and "%UXXXX" are characters by their code.
QString unescapedKey(QByteArrayView escaped) {
    const QString text = QString::fromUtf8(escaped);
    QString key;
    key.reserve(text.size());
    qsizetype i = 0;
    while (i < text.size()) {
        const QChar c = text[i];
        if (c == u'\\') {
            key += u'/';
            ++i;
            continue;
        }
        if (c != u'%' || i + 1 == text.size()) {
            key += c;
            ++i;
            continue;
        }
        const bool wide = text[i + 1] == u'U';
        const qsizetype first = i + (wide ? 2 : 1);
        const qsizetype digits = wide ? 4 : 2;
        bool ok = false;
        const ushort code =
            first + digits <= text.size() ? QStringView(text).sliced(first, digits).toUShort(&ok, 16) : 0;
        if (!ok) {
            key += u'%';
            ++i;
            continue;
        }
        key += QChar(code);
        i = first + digits;
    }
    return key;
}

// A value's text with escapes and quotes undone, and the items of a list when it has unquoted
// commas. Blanks around an item that came from neither an escape nor quotes are dropped.
struct Unescaped {
    QString text;
    std::optional<QStringList> list;
};

Unescaped unescapedValue(QByteArrayView raw) {
    Unescaped out;
    QString &text = out.text;
    QStringDecoder utf8(QStringDecoder::Utf8);
    const qsizetype n = raw.size();
    qsizetype i = 0;
    bool inQuotes = false;
    bool itemQuoted = false;
    bool cutShort = false; // an escape ran into the end: the blanks before it stay
    qsizetype keepTo = 0;  // blanks before this point of text are kept
    const auto skipBlanks = [&] {
        while (i < n && isBlank(raw[i]))
            ++i;
        keepTo = text.size();
    };
    const auto dropBlanks = [&] {
        while (text.size() > keepTo && (text.back() == u' ' || text.back() == u'\t'))
            text.chop(1);
    };
    // "\x" and "\0".."\7" take every digit of their base that follows.
    const auto number = [&](int base, char16_t value) {
        for (; i < n; ++i) {
            const int digit = digitValue(raw[i], base);
            if (digit < 0)
                break;
            value = char16_t(value * base + digit);
        }
        text += QChar(value);
        cutShort = i == n;
        keepTo = text.size();
    };
    skipBlanks();
    while (i < n && !cutShort) {
        const char c = raw[i];
        if (c == '\\') {
            if (++i == n) {
                cutShort = true;
                break;
            }
            static constexpr char named[][2] = {{'a', '\a'}, {'b', '\b'},  {'f', '\f'}, {'n', '\n'},
                                                {'r', '\r'}, {'t', '\t'},  {'v', '\v'}, {'"', '"'},
                                                {'?', '?'},  {'\'', '\''}, {'\\', '\\'}};
            const char e = raw[i++];
            const auto *match =
                std::find_if(std::begin(named), std::end(named), [e](const char *p) { return p[0] == e; });
            if (match != std::end(named)) {
                text += QLatin1Char((*match)[1]);
            } else if (e == 'x') {
                if (i == n)
                    cutShort = true;
                else if (digitValue(raw[i], 16) >= 0)
                    number(16, 0);
            } else if (digitValue(e, 8) >= 0) {
                number(8, char16_t(e - '0'));
            } else if ((e == '\n' || e == '\r') && i < n && raw[i] != e && (raw[i] == '\n' || raw[i] == '\r')) {
                ++i; // a line end escaped with its pair
            }
            keepTo = text.size();
        } else if (c == '"') {
            ++i;
            itemQuoted = true;
            inQuotes = !inQuotes;
            if (!inQuotes)
                skipBlanks();
        } else if (c == ',' && !inQuotes) {
            if (!itemQuoted)
                dropBlanks();
            if (!out.list)
                out.list.emplace();
            out.list->append(text);
            text.clear();
            itemQuoted = false;
            ++i;
            skipBlanks();
        } else {
            qsizetype end = i + 1;
            while (end < n && raw[end] != '\\' && raw[end] != '"' && raw[end] != ',')
                ++end;
            text += utf8(raw.sliced(i, end - i));
            i = end;
        }
    }
    if (!cutShort && !itemQuoted)
        dropBlanks();
    if (out.list)
        out.list->append(text);
    return out;
}

// The forms Qt decodes into types the program does not store. A rectangle, size or point counts
// only with as many arguments as Qt requires; Qt reads it as text otherwise.
bool isUndecoded(const QString &text) {
    if (!text.startsWith(u'@') || !text.endsWith(u')'))
        return false;
    for (const char *form : {"@ByteArray(", "@Variant(", "@DateTime("})
        if (text.startsWith(QLatin1String(form)))
            return true;
    const struct {
        const char *form;
        qsizetype arguments;
    } shapes[] = {{"@Rect(", 4}, {"@Size(", 2}, {"@Point(", 2}};
    for (const auto &shape : shapes) {
        if (!text.startsWith(QLatin1String(shape.form)))
            continue;
        // Qt ends an argument at each blank and at each ")".
        const QStringView inside = QStringView(text).sliced(qstrlen(shape.form));
        return inside.count(u' ') + inside.count(u')') == shape.arguments;
    }
    return false;
}

QVariant valueOf(const QString &text) {
    if (text == QLatin1String("@Invalid()"))
        return {};
    if (text.startsWith(QLatin1String("@String(")) && text.endsWith(u')'))
        return text.sliced(8).chopped(1);
    if (text.startsWith(QLatin1String("@@")))
        return text.sliced(1);
    return text;
}

// The serialised form Qt gives a list of one value ("@Variant(" and a QDataStream of version 4.0):
// a list of text, numbers and truth values is read here, by lengths checked against the bytes
// that are there; anything else stays undecoded.
class SerialisedList {
public:
    explicit SerialisedList(QByteArrayView bytes) : bytes_(bytes) {}

    std::optional<QVariantList> read() {
        enum : quint32 { List = 9 };
        if (number<quint32>() != List)
            return std::nullopt;
        const quint32 count = number<quint32>();
        QVariantList items;
        for (quint32 i = 0; ok_ && i < count; ++i) {
            std::optional<QVariant> item = value();
            if (!item)
                return std::nullopt;
            items.append(std::move(*item));
        }
        if (!ok_ || at_ != bytes_.size())
            return std::nullopt;
        return items;
    }

private:
    std::optional<QVariant> value() {
        enum : quint32 { Bool = 1, Int = 2, UInt = 3, LongLong = 4, ULongLong = 5, Double = 6, String = 10 };
        switch (number<quint32>()) {
        case Bool:
            return QVariant(number<quint8>() != 0);
        case Int:
            return QVariant(number<qint32>());
        case UInt:
            return QVariant(number<quint32>());
        case LongLong:
            return QVariant(number<qint64>());
        case ULongLong:
            return QVariant(number<quint64>());
        case Double:
            return QVariant(std::bit_cast<double>(number<quint64>()));
        case String: {
            const quint32 length = number<quint32>();
            if (length == 0xffffffff)
                return QVariant(QString());
            if (length % 2 != 0 || length > quint32(bytes_.size() - at_))
                return std::nullopt;
            QString text(length / 2, Qt::Uninitialized);
            for (QChar &c : text)
                c = QChar(number<quint16>());
            return QVariant(text);
        }
        default:
            return std::nullopt;
        }
    }

    // Big-endian, as the stream writes; past the end reads 0 and fails the whole.
    template <class T> T number() {
        if (!ok_ || bytes_.size() - at_ < qsizetype(sizeof(T))) {
            ok_ = false;
            return 0;
        }
        const T value = qFromBigEndian<T>(bytes_.data() + at_);
        at_ += sizeof(T);
        return value;
    }

    QByteArrayView bytes_;
    qsizetype at_ = 0;
    bool ok_ = true;
};

std::optional<QVariantList> serialisedList(const QString &text) {
    static constexpr QLatin1String form("@Variant(");
    if (!text.startsWith(form) || !text.endsWith(u')'))
        return std::nullopt;
    const QStringView inside = QStringView(text).sliced(form.size()).chopped(1);
    if (std::any_of(inside.begin(), inside.end(), [](QChar c) { return c.unicode() > 0xff; }))
        return std::nullopt;
    const QByteArray bytes = inside.toLatin1();
    return SerialisedList(bytes).read();
}

QVariant decodedValue(QByteArrayView raw) {
    const Unescaped value = unescapedValue(raw);
    if (!value.list) {
        if (std::optional<QVariantList> list = serialisedList(value.text))
            return *list;
        if (isUndecoded(value.text))
            return QVariant::fromValue(Verbatim{raw.toByteArray()});
        return valueOf(value.text);
    }
    // A list is text items unless an item has a form beginning with a single "@".
    bool typed = false;
    for (const QString &item : *value.list) {
        if (isUndecoded(item))
            return QVariant::fromValue(Verbatim{raw.toByteArray()});
        typed = typed || (item.startsWith(u'@') && !item.startsWith(QLatin1String("@@")));
    }
    if (typed) {
        QVariantList items;
        for (const QString &item : *value.list)
            items.append(valueOf(item));
        return items;
    }
    QStringList items;
    for (const QString &item : *value.list)
        items.append(item.startsWith(QLatin1String("@@")) ? item.sliced(1) : item);
    return items;
}

// ---- writing

void appendKey(QByteArray &out, QStringView key) {
    static constexpr char hex[] = "0123456789ABCDEF";
    for (const QChar c : key) {
        const char16_t u = c.unicode();
        if (u == u'/') {
            out += '\\';
        } else if ((u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || u == '_' || u == '-' ||
                   u == '.') {
            out += char(u);
        } else if (u <= 0xff) {
            out += '%';
            out += hex[u >> 4];
            out += hex[u & 0xf];
        } else {
            out += "%U";
            for (int shift = 12; shift >= 0; shift -= 4)
                out += hex[(u >> shift) & 0xf];
        }
    }
}

// "\x" and the code in lower-case hexadecimal digits, as Qt writes it; without a temporary for
// each, as a long text may hold many.
void appendHexEscape(QByteArray &out, char16_t u) {
    static constexpr char hex[] = "0123456789abcdef";
    out += "\\x";
    if (u >= 0x10)
        out += hex[u >> 4];
    out += hex[u & 0xf];
}

void appendText(QByteArray &out, QStringView text) {
    const qsizetype start = out.size();
    bool quote = false;
    // After a numeric escape a hexadecimal digit would join it: it is escaped too.
    bool guardDigits = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t u = text[i].unicode();
        if (u == ';' || u == ',' || u == '=')
            quote = true;
        if (guardDigits && u < 0x80 && digitValue(char(u), 16) >= 0) {
            appendHexEscape(out, u);
            continue;
        }
        guardDigits = false;
        static constexpr char named[][2] = {{'\a', 'a'}, {'\b', 'b'}, {'\f', 'f'}, {'\n', 'n'}, {'\r', 'r'},
                                            {'\t', 't'}, {'\v', 'v'}, {'"', '"'},  {'\\', '\\'}};
        const auto *match = std::find_if(std::begin(named), std::end(named), [u](const char *p) { return p[0] == u; });
        if (match != std::end(named)) {
            out += '\\';
            out += (*match)[1];
        } else if (u == 0) {
            out += "\\0";
            guardDigits = true;
        } else if (u < 0x20) {
            appendHexEscape(out, u);
            guardDigits = true;
        } else if (u < 0x80) {
            out += char(u);
        } else {
            qsizetype end = i + 1;
            while (end < text.size() && text[end].unicode() >= 0x80)
                ++end;
            out += text.sliced(i, end - i).toUtf8();
            i = end - 1;
        }
    }
    if (quote || (out.size() > start && (out[start] == ' ' || out.back() == ' '))) {
        out.insert(start, '"');
        out += '"';
    }
}

QString textOf(const QVariant &value) {
    if (!value.isValid())
        return QStringLiteral("@Invalid()");
    const QString text = value.toString();
    if (text.contains(QChar(0)))
        return QStringLiteral("@String(") + text + u')'; // Qt's form for text it must not cut short
    return text.startsWith(u'@') ? u'@' + text : text;
}

void appendValue(QByteArray &out, const QVariant &value) {
    if (value.metaType() == QMetaType::fromType<Verbatim>()) {
        out += value.value<Verbatim>().text;
        return;
    }
    if (value.metaType().id() != QMetaType::QStringList && value.metaType().id() != QMetaType::QVariantList) {
        appendText(out, textOf(value));
        return;
    }
    const QVariantList items = value.toList();
    if (items.size() == 1 && value.metaType().id() == QMetaType::QVariantList) {
        // Qt's form for a list of one value, which as plain text would read back as that value.
        QByteArray serialised;
        QDataStream stream(&serialised, QIODevice::WriteOnly);
        stream.setVersion(QDataStream::Qt_4_0);
        stream << value;
        appendText(out, QLatin1String("@Variant(") + QString::fromLatin1(serialised) + u')');
        return;
    }
    if (items.isEmpty())
        out += "@Invalid()"; // Qt's empty list
    for (qsizetype i = 0; i < items.size(); ++i) {
        if (i > 0)
            out += ", ";
        appendText(out, textOf(items[i]));
    }
}

} // namespace

QByteArray valueText(const QVariant &value) {
    QByteArray text;
    appendValue(text, value);
    return text;
}

std::optional<QList<Entry>> read(QByteArrayView text) {
    // Qt takes the sections in the order of their names, and a section named twice as one.
    std::map<QString, QList<Entry>> sections;
    QList<Entry> *section = &sections[QString()];
    QString prefix;
    Lines lines(text);
    while (const std::optional<Line> line = lines.next()) {
        if (line->text.startsWith('[')) {
            qsizetype close = line->text.indexOf(']');
            if (close < 0)
                return std::nullopt;
            const QByteArrayView name = line->text.sliced(1, close - 1).trimmed();
            if (name.compare("general", Qt::CaseInsensitive) == 0)
                prefix.clear();
            else if (name.compare("%general", Qt::CaseInsensitive) == 0)
                prefix = QString::fromLatin1(name.sliced(1)) + u'/';
            else
                prefix = unescapedKey(name) + u'/';
            section = &sections[prefix];
            continue;
        }
        if (line->equals < 0)
            return std::nullopt;
        QString key = prefix + unescapedKey(line->text.first(line->equals).trimmed());
        // Qt looks a key up by its name with empty parts dropped, so that one with an empty part
        // (an empty key names its section) is never found, and must not take the place of one
        // that is.
        if (key.isEmpty() || key.startsWith(u'/') || key.endsWith(u'/') || key.contains(QLatin1String("//")))
            continue;
        section->append({std::move(key), decodedValue(line->text.sliced(line->equals + 1))});
    }
    QList<Entry> entries;
    for (auto &[name, sectionEntries] : sections)
        entries.append(std::move(sectionEntries));
    return entries;
}

QByteArray write(const QList<Entry> &entries) {
    // Sections in the order their first keys come.
    QList<QString> order;
    std::map<QString, QByteArray> sections;
    for (const Entry &entry : entries) {
        const qsizetype slash = entry.key.indexOf(u'/');
        const QString name = slash < 0 ? QString() : entry.key.first(slash);
        auto [at, added] = sections.try_emplace(name);
        if (added)
            order.append(name);
        appendKey(at->second, slash < 0 ? QStringView(entry.key) : QStringView(entry.key).sliced(slash + 1));
        at->second += '=';
        appendValue(at->second, entry.value);
        at->second += '\n';
    }
    QByteArray text;
    for (const QString &name : order) {
        if (!text.isEmpty())
            text += '\n';
        QByteArray header;
        appendKey(header, name);
        if (header.isEmpty())
            text += "[General]\n";
        else if (header.compare("general", Qt::CaseInsensitive) == 0)
            text += "[%" + header + "]\n"; // how Qt tells a group of that name from the keys without one
        else
            text += '[' + header + "]\n";
        text += sections[name];
    }
    return text;
}

} // namespace settings_ini
