/*
 * Gives the program pictures of SVG elements, drawn by the picture decoder, and channel logos. A
 * request passes getRenderer, which settles whether the sheet can be read, then the caches, and
 * only then puts a question to the decoder with ask. When the wait ends without an answer, the
 * caller gets an empty result and _provisional goes up. The answer is then taken later by
 * sheetCame or elementCame. If it brings something to show, picturesCame repeats the requests
 * noted in _again and emits signal_picturesCame, on which widgets repaint. cleanup drops all this
 * state, and answers still under way with it.
 */
#include "Utils/SvgTool.h"

#define VEMO_LOG_SOURCE "src/Utils/SvgTool"

#include <climits>
#include <memory>
#include <set>

#include <QApplication>
#include <QFileInfo>
#include <QGraphicsItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QIconEngine>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>
#include <QSvgRenderer>
#include <QtMath>

#include "ThemeReader/Properties.h"
#include "ThemeReader/ThemeHandler.h"
#include "ThemeReader/VariableHandler.h"
#include "Utils/ErrorLog.h"
#include "Utils/PictureWait.h"
#include "Utils/ScreenGeometryUtils.h"
#include "Utils/SvgStill.h"
#include "Utils/ThemeFiles.h"
#include "Utils/UiClock.h"
#include "morvane/LogoDatabase.h"

SvgTool *SvgTool::_instance = nullptr;

namespace {

// A sheet the decoder gave no answer about (it was stopped at its deadline, or could not be
// started) is asked about again after this long, not at every paint.
constexpr int64_t kAskAgainMs = 10000;
// What the decoder spends on a sheet's questions in a run, at most: a few that go past its limits
// (each holds it up to the limit), and in all far more than a theme's sheet costs at its first
// start on a busy machine. Past it, its further elements are not drawn in the run; what was drawn
// stays.
constexpr int kMaxOverLimit = 3;
constexpr int64_t kMaxSheetWaitMs = 60000;
// The elements' pixels kept at most: every icon of a theme at the sizes it is shown at, many
// times over. The oldest go first, and are drawn again when asked for.
constexpr qint64 kMaxPixelBytes = qint64(256) << 20;
constexpr std::size_t kMaxPixelEntries = 8192;

// The device pixels of the screen for each of the interface's pixels.
qreal devicePixelRatio() { return qGuiApp ? qGuiApp->devicePixelRatio() : 1.0; }

// Callers append names such as icons/icons.svg directly, so the variable's value has to end in a
// slash.
QString themePath() {
    return VariableHandler::getInstance()->getVariable(QStringLiteral("MIBU_SYS_VARIABLE_THEME_PATH"), true).toString();
}

// The logo folder the channel bar names, relative to the theme folder.
QString logoFolder() {
    Properties *channelBar = ThemeHandler::getInstance()->getPropertiesFile(QStringLiteral("channelbar.properties"));
    return QString::fromStdString(channelBar->getString("channel_icons_path", "channelicons"));
}

LogoDatabase *logoDatabase(const QString &folder) { return ThemeHandler::getInstance()->getLogoDatabase(folder); }

// Whether `path`, links and ".." resolved, is a file below `folder`.
bool isInside(const QString &path, const QString &folder) {
    QString base = QFileInfo(folder).canonicalFilePath();
    const QString file = QFileInfo(path).canonicalFilePath();
    // canonicalFilePath is empty for a path that does not exist, so a missing file or folder
    // counts as not inside.
    if (base.isEmpty() || file.isEmpty())
        return false;
    // Without the slash, the folder /a/logos would also take in /a/logos2/x.png.
    if (!base.endsWith(QLatin1Char('/')))
        base += QLatin1Char('/');
    return file.startsWith(base);
}

// Width only or height only keeps the aspect ratio, both stretch, anything else is unscaled.
QPixmap scaled(const QPixmap &pixmap, int width, int height) {
    if (pixmap.isNull())
        return pixmap;
    if (width > 0 && height == 0)
        return pixmap.scaledToWidth(width, Qt::FastTransformation);
    if (width == 0 && height > 0)
        return pixmap.scaledToHeight(height, Qt::FastTransformation);
    if (width > 0 && height > 0)
        return pixmap.scaled(width, height, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    return pixmap;
}

// Shows the pixels that came where they are drawn at paint time (item delegates, icons): every
// widget is repainted, and every item of a scene drawn again, whatever it keeps of its drawing.
void repaintAll() {
    if (!qobject_cast<QApplication *>(QCoreApplication::instance()))
        return;
    // A set, so that a scene shown in several views is gone through once.
    std::set<QGraphicsScene *> scenes;
    for (QWidget *widget : QApplication::allWidgets()) {
        if (auto *view = qobject_cast<QGraphicsView *>(widget); view && view->scene())
            scenes.insert(view->scene());
        if (widget->isVisible())
            widget->update();
    }
    // An item that caches its drawing is not drawn anew by an update of its view, so each item is
    // told itself.
    for (QGraphicsScene *scene : scenes)
        for (QGraphicsItem *item : scene->items())
            item->update();
}

// An icon whose pixels are the element's as the tool has them when it is painted: at `size`, or
// at its own size when that is empty.
class ElementIconEngine : public QIconEngine {
public:
    ElementIconEngine(QString file, QString id, QSize size) : file_(std::move(file)), id_(std::move(id)), size_(size) {}

    // `asked` is in device pixels.
    QPixmap pixmap(const QSize &asked, QIcon::Mode mode, QIcon::State) override {
        // Asked of the tool at each call and not kept here, so an icon made before its pixels came
        // shows them at a later paint.
        QPixmap shown = size_.isEmpty() ? SvgTool::getInstance()->loadIconFromSvg(file_, id_)
                                        : SvgTool::getInstance()->getIconPixmap(file_, id_, size_);
        if (shown.isNull() || asked.isEmpty())
            return shown;
        // Only shrinks: 64x32 asked at 32x32 becomes 32x16, while 16x16 asked at 32x32 stays as it
        // is.
        if (shown.width() > asked.width() || shown.height() > asked.height())
            shown = shown.scaled(asked, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        // The palette and the style belong to QApplication; without one, the other modes show the
        // normal picture.
        if (mode != QIcon::Normal && qobject_cast<QApplication *>(QCoreApplication::instance())) {
            QStyleOption option;
            option.palette = QApplication::palette();
            shown = QApplication::style()->generatedIconPixmap(mode, shown, &option);
        }
        return shown;
    }
    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override {
        // On a device of ratio 2, a rectangle of 20x20 asks for 40x40 device pixels. A picture of
        // 40x20 that comes back is drawn 20x10, with 5 left above and below.
        const qreal ratio = painter->device() ? painter->device()->devicePixelRatio() : 1.0;
        QPixmap shown = pixmap((QSizeF(rect.size()) * ratio).toSize(), mode, state);
        if (shown.isNull())
            return;
        shown.setDevicePixelRatio(ratio);
        const QSizeF drawn = QSizeF(shown.size()) / ratio;
        painter->drawPixmap(QRectF(QPointF(rect.x() + (rect.width() - drawn.width()) / 2,
                                           rect.y() + (rect.height() - drawn.height()) / 2),
                                   drawn),
                            shown, QRectF(shown.rect()));
    }
    QSize actualSize(const QSize &asked, QIcon::Mode, QIcon::State) override {
        const QSize own = size();
        return own.width() > asked.width() || own.height() > asked.height() ? own.scaled(asked, Qt::KeepAspectRatio)
                                                                            : own;
    }
    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override { return {size()}; }
    QIconEngine *clone() const override { return new ElementIconEngine(file_, id_, size_); }
    QString key() const override { return QStringLiteral("vemo_svg_element"); }

private:
    QSize size() const {
        // Without a size of its own the icon takes the element's, in interface pixels rather than
        // device pixels.
        return size_.isEmpty() ? SvgTool::getInstance()->loadIconFromSvg(file_, id_).deviceIndependentSize().toSize()
                               : size_;
    }

    const QString file_, id_;
    const QSize size_;
};

} // namespace

SvgTool *SvgTool::getInstance() {
    if (!_instance) {
        _instance = new SvgTool();
        connect(_instance, &SvgTool::signal_picturesCame, _instance, &repaintAll);
    }
    return _instance;
}

SvgTool::~SvgTool() { cleanup(); }

// Returns a renderer in every case, but one without content, and so not valid, until the sheet is
// found readable. The pointer belongs to _renderers and must not be used after cleanup. The file
// is read at the first call only; later calls go on from the state in _sheets, and return at once
// when the sheet is settled.
QSvgRenderer *SvgTool::getRenderer(QString file) {
    auto &renderer = _renderers[file];
    if (!renderer) {
        renderer = std::make_unique<QSvgRenderer>();
        Sheet &sheet = _sheets[file];
        std::optional<QByteArray> bytes = theme_files::readRegularFile(file, theme_files::maxSvgBytes);
        // A file made later is not read until cleanup.
        sheet.settled = !bytes;
        if (bytes) {
            sheet.bytes = std::move(*bytes);
            sheet.digest = picture_decoder::digestOf(sheet.bytes);
        }
    }
    Sheet &sheet = _sheets[file];
    if (sheet.settled)
        return renderer.get();
    // After an answer of Unknown the sheet rests until askAgainAt. Raising the count tells callers
    // that what they get now is not final.
    if (UiClock::nowMs() < sheet.askAgainAt) {
        ++_provisional;
        return renderer.get();
    }
    if (const std::optional<bool> known = _measures.sheetReads(sheet.digest)) {
        sheet.settled = true;
        sheet.readable = *known;
    } else {
        // A sheet has one question open at a time; a call made meanwhile waits on the same one.
        if (!sheet.reading) {
            sheet.reading = std::make_shared<Question>();
            picture_wait::watchApplicationEnd();
            picture_decoder::readSheetWaited(
                file, sheet.bytes, sheet.digest,
                answerTo(file, sheet.cost, sheet.reading, [file, reading = sheet.reading] {
                    getInstance()->sheetCame(file, reading, true);
                }));
        }
        // A copy, because sheetCame resets sheet.reading before it takes the answer; a reference
        // to that member would be null by then.
        const std::shared_ptr<Question> reading = sheet.reading;
        if (reading->waitForIt())
            sheetCame(file, reading, false);
        else
            sheet.givenUp = true;
        if (!sheet.settled) {
            ++_provisional;
            return renderer.get();
        }
    }
    // Reached only by the call that finds the sheet settled for the first time. A sheet settled by
    // a late answer is loaded in sheetCame.
    if (sheet.readable)
        renderer->load(theme_files::withoutAnimation(sheet.bytes));
    return renderer.get();
}

void SvgTool::sheetCame(const QString &file, const std::shared_ptr<Question> &question, bool late) {
    const auto found = _sheets.find(file);
    // The same answer can arrive twice, through the call that waited and through the one handed
    // over. The first resets reading, so the second no longer finds its question and stops here.
    // An answer that comes after cleanup finds no sheet, or one with another question.
    if (found == _sheets.end() || found->second.reading != question)
        return;
    Sheet &sheet = found->second;
    sheet.reading.reset();
    // True when an earlier caller went away with nothing, even if a later one is now waiting and
    // takes the answer: that earlier caller has to be told.
    const bool heard = late || std::exchange(sheet.givenUp, false);
    const picture_decoder::Verdict verdict = question->take().value_or(picture_decoder::SheetAnswer()).verdict;
    _measures.setSheetReads(sheet.digest, verdict);
    saveLater();
    if (verdict == picture_decoder::Verdict::Unknown) {
        sheet.askAgainAt = UiClock::nowMs() + kAskAgainMs;
        return;
    }
    sheet.settled = true;
    sheet.readable = verdict == picture_decoder::Verdict::Within;
    // When the answer is not late, getRenderer called this and loads the renderer itself
    // afterwards.
    if (late && sheet.readable)
        _renderers[file]->load(theme_files::withoutAnimation(sheet.bytes));
    if (heard)
        picturesCame();
}

picture_decoder::SheetAnswered SvgTool::answerTo(const QString &file, const std::shared_ptr<SheetCost> &cost,
                                                 const std::shared_ptr<Question> &question,
                                                 std::function<void()> taken) {
    // give comes before handOver, since the function handed over takes the answer out of the
    // question. The callback uses only what it holds itself, the cost and the question being
    // shared, and leaves the tool's maps to that function.
    return [file, cost, question, taken = std::move(taken)](picture_decoder::SheetAnswer answer) {
        if (cost->add(answer.verdict, answer.decoderMs))
            VEMO_ERR("%s: no more of its elements are drawn in this run: they took the decoder %lld ms, and %d went "
                     "past its limits",
                     qUtf8Printable(file), static_cast<long long>(cost->decoderMs()), cost->overLimit());
        question->give(std::move(answer));
        picture_wait::handOver(taken);
    };
}

bool SvgTool::SheetCost::open() const {
    const std::lock_guard<std::mutex> lock(mutex_);
    return openLocked();
}

// Call with mutex_ held. add needs this test twice under one lock, and a std::mutex must not be
// locked again by the thread that holds it.
bool SvgTool::SheetCost::openLocked() const { return overLimit_ < kMaxOverLimit && decoderMs_ < kMaxSheetWaitMs; }

// Returns true only for the answer that uses up the sheet's allowance, so that answerTo logs it
// once. With two answers past the limits, a third returns true; a fourth returns false, since the
// cost was closed before it.
bool SvgTool::SheetCost::add(picture_decoder::Verdict verdict, int64_t decoderMs) {
    const std::lock_guard<std::mutex> lock(mutex_);
    const bool wasOpen = openLocked();
    decoderMs_ += decoderMs;
    overLimit_ += verdict == picture_decoder::Verdict::OverLimit ? 1 : 0;
    return wasOpen && !openLocked();
}

int SvgTool::SheetCost::overLimit() const {
    const std::lock_guard<std::mutex> lock(mutex_);
    return overLimit_;
}

int64_t SvgTool::SheetCost::decoderMs() const {
    const std::lock_guard<std::mutex> lock(mutex_);
    return decoderMs_;
}

// getRenderer has to run first, as it creates the entry and asks about the sheet if need be. Null
// means either not readable or not known yet; only a change in _provisional tells the two apart.
SvgTool::Sheet *SvgTool::readableSheet(const QString &file) {
    getRenderer(file);
    Sheet &sheet = _sheets[file];
    return sheet.readable ? &sheet : nullptr;
}

// Queued, so that measures taken in one turn of the event loop are written together. unsaved is
// asked again when the turn comes, as cleanup may have saved in between.
void SvgTool::saveLater() {
    if (_savePosted || !_measures.unsaved())
        return;
    _savePosted = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            _savePosted = false;
            if (_measures.unsaved())
                _measures.save();
        },
        Qt::QueuedConnection);
}

void SvgTool::picturesCame() {
    if (_cameSaid)
        return;
    // Answers that come before the queued call runs share one round of asking and one signal.
    _cameSaid = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            // Cleared before the requests run, so that an answer taken during them can post
            // another round.
            _cameSaid = false;
            // Moved out first because the requests themselves insert into and erase from _again,
            // which would disturb a loop over it.
            const std::map<QString, std::function<void()>> again = std::move(_again);
            _again.clear();
            for (const auto &[key, ask] : again)
                ask();
            // Comes after the requests, so that listeners find in the caches what those have
            // fetched.
            emit signal_picturesCame();
        },
        Qt::QueuedConnection);
}

// provisional is the count the caller read before it began. If it was 7 and is still 7, no answer
// was missing and the note is erased; if it is 8, something was, and the request is noted to run
// again. One note is held for a key, the latest.
void SvgTool::askAgainUnlessWhole(const QString &key, uint64_t provisional, std::function<void()> ask) {
    if (_provisional == provisional)
        _again.erase(key);
    else
        _again.insert_or_assign(key, std::move(ask));
}

std::optional<picture_decoder::SheetAnswer> SvgTool::ask(const QString &file, Sheet &sheet, const PixelKey &key) {
    auto found = _asked.find(key);
    if (found == _asked.end()) {
        const auto question = std::make_shared<Question>();
        // Entered before the decoder is asked, so that the answer finds its entry however soon it
        // comes. The ratio is kept because the screen's may have changed by the time a late answer
        // arrives.
        found = _asked.emplace(key, Asked{file, devicePixelRatio(), question}).first;
        picture_wait::watchApplicationEnd();
        picture_decoder::SheetAnswered answered =
            answerTo(file, sheet.cost, question, [key, question] { getInstance()->elementCame(key, question, true); });
        // Reads the cost when it is called, not when the question is made, so a sheet closed by
        // other answers in the meantime is noticed.
        auto wanted = [cost = sheet.cost] { return cost->open(); };
        const auto &[digest, id, width, height] = key;
        if (width == 0 && height == 0)
            picture_decoder::measureElementWaited(file, sheet.bytes, digest, id, std::move(answered), wanted);
        else
            picture_decoder::drawElementWaited(file, sheet.bytes, digest, id, QSize(width, height),
                                               std::move(answered), wanted);
    }
    // A copy, since elementCame erases the entry that holds the question.
    const std::shared_ptr<Question> question = found->second.question;
    std::optional<picture_decoder::SheetAnswer> answer;
    if (question->waitForIt())
        answer = elementCame(key, question, false);
    else
        found->second.givenUp = true;
    // An answer that did not come and one of Unknown both leave the result open. A refusal is
    // final and does not count.
    if (!answer || answer->verdict == picture_decoder::Verdict::Unknown)
        ++_provisional;
    return answer;
}

// Takes an answer in, for the waiting call or for a late one, and returns nothing if the other was
// faster. key is still read after the entry is erased, so it must not be a reference to the key
// inside _asked.
std::optional<picture_decoder::SheetAnswer>
SvgTool::elementCame(const PixelKey &key, const std::shared_ptr<Question> &question, bool late) {
    const auto found = _asked.find(key);
    if (found == _asked.end() || found->second.question != question)
        return std::nullopt;
    const qreal ratio = found->second.ratio;
    const bool heard = late || found->second.givenUp;
    _asked.erase(found);
    std::optional<picture_decoder::SheetAnswer> answer = question->take();
    if (!answer)
        return std::nullopt;
    const auto &[digest, id, width, height] = key;
    const QSize size(width, height);
    // A key of 0x0 stands for a question about bounds; one with a real size is about pixels.
    if (size.isEmpty()) {
        _measures.setBounds(digest, id, answer->verdict, answer->bounds);
        saveLater();
    } else if (answer->verdict == picture_decoder::Verdict::Within) {
        // The pixels are moved into the cache here, so callers find them in _pixels and not in the
        // answer returned.
        keep(key, std::move(answer->pixels), ratio);
    } else if (answer->verdict != picture_decoder::Verdict::Unknown) {
        _measures.setRefused(digest, id, size);
    }
    if (heard && answer->verdict == picture_decoder::Verdict::Within)
        picturesCame();
    return answer;
}

// Empty when the sheet is not readable, the bounds were not found or no answer has come. Bounds
// already known are given even after the sheet's cost is used up; only a new question needs it
// open.
QRectF SvgTool::elementBounds(const QString &file, const QString &id) {
    Sheet *sheet = readableSheet(file);
    if (!sheet)
        return {};
    if (const std::optional<QRectF> known = _measures.bounds(sheet->digest, id))
        return *known;
    if (!sheet->cost->open())
        return {};
    const std::optional<picture_decoder::SheetAnswer> answer = ask(file, *sheet, {sheet->digest, id, 0, 0});
    return answer && answer->verdict == picture_decoder::Verdict::Within ? answer->bounds : QRectF();
}

void SvgTool::keep(const PixelKey &key, QImage image, qreal ratio) {
    QPixmap pixmap = QPixmap::fromImage(std::move(image));
    pixmap.setDevicePixelRatio(ratio);
    // Four bytes a pixel: pictures of 1000x1000 count 4000000 bytes each, so 67 of them fit in the
    // 268435456 allowed and the 68th pushes out the first.
    const qint64 bytes = qint64(std::get<2>(key)) * std::get<3>(key) * 4;
    // Oldest means kept first, not unused longest, as a lookup does not move an entry. The test
    // for an empty list ends the loop when a single picture is larger than the limit; it is then
    // kept alone.
    while (!_pixels.oldestFirst.empty() &&
           (_pixels.bytes + bytes > kMaxPixelBytes || _pixels.oldestFirst.size() >= kMaxPixelEntries)) {
        const auto dropped = _pixels.kept.find(_pixels.oldestFirst.front());
        _pixels.bytes -= qint64(dropped->second.width()) * dropped->second.height() * 4;
        _pixels.kept.erase(dropped);
        _pixels.oldestFirst.pop_front();
    }
    _pixels.kept.insert_or_assign(key, pixmap);
    // The list and the map hold the same keys, each once: a picture is asked for only when the map
    // lacks it, and one question is open for a key.
    _pixels.oldestFirst.push_back(key);
    _pixels.bytes += pixmap.isNull() ? 0 : bytes;
}

QPixmap SvgTool::elementPixmap(const QString &file, const QString &id, QSizeF size) {
    Sheet *sheet = readableSheet(file);
    if (!sheet || size.isEmpty())
        return {};
    const qreal ratio = devicePixelRatio();
    const QSizeF exact = size * ratio;
    // Measured at the whole device pixels the drawing touches.
    const QSize device(qCeil(std::min(exact.width(), double(INT_MAX))), qCeil(std::min(exact.height(), double(INT_MAX))));
    const PixelKey key{sheet->digest, id, device.width(), device.height()};
    if (const auto kept = _pixels.kept.find(key); kept != _pixels.kept.end())
        return kept->second;
    // Stands after the cache, so pixels already drawn are still given when the sheet's cost is
    // used up.
    if (_measures.refused(sheet->digest, id, device) || !sheet->cost->open())
        return {};
    // No picture is drawn on more pixels than a picture may have.
    if (qint64(device.width()) * device.height() > theme_files::maxPicturePixels) {
        VEMO_ERR("%s: the element \"%s\" is not drawn at %d x %d, more than %lld pixels", qUtf8Printable(file),
                 qUtf8Printable(id), device.width(), device.height(),
                 static_cast<long long>(theme_files::maxPicturePixels));
        // Recorded as refused, which the check above looks up before this size is measured against
        // the limit again.
        _measures.setRefused(sheet->digest, id, device);
        return {};
    }
    const std::optional<picture_decoder::SheetAnswer> answer = ask(file, *sheet, key);
    if (!answer || answer->verdict != picture_decoder::Verdict::Within)
        return {};
    // Looked up in the cache because elementCame moved the pixels there.
    const auto kept = _pixels.kept.find(key);
    return kept == _pixels.kept.end() ? QPixmap() : kept->second;
}

// An empty size, or an id the sheet does not have, gives true without a question to the decoder.
// Otherwise the element must have been drawn, so false can also mean that its answer has not come
// yet.
bool SvgTool::mayDraw(const QString &file, const QString &id, QSizeF size) {
    QSvgRenderer *renderer = getRenderer(file);
    if (!readableSheet(file))
        return false;
    return size.isEmpty() || !renderer->elementExists(id) || !elementPixmap(file, id, size).isNull();
}

bool SvgTool::isIconValid(QString file, QString id) {
    QSvgRenderer *renderer = getRenderer(file);
    return renderer->isValid() && renderer->elementExists(id);
}

QSize SvgTool::ownSize(const QString &file, const QString &id) {
    // The element's own size is the theme's to choose, so no larger than the screen shows.
    const QSizeF own = elementBounds(file, id).size();
    // Bounds that are empty or not known yet give 0x0, which callers treat as nothing to draw.
    return QSize(int(ScreenGeometryUtils::boundedLength(qMax(0.0, own.width()))),
                 int(ScreenGeometryUtils::boundedLength(qMax(0.0, own.height()))));
}

QPixmap SvgTool::loadIconFromSvg(const QString &file, const QString &id) {
    const uint64_t provisional = _provisional;
    QPixmap pixmap;
    if (isIconValid(file, id)) {
        const QSize own = ownSize(file, id);
        if (!own.isEmpty())
            pixmap = iconPixmap(file, id, own);
    }
    // This key has no size part, so the note stands beside the one iconPixmap makes for the same
    // element.
    askAgainUnlessWhole(file + QChar(0x1f) + id, provisional, [this, file, id] { loadIconFromSvg(file, id); });
    return pixmap;
}

QPixmap SvgTool::iconPixmap(const QString &file, const QString &id, QSize size) {
    // The file is part of the key: one id in two sheets gives two icons.
    const QString key = file + QChar(0x1f) + id + QChar(0x1f) + QString::number(size.width()) + QLatin1Char('x') +
                        QString::number(size.height());
    if (const auto kept = _icons.constFind(key); kept != _icons.constEnd())
        return kept.value();
    const uint64_t provisional = _provisional;
    const qreal ratio = devicePixelRatio();
    // Rounded to the nearest pixel, while elementPixmap rounds up: 13 at a ratio of 1.1 is 14.3,
    // so the icon is 14 wide and the element 15. The copy below then starts at 0 and loses the
    // last column.
    const QSize device = (QSizeF(size) * ratio).toSize();
    QPixmap pixmap;
    if (isIconValid(file, id)) {
        const QSizeF own = elementBounds(file, id).size();
        // The element keeps its own proportions: one of 20x10 in an icon of 48x48 is drawn at
        // 48x24.
        if (!own.isEmpty())
            pixmap = elementPixmap(file, id, own.scaled(QSizeF(size), Qt::KeepAspectRatio));
    }
    // The element's pixels as they are when they fill the icon; centred on a transparent one
    // otherwise, pixel for pixel.
    if (pixmap.size() != device && !device.isEmpty() &&
        qint64(device.width()) * device.height() <= theme_files::maxPicturePixels) {
        // Made even when there are no pixels, so the caller gets a transparent picture of the
        // right size. With 48x24 pixels in a 48x48 icon at ratio 1, the copy goes to 0,12.
        QImage canvas(device, QImage::Format_ARGB32_Premultiplied);
        canvas.fill(Qt::transparent);
        if (!pixmap.isNull()) {
            QImage pixels = pixmap.toImage();
            // Otherwise the painter would draw the pixels smaller by their ratio, half as wide and
            // high at 2.
            pixels.setDevicePixelRatio(1);
            QPainter painter(&canvas);
            painter.setCompositionMode(QPainter::CompositionMode_Source);
            painter.drawImage(QPoint((device.width() - pixels.width()) / 2, (device.height() - pixels.height()) / 2),
                              pixels);
        }
        pixmap = QPixmap::fromImage(std::move(canvas));
        pixmap.setDevicePixelRatio(ratio);
    } else if (pixmap.size() != device) {
        // The icon's size is empty or has more pixels than a picture may have, so nothing is
        // given.
        pixmap = QPixmap();
    }
    // Kept only when no answer was missing; an icon kept too early would stay blank until cleanup.
    // An element that was refused is final, and its blank icon is kept.
    if (_provisional == provisional)
        _icons.insert(key, pixmap);
    askAgainUnlessWhole(key, provisional, [this, file, id, size] { iconPixmap(file, id, size); });
    return pixmap;
}

QIcon SvgTool::getIcon(QString file, QString id, QSize size) {
    if (file.isEmpty() || id.isEmpty())
        return {};
    // Asked now, so that the icon has its pixels at its first paint when they come in time.
    iconPixmap(file, id, size);
    // QIcon takes ownership of the engine. The engine holds names and a size only, so the icon
    // outlives a cleanup of the tool.
    return QIcon(new ElementIconEngine(file, id, size));
}

QIcon SvgTool::getIcon(const QString &file, const QString &id) {
    if (file.isEmpty() || id.isEmpty())
        return {};
    loadIconFromSvg(file, id);
    return QIcon(new ElementIconEngine(file, id, QSize()));
}

QPixmap SvgTool::getIconPixmap(QString file, QString id, QSize size) {
    if (file.isEmpty() || id.isEmpty())
        return {};
    return iconPixmap(file, id, size);
}

// Scaled as a logo is (see scaled()), but drawn by the decoder at that size.
QPixmap SvgTool::defaultIcon(const char *elementId, int width, int height) {
    if (!elementId)
        return {};
    const QString file = themePath() + QStringLiteral("icons/icons.svg");
    const QString id = QLatin1String(elementId);
    if (!isIconValid(file, id))
        return {};
    const QSize own = ownSize(file, id);
    if (own.isEmpty())
        return {};
    // An element of 40x20 asked at width 100 and height 0 becomes 100x50. At least one pixel is
    // kept: 200x4 at width 20 gives 0.4, which rounds to 0 and is raised to 1. own is not empty
    // here, so neither division is by zero.
    QSize size = own;
    if (width > 0 && height == 0)
        size = QSize(width, qMax(1, qRound(own.height() * double(width) / own.width())));
    else if (width == 0 && height > 0)
        size = QSize(qMax(1, qRound(own.width() * double(height) / own.height())), height);
    else if (width > 0 && height > 0)
        size = QSize(width, height);
    // Only the first way notes the request in _again; for another size the caller has to ask anew
    // after signal_picturesCame.
    return size == own ? loadIconFromSvg(file, id) : elementPixmap(file, id, QSizeF(size));
}

QPixmap SvgTool::getDefaultChannelIcon(AvContent::StreamType type, int width, int height) {
    switch (type) {
    case AvContent::STREAM_TYPE_TV:
        return defaultIcon("icon_default_video", width, height);
    case AvContent::STREAM_TYPE_RADIO:
        return defaultIcon("icon_default_audio", width, height);
    default:
        return {};
    }
}

QPixmap SvgTool::getDefaultChannelIcon(AvContent::AvType type, int width, int height) {
    switch (type) {
    case AvContent::AV_TYPE_PROGRAM:
        return defaultIcon("icon_default_video", width, height);
    case AvContent::AV_TYPE_RECORDING:
        return defaultIcon("icon_mmg", width, height);
    default:
        return {};
    }
}

QPixmap SvgTool::getDefaultChannelIcon(AvContent *content, int width, int height) {
    if (!content)
        return {};
    return getDefaultChannelIcon(content->getStreamType(), width, height);
}

QImage SvgTool::getChannelIconWithUrl(QString path) {
    const auto cached = _channelIcons.constFind(path);
    if (cached != _channelIcons.constEnd())
        return cached.value();
    // A missing logo, or one that is not a regular file, is looked for again next time.
    if (path.isEmpty() || _channelIconsComing.contains(path) || !QFileInfo(path).isFile())
        return {};
    // Entered before askPixmap, which may call came before it returns; entered afterwards, the
    // path would count as coming for good.
    _channelIconsComing.insert(path);
    // Whether askPixmap has returned: a logo that comes after it is one its caller showed none of.
    const auto returned = std::make_shared<bool>(false);
    const auto came = [this, path, returned, asked = _channelIconsAsked](theme_files::SharedPixmap logo) {
        // The counter has moved on if the logos were forgotten after this was asked, and the
        // answer is dropped, so it cannot fill the new cache or take away the mark of a newer
        // question.
        if (asked != _channelIconsAsked)
            return;
        _channelIconsComing.remove(path);
        // A file the decoder leaves out stays a null image until the cache is cleared; one that went
        // meanwhile is looked for again.
        if (logo->isNull() && !QFileInfo(path).isFile())
            return;
        _channelIcons.insert(path, logo->toImage());
        // A logo that came during askPixmap is returned by the lookup at the end, so no repaint is
        // needed for it.
        if (*returned)
            picturesCame();
    };
    theme_files::askPixmap(this, path, came);
    *returned = true;
    // Finds the logo if it came at once; otherwise a null image goes out, and the path stays
    // marked as coming.
    const auto held = _channelIcons.constFind(path);
    return held != _channelIcons.constEnd() ? held.value() : QImage();
}

bool SvgTool::channelIconsComing() const { return !_channelIconsComing.isEmpty(); }

QPixmap SvgTool::logo(const QString &path, int width, int height) {
    return scaled(QPixmap::fromImage(getChannelIconWithUrl(path)), width, height);
}

QPixmap SvgTool::getChannelIcon(AvContent *content, int width, int height) {
    if (!content)
        return {};
    const QString folder = logoFolder();
    const QString path = QString::fromStdString(logoDatabase(folder)->getFilename(content));
    // A content's logo address comes from broadcast data or a plug-in: it must not open files
    // outside the theme's logos.
    if (!isInside(path, themePath() + folder))
        return {};
    return logo(path, width, height);
}

QPixmap SvgTool::getChannelIcon(std::string id, int width, int height) {
    if (id.empty())
        return {};
    return logo(QString::fromStdString(logoDatabase(logoFolder())->getFilename(id)), width, height);
}

void SvgTool::clearChannelIconsCache() { forgetChannelIcons(); }

void SvgTool::forgetChannelIcons() {
    _channelIcons.clear();
    _channelIconsComing.clear();
    // Makes the answers to earlier questions recognisable as old; emptying the set alone would not
    // stop them.
    ++_channelIconsAsked;
}

void SvgTool::keepShown(QObject *context, const QString &role, std::function<void()> show) {
    const QString name = QStringLiteral("vemo_svg_shown:") + role;
    // One follower for each role and context: asking again under the same role replaces the
    // earlier function instead of adding a second. The follower is a child of context, so the
    // connection ends when context is destroyed.
    delete context->findChild<QObject *>(name, Qt::FindDirectChildrenOnly);
    auto *follower = new QObject(context);
    follower->setObjectName(name);
    connect(this, &SvgTool::signal_picturesCame, follower, show);
    // show runs at once here and again at each signal, so it has to bear being repeated.
    show();
}

AwaitedLogos::AwaitedLogos(QObject *owner, std::function<void()> retake)
    : owner_(owner), retake_(std::move(retake)) {}

void AwaitedLogos::add(int id) {
    SvgTool *tool = SvgTool::getInstance();
    // Asks whether any logo is coming, not whether this id's is, so an id may be added whose own
    // logo is already there.
    if (!tool->channelIconsComing())
        return;
    if (!following_) {
        // Set before keepShown, which runs retake_ at once: if that calls add again, it does not
        // start a second follower. This first run happens before id is in ids_.
        following_ = true;
        tool->keepShown(owner_, QStringLiteral("awaited logos"), retake_);
    }
    ids_.insert(id);
}

int SvgTool::questionsComing() const {
    // A signal posted but not yet sent counts as one, so zero means that the listeners have been
    // told as well. Logos still coming are not counted.
    int coming = int(_asked.size()) + (_cameSaid ? 1 : 0);
    for (const auto &[file, sheet] : _sheets)
        coming += sheet.reading ? 1 : 0;
    return coming;
}

void SvgTool::cleanup() {
    // Saved first, since forget at the end drops the measures from memory.
    if (_measures.unsaved())
        _measures.save();
    forgetChannelIcons();
    _icons.clear();
    _renderers.clear();
    // Answers still coming are not taken.
    _sheets.clear();
    // Late answers look their question up in these maps and give up when it is not there, so
    // emptying both is enough to have them ignored.
    _asked.clear();
    _again.clear();
    _pixels = {};
    _measures.forget();
}
