#include "ThemeReader/VariableHandler.h"

#include <QColor>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QStandardPaths>

#include "Utils/ScreenGeometryUtils.h"

QHash<QString, QVariant> VariableHandler::variables;
VariableHandler *VariableHandler::_instance = nullptr;

namespace {

QString key(const QString &name, bool isPublic) { return (isPublic ? QStringLiteral("PUB_") : QStringLiteral("PRI_")) + name; }

QFont defaultFont() {
    QFont font = QGuiApplication::font();
    font.setPixelSize(12);
    font.setFamily(QStringLiteral("Verdana"));
    font.setStyleHint(QFont::AnyStyle);
    font.setStyleStrategy(QFont::PreferAntialias);
    return font;
}

// Only named: whether a data folder can be used, and making the one the run uses, is the engine
// bridge's part, not the store's.
QString defaultDataFolder() {
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QStringLiteral("/Vemo/") +
           QFileInfo(QCoreApplication::applicationFilePath()).fileName();
}

void registerDefaults(VariableHandler &store) {
    const QVariant text{QString()};
    const QVariant zero{0};
    const QVariant list{QStringList()};
    const QVariant font{defaultFont()};
    const QVariant colour{QColor(150, 150, 150, 255)};
    auto pub = [&store](const char *name, const QVariant &value) { store.insertPublicVariable(QLatin1String(name), value); };
    auto pri = [&store](const char *name, const QVariant &value) { store.insertPrivateVariable(QLatin1String(name), value); };

    pub("MIBU_SYS_VARIABLE_CURRENT_DATETIME", QDateTime::currentDateTime().toString(Qt::ISODate));
    pub("MIBU_SYS_VARIABLE_APP_VERSION", QStringLiteral("0.1"));
    pub("MIBU_SYS_VARIABLE_APP_NAME", QStringLiteral("VemoMTV"));
    pub("MIBU_SYS_VARIABLE_THEME_PATH", text);
    pub("MIBU_SYS_VARIABLE_VOLUME_LEVEL", zero);
    for (const char *kind : {"LABEL", "COMBO", "TOOLTIP", "BUTTON", "BAD_SIGNAL", "PROGRAMLIST_TIME",
                             "PROGRAMLIST_PROGRAM", "SERVICEGUIDELIST_PROGRAM", "PROVIDERLIST_PROGRAM",
                             "PROGRAM_DELIMETER"}) {
        store.insertPublicVariable(QStringLiteral("MIBU_SYS_FONT_") + QLatin1String(kind), font);
        store.insertPublicVariable(QStringLiteral("MIBU_SYS_COLOR_") + QLatin1String(kind), colour);
    }
    for (const char *name : {"MIBU_SYS_VARIABLE_SIGNAL", "MIBU_SYS_VARIABLE_SIGNAL_QUALITY",
                             "MIBU_SYS_VARIABLE_SIGNAL_STRENGTH", "MIBU_SYS_VARIABLE_FREQUENCY",
                             "MIBU_SYS_VARIABLE_BANDWIDTH", "MIBU_SYS_VARIABLE_SCAN_PERCENT",
                             "MIBU_SYS_VARIABLE_SCAN_CHANNELS_FOUND", "MIBU_SYS_VARIABLE_PLAYING_PROGRAM_PERCENT"})
        pub(name, zero);
    for (const char *name : {"MIBU_SYS_VARIABLE_CURRENT_PROVIDER_NAME", "MIBU_SYS_VARIABLE_CURRENT_PROTOCOL_NAME",
                             "MIBU_SYS_VARIABLE_PLAYING_PROVIDER_NAME", "MIBU_SYS_VARIABLE_PLAYING_PROTOCOL_NAME",
                             "MIBU_SYS_VARIABLE_CURRENT_SERVICE_ICON_IMAGE", "MIBU_SYS_VARIABLE_CURRENT_SERVICE_NAME"})
        pub(name, text);
    pub("MIBU_SYS_VARIABLE_CURRENT_SERVICE_INTERACTIVITIES", list);
    pub("MIBU_SYS_VARIABLE_PLAYING_SERVICE_ICON_IMAGE", text);
    pub("MIBU_SYS_VARIABLE_PLAYING_SERVICE_NAME", text);
    pub("MIBU_SYS_VARIABLE_PLAYING_SERVICE_INTERACTIVITIES", list);
    pub("MIBU_SYS_VARIABLE_CURRENT_PROGRAM_ICON_IMAGE", QImage());
    for (const char *name : {"MIBU_SYS_VARIABLE_CURRENT_PROGRAM_NAME", "MIBU_SYS_VARIABLE_CURRENT_PROGRAM_START_DATETIME",
                             "MIBU_SYS_VARIABLE_CURRENT_PROGRAM_END_DATETIME", "MIBU_SYS_VARIABLE_CURRENT_PROGRAM_DESCRIPTION"})
        pub(name, text);
    pub("MIBU_SYS_VARIABLE_CURRENT_PROGRAM_INTERACTIVITIES", list);
    for (const char *name : {"MIBU_SYS_VARIABLE_CURRENT_PROGRAM_REMAINING_TIME", "MIBU_SYS_VARIABLE_PLAYING_PROGRAM_ICON_IMAGE",
                             "MIBU_SYS_VARIABLE_PLAYING_PROGRAM_NAME", "MIBU_SYS_VARIABLE_PLAYING_PROGRAM_START_DATETIME",
                             "MIBU_SYS_VARIABLE_PLAYING_PROGRAM_END_DATETIME", "MIBU_SYS_VARIABLE_PLAYING_PROGRAM_DESCRIPTION"})
        pub(name, text);
    pub("MIBU_SYS_VARIABLE_PLAYING_PROGRAM_INTERACTIVITIES", list);
    for (const char *name :
         {"MIBU_SYS_VARIABLE_PLAYING_PROGRAM_REMAINING_TIME", "MIBU_SYS_VARIABLE_CURRENT_PROGRAM_PARENTAL_RATING",
          "MIBU_SYS_VARIABLE_CURRENT_EPISODE_NAME", "MIBU_SYS_VARIABLE_PLAYING_EPISODE_NAME", "MIBU_SYS_VARIABLE_RECORD_PATH",
          "MIBU_SYS_VARIABLE_TIMESHIFT_BUFFER_SIZE", "MIBU_SYS_VARIABLE_PURCHASEABLE_PACKAGE_NAME",
          "MIBU_SYS_VARIABLE_PURCHASEABLE_PACKAGE_CONTAINS", "MIBU_SYS_VARIABLE_PURCHASEABLE_PACKAGE_DESCRIPTION",
          "MIBU_SYS_VARIABLE_PURCHASEABLE_PACKAGE_ICON", "MIBU_SYS_VARIABLE_CHOSEN_PURCHASE",
          "MIBU_SYS_VARIABLE_CHOSEN_PAYMENT", "MIBU_SYS_VARIABLE_VERIFIED_PRICE", "MIBU_SYS_VARIABLE_TERMSOFUSE"})
        pub(name, text);
    for (const char *name : {"MIBU_SYS_VARIABLE_CURRENT_SERVICE_ID", "MIBU_SYS_VARIABLE_PLAYING_SERVICE_ID",
                             "MIBU_SYS_VARIABLE_CURRENT_PROGRAM_ID", "MIBU_SYS_VARIABLE_PLAYING_PROGRAM_ID"})
        pri(name, text);
    pri("MIBU_SYS_VARIABLE_REMINDER_PROACTIVATION_TIME", QStringLiteral("0"));
}

} // namespace

VariableHandler *VariableHandler::getInstance() {
    if (!_instance)
        _instance = new VariableHandler(QCoreApplication::arguments());
    return _instance;
}

VariableHandler *VariableHandler::createInstance(const QStringList &arguments) {
    delete _instance;
    variables.clear();
    _instance = new VariableHandler(arguments);
    return _instance;
}

VariableHandler::VariableHandler(const QStringList &arguments) {
    registerDefaults(*this);
    options_ = scanArguments(arguments, defaultDataFolder());
    const LaunchOptions &options = options_;

    ScreenGeometryUtils::useOpenGL(options.openGL);
    ScreenGeometryUtils::useZrImage(options.zrImage);
    ScreenGeometryUtils::noVideo(options.noVideo);
    ScreenGeometryUtils::setSwipeChannelsMode(options.swipeChannelsMode);
    ScreenGeometryUtils::setSmoothTransformation(options.smooth);
    ScreenGeometryUtils::setItemsCacheMode(options.itemsCacheMode);
    ScreenGeometryUtils::setFullScreenViewUpdateMode(options.viewportUpdateMode);

    insertPrivateVariable(QStringLiteral("MIBU_SYS_VARIABLE_DATA_PATH"),
                          options.dataFolder.isEmpty() ? QString() : fullPath(options.dataFolder));
    insertPrivateVariable(QStringLiteral("MIBU_SYS_VARIABLE_LIB_PATH"),
                          options.libraryFolder.isEmpty() ? QStringLiteral(".") : fullPath(options.libraryFolder));
    // File names are appended to the theme folder directly, so it always ends in "/".
    QString theme = options.themeFolder;
    if (!theme.endsWith(QLatin1Char('/')))
        theme += QLatin1Char('/');
    insertPublicVariable(QStringLiteral("MIBU_SYS_VARIABLE_THEME_PATH"), fullPath(theme));
}

VariableHandler::LaunchOptions VariableHandler::scanArguments(const QStringList &arguments, const QString &defaultDataFolder) {
    LaunchOptions options;
    options.dataFolder = defaultDataFolder;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString option = arguments[i].toUpper();
        const bool takesValue = option == QLatin1String("-C") || option == QLatin1String("-P") ||
                                option == QLatin1String("-U") || option == QLatin1String("-D") ||
                                option == QLatin1String("-L") || option == QLatin1String("-T") ||
                                option == QLatin1String("-CACHEMODE") || option == QLatin1String("-VIEWPORTUPDATE") ||
                                option == QLatin1String("-SWIPECHANNELMODE");
        if (takesValue) {
            if (i + 1 >= arguments.size())
                break; // no value follows: the option is ignored
            const QString value = arguments[++i];
            const QString word = value.toUpper();
            if (option == QLatin1String("-C") || option == QLatin1String("-P") || option == QLatin1String("-U")) {
                QString &text = option == QLatin1String("-C")   ? options.organisation
                                : option == QLatin1String("-P") ? options.application
                                                                : options.message;
                if (!value.isEmpty())
                    text = value;
            } else if (option == QLatin1String("-D"))
                options.dataFolder = value;
            else if (option == QLatin1String("-L"))
                options.libraryFolder = value;
            else if (option == QLatin1String("-T"))
                options.themeFolder = value;
            else if (option == QLatin1String("-CACHEMODE")) {
                if (word == QLatin1String("ITEMCOORDINATECACHE"))
                    options.itemsCacheMode = QGraphicsItem::ItemCoordinateCache;
                else if (word == QLatin1String("DEVICECOORDINATECACHE"))
                    options.itemsCacheMode = QGraphicsItem::DeviceCoordinateCache;
            } else if (option == QLatin1String("-VIEWPORTUPDATE")) {
                if (word == QLatin1String("SMARTVIEWPORTUPDATE"))
                    options.viewportUpdateMode = QGraphicsView::SmartViewportUpdate;
                else if (word == QLatin1String("MINIMALVIEWPORTUPDATE"))
                    options.viewportUpdateMode = QGraphicsView::MinimalViewportUpdate;
                else if (word == QLatin1String("BOUNDINGRECTVIEWPORTUPDATE"))
                    options.viewportUpdateMode = QGraphicsView::BoundingRectViewportUpdate;
                else if (word == QLatin1String("NOVIEWPORTUPDATE"))
                    options.viewportUpdateMode = QGraphicsView::NoViewportUpdate;
            } else if (word == QLatin1String("RIGHTNEXT")) {
                options.swipeChannelsMode = QStringLiteral("RIGHTNEXT");
            }
        } else if (option == QLatin1String("-OPENGL")) {
            options.openGL = true;
        } else if (option == QLatin1String("-NOVIDEO")) {
            options.noVideo = true;
        } else if (option == QLatin1String("-ZRIMAGE")) {
            options.zrImage = true;
        } else if (option == QLatin1String("-SMOOTH")) {
            options.smooth = true;
        }
    }
    return options;
}

QString VariableHandler::fullPath(QString path) {
    if (path.size() >= 2 && (path.startsWith(QLatin1String("./")) || path.startsWith(QLatin1String(".\\")))) {
        QString result = QCoreApplication::applicationDirPath();
        if (path.size() > 2)
            result += QLatin1Char('/') + path.mid(2);
        return result;
    }
    return path;
}

QVariant VariableHandler::getVariable(QString name, bool isPublic) { return variables.value(key(name, isPublic)); }

void VariableHandler::setVariable(const QString &name, QVariant value, bool isPublic) {
    const QString k = key(name, isPublic);
    const auto it = variables.constFind(k);
    if (it != variables.constEnd() && it.value() == value)
        return;
    variables.insert(k, value);
    emit setValue(name, value);
}

void VariableHandler::insertPublicVariable(const QString &name, const QVariant &value) { variables.insert(key(name, true), value); }

void VariableHandler::insertPrivateVariable(const QString &name, const QVariant &value) {
    variables.insert(key(name, false), value);
}
