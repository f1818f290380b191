// Paints a few icons and texts of a theme into a PNG so that a person can look at the theme.
//   theme_sample [-t <theme folder>] <output.png>
// The theme folder defaults to the program's "themes/default/", as for the program itself.
#include <cstdio>

#include <QApplication>
#include <QFileInfo>
#include <QImage>
#include <QPainter>

#include "ThemeReader/DictionaryHandler.h"
#include "ThemeReader/Properties.h"
#include "ThemeReader/ThemeConf.h"
#include "ThemeReader/ThemeHandler.h"
#include "ThemeReader/VariableHandler.h"
#include "Utils/PictureDecoder.h"
#include "Utils/ScreenGeometryUtils.h"
#include "Utils/SvgTool.h"
#include "Utils/ThemeFiles.h"

namespace {

QString text(const std::string &bytes) { return QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size())); }

QString externalString(const char *id, int n = -1) { return QCoreApplication::translate("ExternalStrings", id, nullptr, n); }

} // namespace

int main(int argc, char **argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    if (arguments.size() < 2 || arguments.last().startsWith('-')) {
        std::fprintf(stderr, "usage: theme_sample [-t <theme folder>] <output.png>\n");
        return 2;
    }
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

    const QSize size(1280, 720);
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);

    QLinearGradient background = ScreenGeometryUtils::getLinearGradient(text(view->getString("background-gradient-data", "")));
    ScreenGeometryUtils::getLinearGradientDimensions(text(view->getString("background-gradient-dimension-data", "0, 0, 0, 1")),
                                                     &background, QSizeF(size));
    painter.fillRect(image.rect(), QColor(0x0E, 0x15, 0x1B));
    painter.fillRect(image.rect(), background);
    QLinearGradient top = ScreenGeometryUtils::getLinearGradient(text(view->getString("top-gradient-data", "")));
    ScreenGeometryUtils::getLinearGradientDimensions(QStringLiteral("0, 0, 0, 1"), &top, QSizeF(size.width(), conf->topBarHeight));
    painter.fillRect(QRect(0, 0, size.width(), conf->topBarHeight), top);

    SvgTool *svg = SvgTool::getInstance();
    painter.drawPixmap(QRect(24, 8, 64, 64), theme_files::readPixmap(theme + QStringLiteral("theme.svg")));
    painter.setFont(conf->fontHeading1);
    painter.setPen(conf->fontColorDefault);
    painter.drawText(QRect(100, 0, 900, conf->topBarHeight), Qt::AlignVCenter, externalString("title.myzorbi"));
    painter.setFont(conf->fontBody);
    painter.setPen(conf->fontColor2ndPriority1);
    painter.drawText(QRect(size.width() - 420, 0, 396, conf->topBarHeight), Qt::AlignVCenter | Qt::AlignRight,
                     externalString("day.long.monday") + QStringLiteral(", ") + externalString("month.long.june"));

    const QString sheet = theme + QStringLiteral("icons/icons.svg");
    const char *icons[] = {"icon_esg", "icon_channels", "icon_mmg", "icon_search", "icon_settings", "icon_recordings",
                           "icon_schedulings", "icon_favorite", "icon_record", "icon_delete", "icon_player_backward",
                           "icon_player_play", "icon_player_pause", "icon_player_forward", "icon_vol_3", "icon_mute",
                           "icon_battery", "icon_atenna", "icon_nosignal", "icon_alert", "icon_ok", "icon_lock",
                           "icon_remind", "icon_exit"};
    painter.setFont(conf->fontBodySmall);
    for (int i = 0; i < int(std::size(icons)); ++i) {
        const QPoint at(40 + (i % 12) * 102, 120 + (i / 12) * 110);
        painter.drawPixmap(at + QPoint(27, 0), svg->getIconPixmap(sheet, QLatin1String(icons[i]), QSize(48, 48)));
        painter.setPen(conf->fontColor2ndPriority2);
        painter.drawText(QRect(at + QPoint(0, 54), QSize(102, 40)), Qt::AlignHCenter | Qt::TextWordWrap,
                         QString::fromLatin1(icons[i]).mid(5).replace('_', ' '));
    }

    painter.setFont(conf->fontHeading3);
    painter.setPen(conf->fontColorDefault);
    painter.drawText(40, 380, externalString("channelsearch.progress%n", 42));
    for (int i = 0; i < 13; ++i) {
        painter.drawPixmap(40 + i * 56, 396, svg->loadIconFromSvg(sheet, QStringLiteral("icon_progresswheel_%1").arg(i)));
        painter.drawPixmap(40 + i * 56, 452, svg->loadIconFromSvg(sheet, QStringLiteral("icon_endless_progresswheel_%1").arg(i)));
    }

    painter.drawText(40, 550, externalString("providers.title"));
    painter.drawPixmap(40, 566, svg->getDefaultChannelIcon(AvContent::STREAM_TYPE_TV, 64, 64));
    painter.drawPixmap(120, 566, svg->getDefaultChannelIcon(AvContent::STREAM_TYPE_RADIO, 64, 64));
    painter.drawPixmap(200, 566, svg->getDefaultChannelIcon(AvContent::AV_TYPE_RECORDING, 64, 64));
    painter.drawPixmap(280, 582, theme_files::readPixmap(theme + QStringLiteral("channelicons/youtube-logo.png")));
    int x = 380;
    for (const char *flag : {"full", "fi", "se", "no", "dk", "de", "ee", "fr", "it"}) {
        painter.drawPixmap(x, 582, theme_files::readPixmap(theme + QStringLiteral("flags/48/%1.png").arg(QLatin1String(flag))));
        x += 58;
    }

    painter.setFont(conf->fontBody);
    painter.setPen(conf->fontColorActive);
    painter.drawText(QRect(40, 650, 1200, 40), Qt::AlignVCenter,
                     externalString("toast.logged_in_to_%1_%2").arg(QStringLiteral("VemoMTV"), QStringLiteral("viewer")) +
                         QStringLiteral("  -  ") + externalString("channelsearch.foundchannels%n", 12));
    painter.end();
    delete conf;

    const bool saved = image.save(arguments.last(), "PNG");
    SvgTool::getInstance()->cleanup();
    ThemeHandler::cleanup();
    if (!saved) {
        std::fprintf(stderr, "could not write %s\n", qUtf8Printable(arguments.last()));
        return 1;
    }
    return 0;
}
