#include "vemo_test/qt_render.h"
#include "widgets/ExtrWidgetFactory.h"
#include "widgets/KineticScroller.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSlider>
#include <QTextEdit>

#include <functional>
#include <memory>
#include <ostream>

#include <gtest/gtest.h>

#include "ThemeReader/ThemeHandler.h"
#include "log_capture.h"
#include "theme_fixture.h"

namespace {

constexpr const char *kSheet = R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="40">
<rect id="icon_alert" x="0" y="0" width="40" height="40" fill="#ff0000"/>
</svg>)";

class WidgetFactoryTest : public ThemeFolderTest {
protected:
    void SetUp() override {
        ThemeFolderTest::SetUp();
        write("icons/icons.svg", kSheet);
        write("page.properties", "string:text-font:Courier, 21, 1, 0;\n"
                                 "string:style-checkbox:Page-CheckBox\n"
                                 "int:list-width:333\n"
                                 "string:program-text-font:Courier, 24, 1, 1;\n"
                                 "string:program-text-font-color:zz0000\n"
                                 "string:service-text-font:Courier, 12, 0, 0;\n");
        write("empty.properties", "");
    }
    Properties *page() { return ThemeHandler::getInstance()->getPropertiesFile(QStringLiteral("page.properties")); }
    Properties *empty() { return ThemeHandler::getInstance()->getPropertiesFile(QStringLiteral("empty.properties")); }
};

// One row per creator: the widget it makes from a theme file (or none) and what the look gives.
struct Made {
    QString objectName;
    QFont font;
    int maximumWidth = QWIDGETSIZE_MAX;
    int maximumHeight = QWIDGETSIZE_MAX;
};

struct CreatorCase {
    const char *name;
    std::function<QWidget *(Properties *)> make;
    bool themed; // uses page.properties; otherwise empty.properties
    Made expected;
};

std::ostream &operator<<(std::ostream &out, const CreatorCase &c) { return out << c.name; }

QFont fontOf(const char *family, int pixels, bool bold, bool italic = false) {
    QFont font(QString::fromLatin1(family));
    font.setPixelSize(pixels);
    font.setBold(bold);
    font.setItalic(italic);
    return font;
}

class CreatorTable : public WidgetFactoryTest, public ::testing::WithParamInterface<CreatorCase> {};

TEST_P(CreatorTable, NamesSizesAndFonts) {
    const CreatorCase &c = GetParam();
    std::unique_ptr<QWidget> widget(c.make(c.themed ? page() : empty()));
    ASSERT_TRUE(widget);
    EXPECT_EQ(widget->objectName(), c.expected.objectName);
    if (c.expected.font != QFont()) {
        EXPECT_EQ(widget->font(), c.expected.font) << widget->font().toString().toStdString();
    }
    EXPECT_EQ(widget->maximumWidth(), c.expected.maximumWidth);
    EXPECT_EQ(widget->maximumHeight(), c.expected.maximumHeight);
}

INSTANTIATE_TEST_SUITE_P(
    Creators, CreatorTable,
    ::testing::Values(
        CreatorCase{"PushButtonThemed", [](Properties *p) { return ExtrWidgetFactory::createPushButton("OK", p); }, true,
                    {"ExtrWidgetFactory-Button", fontOf("Courier", 21, true)}},
        CreatorCase{"PushButtonDefaultFont", [](Properties *p) { return ExtrWidgetFactory::createPushButton("OK", p); },
                    false, {"ExtrWidgetFactory-Button", fontOf("Arial", 15, false)}},
        CreatorCase{"CheckBoxThemed", [](Properties *p) { return ExtrWidgetFactory::createCheckBox(p); }, true,
                    {"Page-CheckBox"}},
        CreatorCase{"CheckBoxWithoutKey", [](Properties *p) { return ExtrWidgetFactory::createCheckBox(p); }, false,
                    {"ExtrWidgetFactory-CheckBox"}},
        CreatorCase{"ComboBoxWithoutKey", [](Properties *p) { return ExtrWidgetFactory::createComboBox(p); }, true,
                    {"ExtrWidgetFactory-ComboBox"}},
        CreatorCase{"Slider", [](Properties *) { return ExtrWidgetFactory::createSlider("Volume", Qt::Vertical); }, true,
                    {"Volume"}},
        CreatorCase{"HSeparator", [](Properties *) { return ExtrWidgetFactory::createHSeparator(nullptr); }, true,
                    {"ExtrWidgetFactory-Separator", QFont(), QWIDGETSIZE_MAX, 2}},
        CreatorCase{"VSeparator", [](Properties *) { return ExtrWidgetFactory::createVSeparator(nullptr); }, true,
                    {"ExtrWidgetFactory-Separator", QFont(), 2, QWIDGETSIZE_MAX}},
        CreatorCase{"ListThemed", [](Properties *p) { return ExtrWidgetFactory::createListWidget(p); }, true,
                    {"ExtrWidgetFactory-List", QFont(), 333}},
        CreatorCase{"ListDefaultWidth", [](Properties *p) { return ExtrWidgetFactory::createListWidget(p); }, false,
                    {"ExtrWidgetFactory-List", QFont(), 210}},
        CreatorCase{"TextEdit",
                    [](Properties *) { return ExtrWidgetFactory::createTextEdit(fontOf("Courier", 17, false), Qt::red); },
                    true, {"ExtrWidgetFactory-TextEdit", fontOf("Courier", 17, false)}}),
    [](const ::testing::TestParamInfo<CreatorCase> &info) { return std::string(info.param.name); });

TEST_F(WidgetFactoryTest, TextLabelIsOneWhiteLine) {
    const QFont font = fontOf("Courier", 19, false);
    std::unique_ptr<QLabel> label(ExtrWidgetFactory::createTextLabel("Title", font, Qt::red));
    EXPECT_EQ(label->objectName(), QString());
    EXPECT_EQ(label->palette().color(QPalette::Active, QPalette::WindowText), QColor(255, 255, 255, 255));
    EXPECT_EQ(label->palette().color(QPalette::Inactive, QPalette::WindowText), QColor(255, 255, 255, 255));
    EXPECT_EQ(label->maximumHeight(), QFontMetrics(font).height());
    EXPECT_EQ(label->font(), font);
}

TEST_F(WidgetFactoryTest, TextEditLetsMouseThroughAndTakesTheColour) {
    std::unique_ptr<QTextEdit> edit(ExtrWidgetFactory::createTextEdit(QFont(), Qt::red));
    EXPECT_TRUE(edit->testAttribute(Qt::WA_TransparentForMouseEvents));
    EXPECT_EQ(edit->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_EQ(edit->textColor(), QColor(Qt::red));
}

TEST_F(WidgetFactoryTest, ListScrollsPerPixelWithAKineticScroller) {
    std::unique_ptr<QListWidget> list(ExtrWidgetFactory::createListWidget(page()));
    EXPECT_EQ(list->verticalScrollMode(), QAbstractItemView::ScrollPerPixel);
    EXPECT_EQ(list->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_FALSE(list->hasAutoScroll());
    EXPECT_NE(list->findChild<KineticScroller *>(QString(), Qt::FindDirectChildrenOnly), nullptr);
}

// Null widgets and properties: the error line and no look, never a crash.
TEST_F(WidgetFactoryTest, NullInputLogsAndChangesNothing) {
    LogCapture log;
    ExtrWidgetFactory::setLookAndFeel(static_cast<QLabel *>(nullptr), QFont(), Qt::red);
    ExtrWidgetFactory::setLookAndFeel(static_cast<QTextEdit *>(nullptr), QFont(), Qt::red);
    ExtrWidgetFactory::setLookAndFeel(static_cast<QListWidget *>(nullptr), page());
    std::unique_ptr<QListWidget> list(ExtrWidgetFactory::createListWidget(nullptr));
    ExtrWidgetFactory::setLookAndFeel(static_cast<QPushButton *>(nullptr), page());
    ExtrWidgetFactory::setLookAndFeel(static_cast<QCheckBox *>(nullptr), page());
    ASSERT_EQ(LogCapture::lines().size(), 4) << LogCapture::lines().join('\n').toStdString();
    EXPECT_TRUE(LogCapture::lines()[0].contains("ERROR - src/ExtrWidgetFactory.cpp : "));
    EXPECT_TRUE(LogCapture::lines()[0].endsWith("setLookAndFeel() - invalid label"));
    EXPECT_TRUE(LogCapture::lines()[1].endsWith("setLookAndFeel() - invalid widget"));
    EXPECT_TRUE(LogCapture::lines()[2].endsWith("setLookAndFeel() - invalid widget"));
    EXPECT_TRUE(LogCapture::lines()[3].endsWith("setLookAndFeel() - invalid properties"));
    EXPECT_EQ(list->objectName(), QString());
    EXPECT_EQ(list->maximumWidth(), QWIDGETSIZE_MAX);
}

QList<QLabel *> texts(QWidget *panel) {
    QList<QLabel *> labels;
    for (QLabel *label : panel->findChildren<QLabel *>())
        if (!label->text().isEmpty())
            labels << label;
    return labels;
}

TEST_F(WidgetFactoryTest, FeatureNotSupportedPanelTakesTheThemeFonts) {
    std::unique_ptr<QWidget> panel(
        ExtrWidgetFactory::createFeatureNotSupportedWidget("Feature not available", "Streaming Plugin is not loaded",
                                                           "This feature is not available in this version", page()));
    const QList<QLabel *> labels = texts(panel.get());
    ASSERT_EQ(labels.size(), 3);
    EXPECT_EQ(labels[0]->text(), QStringLiteral("Feature not available"));
    EXPECT_EQ(labels[0]->font(), fontOf("Courier", 24, true, true));
    EXPECT_EQ(labels[1]->font(), fontOf("Courier", 12, false));
    EXPECT_EQ(labels[2]->font(), fontOf("Courier", 12, false));
    // An unreadable title colour falls back to black; the text stays white all the same.
    EXPECT_EQ(labels[0]->palette().color(QPalette::Button), QColor(0, 0, 0));
    EXPECT_EQ(labels[0]->palette().color(QPalette::Active, QPalette::WindowText), QColor(Qt::white));
    ASSERT_TRUE(vemo_test::picturesShown());
    int icons = 0;
    for (QLabel *label : panel->findChildren<QLabel *>())
        icons += label->text().isEmpty() && !label->pixmap().isNull() ? 1 : 0;
    EXPECT_EQ(icons, 1);
}

TEST_F(WidgetFactoryTest, FeatureNotSupportedPanelWithoutPropertiesKeepsDefaultLabels) {
    std::unique_ptr<QWidget> panel(ExtrWidgetFactory::createFeatureNotSupportedWidget("a", "b", "c", nullptr));
    const QList<QLabel *> labels = texts(panel.get());
    ASSERT_EQ(labels.size(), 3);
    for (QLabel *label : labels)
        EXPECT_EQ(label->maximumHeight(), QWIDGETSIZE_MAX) << label->text().toStdString();
}

} // namespace
