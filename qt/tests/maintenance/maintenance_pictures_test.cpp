// The maintenance screen and the country page on the default theme at 1920 x 1080, painted
// into PNGs under the tree's screens folder for a person to look at: the receiver awaited and
// unplugged, a channel search in progress with channel logos, and the country page with a
// country chosen among the flags of the library's location files.
#include <filesystem>
#include <functional>
#include <vector>

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QGraphicsScene>
#include <QPainter>
#include <QTableWidget>

#include <gtest/gtest.h>

#include "ThemeReader/DictionaryHandler.h"
#include "ThemeReader/ThemeHandler.h"
#include "ThemeReader/VariableHandler.h"
#include "Utils/ScreenGeometryUtils.h"
#include "pictures/SvgTool.h"
#include "bridge/BasePluginCfgObject.h"
#include "cards/CtxWifiReceiverCardCtrl.h"
#include "maintenance/IntroFrame.h"
#include "maintenance/LocationItemDelegate.h"
#include "maintenance/LocationView.h"
#include "maintenance/MaintenanceViewControl.h"
#include "morvane/LogoDatabase.h"
#include "vemo_test/default_theme.h"
#include "vemo_test/notifier_fakes.h"
#include "vemo_test/qt_render.h"
#include "vemo_test/text_fit.h"
#include "vemo_test/temp_dir.h"
#include "tv/ViewBarView.h"
#include "widgets/BackGroundGraphicsWidget.h"
#include "widgets/ProgressWheel.h"

namespace maintenance_pictures_test {
namespace {

namespace fs = std::filesystem;

const QColor kLogoColour(0xE0, 0x40, 0xC0);

class MaintenancePictures : public ::testing::Test {
protected:
    void SetUp() override {
        const QString installed = vemo_test::useDefaultTheme(dictionary);
        ASSERT_FALSE(installed.isEmpty());
        // The default theme with logos for the demo channels beside it.
        for (const fs::directory_entry &entry : fs::directory_iterator(installed.toStdString()))
            if (entry.path().filename() != "channelicons")
                fs::create_symlink(fs::absolute(entry.path()), theme.path() / entry.path().filename());
        fs::create_directories(theme.path() / "channelicons");
        for (const char *name : {"Vemo One", "Vemo Two", "Vemo HD"}) {
            QImage logo(40, 40, QImage::Format_ARGB32);
            logo.fill(kLogoColour);
            const std::string file = LogoDatabase::toLower(LogoDatabase::legalizeFilename(name)) + ".png";
            ASSERT_TRUE(logo.save(QString::fromStdString((theme.path() / "channelicons" / file).string())));
        }
        VariableHandler::createInstance({QStringLiteral("VemoMTV"), QStringLiteral("-T"),
                                         QString::fromStdString(theme.path().string()) + QLatin1Char('/'),
                                         QStringLiteral("-D"), QString::fromStdString(data.path().string())});
        SvgTool::getInstance()->cleanup();
        ThemeHandler::cleanup();
        LogoDatabase::clearCache();
        ScreenGeometryUtils::setScreenSize(QSize(1920, 1080));
        ScreenGeometryUtils::calculateDefaultUnitWidth(24, 240, 4);
    }
    void TearDown() override {
        control.reset();
        qApp->setStyleSheet(QString());
        SvgTool::getInstance()->cleanup();
        ThemeHandler::cleanup();
        LogoDatabase::clearCache();
    }
    void build(QSize size = QSize(1920, 1080)) {
        control.reset();
        broadcast.removeNotifier(&scan);
        broadcast.removeNotifier(&statistics);
        broadcast.removeNotifier(&receiver);
        ScreenGeometryUtils::calculateDefaultUnitWidth(24, 240, 4);
        control = std::make_unique<MaintenanceViewControl>();
        control->initView();
        // The cards and the view bar stand still for their pictures.
        control->notificationCard()->enableAnimations(false);
        control->viewBar()->enableAnimations(false);
        control->receiverCard()->enableAnimations(false);
        control->resize(size);
        control->scene()->setSceneRect(QRectF(QPointF(0, 0), size));
        broadcast.addNotifier(&scan);
        broadcast.addNotifier(&statistics);
        broadcast.addNotifier(&receiver);
        QList<AbstractPluginCfgObject *> configurations{&broadcast};
        control->configurationUpdated(&configurations);
    }
    QImage paint(const QString &name) {
        QCoreApplication::processEvents();
        const QImage image = vemo_test::renderScene(*control->scene(), Qt::black);
        EXPECT_FALSE(vemo_test::savePng(image, name).isEmpty());
        return image;
    }
    // Pixels of the area in the colour.
    static int count(const QImage &image, QRect area, QColor colour) {
        int found = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                found += QColor(image.pixel(x, y)) == colour;
        return found;
    }
    QRect cardArea() const { return control->notificationCard()->getCardWidget()->sceneBoundingRect().toRect(); }

    vemo_test::TempDir theme, data;
    DictionaryHandler dictionary;
    vemo_test::FakeNtfScan scan;
    vemo_test::FakeNtfBroadcastStatistics statistics;
    vemo_test::FakeNtfReceiver receiver;
    BasePluginCfgObject broadcast{QStringLiteral("broadcast"), QStringLiteral("dvbt"), AbstractPluginCfgObject::BROADCAST};
    std::unique_ptr<MaintenanceViewControl> control;
};

TEST_F(MaintenancePictures, ReceiverStates) {
    build();
    control->slot_receiverWait();
    const QImage searching = paint(QStringLiteral("maintenance_receiver_searching.png"));
    EXPECT_TRUE(control->background()->currentPicturePath().contains(QStringLiteral("scan")));
    EXPECT_FALSE(cardArea().isEmpty());
    statistics.outputPluginStatusChange(2);
    const QImage unplugged = paint(QStringLiteral("maintenance_receiver_unplugged.png"));
    // The two cards differ in their text.
    EXPECT_NE(searching.copy(cardArea()), unplugged.copy(cardArea()));
}

TEST_F(MaintenancePictures, ViewBar) {
    build();
    const QImage before = paint(QStringLiteral("maintenance_default.png"));
    control->viewBar()->show();
    const QImage image = paint(QStringLiteral("maintenance_view_bar.png"));
    const QRect bar = control->viewBar()->sceneBoundingRect().toRect().intersected(QRect(0, 0, 1920, 1080));
    ASSERT_FALSE(bar.isEmpty());
    EXPECT_NE(image.copy(bar), before.copy(bar));
}

TEST_F(MaintenancePictures, NetworkReceivers) {
    build();
    const QImage before = paint(QStringLiteral("maintenance_default.png"));
    emit receiver.signal_wifiReceiverSelect({QStringLiteral("Living room"), QStringLiteral("Kitchen")});
    const QImage image = paint(QStringLiteral("maintenance_network_receivers.png"));
    const QRect card =
        control->receiverCard()->getCardWidget()->sceneBoundingRect().toRect().intersected(QRect(0, 0, 1920, 1080));
    ASSERT_FALSE(card.isEmpty());
    EXPECT_NE(image.copy(card), before.copy(card));
}

TEST_F(MaintenancePictures, SearchProgressWithLogos) {
    build();
    scan.outputScanStatus(false, true, 35, 5, 0, {"Vemo One", "Vemo Two", "Vemo HD", "Vemo Radio", "<b>&\"x"});
    const QImage image = paint(QStringLiteral("maintenance_search_progress.png"));
    EXPECT_TRUE(control->background()->progressWheel()->isVisible());
    // Three logos of 20 pixels' height in the card.
    EXPECT_GT(count(image, cardArea(), kLogoColour), 3 * 200);
}

// The receiver awaited and unplugged, a search in progress and the network receivers, in every
// language on both screens.
TEST_F(MaintenancePictures, TextsFitInEveryLanguage) {
    const std::vector<std::function<void()>> states{
        [this] { control->slot_receiverWait(); },
        [this] { statistics.outputPluginStatusChange(2); },
        [this] { scan.outputScanStatus(false, true, 35, 5, 0, {"Vemo One", "Vemo Two", "Vemo HD"}); },
        [this] { emit receiver.signal_wifiReceiverSelect({QStringLiteral("Living room"), QStringLiteral("Kitchen")}); },
    };
    for (const auto &state : states)
        vemo_test::expectTextsFit(dictionary, [&](QSize size) {
            build(size);
            state();
            return control->scene();
        });
}

TEST_F(MaintenancePictures, CountryPage) {
    QDirIterator files(QStringLiteral(VEMO_LOCATIONS), {QStringLiteral("*.txt")}, QDir::Files);
    while (files.hasNext()) {
        QFile file(files.next());
        ASSERT_TRUE(file.open(QIODevice::ReadOnly));
        const QList<QByteArray> lines = file.readAll().split('\n');
        scan.countries.insert(QString::fromUtf8(lines.value(0).mid(8)), QString::fromUtf8(lines.value(1).mid(5)));
    }
    ASSERT_TRUE(scan.countries.contains(LocationView::FULL_SCAN));
    QGraphicsScene scene(0, 0, 1920, 1080);
    auto *frame = new IntroFrame();
    scene.addItem(frame);
    LocationView page(&scan, true, nullptr);
    frame->addContent(&page);
    frame->showPage(&page);
    QTableWidget *table = page.locationTable();
    for (int row = 0; row < table->rowCount(); ++row)
        for (int column = 0; column < table->columnCount(); ++column)
            if (table->item(row, column) &&
                table->item(row, column)->data(LocationItemDelegate::CountryNameRole).toString() == "Finland")
                table->setCurrentCell(row, column);
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    const QImage image = vemo_test::renderScene(scene, Qt::black);
    EXPECT_FALSE(vemo_test::savePng(image, QStringLiteral("intro_location.png")).isEmpty());
    EXPECT_EQ(page.getSelectedCountry(), QStringLiteral("Finland"));
    // The flags follow the text at the top of the page, not at its foot with the page's room above.
    EXPECT_LT(table->geometry().top(), page.height() / 4) << "page height " << page.height();
    delete frame;
}

} // namespace
} // namespace maintenance_pictures_test
