#define VEMO_LOG_SOURCE "src/vemoMain.cpp"
#include "shell/vemoMain.h"

#include <memory>
#include <optional>
#include <vector>

#include <QApplication>
#include <QFileInfo>
#include <QFontDatabase>
#include <QMessageBox>
#include <QResource>
#include <QScopeGuard>

#include "ThemeReader/DictionaryHandler.h"
#include "ThemeReader/Properties.h"
#include "ThemeReader/ThemeHandler.h"
#include "ThemeReader/VariableHandler.h"
#include "Utils/ErrorLog.h"
#include "Utils/SettingsStore.h"
#include "Utils/ThemeFiles.h"
#include "pictures/ThemeStyleSheet.h"
#include "Utils/UiClock.h"
#include "bridge/CrossThreadTypes.h"
#include "morvane/ContentEngine.h"
#include "shell/ExitHook.h"
#include "shell/QuitSignals.h"
#include "shell/SingleInstance.h"
#include "shell/UIControl.h"
#include "shell/ZorbiStyle.h"

namespace {
constexpr int kInstanceAnswerTimeout = 5000;
constexpr int kStartDelay = 100;

QString variable(const char *name) {
    return VariableHandler::getInstance()->getVariable(QLatin1String(name), true).toString();
}

// The theme folder is the user's: only regular files of it are read.
void loadThemeResources(const QString &theme) {
    const QString resources = theme + QStringLiteral("icons.rcc");
    if (!QFileInfo(resources).isFile() || !QResource::registerResource(resources))
        VEMO_ERR("registering resources failed!");
    const QString styleSheetPath = theme + QStringLiteral("style.qss");
    if (const std::optional<QByteArray> styleSheet =
            theme_files::readRegularFile(styleSheetPath, theme_files::maxTextBytes))
        applyStyleSheet(nullptr, QString::fromUtf8(*styleSheet));
    else
        VEMO_ERR("Loading Qt Style Sheet failed: %s is no readable file", qUtf8Printable(styleSheetPath));
    for (const char *font : {":/DISTROB_.ttf", ":/DISTRO__.ttf"})
        if (QFontDatabase::addApplicationFont(QLatin1String(font)) < 0)
            VEMO_ERR("Font loading failed");
}
} // namespace

QString fullPath(QString path) { return VariableHandler::fullPath(std::move(path)); }

int vemoMain(int argc, char **argv) {
    // A quit signal that comes while the start takes its time waits for the handler below.
    QuitSignals::hold();
    QApplication::setDesktopSettingsAware(false);
    QApplication app(argc, argv);
    QApplication::setStyle(new ZorbiStyle);
    // The theme's caches are freed on every way out; a normal quit has done it already.
    const auto freeTheme = qScopeGuard([] { ThemeHandler::cleanup(); });
    // Made before the controller, so that a signal while the controller goes (the engine and the
    // private data folder with it) does not cut that short; only a second one does.
    QuitSignals quitSignals;

    // The command line is read once, by the variable store, which also stores the folders:
    // nothing of the theme is read before the theme folder is known.
    VariableHandler *variables = VariableHandler::getInstance();
    const VariableHandler::LaunchOptions options = variables->getLaunchOptions();
    variables->setVariable(QStringLiteral("MIBU_SYS_VARIABLE_LIB_PATH"),
                           variables->getVariable(QStringLiteral("MIBU_SYS_VARIABLE_LIB_PATH"), false), true);
    const QString theme = variable("MIBU_SYS_VARIABLE_THEME_PATH");

    loadThemeResources(theme);
    const auto unregisterResources = [&theme] { QResource::unregisterResource(theme + QStringLiteral("icons.rcc")); };
    const auto freeResources = qScopeGuard(unregisterResources);
    ContentEngine::setDebug(ThemeHandler::getInstance()
                                ->getPropertiesFile(QStringLiteral("debug_dialog.properties"))
                                ->getBoolean("debug_enabled", false),
                            false);

    // One instance per user and program file, whatever folders and names the command line gives:
    // the lock sits in the user's configuration folder, beside the settings. Decided before the
    // controller opens the settings, so that a second start touches none of the run's data. The
    // socket is taken before the controller is built, so that a start in the meantime finds this
    // one; its message reaches the controller, which ignores it until it is built.
    auto *instance = new SingleInstance(settings_store::folder(QSettings::UserScope));
    instance->setParent(&app);
    switch (instance->start(options.message, kInstanceAnswerTimeout)) {
    case SingleInstance::Role::Handed:
        return 0;
    case SingleInstance::Role::NoAnswer:
    case SingleInstance::Role::Refused:
        return EXIT_FAILURE;
    case SingleInstance::Role::Running:
        break;
    }

    QCoreApplication::setOrganizationName(options.organisation);
    QCoreApplication::setApplicationName(options.application);
    UIControl control(QSettings::UserScope);
    // Found by drivers that run the program in their process (qApp->findChild); it ends before
    // the application object.
    control.setParent(&app);
    QObject::connect(&quitSignals, &QuitSignals::signal_quitRequested, &control, &UIControl::slot_quitBySignal);
    QObject::connect(instance, &SingleInstance::messageReceived, &control, &UIControl::slot_activateUrl);
    QObject::connect(&control, &UIControl::signal_quitting, instance, &SingleInstance::stopTakingMessages);

    registerCrossThreadTypes();

    const QString definition = theme + QStringLiteral("theme.svg");
    if (!QFileInfo(definition).isFile()) {
        VEMO_ERR("Unknown or missing theme definition! File: %s", qUtf8Printable(definition));
        QMessageBox box(QMessageBox::Critical, options.organisation,
                        QStringLiteral("Critical error has occured and application must be closed."));
        box.setInformativeText(QStringLiteral("Unknown or missing theme definition!\nFile: ") + definition);
        box.exec();
        return -1;
    }

    auto dictionary = std::make_unique<DictionaryHandler>();
    dictionary->loadTranslations();
    if (control.init(std::move(dictionary))) {
        control.restoreSettings(options.organisation, options.application);
        UiTimer::singleShot(kStartDelay, &control, [&control] { control.slot_start(); });
    } else {
        UiTimer::singleShot(kStartDelay, &control, [&control] { control.slot_quit(); });
    }
    // Qt ends the process with exit() when the display server goes away.
    const ExitHook stopAtExit([&control, &unregisterResources] {
        control.endRunAtExit();
        unregisterResources();
    });
    return app.exec();
}
