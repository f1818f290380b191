// The program end to end under Xvfb at 1920 x 1080: started by the screenshot tool, driven by
// keys, its pictures saved as build/test/screens/<view>.png and checked where they prove the
// point.
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>

#include <gtest/gtest.h>

#include "theme_fixture.h"
#include "ThemeReader/Properties.h"
#include "vemo_test/qt_render.h"
#include "vemo_test/temp_dir.h"

namespace {

const QString kTheme = QStringLiteral(VEMO_PROGRAM_DIR "/themes/default/");

int brightness(QRgb pixel) { return qGray(pixel); }

TEST(ProgramScreens, TheStartedProgramAndTheSettingsStandIn) {
    vemo_test::TempDir home;
    const QString out = vemo_test::screensFolder();
    for (const char *name : {"maintenance.png", "settings.png"})
        QFile::remove(out + QLatin1Char('/') + QLatin1String(name));
    QDir().mkpath(QString::fromStdString(home.file("run")));
    QFile::setPermissions(QString::fromStdString(home.file("run")),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    // An installation whose agreement was accepted: the program starts on its screens, not on
    // the first-run introduction.
    QDir().mkpath(QString::fromStdString(home.file("config/Vemo Technologies")));
    {
        QFile store(QString::fromStdString(home.file("config/Vemo Technologies/VemoMTV.conf")));
        ASSERT_TRUE(store.open(QIODevice::WriteOnly));
        store.write("[application]\ngeneral\\eula-accepted=true\n");
    }

    QProcess screens;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), QString::fromStdString(home.file("run")));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), QString::fromStdString(home.file("config")));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), QString::fromStdString(home.file("data")));
    screens.setProcessEnvironment(environment);
    screens.setProcessChannelMode(QProcess::MergedChannels);
    // A library folder without plug-ins: the start-up pictures stay still, with no channel scan
    // stopping the maintenance view.
    QDir().mkpath(QString::fromStdString(home.file("lib")));
    screens.start(QStringLiteral(VEMO_SCREENS_TOOL),
                  {QStringLiteral("--out"), out, QStringLiteral("--"), QStringLiteral(VEMO_PROGRAM_DIR "/VemoMTV"),
                   QStringLiteral("-l"), QString::fromStdString(home.file("lib"))});
    ASSERT_TRUE(screens.waitForFinished(240000));
    const QString output = QString::fromLocal8Bit(screens.readAll());
    ASSERT_EQ(screens.exitCode(), 0) << output.toStdString();
    EXPECT_TRUE(output.contains(out + QStringLiteral("/maintenance.png"))) << output.toStdString();

    const QImage maintenance(out + QStringLiteral("/maintenance.png"));
    const QImage settings(out + QStringLiteral("/settings.png"));
    ASSERT_EQ(maintenance.size(), QSize(1920, 1080));
    ASSERT_EQ(settings.size(), QSize(1920, 1080));

    // The logo at its place of the theme, on both.
    Properties general(kTheme + QStringLiteral("general.properties"));
    const QImage logo(kTheme + QString::fromStdString(general.getString("logo", "")));
    ASSERT_FALSE(logo.isNull());
    QPoint mark(-1, -1);
    for (int y = 0; y < logo.height() && mark.x() < 0; ++y)
        for (int x = 0; x < logo.width(); ++x)
            if (qAlpha(logo.pixel(x, y)) == 255 && brightness(logo.pixel(x, y)) > 100) {
                mark = QPoint(x, y);
                break;
            }
    ASSERT_GE(mark.x(), 0);
    const QPoint logoAt =
        QPoint(general.getInt("logo_position_x", 0, kAnyInt), general.getInt("logo_position_y", 0, kAnyInt)) + mark;
    EXPECT_NEAR(brightness(maintenance.pixel(logoAt)), brightness(logo.pixel(mark)), 16);

    // Without a broadcast plug-in nobody awaits a receiver: the maintenance screen shows the
    // default picture over the whole screen.
    const QImage picture(kTheme + QString::fromStdString(general.getString("background", "")));
    ASSERT_FALSE(picture.isNull());
    EXPECT_NE(maintenance.pixel(20, 540) & 0xFFFFFF, 0u);
    const QPoint at(960, 540);
    const QPoint in(at.x() * picture.width() / 1920, at.y() * picture.height() / 1080);
    EXPECT_NEAR(brightness(maintenance.pixel(at)), brightness(picture.pixel(in)), 24);

    // The settings screen: its title in light text at the top left, over a dark screen of its own.
    int titlePixels = 0;
    for (int y = 0; y < 58; ++y)
        for (int x = 0; x < 300; ++x)
            titlePixels += brightness(settings.pixel(x, y)) > 150;
    EXPECT_GT(titlePixels, 50);
    EXPECT_LT(brightness(settings.pixel(at)), 80);
    EXPECT_NE(settings, maintenance);
}

} // namespace
