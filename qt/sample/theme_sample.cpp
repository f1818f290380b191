// Paints a few icons and texts of a theme into a PNG so that a person can look at the theme.
//   theme_sample [-t <theme folder>] [--decoder <program>] <output.png>
// The theme folder defaults to the program's "themes/default/", as for the program itself;
// --decoder starts another picture decoder program in place of the program's own (tests put one
// in front of it that takes its time).
//
// Every picture is asked for first, and the sample is painted once each was drawn or left out,
// or once kPictureBoundMs have passed. Each picture that is not in the sample is named in one
// line on standard error: the theme lacks it, the decoder left it out (its own line says why), or
// it had not come by then. The exit status is 0 when the sample shows every picture the theme
// holds: one the theme lacks is named, but the sample shows the theme as it is. It is 3 when the
// sample was written without pictures the theme holds: a person may still look at it, and a
// script can tell that it is not the whole theme. 1 when it could not be written, 2 for a wrong
// command line, 255 for a folder with no theme definition.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

#include <QApplication>
#include <QEventLoop>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include "ThemeReader/DictionaryHandler.h"
#include "ThemeReader/Properties.h"
#include "ThemeReader/ThemeConf.h"
#include "ThemeReader/ThemeHandler.h"
#include "ThemeReader/VariableHandler.h"
#include "Utils/ScreenGeometryUtils.h"
#include "Utils/UiClock.h"
#include "pictures/PictureDecoder.h"
#include "pictures/PictureStore.h"
#include "pictures/SvgTool.h"
#include "pictures/ThemePictures.h"

namespace {

// How long the sample waits for its pictures at most, on the interface's clock: many times what
// a theme's pictures take the decoder on a busy machine.
constexpr int kPictureBoundMs = 60000;
constexpr int kPicturesLeftOut = 3;

QString text(const std::string &bytes) { return QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size())); }

QString externalString(const char *id, int n = -1) { return QCoreApplication::translate("ExternalStrings", id, nullptr, n); }

// Runs the event loop until no picture asked for is coming any more, each drawn or left out and
// told to those who asked, or until `boundMs` have passed on the interface's clock; true when none
// is coming.
bool waitForPictures(int boundMs) {
    if (pictures::coming() == 0)
        return true;
    QEventLoop loop;
    UiTimer bound;
    bound.setSingleShot(true);
    QObject::connect(&bound, &UiTimer::timeout, &loop, &QEventLoop::quit);
    QObject::connect(pictures::notices(), &pictures::Notices::settled, &loop, &QEventLoop::quit);
    bound.start(boundMs);
    while (pictures::coming() > 0 && bound.isActive())
        loop.exec();
    return pictures::coming() == 0;
}

// A picture of the sample: an element of a sheet, or a picture file when `id` is empty, shown at
// `size` (its own size when empty) at `at`. `take` gives what the tool has of it now, and asks
// for it the first time.
struct Picture {
    QString file;
    QString id;
    QSize size;
    QPoint at;
    std::function<QPixmap()> take;
};

// A picture file of the theme, drawn as large as fits in `box` (at its own size when empty);
// asked for now.
Picture themePicture(QObject *asker, const QString &path, QPoint at, QSize box = {}) {
    auto shown = std::make_shared<QPixmap>();
    pictures::askPixmapWithin(asker, path, box, [shown](const QPixmap &came) { *shown = came; });
    return {path, QString(), box, at, [shown] { return *shown; }};
}

QString nameOf(const Picture &picture) {
    QString name = picture.id.isEmpty() ? picture.file : picture.id + QStringLiteral(" of ") + picture.file;
    if (!picture.size.isEmpty())
        name += QStringLiteral(" at %1 x %2").arg(picture.size.width()).arg(picture.size.height());
    return name;
}

// Whether the theme lacks the picture: no such file, or no such element in a sheet that was read.
bool lacking(const Picture &picture) {
    if (!QFileInfo(picture.file).isFile())
        return true;
    if (picture.id.isEmpty())
        return false;
    QSvgRenderer *sheet = SvgTool::getInstance()->getRenderer(picture.file);
    return sheet->isValid() && !sheet->elementExists(picture.id);
}

// Whether a person sees anything of the pixmap: the icon tool gives a transparent one for an
// element whose pixels have not come.
bool showsSomething(const QPixmap &pixmap) {
    const QImage image = pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) > 0)
                return true;
    return false;
}

} // namespace

int main(int argc, char **argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    const qsizetype decoderAt = arguments.indexOf(QStringLiteral("--decoder"));
    if (arguments.size() < 2 || arguments.last().startsWith('-') ||
        (decoderAt > 0 && decoderAt + 2 >= arguments.size())) {
        std::fprintf(stderr, "usage: theme_sample [-t <theme folder>] [--decoder <program>] <output.png>\n");
        return 2;
    }
    if (decoderAt > 0)
        picture_decoder::setProgram(arguments[decoderAt + 1]);
    picture_decoder::addApplicationFont(QStringLiteral(":/DISTROB_.ttf"));
    picture_decoder::addApplicationFont(QStringLiteral(":/DISTRO__.ttf"));

    const QString theme = VariableHandler::getInstance()->getVariable(QStringLiteral("MIBU_SYS_VARIABLE_THEME_PATH"), true).toString();
    if (!QFileInfo(theme + QStringLiteral("theme.svg")).isFile()) {
        std::fprintf(stderr, "Unknown or missing theme definition!\nFile: %s\n", qUtf8Printable(theme + QStringLiteral("theme.svg")));
        return -1;
    }
    DictionaryHandler dictionary;
    dictionary.loadTranslations();
    dictionary.setLanguage(QStringLiteral("en_US"));

    ThemeHandler *themes = ThemeHandler::getInstance();
    Properties *main = themes->getPropertiesFile(QStringLiteral("theme-conf-main.properties"));
    ThemeConf *conf = themes->createThemeConf(themes->getPropertiesFile(text(main->getString("default-conf", ""))));
    Properties *view = themes->getPropertiesFile(QStringLiteral("view.properties"));

    SvgTool *svg = SvgTool::getInstance();
    const QString sheet = theme + QStringLiteral("icons/icons.svg");
    const char *icons[] = {"icon_esg", "icon_channels", "icon_mmg", "icon_search", "icon_settings", "icon_recordings",
                           "icon_schedulings", "icon_favorite", "icon_record", "icon_delete", "icon_player_backward",
                           "icon_player_play", "icon_player_pause", "icon_player_forward", "icon_vol_3", "icon_mute",
                           "icon_battery", "icon_atenna", "icon_nosignal", "icon_alert", "icon_ok", "icon_lock",
                           "icon_remind", "icon_exit"};
    const auto iconAt = [](int i) { return QPoint(40 + (i % 12) * 102, 120 + (i / 12) * 110); };

    // Every picture asked for before any is painted.
    QObject asker;
    std::vector<Picture> pictures;
    pictures.push_back(themePicture(&asker, theme + QStringLiteral("theme.svg"), QPoint(24, 8), QSize(64, 64)));
    for (int i = 0; i < int(std::size(icons)); ++i) {
        const QString id = QLatin1String(icons[i]);
        pictures.push_back({sheet, id, QSize(48, 48), iconAt(i) + QPoint(27, 0),
                            [svg, sheet, id] { return svg->getIconPixmap(sheet, id, QSize(48, 48)); }});
    }
    for (int i = 0; i < 13; ++i)
        for (const auto &[frame, y] : {std::pair(QStringLiteral("icon_progresswheel_%1"), 396),
                                       std::pair(QStringLiteral("icon_endless_progresswheel_%1"), 452)}) {
            const QString id = frame.arg(i);
            pictures.push_back({sheet, id, QSize(), QPoint(40 + i * 56, y),
                                [svg, sheet, id] { return svg->loadIconFromSvg(sheet, id); }});
        }
    const struct {
        const char *id;
        std::function<QPixmap()> take;
    } defaultIcons[] = {
        {"icon_default_video", [svg] { return svg->getDefaultChannelIcon(AvContent::STREAM_TYPE_TV, 64, 64); }},
        {"icon_default_audio", [svg] { return svg->getDefaultChannelIcon(AvContent::STREAM_TYPE_RADIO, 64, 64); }},
        {"icon_mmg", [svg] { return svg->getDefaultChannelIcon(AvContent::AV_TYPE_RECORDING, 64, 64); }},
    };
    for (int i = 0; i < int(std::size(defaultIcons)); ++i)
        pictures.push_back(
            {sheet, QLatin1String(defaultIcons[i].id), QSize(64, 64), QPoint(40 + i * 80, 566), defaultIcons[i].take});
    pictures.push_back(themePicture(&asker, theme + QStringLiteral("channelicons/youtube-logo.png"), QPoint(280, 582)));
    int x = 380;
    for (const char *flag : {"full", "fi", "se", "no", "dk", "de", "ee", "fr", "it"}) {
        pictures.push_back(
            themePicture(&asker, theme + QStringLiteral("flags/48/%1.png").arg(QLatin1String(flag)), QPoint(x, 582)));
        x += 58;
    }
    // Asked again until a round asks nothing new: what came may raise more questions (an
    // element's pixels once its bounds came).
    const int64_t bound = UiClock::nowMs() + kPictureBoundMs;
    bool settled = true;
    for (;;) {
        for (const Picture &picture : pictures)
            picture.take();
        if (pictures::coming() == 0)
            break;
        settled = waitForPictures(int(std::max<int64_t>(0, bound - UiClock::nowMs())));
        if (!settled)
            break;
    }

    const QSize size(1280, 720);
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);

    QLinearGradient background =
        ScreenGeometryUtils::getLinearGradient(text(view->getString("background-gradient-data", "")));
    ScreenGeometryUtils::getLinearGradientDimensions(
        text(view->getString("background-gradient-dimension-data", "0, 0, 0, 1")), &background, QSizeF(size));
    painter.fillRect(image.rect(), QColor(0x0E, 0x15, 0x1B));
    painter.fillRect(image.rect(), background);
    QLinearGradient top = ScreenGeometryUtils::getLinearGradient(text(view->getString("top-gradient-data", "")));
    ScreenGeometryUtils::getLinearGradientDimensions(QStringLiteral("0, 0, 0, 1"), &top,
                                                     QSizeF(size.width(), conf->topBarHeight));
    painter.fillRect(QRect(0, 0, size.width(), conf->topBarHeight), top);

    painter.setFont(conf->fontHeading1);
    painter.setPen(conf->fontColorDefault);
    painter.drawText(QRect(100, 0, 900, conf->topBarHeight), Qt::AlignVCenter, externalString("title.myzorbi"));
    painter.setFont(conf->fontBody);
    painter.setPen(conf->fontColor2ndPriority1);
    painter.drawText(QRect(size.width() - 420, 0, 396, conf->topBarHeight), Qt::AlignVCenter | Qt::AlignRight,
                     externalString("day.long.monday") + QStringLiteral(", ") + externalString("month.long.june"));

    painter.setFont(conf->fontBodySmall);
    painter.setPen(conf->fontColor2ndPriority2);
    for (int i = 0; i < int(std::size(icons)); ++i)
        painter.drawText(QRect(iconAt(i) + QPoint(0, 54), QSize(102, 40)), Qt::AlignHCenter | Qt::TextWordWrap,
                         QString::fromLatin1(icons[i]).mid(5).replace('_', ' '));
    painter.setFont(conf->fontHeading3);
    painter.setPen(conf->fontColorDefault);
    painter.drawText(40, 380, externalString("channelsearch.progress%n", 42));
    painter.drawText(40, 550, externalString("providers.title"));
    painter.setFont(conf->fontBody);
    painter.setPen(conf->fontColorActive);
    painter.drawText(
        QRect(40, 650, 1200, 40), Qt::AlignVCenter,
        externalString("toast.logged_in_to_%1_%2").arg(QStringLiteral("VemoMTV"), QStringLiteral("viewer")) +
            QStringLiteral("  -  ") + externalString("channelsearch.foundchannels%n", 12));

    int leftOut = 0, notShown = 0;
    for (const Picture &picture : pictures) {
        const QPixmap pixmap = picture.take();
        painter.drawPixmap(picture.at, pixmap);
        if (showsSomething(pixmap))
            continue;
        ++notShown;
        const bool lacked = lacking(picture);
        leftOut += lacked ? 0 : 1;
        const QString why = lacked    ? QStringLiteral("not in the theme")
                            : settled ? QStringLiteral("left out")
                                      : QStringLiteral("not come within %1 s").arg(kPictureBoundMs / 1000);
        std::fprintf(stderr, "theme_sample: %s: %s\n", qUtf8Printable(nameOf(picture)), qUtf8Printable(why));
    }
    painter.end();
    delete conf;

    const bool saved = image.save(arguments.last(), "PNG");
    SvgTool::getInstance()->cleanup();
    ThemeHandler::cleanup();
    if (!saved) {
        std::fprintf(stderr, "could not write %s\n", qUtf8Printable(arguments.last()));
        return 1;
    }
    if (notShown > 0)
        std::fprintf(stderr, "theme_sample: %s shows %d of its %d pictures\n", qUtf8Printable(arguments.last()),
                     int(pictures.size()) - notShown, int(pictures.size()));
    return leftOut > 0 ? kPicturesLeftOut : 0;
}
