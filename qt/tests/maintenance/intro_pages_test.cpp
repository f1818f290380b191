// The agreement, instruction and about pages over documents and pictures of the test's theme
// folder, and the stored receiver address.
#include <memory>

#include <QGraphicsScene>
#include <QGraphicsView>
#include <QGridLayout>
#include <QImage>
#include <QLabel>
#include <QScopeGuard>
#include <QScrollBar>
#include <QSettings>
#include <QSignalSpy>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>

#include <gtest/gtest.h>

#include "ThemeReader/DictionaryHandler.h"
#include "Utils/ScreenGeometryUtils.h"
#include "intro_fixture.h"
#include "log_capture.h"
#include "maintenance/InstructionView.h"
#include "maintenance/IntroEula.h"
#include "maintenance/IntroFrame.h"
#include "maintenance/IntroReceiver.h"
#include "settings/SettingsAboutPage.h"
#include "widgets/Action.h"
#include "widgets/ZRTextBrowser.h"
#include "vemo_test/qt_render.h"

namespace intro_pages_test {
namespace {

// The font size the theme's style sheet gives a class of paragraph, so a test can see it apply.
constexpr int kHeadingPixels = 31;

class IntroPagesTest : public IntroTest {
protected:
    void SetUp() override {
        IntroTest::SetUp();
        write("intro/theme.css", ".heading_2 { font-size: 31px; font-weight: bold; }");
        write("intro.properties", "string:text-font:Arial, 15, 0, 0\n");
    }
    // The first block of the document that holds the text, and its character format.
    static QTextCharFormat formatOf(const QTextDocument *document, const QString &text) {
        for (QTextBlock block = document->begin(); block.isValid(); block = block.next())
            if (block.text().contains(text))
                return block.begin().fragment().charFormat();
        ADD_FAILURE() << text.toStdString() << " is not in the document";
        return {};
    }
    void writePicture(const std::string &name, QSize size) {
        QImage image(size, QImage::Format_RGB32);
        image.fill(Qt::darkCyan);
        std::filesystem::create_directories(dir.path() / "intro/images");
        ASSERT_TRUE(image.save(QString::fromStdString((dir.path() / "intro/images" / name).string())));
    }
};

TEST_F(IntroPagesTest, TheAgreementIsAcceptedOrRefusedThroughTheFrame) {
    write("intro/eula.html", "<p class=\"heading_2\">Licence</p><p>Ä text</p>");
    struct Case {
        int code;
        bool accepted;
        const char *frameSignal;
    };
    const Case cases[] = {{Action::ENTER, true, "right"},
                          {Action::NEXT_CHANNEL, true, "right"},
                          {Action::BACK, false, "left"},
                          {Action::PREV_CHANNEL, false, "left"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.code);
        IntroEula eula(QStringLiteral("eula.html"));
        QGraphicsScene scene;
        QGraphicsView view(&scene);
        auto *frame = new IntroFrame();
        scene.addItem(frame);
        view.show();
        view.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&view));
        QStringList log;
        QObject::connect(&eula, &IntroEula::signal_eula_accepted,
                         [&](bool yes) { log.append(yes ? QStringLiteral("accepted") : QStringLiteral("refused")); });
        QObject::connect(frame, &IntroFrame::signal_leftButtonClicked, [&] { log.append(QStringLiteral("left")); });
        QObject::connect(frame, &IntroFrame::signal_rightButtonClicked, [&] { log.append(QStringLiteral("right")); });
        frame->addContent(&eula);
        frame->showPage(&eula);
        Action action(nullptr, Action::Actions(c.code));
        frame->handleAction(&action);
        EXPECT_EQ(log, (QStringList{c.accepted ? QStringLiteral("accepted") : QStringLiteral("refused"),
                                    QLatin1String(c.frameSignal)}));
        delete frame;
    }
}

TEST_F(IntroPagesTest, TheAgreementIsAsTallAsItsDocument) {
    std::string long_text = "<html><head><link rel=\"stylesheet\" type=\"text/css\" href=\"theme.css\"></head><body>"
                            "<p class=\"heading_2\">Licence</p>";
    for (int i = 0; i < 80; ++i)
        long_text += "<p>Line " + std::to_string(i) + " of the agreement, \xC3\xA4.</p>";
    write("intro/eula.html", long_text);
    IntroEula eula(QStringLiteral("eula.html"));
    EXPECT_EQ(eula.getType(), ContentPage::CONTENT_EULA);
    EXPECT_EQ(eula.getTitleText(), QStringLiteral("intro.title.eula"));
    ZRTextBrowser *browser = eula.textBrowser();
    EXPECT_TRUE(browser->toPlainText().contains(QStringLiteral("Line 79 of the agreement, ä.")));
    EXPECT_FALSE(browser->isEnabled());
    eula.resize(900, 400);
    eula.show();
    const QTextDocument *document = browser->document();
    // The height the page measured, at the text column's width.
    std::unique_ptr<QTextDocument> measured(document->clone());
    measured->setTextWidth(800);
    EXPECT_GT(measured->size().height(), 1080);
    EXPECT_EQ(browser->minimumHeight(), int(measured->size().height()) + 42);
    EXPECT_EQ(browser->width(), 800);
    EXPECT_FALSE(browser->verticalScrollBar()->isVisible());
    EXPECT_EQ(browser->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    // The heading takes its look from the introduction folder's style sheet.
    EXPECT_EQ(formatOf(document, QStringLiteral("Licence")).font().pixelSize(), kHeadingPixels);
}

TEST_F(IntroPagesTest, AMissingAgreementShowsWhy) {
    LogCapture log;
    IntroEula eula(QStringLiteral("eula.html"));
    EXPECT_EQ(eula.textBrowser()->toPlainText(), QStringLiteral("Couldn't open eula.html: No such file or directory"));
    ASSERT_EQ(log.lines().size(), 1);
    EXPECT_TRUE(log.lines().first().contains(QStringLiteral("src/ContentPage")));
}

TEST_F(IntroPagesTest, TheInstructionPictureIsScaledToTheTextColumn) {
    // The text column is 800 wide: the picture becomes 780 wide, its height following.
    writePicture("wide.png", QSize(1560, 400));
    writePicture("narrow.png", QSize(390, 300));
    struct Case {
        const char *picture;
        int height;
    };
    for (const Case &c : {Case{"wide.png", 200}, Case{"narrow.png", 600}}) {
        SCOPED_TRACE(c.picture);
        InstructionView shown(QStringLiteral("<b>Heading</b>"), QStringLiteral("Body"), QLatin1String(c.picture));
        std::filesystem::remove(dir.path() / "intro/images" / c.picture);
        LogCapture log; // the missing picture: nothing to add, nothing to report
        InstructionView unreadable(QStringLiteral("<b>Heading</b>"), QStringLiteral("Body"), QLatin1String(c.picture));
        ASSERT_TRUE(vemo_test::picturesShown());
        EXPECT_EQ(shown.textBrowser()->minimumHeight() - unreadable.textBrowser()->minimumHeight(), c.height);
        const QImage registered = shown.textBrowser()
                                      ->document()
                                      ->resource(QTextDocument::ImageResource, QUrl(QLatin1String(c.picture)))
                                      .value<QPixmap>()
                                      .toImage();
        EXPECT_EQ(registered.size(), QSize(780, c.height));
        EXPECT_EQ(shown.textBrowser()->width(), 800);
    }
}

TEST_F(IntroPagesTest, AnInstructionPageWithoutPictureIsAsTallAsItsText) {
    InstructionView page(QStringLiteral("Heading"), QStringLiteral("<i>Body</i> text"), QString());
    EXPECT_EQ(page.getType(), ContentPage::CONTENT_INSTRUCTION);
    EXPECT_EQ(page.objectName(), QStringLiteral("InstructionView"));
    const QTextDocument *document = page.textBrowser()->document();
    EXPECT_EQ(page.textBrowser()->minimumHeight(), int(document->size().height()));
    EXPECT_EQ(formatOf(document, QStringLiteral("Heading")).font().pixelSize(), kHeadingPixels);
    EXPECT_TRUE(formatOf(document, QStringLiteral("Body")).font().italic());
}

TEST_F(IntroPagesTest, WithoutTheStyleSheetTheHeadingKeepsTheDefaultLook) {
    std::filesystem::remove(dir.path() / "intro/theme.css");
    InstructionView page(QStringLiteral("Heading"), QStringLiteral("Body"), QString());
    EXPECT_NE(formatOf(page.textBrowser()->document(), QStringLiteral("Heading")).font().pixelSize(), kHeadingPixels);
}

TEST_F(IntroPagesTest, TheAboutPageShowsTheVersionThenBothDocuments) {
    write("intro/about.html", "<p>About VemoMTV \xC3\xA4</p>");
    write("intro/legalNotice.html", "<p>Legal notice</p>");
    LogCapture log;
    SettingsAboutPage page(QStringLiteral("1.2.3"));
    EXPECT_TRUE(log.lines().isEmpty());
    EXPECT_EQ(page.getType(), ContentPage::CONTENT_ABOUT);
    EXPECT_EQ(page.versionLabel()->text(), QStringLiteral("<b>1. Release Notes</b><br><br>1.2.3"));
    const QString text = page.aboutBox()->toPlainText();
    EXPECT_LT(text.indexOf(QStringLiteral("About VemoMTV ä")), text.indexOf(QStringLiteral("Legal notice")));
    EXPECT_GE(text.indexOf(QStringLiteral("About VemoMTV ä")), 0);
    // Laid out a second time, the label stays above the browser.
    page.initializeLayout();
    auto *grid = qobject_cast<QGridLayout *>(page.layout());
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->count(), 2);
    EXPECT_EQ(grid->itemAtPosition(0, 0)->widget(), page.versionLabel());
    EXPECT_EQ(grid->itemAtPosition(1, 0)->widget(), page.aboutBox());
    page.resize(900, 600);
    page.show();
    std::unique_ptr<QTextDocument> measured(page.aboutBox()->document()->clone());
    measured->setTextWidth(800);
    EXPECT_EQ(page.aboutBox()->minimumHeight(), int(measured->size().height()) + 42);
    EXPECT_EQ(page.aboutBox()->width(), 800);
}

TEST_F(IntroPagesTest, AMissingAboutDocumentIsLoggedAndThePageBuilt) {
    write("intro/legalNotice.html", "<p>Legal notice</p>");
    LogCapture log;
    SettingsAboutPage page{QString()};
    ASSERT_EQ(log.lines().size(), 1);
    EXPECT_TRUE(
        log.lines().first().contains(QStringLiteral("couldn't open about.html:No such file or directory path:") +
                                     folder() + QStringLiteral("intro/about.html")));
    EXPECT_EQ(page.versionLabel()->text(), QStringLiteral("<b>1. Release Notes</b><br><br>"));
    EXPECT_TRUE(page.aboutBox()->toPlainText().contains(QStringLiteral("Legal notice")));
}

// ---- the receiver page

// The label in a cell of a grid, or null.
QLabel *labelAt(QGridLayout *grid, int row, int column) {
    QLayoutItem *item = grid ? grid->itemAtPosition(row, column) : nullptr;
    return item ? qobject_cast<QLabel *>(item->widget()) : nullptr;
}

TEST_F(IntroPagesTest, TheReceiverPageShowsTheStepsThenTheConnection) {
    writePicture("step2.png", QSize(20, 30));
    writePicture("SelectNetwork.png", QSize(40, 30));
    writePicture("Receiver.png", QSize(50, 40));
    IntroReceiver page(false);
    EXPECT_EQ(page.objectName(), QStringLiteral("IntroReceiver"));
    EXPECT_EQ(page.getType(), ContentPage::CONTENT_RECEIVER);
    EXPECT_EQ(page.getTitleText(), IntroReceiver::tr("intro.title.receiver"));

    auto *grid = qobject_cast<QGridLayout *>(page.layout());
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->horizontalSpacing(), 50);
    EXPECT_EQ(grid->verticalSpacing(), 100);
    EXPECT_EQ(grid->contentsMargins(), QMargins());
    const char *texts[] = {"intro.receiver.info.turnon", "intro.receiver.info.network", "intro.receiver.info.return"};
    const QFont themeFont = ScreenGeometryUtils::getFont(QStringLiteral("Arial, 80, 1, 0;"), true);
    for (int row = 0; row < 3; ++row) {
        SCOPED_TRACE(row);
        EXPECT_EQ(grid->itemAtPosition(row, 0), nullptr);
        for (int column = 1; column <= 3; ++column)
            ASSERT_NE(labelAt(grid, row, column), nullptr) << column;
        ASSERT_TRUE(vemo_test::picturesShown());
        EXPECT_EQ(labelAt(grid, row, 1)->pixmap().size(), row == 1 ? QSize(20, 30) : QSize(0, 0));
        QLabel *text = labelAt(grid, row, 3);
        EXPECT_EQ(text->text(), IntroReceiver::tr(texts[row]));
        EXPECT_TRUE(text->wordWrap());
        EXPECT_EQ(text->width(), 300);
        EXPECT_EQ(text->font(), themeFont);
    }
    EXPECT_EQ(labelAt(grid, 1, 2)->pixmap().size(), QSize(40, 30));
    EXPECT_TRUE(labelAt(grid, 0, 2)->pixmap().isNull()) << "a missing picture shows nothing";

    // Connected: one row of the receiver, a tick and the text; the steps are gone.
    page.showReceiverOk(true);
    grid = qobject_cast<QGridLayout *>(page.layout());
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->count(), 1);
    auto *row = qobject_cast<QGridLayout *>(grid->itemAtPosition(0, 0)->layout());
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->rowCount(), 1);
    ASSERT_NE(labelAt(row, 0, 2), nullptr);
    ASSERT_TRUE(vemo_test::picturesShown());
    EXPECT_EQ(labelAt(row, 0, 0)->pixmap().size(), QSize(50, 40));
    EXPECT_EQ(labelAt(row, 0, 2)->text(), IntroReceiver::tr("intro.receiver.info.connected"));
    EXPECT_EQ(page.findChildren<QLabel *>().size(), 3);
}

// The theme sets the page's sizes, and every text, the connected one too, is in the user's
// language.
TEST_F(IntroPagesTest, TheReceiverPageTakesItsSizesFromTheThemeAndItsTextsFromTheLanguage) {
    write("intro.properties",
          "int:receiver-text-width:420\nint:receiver-column-spacing:30\nint:receiver-row-spacing:60\n");
    DictionaryHandler dictionary;
    dictionary.loadTranslations();
    dictionary.setLanguage(QStringLiteral("de_DE"));
    const auto english = qScopeGuard([&dictionary] { dictionary.setLanguage(QStringLiteral("en_US")); });
    IntroReceiver page(false);
    for (const bool connected : {false, true}) {
        SCOPED_TRACE(connected);
        page.showReceiverOk(connected);
        auto *grid = qobject_cast<QGridLayout *>(page.layout());
        ASSERT_NE(grid, nullptr);
        EXPECT_EQ(grid->horizontalSpacing(), 30);
        EXPECT_EQ(grid->verticalSpacing(), 60);
        QLabel *text = connected ? labelAt(qobject_cast<QGridLayout *>(grid->itemAtPosition(0, 0)->layout()), 0, 2)
                                 : labelAt(grid, 0, 3);
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->width(), 420);
        EXPECT_EQ(text->text(), connected ? QStringLiteral("Sie sind erfolgreich mit dem Empfänger verbunden!")
                                          : QStringLiteral("Schalten Sie den Netzwerk-Empfänger ein."));
    }
}

TEST_F(IntroPagesTest, TheReceiverPagesTextWidgetIsAPlainLabel) {
    IntroReceiver page(true);
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(17);
    QLabel *text = page.createTextWidget(QStringLiteral("Verkko"), font);
    EXPECT_EQ(text->parent(), &page);
    EXPECT_EQ(text->text(), QStringLiteral("Verkko"));
    EXPECT_EQ(text->font().pixelSize(), 17);
    EXPECT_EQ(text->objectName(), QStringLiteral("IntroReceiver-text-widget"));
    EXPECT_EQ(text->focusPolicy(), Qt::NoFocus);
    EXPECT_EQ(text->contentsMargins(), QMargins());
    EXPECT_FALSE(text->isHidden());
}

// ---- the stored receiver address

class StoredReceiverTest : public IntroTest {
protected:
    void TearDown() override {
        IntroReceiver::setSettings(nullptr);
        IntroTest::TearDown();
    }
    QString file() const { return dataFolder() + QStringLiteral("/settings.ini"); }
    static std::tuple<QString, QString, int> stored() {
        QString name, address;
        int port = -1;
        IntroReceiver::getReceiverData(name, address, port);
        return {name, address, port};
    }
};

TEST_F(StoredReceiverTest, AnEmptyStoreGivesEmpties) {
    IntroReceiver::setReceiverData(QStringLiteral("x"), QStringLiteral("y"), 3);
    QSettings settings(file(), QSettings::IniFormat);
    IntroReceiver::setSettings(&settings);
    EXPECT_EQ(stored(), std::make_tuple(QString(), QString(), 0));
}

TEST_F(StoredReceiverTest, ValuesSetBeforeTheStoreStayInMemory) {
    IntroReceiver::setSettings(nullptr);
    IntroReceiver::setReceiverData(QStringLiteral("Olohuone"), QStringLiteral("10.0.0.2"), 8000);
    EXPECT_EQ(stored(), std::make_tuple(QStringLiteral("Olohuone"), QStringLiteral("10.0.0.2"), 8000));
    QSettings settings(file(), QSettings::IniFormat);
    EXPECT_TRUE(settings.allKeys().isEmpty());
}

TEST_F(StoredReceiverTest, ThePortReadsBackAfterAReload) {
    {
        QSettings settings(file(), QSettings::IniFormat);
        IntroReceiver::setSettings(&settings);
        IntroReceiver::setReceiverData(QStringLiteral("Äänekoski"), QStringLiteral("fe80::1"), 8000);
        EXPECT_EQ(settings.value(QStringLiteral("receiver/port")).typeId(), QMetaType::Int);
        IntroReceiver::setSettings(nullptr);
    }
    QSettings reloaded(file(), QSettings::IniFormat);
    IntroReceiver::setSettings(&reloaded);
    EXPECT_EQ(stored(), std::make_tuple(QStringLiteral("Äänekoski"), QStringLiteral("fe80::1"), 8000));
    reloaded.setValue(QStringLiteral("receiver/port"), QStringLiteral("eighty"));
    IntroReceiver::setSettings(&reloaded);
    EXPECT_EQ(std::get<2>(stored()), 0);
}

} // namespace
} // namespace intro_pages_test
