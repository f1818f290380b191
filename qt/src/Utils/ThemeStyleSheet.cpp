#include "Utils/ThemeStyleSheet.h"

#define VEMO_LOG_SOURCE "src/Utils/ThemeStyleSheet"

#include <algorithm>
#include <list>
#include <map>
#include <optional>
#include <utility>
#include <vector>

#include <QBuffer>
#include <QCoreApplication>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPixmapCache>
#include <QResource>
#include <QScreen>
#include <QStringView>

#include "Utils/ErrorLog.h"
#include "Utils/PictureDecoder.h"
#include "Utils/ThemeFiles.h"

#include <sys/stat.h>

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

// A resource tree as Qt's resource system reads it from memory (QResource::registerResource):
// a header, the nodes (a folder, then its files ordered by the hashes of their names, which Qt
// searches), the names and the files' bytes, every number big-endian.
QByteArray resourceTree(std::vector<std::pair<QString, QByteArray>> files) {
    std::sort(files.begin(), files.end(),
              [](const auto &a, const auto &b) { return qt_hash(a.first) < qt_hash(b.first); });
    const auto put = [](QByteArray &out, quint32 value, int bytes) {
        for (int shift = 8 * (bytes - 1); shift >= 0; shift -= 8)
            out += char((value >> shift) & 0xff);
    };
    constexpr int headerBytes = 20, nodeBytes = 14;
    constexpr quint16 folder = 0x02, anyTerritory = 0, languageC = 1;
    QByteArray nodes, names, data;
    put(nodes, 0, 4); // the folder's name, which no path names
    put(nodes, folder, 2);
    put(nodes, quint32(files.size()), 4);
    put(nodes, 1, 4); // its first file's node
    for (const auto &[name, bytes] : files) {
        put(nodes, quint32(names.size()), 4);
        put(nodes, 0, 2);
        put(nodes, anyTerritory, 2);
        put(nodes, languageC, 2);
        put(nodes, quint32(data.size()), 4);
        put(names, quint32(name.size()), 2);
        put(names, qt_hash(name), 4);
        for (const QChar c : name)
            put(names, c.unicode(), 2);
        put(data, quint32(bytes.size()), 4);
        data += bytes;
    }
    Q_ASSERT(nodes.size() == nodeBytes * qsizetype(files.size() + 1));
    QByteArray tree("qres");
    put(tree, 1, 4); // the layout's version
    put(tree, headerBytes, 4);
    put(tree, quint32(headerBytes + nodes.size() + names.size()), 4);
    put(tree, quint32(headerBytes + nodes.size()), 4);
    return tree + nodes + names + data;
}

// The trees handed to Qt, each under its folder: Qt may read them whenever it polishes a widget,
// so each is held, and registered, until the application ends.
struct HeldTree {
    QString folder;
    QByteArray tree;
};

std::list<HeldTree> &heldTrees() {
    static std::list<HeldTree> trees;
    return trees;
}

void releaseTrees() {
    for (const HeldTree &held : heldTrees())
        QResource::unregisterResource(reinterpret_cast<const uchar *>(held.tree.constData()), held.folder);
    heldTrees().clear();
}

bool hold(const QString &folder, QByteArray tree) {
    if (heldTrees().empty())
        qAddPostRoutine(releaseTrees);
    const HeldTree &held = heldTrees().emplace_back(HeldTree{folder, std::move(tree)});
    if (QResource::registerResource(reinterpret_cast<const uchar *>(held.tree.constData()), held.folder))
        return true;
    heldTrees().pop_back();
    return false;
}

// A folder of resources no resource of the program or the theme lies in: Qt reads a path from the
// first tree that holds it.
QString freshFolder() {
    static int made = 0;
    QString folder;
    do
        folder = QStringLiteral("/theme-style-sheet-%1").arg(++made);
    while (QResource(QLatin1Char(':') + folder).isValid());
    return folder;
}

// The screen's size in device pixels; empty when there is none.
QSize screenPixels() {
    const QScreen *screen = QGuiApplication::primaryScreen();
    return screen ? (QSizeF(screen->size()) * screen->devicePixelRatio()).toSize() : QSize();
}

void leftOut(const QString &name, const QString &why) {
    VEMO_ERR("style sheet picture \"%s\" %s; left out", qUtf8Printable(name), qUtf8Printable(why));
}

// The pictures a sheet names, as the check reads them: each url's argument read once, and named
// in the sheet by the path of its copy in a tree of their own.
class Pictures {
public:
    // The path of the copy of the picture `argument` names; empty, with a log line the first time,
    // when it is left out.
    QString pathOf(const QString &argument) {
        const auto [known, fresh] = paths_.try_emplace(argument);
        if (fresh)
            known->second = byFile(argument);
        return known->second;
    }
    // Registers the pictures read, when there are any; false when Qt takes none. Qt decodes a
    // copy again at each widget's polish unless its cache of pixmaps holds it: it is made to hold
    // the sheet's pictures beside what it holds by default.
    bool hold() {
        if (copies_.empty())
            return true;
        static const int defaultCacheKb = QPixmapCache::cacheLimit();
        QPixmapCache::setCacheLimit(
            std::max(QPixmapCache::cacheLimit(), defaultCacheKb + int(heldPixels_ * 4 / 1024) + 1));
        return ::hold(folder_, resourceTree(std::move(copies_)));
    }

private:
    // One copy for each file, however the sheet spells its name.
    QString byFile(const QString &name) {
        struct stat status {};
        if (::stat(QFile::encodeName(name).constData(), &status) != 0)
            return read(name);
        const auto [known, fresh] =
            files_.try_emplace(QStringLiteral("%1:%2").arg(quint64(status.st_dev)).arg(quint64(status.st_ino)));
        if (fresh)
            known->second = read(name);
        return known->second;
    }

    QString read(const QString &name) {
        const std::optional<QByteArray> bytes = theme_files::readRegularFile(name, theme_files::maxPictureBytes);
        if (!bytes) {
            leftOut(name, QStringLiteral("is no file that may be read"));
            return {};
        }
        // Qt reads the copy whenever it polishes a widget: it gets the decoder's pixels, written
        // here as a PNG file, never the file it was given. No widget shows more pixels than the
        // screen has.
        QImage image = picture_decoder::decode(name, *bytes);
        const QSize screen = screenPixels();
        if (!screen.isEmpty() && (image.width() > screen.width() || image.height() > screen.height()))
            image = image.scaled(screen, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        QByteArray png;
        QBuffer buffer(&png);
        if (image.isNull() || !buffer.open(QIODevice::WriteOnly) || !image.save(&buffer, "PNG"))
            return {};
        const qint64 pixels = qint64(image.width()) * image.height();
        if (png.size() > theme_files::maxPictureBytes - heldBytes_ ||
            pixels > theme_files::maxPicturePixels - heldPixels_) {
            leftOut(name, QStringLiteral("would take the sheet's pictures past %1 bytes or %2 pixels")
                              .arg(theme_files::maxPictureBytes)
                              .arg(theme_files::maxPicturePixels));
            return {};
        }
        heldBytes_ += png.size();
        heldPixels_ += pixels;
        const QString file = QString::number(copies_.size()) + QStringLiteral(".png");
        copies_.emplace_back(file, png);
        return QLatin1Char(':') + folder_ + QLatin1Char('/') + file;
    }

    QString folder_ = freshFolder();
    std::map<QString, QString> paths_; // by url argument, for a picture named again
    std::map<QString, QString> files_; // by the file's device and inode
    std::vector<std::pair<QString, QByteArray>> copies_;
    qint64 heldBytes_ = 0, heldPixels_ = 0;
};

} // namespace

QString checkedStyleSheet(const QString &sheet) {
    // Any "\" left is an escape Qt reads as the character after it, in any token: "ur\l(" is a
    // url. The check would read the sheet otherwise.
    const QString text = unescaped(sheet);
    if (text.contains(u'\\')) {
        VEMO_ERR("style sheet: holds an escape that Qt reads its own way; not applied");
        return {};
    }
    // Qt reads a sheet that begins so from the file it names.
    if (text.startsWith(QLatin1String("file:///"))) {
        VEMO_ERR("style sheet: names a file to read in its place; not applied");
        return {};
    }
    // Every "url(" is replaced, in comments and strings too, so that no url Qt reads is one the
    // check did not make.
    QString checked;
    checked.reserve(text.size());
    Pictures pictures;
    qsizetype from = 0;
    while (true) {
        const qsizetype at = text.indexOf(QLatin1String("url("), from, Qt::CaseInsensitive);
        if (at < 0)
            break;
        const Url url = urlAt(text, at + 4);
        if (!url.value)
            leftOut(QString(), QStringLiteral("is not a complete url(...)"));
        const QString path = url.value && !url.value->isEmpty() ? pictures.pathOf(*url.value) : QString();
        checked += QStringView(text).mid(from, at - from);
        checked += path.isEmpty() ? QStringLiteral("url()") : QStringLiteral("url(\"%1\")").arg(path);
        from = url.end;
    }
    checked += QStringView(text).mid(from);
    if (!pictures.hold()) {
        VEMO_ERR("style sheet: its pictures could not be held; not applied");
        return {};
    }
    return checked;
}
