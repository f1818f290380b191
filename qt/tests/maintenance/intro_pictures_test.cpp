// The introduction frame on the default theme at 1920 x 1080, with its style sheet and fonts,
// painted into PNGs under the tree's screens folder for a person to look at: the agreement, the
// about page, an instruction page, a page with one button and the receiver page in both states.
#include <functional>
#include <memory>
#include <vector>

#include <QApplication>
#include <QCoreApplication>
#include <QFile>
#include <QFontDatabase>
#include <QGraphicsScene>

#include <gtest/gtest.h>

#include "ThemeReader/DictionaryHandler.h"
#include "ThemeReader/ThemeHandler.h"
#include "ThemeReader/VariableHandler.h"
#include "Utils/ScreenGeometryUtils.h"
#include "pictures/SvgTool.h"
#include "maintenance/InstructionView.h"
#include "maintenance/IntroEula.h"
#include "maintenance/IntroFrame.h"
#include "maintenance/IntroReceiver.h"
#include "settings/SettingsAboutPage.h"
#include "vemo_test/default_theme.h"
#include "vemo_test/qt_render.h"
#include "vemo_test/text_fit.h"
#include "widgets/TextIconButton.h"

namespace intro_pictures_test {
namespace {

class IntroPictures : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(vemo_test::useDefaultTheme(dictionary).isEmpty());
        ScreenGeometryUtils::setScreenSize(QSize(1920, 1080));
        ScreenGeometryUtils::calculateDefaultUnitWidth(24, 240, 4);
    }
    void TearDown() override {
        qApp->setStyleSheet(QString());
        SvgTool::getInstance()->cleanup();
        ThemeHandler::cleanup();
    }
    // The frame showing the page, painted and saved under `name`.
    QImage paint(ContentPage *page, const QString &name) {
        QGraphicsScene scene(0, 0, 1920, 1080);
        auto *frame = new IntroFrame();
        scene.addItem(frame);
        frame->addContent(page);
        frame->showPage(page);
        // The page fits its browser to the document when it is first resized.
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        const QImage image = vemo_test::renderScene(scene, Qt::black);
        EXPECT_FALSE(vemo_test::savePng(image, name).isEmpty());
        // Nothing below the frame (the program's background logo) shows through it.
        const QImage onWhite = vemo_test::renderScene(scene, Qt::white);
        const QRect inside = frame->sceneBoundingRect().toRect().adjusted(2, 2, -2, -2);
        int through = 0;
        for (int y = inside.top(); y <= inside.bottom(); y += 4)
            for (int x = inside.left(); x <= inside.right(); x += 4)
                through += image.pixel(x, y) != onWhite.pixel(x, y);
        EXPECT_EQ(through, 0) << name.toStdString() << ": the frame lets what lies below it show through";
        left = frame->leftButton()->sceneBoundingRect().toRect();
        right = frame->rightButton()->sceneBoundingRect().toRect();
        content = frame->scrollArea()->geometry();
        delete frame;
        return image;
    }
    // How many pixels of the area differ from the bare background of their row, which an empty
    // part of the page area shows.
    static int marks(const QImage &image, QRect area) {
        int count = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                count += image.pixel(x, y) != image.pixel(kBareColumn, y);
        return count;
    }
    static constexpr int kBareColumn = 1300;

    DictionaryHandler dictionary;
    QRect left, right, content;
};

TEST_F(IntroPictures, Agreement) {
    IntroEula page(QStringLiteral("eula.html"));
    const QImage image = paint(&page, QStringLiteral("intro_agreement.png"));
    EXPECT_GT(marks(image, left), 50);
    EXPECT_GT(marks(image, right), 50);
    EXPECT_GT(marks(image, QRect(40, 120, 800, 300)), 500); // the agreement's text
}

TEST_F(IntroPictures, AboutPage) {
    SettingsAboutPage page(QStringLiteral("VemoMTV 1.0"));
    const QImage image = paint(&page, QStringLiteral("intro_about.png"));
    EXPECT_GT(marks(image, QRect(40, 120, 800, 300)), 500);
}

TEST_F(IntroPictures, InstructionPage) {
    InstructionView page(QStringLiteral("Watching television"),
                         QStringLiteral("Choose a channel with the arrow keys and press Enter."),
                         QStringLiteral("instruction1.png"));
    const QImage image = paint(&page, QStringLiteral("intro_instruction.png"));
    EXPECT_GT(marks(image, QRect(40, 300, 800, 400)), 5000); // the picture
}

TEST_F(IntroPictures, OneButtonPage) {
    IntroEula page(QStringLiteral("eula.html"));
    page.setNameOfLeftButton(QString());
    const QImage image = paint(&page, QStringLiteral("intro_one_button.png"));
    // Where the left button would be, beside the right one in the navigation column, the
    // background shows.
    const int navigation = right.right() - ScreenGeometryUtils::getDefaultUnitWidth() + 1;
    EXPECT_EQ(marks(image, QRect(navigation + 4, right.top(), right.left() - navigation - 8, right.height())), 0);
    EXPECT_GT(marks(image, right), 50);
}

// The steps to connect a receiver, one below the other, then the line that it is connected.
TEST_F(IntroPictures, ReceiverPage) {
    for (const bool connected : {false, true}) {
        SCOPED_TRACE(connected);
        IntroReceiver page(connected);
        const QImage image = paint(&page, connected ? QStringLiteral("intro_receiver_connected.png")
                                                    : QStringLiteral("intro_receiver_steps.png"));
        EXPECT_GT(marks(image, content), 500);
    }
}

// The agreement, the about page and the five instruction pages with their texts, and the
// frame's buttons, in every language on both screens.
TEST_F(IntroPictures, TextsFitInEveryLanguage) {
    const auto tr = [](const QString &id) { return QCoreApplication::translate("ExternalStrings", id.toLatin1().constData()); };
    std::vector<std::function<ContentPage *()>> pages{
        [] { return new IntroEula(QStringLiteral("eula.html")); },
        [] { return new SettingsAboutPage(QStringLiteral("VemoMTV 1.0")); },
    };
    for (int n = 1; n <= 5; ++n)
        pages.push_back([n, tr] {
            return new InstructionView(tr(QStringLiteral("intro.instructions.page%1.title").arg(n)),
                                       tr(QStringLiteral("intro.instructions.page%1.text").arg(n)),
                                       QStringLiteral("instruction%1.png").arg(n));
        });
    for (const auto &make : pages) {
        std::unique_ptr<QGraphicsScene> scene;
        std::unique_ptr<ContentPage> page;
        IntroFrame *frame = nullptr;
        // The frame lets go of its page when it goes, as the program's does.
        const auto close = [&] {
            delete frame;
            frame = nullptr;
            scene.reset();
            page.reset();
        };
        vemo_test::expectTextsFit(dictionary, [&](QSize size) {
            close();
            ScreenGeometryUtils::calculateDefaultUnitWidth(24, 240, 4);
            scene = std::make_unique<QGraphicsScene>(0, 0, size.width(), size.height());
            page.reset(make());
            frame = new IntroFrame();
            scene->addItem(frame);
            frame->addContent(page.get());
            frame->showPage(page.get());
            QCoreApplication::processEvents();
            return scene.get();
        });
        close();
    }
    ScreenGeometryUtils::setScreenSize(QSize(1920, 1080));
    ScreenGeometryUtils::calculateDefaultUnitWidth(24, 240, 4);
}

} // namespace
} // namespace intro_pictures_test
