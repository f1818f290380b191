#include "pictures/ThemeStyleSheet.h"

#define VEMO_LOG_SOURCE "src/pictures/ThemeStyleSheet"

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include <QApplication>
#include <QWidget>
#include <QBuffer>
#include <QCoreApplication>
#include <QFile>
#include <QGuiApplication>
#include <QPixmap>
#include <QPixmapCache>
#include <QPointer>
#include <QResource>
#include <QScreen>
#include <QStringView>

#include "Utils/ErrorLog.h"
#include "Utils/ThemeFiles.h"
#include "pictures/PictureStore.h"
#include "pictures/ThemePictures.h"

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

// A picture's copy as a resource tree of its own, in a folder no resource of the program or the
// theme lies in (Qt reads a path from the first tree that holds it), registered while it is held.
class HeldTree {
public:
    HeldTree(QByteArray png, qint64 pixels)
        : bytes_(png.size()), pixels_(pixels), tree_(resourceTree({{QStringLiteral("0.png"), std::move(png)}})) {
        static int made = 0;
        do
            folder_ = QStringLiteral("/theme-style-sheet-%1").arg(++made);
        while (QResource(QLatin1Char(':') + folder_).isValid());
        registered_ = QResource::registerResource(reinterpret_cast<const uchar *>(tree_.constData()), folder_);
    }
    ~HeldTree() {
        if (registered_)
            QResource::unregisterResource(reinterpret_cast<const uchar *>(tree_.constData()), folder_);
    }
    HeldTree(const HeldTree &) = delete;
    HeldTree &operator=(const HeldTree &) = delete;
    // The path Qt reads the copy by; empty when it could not be registered.
    QString path() const { return registered_ ? QLatin1Char(':') + folder_ + QStringLiteral("/0.png") : QString(); }
    qint64 bytes() const { return bytes_; }
    qint64 pixels() const { return pixels_; }

private:
    qint64 bytes_, pixels_;
    QByteArray tree_;
    QString folder_;
    bool registered_ = false;
};

// The copies the sheets applied hold, by file, its version and the box an SVG is drawn in: a
// sheet applied again shares them rather than asking for them again.
std::map<QString, std::weak_ptr<const HeldTree>> &sharedCopies() {
    static std::map<QString, std::weak_ptr<const HeldTree>> copies;
    return copies;
}

// The screen's size in device pixels; empty when there is none.
QSize screenPixels() {
    const QScreen *screen = QGuiApplication::primaryScreen();
    return screen ? (QSizeF(screen->size()) * screen->devicePixelRatio()).toSize() : QSize();
}

void leftOut(const QString &name, const QString &why) {
    VEMO_ERR("style sheet picture \"%s\" %s; left out", qUtf8Printable(name), qUtf8Printable(why));
}

// The property of the declaration a url at `at` stands in, lower case.
QString propertyAt(const QString &text, qsizetype at) {
    qsizetype start = at;
    while (start > 0 && text[start - 1] != u'{' && text[start - 1] != u';' && text[start - 1] != u'}')
        --start;
    const qsizetype colon = text.indexOf(u':', start);
    return colon < 0 || colon > at ? QString() : text.mid(start, colon - start).trimmed().toLower();
}

// Whether the numbers after a border-image's url (from `end`) cut the picture into borders: they
// count its own pixels.
bool cutsBorders(const QString &text, qsizetype end) {
    const qsizetype close = std::min(text.indexOf(u';', end) < 0 ? text.size() : text.indexOf(u';', end),
                                     text.indexOf(u'}', end) < 0 ? text.size() : text.indexOf(u'}', end));
    for (const QString &word : text.mid(end, close - end).simplified().split(u' ', Qt::SkipEmptyParts)) {
        bool number = false;
        const double value = QString(word).remove(QLatin1String("px")).toDouble(&number);
        if (number && value != 0)
            return true;
    }
    return false;
}

// One url of the sheet: where it stands and the picture it names.
struct Use {
    qsizetype at, end;
    QString picture; // the key of its picture; empty for none
};

// A sheet applied to a widget or to the application, with its pictures: a child of what it is
// applied to, replaced by the next sheet applied there.
class AppliedSheet : public QObject {
public:
    AppliedSheet(QObject *parent, QWidget *widget) : QObject(parent), widget_(widget), application_(!widget) {
        setObjectName(objectNameOfIt());
    }
    static QString objectNameOfIt() { return QStringLiteral("vemo-theme-style-sheet"); }

    // Reads the sheet's urls and asks for their pictures, then applies it with those that came.
    // Every "url(" is replaced, in comments and strings too, so that no url Qt reads is one the
    // check did not make.
    void start(const QString &text) {
        text_ = text;
        const QSize screen = screenPixels();
        qsizetype from = 0;
        while (true) {
            const qsizetype at = text.indexOf(QLatin1String("url("), from, Qt::CaseInsensitive);
            if (at < 0)
                break;
            const Url url = urlAt(text, at + 4);
            if (!url.value)
                leftOut(QString(), QStringLiteral("is not a complete url(...)"));
            Use use{at, url.end, {}};
            if (url.value && !url.value->isEmpty()) {
                // Qt stretches a border-image over the widget: an SVG is drawn at the screen's size,
                // which no widget exceeds, unless the sheet cuts it into borders by its own pixels.
                const bool stretched =
                    propertyAt(text, at) == QLatin1String("border-image") && !cutsBorders(text, url.end);
                use.picture = ask(*url.value, stretched ? screen : QSize());
            }
            uses_.push_back(use);
            from = url.end;
        }
        apply();
    }

private:
    struct Picture {
        QString name; // as the sheet first named it
        std::shared_ptr<const HeldTree> copy; // none: not there (yet)
    };

    // The key of the picture `name` names, asked for once for each file, its version and box.
    QString ask(const QString &name, QSize box) {
        struct stat status {};
        const QString file = ::stat(QFile::encodeName(name).constData(), &status) == 0
                                 ? QStringLiteral("%1:%2:%3.%4:%5")
                                       .arg(quint64(status.st_dev))
                                       .arg(quint64(status.st_ino))
                                       .arg(qint64(status.st_mtim.tv_sec))
                                       .arg(qint64(status.st_mtim.tv_nsec))
                                       .arg(qint64(status.st_size))
                                 : QStringLiteral("name:") + name;
        const QString key = QStringLiteral("%1/%2x%3").arg(file).arg(box.width()).arg(box.height());
        const auto [entry, fresh] = pictures_.try_emplace(key);
        if (fresh) {
            entry->second.name = name;
            if (std::shared_ptr<const HeldTree> held = sharedCopies()[key].lock()) {
                hold(entry->second, std::move(held));
            } else {
                // What comes later is applied once for all that came in a pass.
                const pictures::Asking asking(this, QStringLiteral("pictures"), [this] { apply(); });
                pictures::askPixmapWithin(this, name, box, [this, key](const QPixmap &pixels) { took(key, pixels); });
            }
        }
        return key;
    }

    // Counts the copy in the sheet's bound, or leaves it out past it.
    void hold(Picture &picture, std::shared_ptr<const HeldTree> copy) {
        if (copy->bytes() > theme_files::maxPictureBytes - heldBytes_ ||
            copy->pixels() > theme_files::maxPicturePixels - heldPixels_) {
            leftOut(picture.name, QStringLiteral("would take the sheet's pictures past %1 bytes or %2 pixels")
                                      .arg(theme_files::maxPictureBytes)
                                      .arg(theme_files::maxPicturePixels));
            return;
        }
        heldBytes_ += copy->bytes();
        heldPixels_ += copy->pixels();
        picture.copy = std::move(copy);
        // Qt decodes a copy again at each widget's polish unless its cache of pixmaps holds it.
        static const int defaultCacheKb = QPixmapCache::cacheLimit();
        QPixmapCache::setCacheLimit(
            std::max(QPixmapCache::cacheLimit(), defaultCacheKb + int(heldPixels_ * 4 / 1024) + 1));
    }

    void took(const QString &key, const QPixmap &pixels) {
        Picture &picture = pictures_.at(key);
        std::shared_ptr<const HeldTree> copy = copyOf(picture.name, pixels);
        if (!copy)
            return;
        for (auto i = sharedCopies().begin(); i != sharedCopies().end();)
            i = i->second.expired() ? sharedCopies().erase(i) : std::next(i);
        sharedCopies()[key] = copy;
        hold(picture, std::move(copy));
    }

    // Qt reads the copy whenever it polishes a widget: it gets the decoder's pixels, written here
    // as a PNG file, never the file it was given. No widget shows more pixels than the screen has.
    static std::shared_ptr<const HeldTree> copyOf(const QString &name, QPixmap pixels) {
        if (pixels.isNull()) {
            leftOut(name, QStringLiteral("gives no picture"));
            return nullptr;
        }
        const QSize screen = screenPixels();
        if (!screen.isEmpty() && (pixels.width() > screen.width() || pixels.height() > screen.height()))
            pixels = pixels.scaled(screen, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        QByteArray png;
        QBuffer buffer(&png);
        std::shared_ptr<const HeldTree> copy;
        if (buffer.open(QIODevice::WriteOnly) && pixels.save(&buffer, "PNG"))
            copy = std::make_shared<const HeldTree>(std::move(png), qint64(pixels.width()) * pixels.height());
        if (!copy || copy->path().isEmpty()) {
            leftOut(name, QStringLiteral("could not be copied"));
            return nullptr;
        }
        return copy;
    }

    // The sheet with the copies that came, the others' urls emptied.
    void apply() {
        QString sheet;
        sheet.reserve(text_.size());
        qsizetype from = 0;
        for (const Use &use : uses_) {
            const auto found = use.picture.isEmpty() ? pictures_.end() : pictures_.find(use.picture);
            const QString path =
                found != pictures_.end() && found->second.copy ? found->second.copy->path() : QString();
            sheet += QStringView(text_).mid(from, use.at - from);
            sheet += path.isEmpty() ? QStringLiteral("url()") : QStringLiteral("url(\"%1\")").arg(path);
            from = use.end;
        }
        sheet += QStringView(text_).mid(from);
        set(sheet);
    }

    void set(const QString &sheet) {
        auto *application = qobject_cast<QApplication *>(QCoreApplication::instance());
        if (widget_)
            widget_->setStyleSheet(sheet);
        else if (application_ && application)
            application->setStyleSheet(sheet);
    }

    QPointer<QWidget> widget_;
    const bool application_;
    QString text_;
    std::vector<Use> uses_;
    std::map<QString, Picture> pictures_; // by file, its version and box
    qint64 heldBytes_ = 0, heldPixels_ = 0;

};

// The sheet as Qt reads it, with its escapes replaced; empty, with a log line, when Qt would read
// it otherwise than the check does.
std::optional<QString> checkedText(const QString &sheet) {
    // Any "\" left is an escape Qt reads as the character after it, in any token: "ur\l(" is a
    // url. The check would read the sheet otherwise.
    const QString text = unescaped(sheet);
    if (text.contains(u'\\')) {
        VEMO_ERR("style sheet: holds an escape that Qt reads its own way; not applied");
        return std::nullopt;
    }
    // Qt reads a sheet that begins so from the file it names.
    if (text.startsWith(QLatin1String("file:///"))) {
        VEMO_ERR("style sheet: names a file to read in its place; not applied");
        return std::nullopt;
    }
    return text;
}

} // namespace

void applyStyleSheet(QWidget *widget, const QString &sheet) {
    QObject *owner = widget ? static_cast<QObject *>(widget) : QCoreApplication::instance();
    if (!owner)
        return;
    // The sheet before holds its copies until this one has asked for its own: a picture both
    // name is shared, not read again.
    QObject *before = owner->findChild<QObject *>(AppliedSheet::objectNameOfIt(), Qt::FindDirectChildrenOnly);
    auto *applied = new AppliedSheet(owner, widget);
    applied->start(checkedText(sheet).value_or(QString()));
    delete before;
}
