// Paints the toolkit's widgets on the default theme, with its style sheet and translations,
// into PNGs in the build tree for a person to look at: every widget, and a page of translated
// texts for each language. Each exhibit must paint something. A new widget joins with one line
// in exhibits().
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include <QApplication>
#include <QFile>
#include <QGlyphRun>
#include <QGraphicsProxyWidget>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QGraphicsSimpleTextItem>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QTemporaryDir>
#include <QTextLayout>

#include <gtest/gtest.h>

#include "ThemeReader/DictionaryHandler.h"
#include "default_theme_fixture.h"
#include "ThemeReader/ThemeHandler.h"
#include "ThemeReader/VariableHandler.h"
#include "pictures/PictureDecoder.h"
#include "Utils/ScreenGeometryUtils.h"
#include "pictures/SvgTool.h"
#include "widgets/BackGroundGraphicsWidget.h"
#include "widgets/ClockWidget.h"
#include "widgets/ExtrWidgetFactory.h"
#include "widgets/GraphicsWidgetBar.h"
#include "widgets/IndicatorArea.h"
#include "widgets/ProgressBarLogic.h"
#include "widgets/ProgressInfoArea.h"
#include "widgets/ProgressWheel.h"
#include "widgets/Separator.h"
#include "widgets/TabGraphicsWidget.h"
#include "widgets/TextArea.h"
#include "widgets/TextIconButton.h"
#include "widgets/TitleGraphicsWidget.h"
#include "widgets/TitleWidget.h"
#include "widgets/UITextArea.h"

#include "vemo_test/qt_render.h"
#include "vemo_test/text_fit.h"

namespace {

const QColor kBackground(0x0E, 0x15, 0x1B);
const QColor kText(0xE6, 0xE6, 0xE6);
const QString kIcons = QStringLiteral("icons/icons.svg");
constexpr QSize kCell(300, 110);
constexpr int kColumns = 4;
constexpr int kCaption = 22;

QFont font() { return ScreenGeometryUtils::getFont(QStringLiteral("Arial, 15, 0, 0;"), true); }

template <typename Area> Area *withTime(Area *area, int seconds, int percent, int width = 280) {
    area->setFont(font(), kText);
    area->resize(width, 30);
    area->setTime(seconds, percent);
    return area;
}

// The level, or the error in place of the bar; the area as wide as its error needs.
template <typename Area> Area *withLevel(Area *area, int level, const QString &error = {}) {
    if (!error.isEmpty())
        area->setErrorText(error);
    area->resize(120, 32);
    area->setValue(level);
    area->widget()->adjustSize();
    area->resize(std::max(120, area->widget()->width()), 32);
    return area;
}

QGraphicsItem *embedded(QWidget *widget, QSize size) {
    auto *proxy = new QGraphicsProxyWidget;
    widget->setAttribute(Qt::WA_TranslucentBackground);
    proxy->setWidget(widget);
    proxy->resize(size);
    return proxy;
}

QGraphicsItem *title(const QString &text) {
    auto *title = new TitleWidget;
    title->setTitleFont(font());
    title->setTitleColor(kText);
    title->setSeparatorColor(QColor(0x3C, 0x5A, 0x6E));
    title->resize(280, 44);
    title->setTitle(text);
    title->showLoading(true);
    return embedded(title, QSize(280, 44));
}

QGraphicsItem *titleGraphics(const QString &text) {
    auto *title = new TitleGraphicsWidget;
    title->setFont(font());
    title->setTextColor(kText);
    title->setText(text);
    title->resize(280, 40);
    return title;
}

QGraphicsItem *clock() {
    auto *clock = new ClockWidget;
    clock->setFont(ScreenGeometryUtils::getFont(QStringLiteral("Arial, 28, 1, 0;"), true));
    clock->setTextColor(kText);
    clock->resize(280, 60);
    clock->slot_updateClock();
    return clock;
}

enum class Placement { Stretched, Centred, WideShort };

// The scene background on a 280 × 80 screen, clipped to it (the logo stands further out).
QGraphicsItem *background(Placement placement) {
    const QString theme =
        VariableHandler::getInstance()->getVariable(QStringLiteral("MIBU_SYS_VARIABLE_THEME_PATH"), true).toString();
    ScreenGeometryUtils::setScreenSize(QSize(280, 80));
    auto *frame = new QGraphicsRectItem(0, 0, 280, 80);
    frame->setPen(Qt::NoPen);
    frame->setFlag(QGraphicsItem::ItemClipsChildrenToShape);
    auto *item = new BackGroundGraphicsWidget(nullptr);
    item->setParentItem(frame);
    if (placement == Placement::Stretched) {
        item->setDefaultBackground();
    } else if (placement == Placement::Centred) {
        item->setBackgroundUrl(theme + QStringLiteral("images/vemo_background.png"), false);
    } else {
        // Kept for the run: the picture may be read after this exhibit is made.
        static QTemporaryDir dir;
        QImage wide(400, 36, QImage::Format_RGB32);
        QPainter painter(&wide);
        painter.fillRect(wide.rect(), QColor(0x5F, 0xC3, 0xE4));
        painter.fillRect(QRect(0, 0, 200, 36), QColor(0x3A, 0x6A, 0x86));
        painter.end();
        wide.save(dir.filePath(QStringLiteral("wide.png")));
        item->setBackgroundUrl(dir.filePath(QStringLiteral("wide.png")), false);
    }
    return frame;
}

QGraphicsItem *tabs(const QString &first, const QString &second, const QString &page) {
    auto *tabs = new TabGraphicsWidget(ThemeHandler::getInstance()->getPropertiesFile("settings.properties"));
    auto *label = new QLabel(page);
    tabs->addTab(first, label);
    tabs->addTab(second, label);
    tabs->resize(440, 180);
    return tabs;
}

struct Exhibit {
    const char *name;
    std::function<QGraphicsItem *()> make;
    // Cells taken, across and down.
    int columns = 1;
    int rows = 1;
};

// Where each exhibit goes, in cells: row by row, each at the first place where it fits.
std::vector<QRect> placeExhibits(const std::vector<Exhibit> &list) {
    std::vector<std::vector<bool>> taken;
    std::vector<QRect> places;
    for (const Exhibit &exhibit : list) {
        for (int row = 0;; ++row) {
            taken.resize(std::max<size_t>(taken.size(), row + exhibit.rows), std::vector<bool>(kColumns));
            int column = 0;
            for (; column + exhibit.columns <= kColumns; ++column) {
                bool free = true;
                for (int r = row; r < row + exhibit.rows; ++r)
                    for (int c = column; c < column + exhibit.columns; ++c)
                        free = free && !taken[r][c];
                if (free)
                    break;
            }
            if (column + exhibit.columns > kColumns)
                continue;
            for (int r = row; r < row + exhibit.rows; ++r)
                for (int c = column; c < column + exhibit.columns; ++c)
                    taken[r][c] = true;
            places.emplace_back(column, row, exhibit.columns, exhibit.rows);
            break;
        }
    }
    return places;
}

// One line for each exhibit.
// clang-format off
std::vector<Exhibit> exhibits() {
    return {
        {"TextArea", [] { auto *t = new TextArea; t->setFont(font(), kText); t->resize(280, 60); t->setTextWidth(280); t->setText("<b>Rich</b> text that wraps at the width it is given, <i>in italics too</i>"); return t; }},
        {"UITextArea", [] { auto *t = new UITextArea; t->setFont(font(), kText); t->setText("<b>markup</b> as it stands"); t->resize(280, 40); return t; }},
        {"Separator", [] { auto *s = new Separator(true, QColor(0x3C, 0x5A, 0x6E), Qt::SolidLine, 2); s->resize(280, 10); return s; }},
        {"TextIconButton", [] { auto *b = new TextIconButton("icon_record", kIcons); b->setText("Record"); return b; }},
        {"TextIconButton, text only", [] { auto *b = new TextIconButton("", kIcons); b->setText("OK"); return b; }},
        {"ProgressWheel at 60", [] { auto *w = new ProgressWheel("icon_progresswheel", 13, kIcons, QSize(48, 48)); w->setProgress(60); return w; }},
        {"BusyWheel, running", [] { auto *w = new BusyWheel("icon_endless_progresswheel", 13, kIcons, QSize(48, 48)); w->start(); return w; }},
        {"ProgressInfoArea", [] { return withTime(new ProgressInfoArea("progress"), 5400, 40); }},
        {"ProgressInfoArea, critical", [] { return withTime(new ProgressInfoArea("progress"), 300, 95); }},
        {"ProgressInfoArea, starts in", [] { return withTime(new ProgressInfoArea("progress"), 7200, -1); }},
        {"IndicatorArea, green", [] { return withLevel(new IndicatorArea("icon_battery", kIcons), 80); }},
        {"IndicatorArea, orange", [] { return withLevel(new IndicatorArea("icon_battery", kIcons), 40); }},
        {"IndicatorArea, red", [] { return withLevel(new IndicatorArea("icon_atenna", kIcons), 10); }},
        {"IndicatorArea, error", [] { return withLevel(new IndicatorArea("icon_atenna", kIcons), -1, "No signal"); }},
        {"Feature not supported", [] { return embedded(ExtrWidgetFactory::createFeatureNotSupportedWidget("Feature not available", "Streaming Plugin is not loaded", "This feature is not available in this version", ThemeHandler::getInstance()->getPropertiesFile("extras.properties")), QSize(400, 80)); }, 2},
        {"TitleWidget, loading", [] { return title("Recordings of the whole week, longest first"); }},
        {"TitleGraphicsWidget", [] { return titleGraphics("Centred title"); }},
        {"ClockWidget", clock},
        {"Scene background, stretched", [] { return background(Placement::Stretched); }},
        {"Scene background, centred", [] { return background(Placement::Centred); }},
        {"Scene background, wide and short", [] { return background(Placement::WideShort); }},
        {"GraphicsWidgetBar", [] { auto *b = new GraphicsWidgetBar; b->addWidget(new TextIconButton("icon_record", kIcons)); b->addVSeparator(); b->addSpacer(); b->addWidget(new TextIconButton("", kIcons)); b->resize(280, 80); return b; }},
        {"TabGraphicsWidget", [] { return tabs("General", "Picture", "The page on show"); }, 2, 2},
    };
}
// clang-format on

QString text(const char *id, int n = -1) { return QCoreApplication::translate("ExternalStrings", id, nullptr, n); }

// A few texts of the catalogue, in the language installed, on the widgets that show such texts.
// Each exhibit is named by the text it shows first.
// One line for each exhibit.
// clang-format off
std::vector<Exhibit> translatedExhibits() {
    return {
        {"title.myzorbi", [] { return title(text("title.myzorbi")); }},
        {"intro.instructions.homescreen.description", [] { auto *t = new TextArea; t->setFont(font(), kText); t->resize(280, 60); t->setTextWidth(280); t->setText(text("intro.instructions.homescreen.description")); return t; }},
        {"settings.broadcast.discover", [] { auto *b = new TextIconButton("icon_search", kIcons); b->setText(text("settings.broadcast.discover")); return b; }},
        {"button.yes", [] { auto *b = new GraphicsWidgetBar; for (const char *id : {"button.yes", "button.no", "button.done"}) { auto *button = new TextIconButton("", kIcons); button->setText(text(id)); b->addWidget(button); } b->resize(580, 60); return b; }, 2},
        // As wide as a programme card gives it.
        {"program.info.starts.days%n", [] { return withTime(new ProgressInfoArea("progress"), 2 * 86400 + 3 * 3600 + 60, -1, 420); }, 2},
        {"program.info.starts.hours%n", [] { return withTime(new ProgressInfoArea("progress"), 5400, 40); }},
        {"program.info.ended", [] { auto *a = withTime(new ProgressInfoArea("progress"), 0, 40); a->setEnded(); return a; }},
        {"messages.nosignalplaying", [] { return withLevel(new IndicatorArea("icon_atenna", kIcons), -1, text("messages.nosignalplaying")); }},
        {"dialog.missingsoftware.header", [] { return embedded(ExtrWidgetFactory::createFeatureNotSupportedWidget(text("dialog.missingsoftware.header"), text("dialog.missingsoftware.subheader"), text("dialog.missingsoftware.body"), ThemeHandler::getInstance()->getPropertiesFile("extras.properties")), QSize(400, 80)); }, 4},
        {"day.long.monday", [] { return titleGraphics(text("day.long.monday") + ", " + text("month.long.june")); }},
        {"settings.broadcast", [] { return tabs(text("settings.broadcast"), text("title.channel_order"), text("channelsearch.found%n", 5)); }, 2, 2},
        {"messages.nostorage", [] { auto *t = new UITextArea; t->setFont(font(), kText); t->setText(text("messages.nostorage")); t->resize(280, 40); return t; }},
    };
}
// clang-format on

// Whether the machine's fonts have a glyph for every character of the text.
bool drawable(const QString &text) {
    QTextLayout layout(text, font());
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    for (const QGlyphRun &run : layout.glyphRuns())
        for (quint32 glyph : run.glyphIndexes())
            if (glyph == 0)
                return false;
    return true;
}

// The exhibits in captioned cells on the gallery's background, saved as a PNG.
void paintPage(const std::vector<Exhibit> &list, const QString &path) {
    const std::vector<QRect> places = placeExhibits(list);
    int rows = 0;
    for (const QRect &place : places)
        rows = std::max(rows, place.bottom() + 1);
    QGraphicsScene scene(0, 0, kCell.width() * kColumns, kCell.height() * rows);
    scene.setBackgroundBrush(kBackground);
    std::vector<QGraphicsItem *> items;
    for (size_t i = 0; i < list.size(); ++i) {
        const QRect cells(places[i].x() * kCell.width(), places[i].y() * kCell.height(),
                          places[i].width() * kCell.width(), places[i].height() * kCell.height());
        const QPointF cell = cells.topLeft() + QPointF(10, 6);
        auto *caption = scene.addSimpleText(QString::fromLatin1(list[i].name));
        caption->setBrush(QColor(0x84, 0x97, 0xA6));
        caption->setPos(cell);
        QGraphicsItem *item = list[i].make();
        scene.addItem(item);
        item->setPos(cell + QPointF(0, kCaption));
        items.push_back(item);
        // An exhibit that runs past its cells shows the widget at a size it will not take.
        const QRectF room = QRectF(cells).adjusted(10, 6 + kCaption, -10, 0);
        EXPECT_TRUE(room.contains(item->sceneBoundingRect()))
            << list[i].name << " runs past its cells: " << item->sceneBoundingRect().width() << " x "
            << item->sceneBoundingRect().height();
    }

    // A first paint asks for what the exhibits draw when painted; the second shows it.
    vemo_test::renderScene(scene, kBackground);
    const QImage image = vemo_test::renderScene(scene, kBackground);
    EXPECT_FALSE(vemo_test::savePng(image, path).isEmpty()) << path.toStdString();
    for (const vemo_test::CutText &cut : vemo_test::cutTexts(scene, scene.sceneRect()))
        ADD_FAILURE() << "cut: \"" << cut.text.toStdString() << "\" (message " << cut.message.toStdString()
                      << ", widget " << cut.widget.toStdString() << ") " << cut.drawn.x() << "," << cut.drawn.y() << " " << cut.drawn.width() << "x" << cut.drawn.height() << " room " << cut.room.x() << "," << cut.room.y() << " " << cut.room.width() << "x" << cut.room.height();

    for (size_t i = 0; i < list.size(); ++i) {
        const QRect area = items[i]->sceneBoundingRect().toRect().intersected(image.rect());
        bool painted = false;
        for (int y = area.top(); y <= area.bottom() && !painted; ++y)
            for (int x = area.left(); x <= area.right() && !painted; ++x)
                painted = image.pixelColor(x, y) != kBackground;
        EXPECT_TRUE(painted) << list[i].name << " paints nothing";
    }
}

class WidgetGallery : public DefaultThemeTest {
protected:
    void SetUp() override {
        DefaultThemeTest::SetUp();
        picture_decoder::addApplicationFont(QStringLiteral(":/DISTROB_.ttf"));
        picture_decoder::addApplicationFont(QStringLiteral(":/DISTRO__.ttf"));
        dictionary.loadTranslations();
        dictionary.setLanguage(QStringLiteral("en_US"));
    }
    void TearDown() override {
        ScreenGeometryUtils::setScreenSize(screen);
        qApp->setStyleSheet(QString());
        DefaultThemeTest::TearDown();
    }
    void applyStyleSheet() {
        QFile style(theme + QStringLiteral("style.qss"));
        ASSERT_TRUE(style.open(QIODevice::ReadOnly)) << theme.toStdString();
        qApp->setStyleSheet(QString::fromUtf8(style.readAll()));
    }
    DictionaryHandler dictionary;
    const QSize screen = ScreenGeometryUtils::getScreenSize();
};

TEST_F(WidgetGallery, PaintsEveryWidgetOnTheDefaultTheme) {
    ASSERT_NO_FATAL_FAILURE(applyStyleSheet());
    paintPage(exhibits(), QStringLiteral(VEMO_GALLERY_DIR "/widget-gallery.png"));
}

TEST_F(WidgetGallery, PaintsTranslatedTextsInEachLanguage) {
    ASSERT_NO_FATAL_FAILURE(applyStyleSheet());
    ASSERT_EQ(dictionary.getTranslations().size(), 10);
    for (const QString &language : dictionary.getTranslations()) {
        SCOPED_TRACE(language.toStdString());
        dictionary.setLanguage(language);
        for (const Exhibit &exhibit : translatedExhibits())
            EXPECT_TRUE(drawable(text(exhibit.name, 2))) << exhibit.name << ": no font draws every character";
        paintPage(translatedExhibits(),
                  QStringLiteral(VEMO_GALLERY_DIR "/gallery-") + language + QStringLiteral(".png"));
    }
}

TEST_F(WidgetGallery, ProgressTextsReadAsTimes) {
    ProgressInfoAreaLogic area(QStringLiteral("progress"));
    EXPECT_EQ(ProgressInfoAreaLogic::getTimeString(5400), QStringLiteral("1 hour 30 minutes"));
    EXPECT_EQ(ProgressInfoAreaLogic::getTimeString(2 * 86400 + 60), QStringLiteral("2 days 0 hours 1 minute"));
    area.setTime(7200, -1);
    EXPECT_EQ(area.label()->text(), QStringLiteral("Starts in 2 hours 0 minutes"));
}

// Each state of a bar has a colour of its own in the default theme.
TEST_F(WidgetGallery, BarStatesHaveDistinctThemeColours) {
    ASSERT_NO_FATAL_FAILURE(applyStyleSheet());
    auto chunk = [](QWidget *bar) { return bar->grab().toImage().pixelColor(bar->width() / 4, bar->height() / 2); };

    IndicatorAreaLogic level(QStringLiteral("icon_battery"), kIcons);
    std::vector<QColor> colours;
    for (int value : {10, 40, 80}) {
        level.setValue(value);
        colours.push_back(chunk(level.bar()));
    }
    ProgressInfoAreaLogic progress(QStringLiteral("progress"));
    progress.bar()->setFixedSize(100, 6);
    for (int percent : {50, 95}) {
        progress.setTime(600, percent);
        colours.push_back(chunk(progress.bar()));
    }
    for (size_t i = 0; i < colours.size(); ++i)
        for (size_t j = i + 1; j < colours.size(); ++j)
            EXPECT_NE(colours[i], colours[j]) << i << " and " << j << ": " << colours[i].name().toStdString();
}

// The time text takes its owner's colour in both modes, whatever colour the style sheet gives
// other widgets: on the bar in that colour, before the start in black on a panel of it.
TEST_F(WidgetGallery, TimeTextReadsInBothModes) {
    ASSERT_NO_FATAL_FAILURE(applyStyleSheet());
    const QColor owner(0x5F, 0xC3, 0xE4);
    ProgressInfoAreaLogic area(QStringLiteral("progress"));
    area.setFont(font(), owner);
    area.resize(280, 30);
    auto shows = [&area](const QColor &colour) {
        const QImage shot = area.grab().toImage();
        const QRect text = area.label()->geometry();
        for (int y = text.top(); y <= text.bottom(); ++y)
            for (int x = text.left(); x <= text.right(); ++x)
                if (shot.pixelColor(x, y).rgb() == colour.rgb())
                    return true;
        return false;
    };
    area.setTime(5400, 40);
    EXPECT_TRUE(shows(owner)) << "the running time in the owner's colour";
    area.setTime(7200, -1);
    EXPECT_TRUE(shows(owner)) << "the panel";
    EXPECT_TRUE(shows(Qt::black)) << "the starts-in text";
}

} // namespace
