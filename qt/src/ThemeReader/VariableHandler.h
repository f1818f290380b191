// The user interface's store of named run-time values. Each variable has a public or a
// private side; its key is "PUB_" or "PRI_" followed by the name. The first getInstance
// registers the defaults, reads the folder and graphics options of the command line and
// hands the graphics options to ScreenGeometryUtils.
#pragma once

#include <QGraphicsItem>
#include <QGraphicsView>
#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>

#include "vemo/vemo_export.h"

class VEMO_EXPORT VariableHandler : public QObject {
    Q_OBJECT
public:
    // What the command line sets; the start values are the defaults of a bare start.
    struct LaunchOptions {
        QString organisation = QStringLiteral("Vemo Technologies");
        QString application = QStringLiteral("VemoMTV");
        // The text a second start hands to the running program.
        QString message = QStringLiteral("Wake up!");
        QString dataFolder;
        QString libraryFolder = QStringLiteral("./");
        QString themeFolder = QStringLiteral("./themes/default/");
        QGraphicsItem::CacheMode itemsCacheMode = QGraphicsItem::ItemCoordinateCache;
        QGraphicsView::ViewportUpdateMode viewportUpdateMode = QGraphicsView::SmartViewportUpdate;
        QString swipeChannelsMode = QStringLiteral("LEFTNEXT");
        bool openGL = false;
        bool noVideo = false;
        bool zrImage = false;
        bool smooth = false;
    };

    static VariableHandler *getInstance();
    // Builds the store afresh from `arguments` (program name first) in place of the program's
    // own command line; later getInstance calls return it. For tests.
    static VariableHandler *createInstance(const QStringList &arguments);

    // Reads "-C", "-P", "-U", "-D", "-L", "-T" and the graphics options, names matched without
    // regard to case. An empty organisation, application or message keeps the default.
    static LaunchOptions scanArguments(const QStringList &arguments, const QString &defaultDataFolder);
    // What the store read from its command line.
    const LaunchOptions &getLaunchOptions() const { return options_; }
    // A path beginning with "./" (or ".\") is taken relative to the program's folder.
    static QString fullPath(QString path);

    QVariant getVariable(QString name, bool isPublic);
    void setVariable(const QString &name, QVariant value, bool isPublic);
    void insertPublicVariable(const QString &name, const QVariant &value);
    void insertPrivateVariable(const QString &name, const QVariant &value);

signals:
    void setValue(QString name, QVariant value);

private:
    explicit VariableHandler(const QStringList &arguments);

    LaunchOptions options_;

    static QHash<QString, QVariant> variables;
    static VariableHandler *_instance;
};
