#include "pictures/ThemeStyleSheet.h"

#define VEMO_LOG_SOURCE "src/pictures/ThemeStyleSheet"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include <QApplication>
#include <QWidget>
#include <QBuffer>
#include <QCoreApplication>
#include <QEvent>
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
#include "pictures/PictureKey.h"
#include "pictures/PictureStore.h"
#include "pictures/ThemePictures.h"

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

// Which widgets a rule may reach, read loosely from its selectors: of each, its last part's type
// or class and its name. Qt decides which widgets a rule reaches; a widget taken here for one it
// does not reach only makes a copy larger, never one that a reached widget shows smaller.
struct Reach {
    QByteArray type; // empty: any
    QString name;    // empty: any
    bool self = false; // declarations outside a rule: the widget the sheet is applied to
};

// `text` without its comments and what stands in brackets (attribute selectors), which may hold
// any character.
QString withoutCommentsAndBrackets(const QString &text) {
    QString out;
    for (qsizetype i = 0; i < text.size();) {
        if (text[i] == u'/' && i + 1 < text.size() && text[i + 1] == u'*') {
            const qsizetype close = text.indexOf(QLatin1String("*/"), i + 2);
            i = close < 0 ? text.size() : close + 2;
        } else if (text[i] == u'[') {
            const qsizetype close = text.indexOf(u']', i + 1);
            i = close < 0 ? text.size() : close + 1;
        } else {
            out += text[i++];
        }
    }
    return out;
}

// The reach of the rule a url at `at` stands in.
std::vector<Reach> reachAt(const QString &text, qsizetype at) {
    const qsizetype open = text.lastIndexOf(u'{', at);
    if (open < 0 || text.lastIndexOf(u'}', at) > open)
        return {Reach{{}, {}, true}};
    const qsizetype previous = text.lastIndexOf(u'}', open);
    std::vector<Reach> reach;
    const QString selectors = withoutCommentsAndBrackets(text.mid(previous + 1, open - previous - 1));
    for (const QString &selector : selectors.split(u',')) {
        QString last = selector.simplified().replace(u'>', u' ').simplified().section(u' ', -1);
        last = last.left(last.indexOf(u':') < 0 ? last.size() : last.indexOf(u':'));
        Reach one;
        qsizetype i = 0;
        while (i < last.size() && last[i] != u'#' && last[i] != u'.')
            ++i;
        one.type = last.left(i).replace(QLatin1String("--"), QLatin1String("::")).toLatin1();
        while (i < last.size()) {
            const QChar kind = last[i];
            qsizetype end = i + 1;
            while (end < last.size() && last[end] != u'#' && last[end] != u'.')
                ++end;
            const QString word = last.mid(i + 1, end - i - 1);
            if (kind == u'#')
                one.name = word;
            else
                one.type = word.toLatin1(); // a class selector: of that class, which inherits it
            i = end;
        }
        if (one.type == "*")
            one.type.clear();
        reach.push_back(std::move(one));
    }
    return reach;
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
                // Qt stretches a border-image over the widget, unless the sheet cuts it into
                // borders by the picture's own pixels.
                const bool stretched =
                    propertyAt(text, at) == QLatin1String("border-image") && !cutsBorders(text, url.end);
                use.picture = pictureOf(*url.value, stretched ? reachAt(text, at) : std::vector<Reach>(), stretched);
            }
            uses_.push_back(use);
            from = url.end;
        }
        if (std::any_of(pictures_.begin(), pictures_.end(), [](const auto &p) { return p.second.stretched; })) {
            if (QCoreApplication *application = QCoreApplication::instance())
                application->installEventFilter(this);
            const QList<QWidget *> shown = widget_ ? widget_->findChildren<QWidget *>() << widget_.data()
                                                   : QApplication::allWidgets();
            for (QWidget *one : shown)
                grow(one);
        }
        askGrown();
        apply();
    }

private:
    struct Picture {
        QString name; // as the sheet first named it
        QString file; // its file and version
        bool stretched = false;
        std::vector<Reach> reach; // of the rules that stretch it
        QSize asked, wanted;      // a stretched one's box: asked for, and what the widgets need
        std::shared_ptr<const HeldTree> copy; // none: not there (yet)
    };

    // The key of the picture `name` names, as it is shown: at its own size, or stretched over the
    // widgets the rules reach.
    QString pictureOf(const QString &name, std::vector<Reach> reach, bool stretched) {
        const std::optional<pictures::Digest> identity = pictures::fileIdentity(name);
        const QString file = identity ? QString::fromLatin1(pictures::hexOf(*identity)) : QStringLiteral("name:") + name;
        const QString key = file + (stretched ? QStringLiteral("/stretched") : QStringLiteral("/own"));
        const auto [entry, fresh] = pictures_.try_emplace(key);
        Picture &picture = entry->second;
        if (fresh) {
            picture.name = name;
            picture.file = file;
            picture.stretched = stretched;
            if (!stretched)
                ask(key, QSize());
        }
        picture.reach.insert(picture.reach.end(), reach.begin(), reach.end());
        return key;
    }

    // Asks for a picture in `box` (at its own size when empty), unless a sheet applied before
    // holds that copy.
    void ask(const QString &key, QSize box) {
        Picture &picture = pictures_.at(key);
        picture.asked = box;
        if (std::shared_ptr<const HeldTree> held = sharedCopies()[sharedKey(picture)].lock()) {
            hold(picture, std::move(held));
            return;
        }
        // What comes later is applied once for all that came in a pass.
        const pictures::Asking asking(this, QStringLiteral("pictures"), [this] { apply(); });
        pictures::askPixmapWithin(this, picture.name, box,
                                  [this, key, box](const QPixmap &pixels) { took(key, box, pixels); });
    }

    static QString sharedKey(const Picture &picture) {
        return QStringLiteral("%1/%2x%3").arg(picture.file).arg(picture.asked.width()).arg(picture.asked.height());
    }

    bool inScope(const QWidget *widget) const {
        return application_ || (widget_ && (widget == widget_ || widget_->isAncestorOf(widget)));
    }

    static bool reaches(const Reach &reach, const QWidget *widget, bool applied) {
        if (reach.self)
            return applied;
        return (reach.type.isEmpty() || widget->inherits(reach.type.constData())) &&
               (reach.name.isEmpty() || widget->objectName() == reach.name);
    }

    // Notes the size `widget` shows in device pixels for each stretched picture its rules may
    // reach. A stretched picture is drawn as large as fits in a square of the longer side of the
    // largest widget that shows it, no larger than the screen: Qt then only makes its pixels
    // smaller, whatever its proportions and the widget's. Returns whether one wants more than
    // it asked for.
    bool grow(const QWidget *widget) {
        if (!inScope(widget))
            return false;
        const QSize screen = screenPixels();
        const QSizeF shown = QSizeF(widget->size()) * widget->devicePixelRatioF();
        int side = int(std::ceil(std::max(shown.width(), shown.height())));
        if (!screen.isEmpty())
            side = std::min(side, std::max(screen.width(), screen.height()));
        bool more = false;
        for (auto &[key, picture] : pictures_) {
            if (!picture.stretched || side <= picture.wanted.width() ||
                std::none_of(picture.reach.begin(), picture.reach.end(),
                             [&](const Reach &reach) { return reaches(reach, widget, widget == widget_); }))
                continue;
            picture.wanted = QSize(side, side);
            more = more || side > picture.asked.width();
        }
        return more;
    }

    // Asks again for each stretched picture that the widgets want larger than it was asked.
    void askGrown() {
        growPending_ = false;
        for (auto &[key, picture] : pictures_)
            if (picture.stretched && picture.wanted.width() > picture.asked.width())
                ask(key, picture.wanted);
    }

    bool eventFilter(QObject *object, QEvent *event) override {
        if ((event->type() == QEvent::Resize || event->type() == QEvent::Show) && object->isWidgetType() &&
            grow(static_cast<QWidget *>(object)) && !growPending_) {
            growPending_ = true;
            QMetaObject::invokeMethod(this, [this] {
                askGrown();
                apply();
            }, Qt::QueuedConnection);
        }
        return false;
    }

    // Counts the copy in the sheet's bound in place of the one it replaces, or leaves it out past
    // that bound: the copies a sheet holds, as PNG files and as the pixels Qt decodes them to,
    // take at most what the picture store may keep.
    void hold(Picture &picture, std::shared_ptr<const HeldTree> copy) {
        const qint64 before = picture.copy ? costOf(*picture.copy) : 0;
        if (costOf(*copy) - before > pictures::maxBytes() - heldBytes_) {
            leftOut(picture.name, QStringLiteral("would take the sheet's pictures past %1 bytes").arg(pictures::maxBytes()));
            return;
        }
        heldBytes_ += costOf(*copy) - before;
        heldPixels_ += copy->pixels() - (picture.copy ? picture.copy->pixels() : 0);
        // The sheet Qt holds names the copy replaced until it is applied again.
        if (picture.copy)
            replaced_.push_back(std::move(picture.copy));
        picture.copy = std::move(copy);
        // Qt decodes a copy again at each widget's polish unless its cache of pixmaps holds it.
        static const int defaultCacheKb = QPixmapCache::cacheLimit();
        QPixmapCache::setCacheLimit(
            std::max(QPixmapCache::cacheLimit(), defaultCacheKb + int(heldPixels_ * 4 / 1024) + 1));
    }

    static qint64 costOf(const HeldTree &copy) { return copy.bytes() + 4 * copy.pixels(); }

    void took(const QString &key, QSize box, const QPixmap &pixels) {
        Picture &picture = pictures_.at(key);
        if (box != picture.asked)
            return; // asked larger since
        std::shared_ptr<const HeldTree> copy = copyOf(picture.name, pixels);
        if (!copy)
            return;
        for (auto i = sharedCopies().begin(); i != sharedCopies().end();)
            i = i->second.expired() ? sharedCopies().erase(i) : std::next(i);
        sharedCopies()[sharedKey(picture)] = copy;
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
        // Qt polishes every widget the sheet reaches again each time it is set.
        if (sheet == set_)
            return;
        set_ = sheet;
        set(sheet);
        replaced_.clear();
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
    std::map<QString, Picture> pictures_; // by file, its version and how it is shown
    qint64 heldBytes_ = 0, heldPixels_ = 0;
    bool growPending_ = false;
    std::optional<QString> set_; // the sheet last set
    std::vector<std::shared_ptr<const HeldTree>> replaced_;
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
