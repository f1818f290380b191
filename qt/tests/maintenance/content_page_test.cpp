// The page base: its widths on the unit grid, its focus ring, its share of the actions and the
// reading of documents.
#include <sys/stat.h>

#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include "intro_fixture.h"
#include "log_capture.h"
#include "widgets/Action.h"

namespace content_page_test {
namespace {

using ContentPageTest = IntroTest;

TEST_F(ContentPageTest, AFreshPageIsNotAvailable) {
    ContentPage page;
    EXPECT_EQ(page.objectName(), QStringLiteral("ContentPage"));
    for (const QString &text : {page.getTitleText(), page.getNameOfLeftButton(), page.getNameOfRigthButton()})
        EXPECT_EQ(text, QStringLiteral("Not Available"));
    EXPECT_TRUE(page.getLeftButtonState());
    EXPECT_TRUE(page.getRigthButtonState());
    EXPECT_EQ(page.getType(), ContentPage::CONTENT_NOT_SET);
    EXPECT_TRUE(page.hasFocus());
}

// One unit is the frame's navigation column; the text column takes up to three of the rest.
TEST_F(ContentPageTest, WidthsFollowTheUnitGrid) {
    struct Case {
        int screenWidth, units, content, total;
    };
    // 2 units of 294, 4 of 241, 6 of 268; the spacer is 4.
    const Case cases[] = {{640, 2, 294, 294}, {1024, 4, 731, 731}, {1680, 6, 812, 812 + 2 * 272}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.screenWidth);
        setScreen(c.screenWidth);
        ASSERT_EQ(ScreenGeometryUtils::getDefaultUnitCount(), c.units);
        LogCapture log;
        StubPage page(QStringLiteral("A"));
        EXPECT_EQ(page.contentWidth(), c.content);
        EXPECT_EQ(page.contentTotalWidth(), c.total);
        EXPECT_TRUE(log.lines().isEmpty());
    }
}

TEST_F(ContentPageTest, AGridWithoutRoomBesideTheNavigationFallsBack) {
    setScreen(300);
    ASSERT_EQ(ScreenGeometryUtils::getDefaultUnitCount(), 1);
    LogCapture log;
    StubPage page(QStringLiteral("A"));
    EXPECT_EQ(page.contentTotalWidth(), 800);
    EXPECT_EQ(page.contentWidth(), 600);
    ASSERT_EQ(log.lines().size(), 2);
    EXPECT_TRUE(log.lines()[0].endsWith(
        QStringLiteral("SCREEN WIDTH COULD NOT BE READ, USING HARD CODED VALUE 800 FOR CONTENT TOTAL WIDTH")));
    EXPECT_TRUE(log.lines()[1].endsWith(
        QStringLiteral("SCREEN WIDTH COULD NOT BE READ, USING HARD CODED VALUE 600 FOR CONTENT WIDTH")));
}

int offer(ContentPage &page, Action::Actions code) {
    Action action(nullptr, code);
    page.handleAction(&action);
    return action.getAction();
}

// A single widget and the frame's two buttons make a ring of three.
TEST_F(ContentPageTest, OneWidgetFormsARingWithTheFramesButtons) {
    StubPage page(QStringLiteral("A"));
    QLineEdit edit(&page);
    page.focusWidgets() = {&edit};
    for (Action::Actions code : {Action::RIGHT, Action::LEFT}) {
        SCOPED_TRACE(code);
        EXPECT_EQ(offer(page, code), code);
        EXPECT_EQ(offer(page, code), code);
        EXPECT_EQ(offer(page, code), Action::NONE);
        EXPECT_EQ(page.focusIndex(), 0);
    }
}

TEST_F(ContentPageTest, SeveralWidgetsHandTheFocusOnAtEitherEnd) {
    StubPage page(QStringLiteral("A"));
    QLineEdit first(&page), second(&page), third(&page);
    page.focusWidgets() = {&first, &second, &third};
    page.focusIndex() = 2;
    EXPECT_FALSE(page.handlefocus(+1));
    EXPECT_EQ(page.focusIndex(), 3);
    EXPECT_TRUE(page.handlefocus(-1));
    EXPECT_EQ(page.focusIndex(), 2);
    page.focusIndex() = 0;
    EXPECT_FALSE(page.handlefocus(-1));
    EXPECT_FALSE(page.handlefocus(-1));
    EXPECT_EQ(page.focusIndex(), -1);
    EXPECT_TRUE(page.handlefocus(+1));
    EXPECT_EQ(page.focusIndex(), 0);
}

TEST_F(ContentPageTest, APageTakesOnlyTheActionsItsWidgetsUse) {
    StubPage empty(QStringLiteral("A"));
    for (Action::Actions code : {Action::BACK, Action::LEFT, Action::RIGHT, Action::ENTER, Action::SHOW_ESG})
        EXPECT_EQ(offer(empty, code), code) << code;

    StubPage page(QStringLiteral("B"));
    QLineEdit edit(&page);
    QPushButton button(&page);
    QSignalSpy clicked(&button, &QPushButton::clicked);
    page.focusWidgets() = {&edit, &button};
    // Back belongs to a line being edited; enter presses a focused button.
    EXPECT_EQ(offer(page, Action::BACK), Action::NONE);
    EXPECT_EQ(offer(page, Action::ENTER), Action::ENTER);
    page.focusIndex() = 1;
    EXPECT_EQ(offer(page, Action::BACK), Action::BACK);
    EXPECT_EQ(offer(page, Action::ENTER), Action::NONE);
    EXPECT_EQ(clicked.count(), 1);
    page.focusIndex() = 2;
    EXPECT_EQ(offer(page, Action::ENTER), Action::ENTER);
    EXPECT_EQ(offer(page, Action::BACK), Action::BACK);
}

TEST_F(ContentPageTest, DocumentsAreReadAsUtf8OrReportedByName) {
    StubPage page(QStringLiteral("A"));
    write("intro/town.html", "<p>\xC3\x84\xC3\xA4nekoski</p>");
    write("intro/latin1.html", "<p>\xC4\xE4nekoski</p>");
    std::filesystem::create_directories(dir.path() / "intro/folder.html");
    const std::string pipe = (dir.path() / "intro/pipe.html").string();
    ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
    const QString intro = folder() + QStringLiteral("intro/");

    LogCapture log;
    EXPECT_EQ(page.loadHtmlFile(intro + QStringLiteral("town.html")), QStringLiteral("<p>Äänekoski</p>"));
    EXPECT_TRUE(log.lines().isEmpty());
    struct Case {
        const char *file;
        QString text;
    };
    const Case cases[] = {
        {"missing.html", QStringLiteral("Couldn't open missing.html: No such file or directory")},
        {"folder.html", QStringLiteral("Couldn't open folder.html: Not a regular file")},
        {"pipe.html", QStringLiteral("Couldn't open pipe.html: Not a regular file")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.file);
        log.lines().clear();
        EXPECT_EQ(page.loadHtmlFile(intro + QLatin1String(c.file)), c.text);
        ASSERT_EQ(log.lines().size(), 1);
        EXPECT_TRUE(log.lines().first().endsWith(c.text));
    }
    log.lines().clear();
    const QString latin1 = page.loadHtmlFile(intro + QStringLiteral("latin1.html"));
    EXPECT_TRUE(latin1.contains(QStringLiteral("nekoski")));
    EXPECT_TRUE(latin1.contains(QChar::ReplacementCharacter));
    EXPECT_EQ(log.lines().size(), 1);
}

} // namespace
} // namespace content_page_test
