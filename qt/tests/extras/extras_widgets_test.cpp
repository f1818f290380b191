// The extras' building blocks offscreen on the theme's defaults: the preview picture (scaling
// from the original, outline, hover, clicks), the programme and clip heads (logo height, title
// room, texts with the real English catalogue) and the information block (description shown as
// text, fitted height, which head shows).
#include <QGuiApplication>
#include <QLabel>
#include <QLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QSignalSpy>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>

#include <gtest/gtest.h>

#include "ThemeReader/DictionaryHandler.h"
#include "pictures/SvgTool.h"
#include "extras/ExtrClipInfoWidget.h"
#include "extras/ExtrMediaInfoWidget.h"
#include "extras/ExtrProgramInfoWidget.h"
#include "extras/PreviewImageWidget.h"
#include "extras/extras_fixture.h"
#include "model/ZRProgram.h"
#include "vemo_test/qt_input.h"
#include "vemo_test/qt_render.h"

namespace extras_widgets_test {
namespace {

using extras_test::filled;

QImage painted(QWidget &widget) {
    QImage image(widget.size(), QImage::Format_ARGB32);
    image.fill(Qt::black);
    widget.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
    return image;
}

class PreviewImage : public extras_test::ExtrasTest {};

// The picture is scaled from the original into the widget less the border on each side, the
// same rule at every change, so a shrink and a grow give the picture back as sharp as it came.
TEST_F(PreviewImage, ScalesFromTheOriginalWithOneBorderRule) {
    PreviewImageWidget preview;
    preview.resize(400, 150);
    preview.show();
    QImage original(400, 300, QImage::Format_RGB32);
    for (int y = 0; y < 300; ++y)
        for (int x = 0; x < 400; ++x)
            original.setPixel(x, y, qRgb((x * 7) & 0xff, (y * 13) & 0xff, ((x ^ y) * 3) & 0xff));
    const QPixmap image = QPixmap::fromImage(original);
    preview.setPixmap(image);
    ASSERT_EQ(preview.shownPixmap().size(), QSize(178, 134));

    const struct {
        QSize size;
        int border;
        int height;
    } steps[] = {
        {QSize(400, 40), 8, 24},   {QSize(400, 150), 8, 134}, {QSize(400, 150), 2, 146},
        {QSize(400, 160), 2, 156}, {QSize(100, 150), 8, 63}, // as wide as the room, no wider
        {QSize(400, 16), 8, 0},    {QSize(400, 150), 8, 134},
    };
    for (const auto &step : steps) {
        preview.setBorderWidth(step.border);
        preview.resize(step.size);
        SCOPED_TRACE(testing::Message() << step.size.width() << " x " << step.size.height() << ", border "
                                        << step.border);
        if (step.height == 0) {
            EXPECT_TRUE(preview.shownPixmap().isNull());
            continue;
        }
        ASSERT_EQ(preview.shownPixmap().height(), step.height);
        const QSize room = step.size - 2 * QSize(step.border, step.border);
        EXPECT_EQ(preview.shownPixmap().toImage(), image.scaled(room, Qt::KeepAspectRatio).toImage());
    }

    // Centred on the border colour.
    preview.setBorderColor(Qt::blue);
    preview.showPlayIcon(false);
    const QImage shown = painted(preview);
    EXPECT_EQ(shown.pixel(200, 3), qRgb(0, 0, 255));
    EXPECT_EQ(shown.pixel(200, 75), preview.shownPixmap().toImage().pixel(89, 67));

    // A null picture keeps the former one; reset takes it away.
    preview.setPixmap(QPixmap());
    EXPECT_FALSE(preview.shownPixmap().isNull());
    preview.reset();
    EXPECT_TRUE(preview.shownPixmap().isNull());
}

// The play symbol (40 x 30) comes at the screen's device pixels; it is centred by its size in the
// interface's pixels, where it stands at one device pixel to each.
TEST_F(PreviewImage, WithoutPictureOnlyTheOutlineAndThePlaySymbol) {
    PreviewImageWidget preview;
    preview.resize(200, 150);
    // The play symbol comes from the decoder, which the interface does not wait for.
    ASSERT_TRUE(vemo_test::picturesShown());
    preview.setBorderColor(Qt::red);
    const auto symbol = [&preview] { return vemo_test::boundsOfPixelsLike(painted(preview), Qt::green); };
    const QImage shown = painted(preview);
    EXPECT_EQ(shown.pixel(100, 1), qRgb(255, 0, 0)) << "outline";
    EXPECT_EQ(shown.pixel(30, 30), qRgb(0, 0, 0)) << "not filled";
    EXPECT_EQ(symbol(), QRect(80, 60, 40, 30));

    // Hovering shows the symbol half as large again; leaving restores it.
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QCoreApplication::sendEvent(&preview, &enter);
    EXPECT_EQ(symbol(), QRect(70, 52, 60, 45));
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(&preview, &leave);
    EXPECT_EQ(symbol(), QRect(80, 60, 40, 30));

    preview.showPlayIcon(false);
    EXPECT_TRUE(symbol().isEmpty());
}

TEST_F(PreviewImage, EveryReleaseIsAClick) {
    PreviewImageWidget preview;
    preview.resize(100, 80);
    QSignalSpy clicked(&preview, &PreviewImageWidget::signal_clicked);
    for (Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton, Qt::MiddleButton}) {
        QMouseEvent release(QEvent::MouseButtonRelease, QPointF(10, 10), QPointF(10, 10), button, Qt::NoButton,
                            Qt::NoModifier);
        QCoreApplication::sendEvent(&preview, &release);
    }
    EXPECT_EQ(clicked.count(), 3);
}

class ProgrammeHead : public extras_test::ExtrasTest {
protected:
    void SetUp() override {
        ExtrasTest::SetUp();
        channel = std::make_unique<extras_test::LogoChannel>();
        programme = content->programme(0, 0);
        ASSERT_NE(programme, nullptr);
    }
    std::unique_ptr<extras_test::LogoChannel> channel;
    ZRProgram *programme = nullptr;
};

// A tall logo is brought down to the theme's height, a small one is never enlarged, and the logo
// label is never narrower than the logo. Sizes are the interface's pixels: the theme's default
// logos come at the screen's device pixels and keep them.
TEST_F(ProgrammeHead, LogoIsShownAtMostAsHighAsTheTheme) {
    ExtrProgramInfoWidget head(properties());
    head.resize(600, 140);
    ASSERT_EQ(head.logoHeight(), 32);
    SvgTool *tool = SvgTool::getInstance();
    for (AvContent::StreamType type : {AvContent::STREAM_TYPE_TV, AvContent::STREAM_TYPE_RADIO})
        tool->getDefaultChannelIcon(type, 0, 0);
    ASSERT_TRUE(vemo_test::picturesShown());
    const struct {
        QSize own;
        AvContent::StreamType fallback;
        QSize shown;
    } cases[] = {
        {QSize(100, 50), AvContent::STREAM_TYPE_NONE, QSize(64, 32)},
        {QSize(40, 20), AvContent::STREAM_TYPE_NONE, QSize(40, 20)},
        // No logo of its own: the default logo, 30 x 64 and 24 x 16.
        {QSize(), AvContent::STREAM_TYPE_TV, QSize(15, 32)},
        {QSize(), AvContent::STREAM_TYPE_RADIO, QSize(24, 16)},
        {QSize(), AvContent::STREAM_TYPE_NONE, QSize(0, 0)},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.own.height() << ", default of type " << c.fallback);
        channel->logo = c.own.isEmpty() ? QPixmap() : filled(c.own, Qt::red);
        channel->defaultLogo = tool->getDefaultChannelIcon(c.fallback, 0, 0);
        head.updateView(channel.get(), programme);
        const QPixmap shown = head.logoLabel()->pixmap();
        EXPECT_EQ(shown.deviceIndependentSize(), QSizeF(c.shown));
        if (c.own.isEmpty() && !shown.isNull())
            EXPECT_EQ(shown.devicePixelRatio(), qGuiApp->devicePixelRatio());
        EXPECT_EQ(head.logoLabel()->minimumWidth(), c.shown.width());
    }
    EXPECT_GE(head.serviceLabel()->minimumHeight(), 32);
    EXPECT_GE(head.minimumHeight(), 140);
    EXPECT_EQ(head.serviceLabel()->text(), channel->getTitle());
    EXPECT_TRUE(head.durationLabel()->text().contains(QStringLiteral(" - ")));
}

TEST_F(ProgrammeHead, TitleTakesTheRoomLeftByThePicture) {
    ExtrProgramInfoWidget head(properties());
    head.resize(300, 140);
    programme->getAvContent()->setName(std::string(80, 'W'));
    head.setMediaContent(content->channel(0), programme);
    const QString full = head.titleLabel()->text();
    EXPECT_TRUE(full.endsWith(QChar(0x2026)));
    EXPECT_LE(QFontMetrics(head.titleLabel()->font()).horizontalAdvance(full), 300);

    head.setPreviewImage(filled(QSize(200, 100), Qt::green));
    EXPECT_EQ(head.previewLabel()->pixmap().height(), 140);
    EXPECT_LE(QFontMetrics(head.titleLabel()->font()).horizontalAdvance(head.titleLabel()->text()), 300 - 280);

    // A channel with something that is no programme stores no programme and leaves the labels;
    // a picture then re-elides nothing.
    const QString before = head.titleLabel()->text();
    head.setMediaContent(content->channel(0), content->clip());
    EXPECT_EQ(head.program(), nullptr);
    head.setPreviewImage(filled(QSize(50, 50), Qt::green));
    EXPECT_EQ(head.titleLabel()->text(), before);

    head.reset();
    EXPECT_TRUE(head.titleLabel()->text().isEmpty());
    EXPECT_TRUE(head.logoLabel()->pixmap().isNull());
}

class ClipHead : public extras_test::ExtrasTest {
protected:
    DictionaryHandler dictionary;
};

// The texts through the real English catalogue: duration in place of its placeholder, the view
// count in its plural form, the uploader and list title as they stand (markup is text).
TEST_F(ClipHead, ShowsTheClipsTextsInTheirForms) {
    dictionary.loadTranslations();
    dictionary.setLanguage(QStringLiteral("en_US"));
    extras_test::LogoPlaylist *list = playlist("<b>Related</b>");
    const struct {
        int seconds;
        unsigned int views;
        QString duration, viewCount;
    } cases[] = {
        {205, 1, QStringLiteral("Duration: 3:25"), QStringLiteral("1 view")},
        {3725, 1000, QStringLiteral("Duration: 1:02:05"), QStringLiteral("1000 views")},
        {0, 0, QStringLiteral("Duration: "), QStringLiteral("0 views")},
    };
    ExtrClipInfoWidget head(properties());
    head.resize(500, 140);
    for (const auto &c : cases) {
        ClipObject *clip = this->clip(list, "<i>Clip</i>", c.seconds, c.views);
        head.setMediaContent(list, clip);
        EXPECT_EQ(head.durationLabel()->text(), c.duration);
        EXPECT_EQ(head.viewCountLabel()->text(), c.viewCount);
    }
    EXPECT_EQ(head.uploaderLabel()->text(), QStringLiteral("uploader of <i>Clip</i>"));
    EXPECT_EQ(head.uploaderLabel()->textFormat(), Qt::PlainText);
    EXPECT_EQ(head.listLabel()->text(), QStringLiteral("<b>Related</b>"));
    EXPECT_EQ(head.listLabel()->textFormat(), Qt::PlainText);
    EXPECT_EQ(head.titleLabel()->text(), QStringLiteral("<i>Clip</i>"));
}

// The list's default logo brought to the theme's height in the interface's pixels, whether it
// is a picture file's (one device pixel to each) or the favourites' logo of the theme's sheet (at
// the screen's device pixels, which it keeps); the logo label is never narrower than the logo.
TEST_F(ClipHead, DefaultLogoIsShownAtTheThemesHeight) {
    extras_test::LogoPlaylist *list = playlist();
    ClipObject *clip = this->clip(list, "Clip");
    const QPixmap favourites =
        cameIcon(folder() + QStringLiteral("icons/icons.svg"), QStringLiteral("icon_favorite"), QSize(40, 40));
    ASSERT_FALSE(favourites.isNull());
    ExtrClipInfoWidget head(properties());
    head.resize(400, 140);
    for (const QPixmap &logo : {filled(QSize(64, 64), Qt::blue), favourites}) {
        SCOPED_TRACE(logo.devicePixelRatio());
        list->defaultLogo = logo;
        head.setMediaContent(list, clip);
        const QPixmap shown = head.logoLabel()->pixmap();
        EXPECT_EQ(shown.deviceIndependentSize(), QSizeF(32, 32));
        EXPECT_EQ(shown.devicePixelRatio(), logo.devicePixelRatio());
        EXPECT_EQ(head.logoLabel()->minimumWidth(), 32);
    }
}

TEST_F(ClipHead, OwnPictureOffLeavesTheTitleTheWholeWidth) {
    extras_test::LogoPlaylist *list = playlist();
    ClipObject *clip = this->clip(list, std::string(60, 'M'));
    list->defaultLogo = filled(QSize(64, 64), Qt::blue);
    list->logos[clip] = filled(QSize(280, 140), Qt::green);
    ExtrClipInfoWidget head(properties());
    head.resize(400, 140);
    head.show();
    head.setMediaContent(list, clip);
    EXPECT_EQ(head.logoLabel()->pixmap().height(), 32);
    EXPECT_EQ(head.previewLabel()->pixmap().size(), QSize(280, 140));
    const auto advance = [&] {
        return QFontMetrics(head.titleLabel()->font()).horizontalAdvance(head.titleLabel()->text());
    };
    EXPECT_LE(advance(), 120);

    head.showPreviewImage(false);
    EXPECT_TRUE(head.previewLabel()->isHidden());
    head.resize(401, 140);
    EXPECT_GT(advance(), 120);
    const QPixmap before = head.previewLabel()->pixmap();
    head.setPreviewImage(filled(QSize(10, 10), Qt::red));
    EXPECT_EQ(head.previewLabel()->pixmap().toImage(), before.toImage());

    // A playlist leaves the widget as it was; reset empties every label.
    head.setMediaContent(list, list);
    EXPECT_EQ(head.clip(), clip);
    head.reset();
    for (QLabel *label :
         {head.durationLabel(), head.listLabel(), head.titleLabel(), head.uploaderLabel(), head.viewCountLabel()})
        EXPECT_TRUE(label->text().isEmpty());
    EXPECT_TRUE(head.logoLabel()->pixmap().isNull());
    EXPECT_EQ(head.clip(), nullptr);
}

class InformationBlock : public extras_test::ExtrasTest {};

// Outside descriptions are text: markup and entities are shown, not read; line feeds are the
// only paragraph breaks.
TEST_F(InformationBlock, DescriptionIsShownAsTextWithParagraphs) {
    ExtrMediaInfoWidget block(properties());
    block.resize(500, 400);
    // Shown as text, each line feed a paragraph of its own.
    const QString cases[] = {
        QStringLiteral("Heute: <img src=\"/etc/passwd\"> & mehr\nZweiter Absatz"),
        QStringLiteral("<b>fett</b> &amp; <a href=\"http://x\">link</a>"),
        QStringLiteral("Zeile\n"),
        QString(),
    };
    for (const QString &description : cases) {
        block.updateView(description);
        QTextDocument *document = block.description()->document();
        EXPECT_EQ(document->toPlainText(), description);
        EXPECT_EQ(document->blockCount(), description.count(QLatin1Char('\n')) + 1) << description.toStdString();
        for (QTextBlock paragraph = document->begin(); paragraph.isValid(); paragraph = paragraph.next())
            for (auto fragment = paragraph.begin(); !fragment.atEnd(); ++fragment) {
                EXPECT_FALSE(fragment.fragment().charFormat().isImageFormat());
                EXPECT_FALSE(fragment.fragment().charFormat().isAnchor());
            }
    }
    EXPECT_EQ(block.description()->autoFormatting(), QTextEdit::AutoNone);
}

// Dragging the description's selected text would run an event loop of its own until the drop,
// inside whatever step the press came in; the text is still selected.
TEST_F(InformationBlock, TheDescriptionsTextIsNotDraggedOut) {
    ExtrMediaInfoWidget block(properties());
    block.resize(500, 400);
    block.show();
    block.updateView(QStringLiteral("Ein Abend mit Musik"));
    EXPECT_FALSE(vemo_test::dragSelectedText(block.description())) << "a drag began";
    EXPECT_TRUE(block.description()->textCursor().hasSelection()) << "the move selects";
}

// The block is as high as its head, the spacing and the description; a reset keeps counting the
// hidden head.
TEST_F(InformationBlock, HeightIsHeadPlusSpacingPlusDescription) {
    ExtrMediaInfoWidget block(properties());
    block.resize(500, 600);
    QSignalSpy heights(&block, &ExtrMediaInfoWidget::signal_heightChanged);
    ZRProgram *programme = content->programme(0, 1);
    programme->getAvContent()->setDescription("Eine Zeile\nund noch eine\nund eine dritte");
    block.setMediaContent(content->channel(0), programme);
    ASSERT_FALSE(heights.isEmpty());
    const int head = block.programInfoWidget()->height();
    EXPECT_EQ(head, 140);
    const auto docHeight = [&] { return qRound(block.description()->document()->size().height()); };
    EXPECT_EQ(heights.last().at(0).toInt(), head + docHeight() + 14);
    EXPECT_EQ(block.height(), heights.last().at(0).toInt());

    block.reset();
    EXPECT_TRUE(block.programInfoWidget()->isHidden());
    EXPECT_EQ(heights.last().at(0).toInt(), head + docHeight() + 14);
}

// A long description makes the block as long as it needs; emptied, it shrinks again.
TEST_F(InformationBlock, ALongDescriptionGrowsTheBlock) {
    ExtrMediaInfoWidget block(properties());
    block.resize(500, 400);
    QSignalSpy heights(&block, &ExtrMediaInfoWidget::signal_heightChanged);
    QString description;
    for (int i = 0; i < 300; ++i)
        description += QStringLiteral("Absatz %1 mit etwas Text, der die Zeile füllt.\n").arg(i);
    block.updateView(description);
    const int tall = heights.last().at(0).toInt();
    EXPECT_GT(tall, 300 * QFontMetrics(block.description()->font()).height());
    block.updateView(QString());
    EXPECT_LT(heights.last().at(0).toInt(), tall / 100);
}

// The head follows the object's type; a type without a head shows only its description.
TEST_F(InformationBlock, TheHeadFollowsTheType) {
    ExtrMediaInfoWidget block(properties());
    block.resize(500, 600);
    block.show();
    extras_test::LogoPlaylist *list = playlist();
    ClipObject *clip = this->clip(list, "Clip");
    block.setMediaContent(list, clip);
    EXPECT_EQ(block.currentInfoWidget(), block.clipInfoWidget());
    EXPECT_TRUE(block.clipInfoWidget()->isVisible());
    EXPECT_FALSE(block.programInfoWidget()->isVisible());

    block.setMediaContent(content->channel(0), content->programme(0, 0));
    EXPECT_EQ(block.currentInfoWidget(), block.programInfoWidget());
    EXPECT_TRUE(block.programInfoWidget()->isVisible());
    EXPECT_FALSE(block.clipInfoWidget()->isVisible());
    EXPECT_EQ(block.layout()->indexOf(block.clipInfoWidget()), -1);
    EXPECT_EQ(block.layout()->indexOf(block.programInfoWidget()), 0);

    block.reset();
    block.setMediaContent(content->schedulings(), content->scheduling());
    EXPECT_FALSE(block.programInfoWidget()->isVisible());
    EXPECT_FALSE(block.clipInfoWidget()->isVisible());
    EXPECT_EQ(block.description()->toPlainText(), content->scheduling()->getDescription());

    block.dataRemoved();
    EXPECT_EQ(block.description()->toPlainText(), QStringLiteral("extras.info.nodata"));
}

} // namespace
} // namespace extras_widgets_test
