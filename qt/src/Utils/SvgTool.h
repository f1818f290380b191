// Turns named elements of the theme's SVG files into pixmaps and icons, and finds and decodes
// channel logos. The pixels shown of an element are the ones the picture decoder drew, at the
// device pixels they are shown at, under its limits: the program keeps them by the sheet's
// content, the element and the size, and never draws an element from its sheet itself. What the
// decoder found of a sheet (SvgMeasures) is kept too. Pixmaps belong to the user interface's
// thread: so does this tool, which takes no lock.
//
// The interface never waits long for the decoder: each question about a sheet (reading it, an
// element's bounds, an element's pixels at a size) is asked once, and a call waits for its answer
// at most what is left of the interface's wait in this pass of its event loop (PictureWait.h).
// When the answer is not in by then, the call gives what it has now (said for each call), the
// answer is kept when it comes, and signal_picturesCame tells the interface to show it: every
// widget is repainted then, and callers that keep what a call gave ask again (keepShown).
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <tuple>
#include <utility>

#include <QIcon>
#include <QImage>
#include <QMap>
#include <QObject>
#include <QPixmap>
#include <QSet>
#include <QSize>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include "Utils/PictureDecoder.h"
#include "Utils/PictureWait.h"
#include "Utils/SvgMeasures.h"
#include "morvane/AvContent.h"
#include "vemo/vemo_export.h"

class QPaintDevice;
class QRectF;
class QSvgRenderer;

class VEMO_EXPORT SvgTool : public QObject {
    Q_OBJECT
public:
    static SvgTool *getInstance();

    // The renderer of the file, made on first use and kept (also when the file is missing, broken
    // or refused by the decoder, when it is empty) until cleanup. It reads the sheet as the decoder
    // read it, without its animation, once the decoder has read it within its limits: empty while
    // the decoder's answer has not come; when the decoder gave no answer, it is asked again at a
    // later call.
    QSvgRenderer *getRenderer(QString file);
    bool isIconValid(QString file, QString id);
    // The element stretched over `size` (device-independent pixels), as the decoder drew it at
    // the device pixels of the screen (the pixmap's device pixel ratio is the screen's); kept for
    // the next caller. Null when the element is missing, not drawn yet, or the decoder could not
    // draw it within its limits at that size (a log line says so once; it is not asked again in
    // the run).
    QPixmap elementPixmap(const QString &file, const QString &id, QSizeF size);
    // Whether elementPixmap gives the element's pixels at `size`; true for an element the file
    // lacks, which draws nothing.
    bool mayDraw(const QString &file, const QString &id, QSizeF size);
    // The element's bounds in the sheet, as the decoder found them (within its limits: finding
    // them walks all the element draws); empty when not found so (yet), or when the element is
    // missing.
    QRectF elementBounds(const QString &file, const QString &id);
    // The element at its own size (no larger than the screen) on a transparent pixmap; null when
    // the element is missing or its size not known yet.
    QPixmap loadIconFromSvg(const QString &file, const QString &id);
    // The element on a transparent pixmap of `size`: scaled to it as far as its aspect allows and
    // centred, so that an icon is whole whatever size its caller shows it at; transparent while
    // its pixels have not come. Kept once whole. The icon takes the pixels when it is painted, so
    // that it shows them once they came.
    QIcon getIcon(QString file, QString id, QSize size);
    QPixmap getIconPixmap(QString file, QString id, QSize size);
    // The element as loadIconFromSvg gives it, taken when the icon is painted.
    QIcon getIcon(const QString &file, const QString &id);

    // The theme's default icon of a stream or content type, scaled (see scaled()).
    QPixmap getDefaultChannelIcon(AvContent::StreamType type, int width, int height);
    QPixmap getDefaultChannelIcon(AvContent::AvType type, int width, int height);
    // The default icon of the content's stream type; null for a null content.
    QPixmap getDefaultChannelIcon(AvContent *content, int width, int height);

    // The decoded logo file, as the interface's pictures are asked for (theme_files::askPixmap):
    // null while it is coming, and signal_picturesCame tells when it came; null too when the
    // decoder left it out, until the cache is cleared. A missing file is looked for again next
    // time.
    QImage getChannelIconWithUrl(QString path);
    // The content's logo through the theme's logo database, scaled. A logo address the content
    // carries is opened only when it names a file inside the theme's logo folder.
    QPixmap getChannelIcon(AvContent *content, int width, int height);
    // The logo of the channel named `id` in the theme's logo folder, scaled.
    QPixmap getChannelIcon(std::string id, int width, int height);
    // Whether a logo asked for is still coming.
    bool channelIconsComing() const;

    void clearChannelIconsCache();
    void cleanup();

    // Calls `show` now, and again each time pictures came (signal_picturesCame), while `context`
    // lives; a later call for the same context and `role` takes the earlier one's place. For
    // callers that keep what the calls above gave (a label's pixmap, a painter's icons).
    void keepShown(QObject *context, const QString &role, std::function<void()> show);
    // Test control: questions asked of the decoder whose answers have not been taken, and a
    // signal_picturesCame still to come.
    int questionsComing() const;

signals:
    // Answers no call waited for came: what the calls above give may have changed. Once in a pass
    // of the event loop at most.
    void signal_picturesCame();

private:
    SvgTool() = default;
    ~SvgTool() override;
    QPixmap defaultIcon(const char *elementId, int width, int height);
    QPixmap logo(const QString &path, int width, int height);
    // The element's own size, in whole pixels and no larger than the screen; empty when missing.
    QSize ownSize(const QString &file, const QString &id);
    // The pixels of the icon of `size`, kept once whole.
    QPixmap iconPixmap(const QString &file, const QString &id, QSize size);
    // Writes what was measured, once for all that a pass of the event loop measured.
    void saveLater();
    // Says, once in the next pass of the event loop, that answers no call waited for came, once the
    // icons given before are asked for again.
    void picturesCame();
    // Keeps `ask` (under `key`) to be asked again when answers came, when the calls since the
    // count `provisional` gave what may change; forgets it otherwise.
    void askAgainUnlessWhole(const QString &key, uint64_t provisional, std::function<void()> ask);

    // What a sheet's questions cost the decoder in this run: requests that went past its limits,
    // and the time they took. Past a bound, its further elements are not asked for (nor sent to
    // the decoder when asked already). Shared with the decoder's thread.
    class SheetCost {
    public:
        bool open() const;
        // True when this answer closed it.
        bool add(picture_decoder::Verdict verdict, int64_t decoderMs);
        int overLimit() const;
        int64_t decoderMs() const;

    private:
        bool openLocked() const;

        mutable std::mutex mutex_;
        int overLimit_ = 0;
        int64_t decoderMs_ = 0;
    };
    using Question = picture_wait::Coming<picture_decoder::SheetAnswer>;
    // Forgets the logos held and those coming: what comes of an earlier ask is dropped.
    void forgetChannelIcons();

    // A sheet's bytes and digest, and what the decoder said of it: it may be read, it may not,
    // or it gave no answer (asked again from `askAgainAt` on, on the interface's clock); the
    // question while it is asked.
    struct Sheet {
        QByteArray bytes;
        picture_decoder::Digest digest{};
        bool settled = false;
        bool readable = false;
        int64_t askAgainAt = 0;
        std::shared_ptr<SheetCost> cost = std::make_shared<SheetCost>();
        std::shared_ptr<Question> reading;
        // A call gave what it had without the answer: the interface hears of the answer, whichever
        // call takes it.
        bool givenUp = false;
    };
    // The sheet of the file, asked about again when its time has come; null when it may not be
    // read (yet).
    Sheet *readableSheet(const QString &file);
    // Takes the answer about the file's sheet, unless the question was forgotten; `late` when no
    // call waited for it.
    void sheetCame(const QString &file, const std::shared_ptr<Question> &question, bool late);
    // What the decoder's thread does with an answer: `taken` takes it on the interface's thread.
    static picture_decoder::SheetAnswered answerTo(const QString &file, const std::shared_ptr<SheetCost> &cost,
                                                   const std::shared_ptr<Question> &question,
                                                   std::function<void()> taken);

    // Pixels kept by the sheet's content, the element and the size in device pixels.
    using PixelKey = std::tuple<picture_decoder::Digest, QString, int, int>;
    struct Pixels {
        std::map<PixelKey, QPixmap> kept;
        std::deque<PixelKey> oldestFirst;
        qint64 bytes = 0;
    };
    void keep(const PixelKey &key, QImage image, qreal ratio);

    // A question about an element while it is asked, by the element's key: its pixels at a size,
    // or its bounds (the size 0 x 0).
    struct Asked {
        QString file;
        qreal ratio = 1;
        std::shared_ptr<Question> question;
        bool givenUp = false; // as Sheet::givenUp
    };
    // The answer to the question, asked now unless it is asked already, when it comes within the
    // interface's wait.
    std::optional<picture_decoder::SheetAnswer> ask(const QString &file, Sheet &sheet, const PixelKey &key);
    std::optional<picture_decoder::SheetAnswer> elementCame(const PixelKey &key,
                                                            const std::shared_ptr<Question> &question, bool late);

    QMap<QString, QPixmap> _icons;
    QMap<QString, QImage> _channelIcons;
    QSet<QString> _channelIconsComing;
    quint64 _channelIconsAsked = 0; // counts forgetChannelIcons()
    std::map<QString, std::unique_ptr<QSvgRenderer>> _renderers;
    std::map<QString, Sheet> _sheets;
    std::map<PixelKey, Asked> _asked;
    Pixels _pixels;
    SvgMeasures _measures;
    // Calls that gave what may change in the run (an answer not come, or none), counted.
    uint64_t _provisional = 0;
    // Icons given before all their answers came, by key: asked again when answers came, so that
    // what they ask next is asked before anyone paints them.
    std::map<QString, std::function<void()>> _again;
    bool _savePosted = false;
    bool _cameSaid = false;

    static SvgTool *_instance;
};

// The entries (by id) that showed no channel logo while logos were still coming: each time
// pictures came they are offered their logo, and they are forgotten once no logo is coming.
class AwaitedLogos {
public:
    // `retake` runs each time pictures came, once something was awaited; it calls retake() below.
    AwaitedLogos(QObject *owner, std::function<void()> retake);
    // Awaits the entry's logo while logos are coming.
    void add(int id);
    // Offers each awaited entry of `entries()` to `taken`, which says whether it shows its logo
    // now; the others stay awaited while logos are coming.
    template <class Entries, class Taken> void retake(Entries entries, Taken taken) {
        if (ids_.isEmpty())
            return;
        QSet<int> awaited = std::exchange(ids_, {});
        for (auto *entry : entries())
            if (awaited.contains(entry->getId()) && taken(entry))
                awaited.remove(entry->getId());
        if (SvgTool::getInstance()->channelIconsComing())
            ids_ = std::move(awaited);
    }

private:
    QObject *owner_;
    std::function<void()> retake_;
    bool following_ = false;
    QSet<int> ids_;
};
