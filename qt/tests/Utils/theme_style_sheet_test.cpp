// The theme's style sheet as the application takes it: the pictures it names are checked as the
// theme's other pictures are.
#include <gtest/gtest.h>

#include <string>

#include <sys/stat.h>

#include <QImage>

#include "Utils/ThemeStyleSheet.h"
#include "log_capture.h"
#include "theme_fixture.h"

namespace {

// Elements using the one below twice, ten levels deep: more levels than a sheet may nest.
std::string deepSvg() {
    std::string text = R"(<svg xmlns="http://www.w3.org/2000/svg" width="10" height="10"><defs>)"
                       R"(<rect id="l0" width="10" height="10"/>)";
    for (int i = 1; i <= 10; ++i) {
        const std::string below = "\"#l" + std::to_string(i - 1) + "\"/>";
        text += "<g id=\"l" + std::to_string(i) + "\"><use href=" + below + "<use href=" + below + "</g>";
    }
    return text + R"(</defs><use href="#l10"/></svg>)";
}

class ThemeStyleSheetTest : public ThemeFolderTest {
protected:
    void SetUp() override {
        ThemeFolderTest::SetUp();
        QImage red(4, 4, QImage::Format_RGB32);
        red.fill(Qt::red);
        ASSERT_TRUE(red.save(folder() + "plain.png"));
        write("fine.svg",
              R"(<svg xmlns="http://www.w3.org/2000/svg" width="4" height="4"><rect width="4" height="4"/></svg>)");
        write("deep.svg", deepSvg());
        write("deep.png", deepSvg());
        ASSERT_EQ(::mkfifo((dir.path() / "pipe.png").c_str(), 0600), 0);
    }
    // A sheet that shows `url` as a label's picture.
    static QString sheet(const QString &url) { return QStringLiteral("QLabel { image: %1; }").arg(url); }
};

// Pictures the theme's other pictures would be read from stay; any other is left out, its url
// emptied, with a log line. Qt reads the sheet with its
// hexadecimal escapes replaced, so the check reads it so too.
TEST_F(ThemeStyleSheetTest, PicturesAreKeptOrLeftOutAsTheThemesOtherPictures) {
    const QString f = folder();
    const struct {
        QString url;
        QString checked; // what the application is given in its place
        bool logged;
    } cases[] = {
        {"url(" + f + "plain.png)", "url(" + f + "plain.png)", false},
        {"url( '" + f + "fine.svg' )", "url( '" + f + "fine.svg' )", false},
        {"url()", "url()", false},
        {"url(" + f + "deep.svg)", "url()", true},
        {"URL(\"" + f + "deep.svg\")", "url()", true},
        {"url(" + f + "deep.png)", "url()", true},
        {"url(" + f + "pipe.png)", "url()", true},
        {"url(" + f + "missing.png)", "url()", true},
        {"\\75rl(" + f + "de\\65p.svg)", "url()", true},
        {"url(" + f + "deep.svg", "url()" + f + "deep.svg", true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.url.toStdString());
        LogCapture log;
        EXPECT_EQ(checkedStyleSheet(sheet(c.url)), sheet(c.checked));
        if (c.logged) {
            ASSERT_FALSE(log.lines().isEmpty());
            EXPECT_TRUE(log.lines().back().contains(QLatin1String("left out")));
        } else {
            EXPECT_TRUE(log.lines().isEmpty());
        }
    }
}

// A sheet Qt would read otherwise than the check does is not applied at all: one whose escapes,
// replaced, form further escapes, or one naming a file to be read in its place.
TEST_F(ThemeStyleSheetTest, SheetsReadOtherwiseThanCheckedAreNotApplied) {
    for (const QString &text : {QStringLiteral("QLabel { image: \\00005c75rl(%1deep.svg); }").arg(folder()),
                                QStringLiteral("file:///%1style.qss").arg(folder().mid(1))}) {
        SCOPED_TRACE(text.toStdString());
        LogCapture log;
        EXPECT_TRUE(checkedStyleSheet(text).isEmpty());
        EXPECT_EQ(log.lines().size(), 1);
    }
}

} // namespace
