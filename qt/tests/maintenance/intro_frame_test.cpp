// The introduction frame over stub pages: its action table, its buttons and focus, the list of
// titles, and the order of a page's action and the frame's report.
#include <memory>

#include <QGraphicsScene>
#include <QGraphicsView>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include "intro_fixture.h"
#include "maintenance/IntroFrame.h"
#include "widgets/Action.h"
#include "widgets/TextIconButton.h"
#include "widgets/UITextArea.h"

namespace intro_frame_test {
namespace {

class IntroFrameTest : public IntroTest {
protected:
    void SetUp() override {
        IntroTest::SetUp();
        write("intro.properties",
              "string:navlist-text-font-color:102030\nstring:navlist-hilight-text-font-color:A0B0C0\n");
        frame = new IntroFrame();
        scene.addItem(frame);
        view.show();
        view.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&view));
        QObject::connect(frame, &IntroFrame::signal_leftButtonClicked,
                         [this] { log.append(QStringLiteral("frame:left")); });
        QObject::connect(frame, &IntroFrame::signal_rightButtonClicked,
                         [this] { log.append(QStringLiteral("frame:right")); });
    }
    void TearDown() override {
        delete frame;
        IntroTest::TearDown();
    }
    // Offers the action; the code it has afterwards.
    int offer(int code) {
        Action action(nullptr, Action::Actions(code));
        frame->handleAction(&action);
        return action.getAction();
    }
    QStringList titles() const {
        QStringList found;
        for (UITextArea *entry : frame->navListEntries())
            found.append(entry->getText());
        return found;
    }
    QStringList lit() const {
        QStringList found;
        for (UITextArea *entry : frame->navListEntries())
            found.append(entry->textItem()->defaultTextColor() == QColor(0xA0, 0xB0, 0xC0) ? QStringLiteral("*")
                                                                                           : QStringLiteral("-"));
        return found;
    }
    TextIconButton *sceneFocus() const { return qobject_cast<TextIconButton *>(scene.focusItem()->toGraphicsObject()); }

    QStringList log;
    QGraphicsScene scene;
    QGraphicsView view{&scene};
    IntroFrame *frame = nullptr;
};

// While a page is shown, only enter, quit and start scan travel on.
TEST_F(IntroFrameTest, TheActionTable) {
    StubPage page(QStringLiteral("A"), &log);
    frame->addContent(&page);
    frame->showPage(&page);
    struct Case {
        int code;
        int after;
        QStringList pressed;
        const char *focused; // "left" or "right"
    };
    const QStringList left{QStringLiteral("A:left"), QStringLiteral("frame:left")};
    const QStringList right{QStringLiteral("A:right"), QStringLiteral("frame:right")};
    const Case cases[] = {
        {Action::BACK, 0, left, "right"},
        {Action::PREV_CHANNEL, 0, left, "right"},
        {Action::NEXT_CHANNEL, 0, right, "right"},
        {Action::UP, 0, {}, "left"},
        {Action::LEFT, 0, {}, "left"},
        {Action::FOCUS_PREVIOUS, 0, {}, "left"},
        {Action::DOWN, 0, {}, "left"},
        {Action::RIGHT, 0, {}, "left"},
        {Action::FOCUS_NEXT, 0, {}, "left"},
        {Action::ENTER, Action::ENTER, right, "right"},
        {Action::CLOSE_ZORBI, Action::CLOSE_ZORBI, {}, "right"},
        {Action::START_SCAN, Action::START_SCAN, {}, "right"},
        {Action::SHOW_ESG, 0, {}, "right"},
        {Action::INCREASE_VOLUME, 0, {}, "right"},
        {Action::NONE, 0, {}, "right"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.code);
        frame->showPage(&page); // the focus back on the right button
        log.clear();
        EXPECT_EQ(offer(c.code), c.after);
        EXPECT_EQ(log, c.pressed);
        TextIconButton *expected =
            QLatin1String(c.focused) == QLatin1String("left") ? frame->leftButton() : frame->rightButton();
        EXPECT_EQ(frame->focusedButton(), expected);
        EXPECT_EQ(sceneFocus(), expected);
    }

    // Enter presses whichever button has the focus.
    offer(Action::LEFT);
    log.clear();
    EXPECT_EQ(offer(Action::ENTER), Action::ENTER);
    EXPECT_EQ(log, left);

    // Without pages every action passes untouched, and a press does nothing.
    frame->clearAllContents();
    log.clear();
    for (const Case &c : cases)
        EXPECT_EQ(offer(c.code), c.code) << c.code;
    frame->slot_leftButtonClicked(true);
    frame->rightButton()->click();
    EXPECT_TRUE(log.isEmpty());
}

TEST_F(IntroFrameTest, FocusWrapsAroundTheTwoButtons) {
    StubPage page(QStringLiteral("A"), &log);
    frame->showPage(&page);
    EXPECT_EQ(frame->focusedButton(), frame->rightButton());
    EXPECT_TRUE(frame->handlefocus(-1));
    EXPECT_EQ(frame->focusedButton(), frame->leftButton());
    EXPECT_FALSE(frame->handlefocus(-1));
    EXPECT_EQ(frame->focusedButton(), frame->rightButton());
    EXPECT_FALSE(frame->handlefocus(+1));
    EXPECT_EQ(sceneFocus(), frame->leftButton());
}

TEST_F(IntroFrameTest, AnEmptyLeftNameHidesItsButton) {
    StubPage location(QStringLiteral("A"), &log, QString());
    frame->addContent(&location);
    frame->showPage(&location);
    EXPECT_FALSE(frame->leftButton()->isVisible());
    EXPECT_FALSE(frame->leftButton()->isEnabled());
    EXPECT_TRUE(frame->rightButton()->isVisible());
    EXPECT_EQ(frame->rightButton()->toolButton()->text(), QStringLiteral("Next"));
    for (int code : {Action::LEFT, Action::RIGHT, Action::FOCUS_NEXT}) {
        EXPECT_EQ(offer(code), 0);
        EXPECT_EQ(sceneFocus(), frame->rightButton());
    }
    EXPECT_EQ(offer(Action::BACK), 0);
    EXPECT_TRUE(log.isEmpty());
}

TEST_F(IntroFrameTest, ButtonStatesComeFromThePage) {
    StubPage page(QStringLiteral("A"), &log);
    page.setButtonStates(true, false);
    frame->addContent(&page);
    frame->showPage(&page);
    EXPECT_FALSE(frame->rightButton()->isEnabled());
    EXPECT_EQ(offer(Action::NEXT_CHANNEL), 0);
    EXPECT_TRUE(log.isEmpty());

    // The page's signals change the buttons while it is shown, not its own fields.
    emit page.signal_rigthButtonState(true);
    emit page.signal_leftButtonState(false);
    EXPECT_TRUE(frame->rightButton()->isEnabled());
    EXPECT_FALSE(frame->leftButton()->isEnabled());
    offer(Action::LEFT);
    EXPECT_EQ(frame->focusedButton(), frame->rightButton());
    offer(Action::LEFT);
    EXPECT_EQ(frame->focusedButton(), frame->rightButton());
    EXPECT_EQ(offer(Action::BACK), 0);
    EXPECT_TRUE(log.isEmpty());
    frame->showPage(&page);
    EXPECT_FALSE(frame->rightButton()->isEnabled());
}

TEST_F(IntroFrameTest, ARunOfOneTitleMakesOneEntry) {
    std::vector<std::unique_ptr<StubPage>> pages;
    for (const char *title : {"A", "B", "B", "B", "C", "B"}) {
        pages.push_back(std::make_unique<StubPage>(QLatin1String(title)));
        frame->addContent(pages.back().get());
    }
    frame->showPage(pages[0].get());
    EXPECT_EQ(titles(), (QStringList{"A", "B", "C", "B"}));
    EXPECT_EQ(lit(), (QStringList{"*", "-", "-", "-"}));
    EXPECT_EQ(frame->titleArea()->getText(), QStringLiteral("A"));
    frame->showPage(pages[2].get());
    EXPECT_EQ(lit(), (QStringList{"-", "*", "-", "*"}));
    EXPECT_EQ(frame->titleArea()->getText(), QStringLiteral("B"));

    // A page that comes after the first layout has no entry.
    StubPage late(QStringLiteral("D"));
    frame->addContent(&late);
    frame->showPage(&late);
    EXPECT_EQ(titles().size(), 4);
    EXPECT_EQ(lit(), (QStringList{"-", "-", "-", "-"}));
    EXPECT_EQ(frame->shownPage(), &late);
    // The page shown before went out of the scroll area, hidden and without parent.
    EXPECT_EQ(frame->scrollArea()->widget(), &late);
    EXPECT_EQ(pages[2]->parentWidget(), nullptr);
    EXPECT_FALSE(pages[2]->isVisible());
}

TEST_F(IntroFrameTest, ThePageActsBeforeTheFrameReports) {
    StubPage page(QStringLiteral("A"), &log);
    frame->addContent(&page);
    frame->addContent(&page);
    EXPECT_EQ(page.stateConnections(), 2);
    frame->showPage(&page);
    frame->rightButton()->click();
    frame->leftButton()->click();
    EXPECT_EQ(log, (QStringList{"A:right", "frame:right", "A:left", "frame:left"}));
}

TEST_F(IntroFrameTest, ImageSourcesAndTheStyleSheetOfTheIntroductionFolder) {
    write("intro/theme.css", "p { color: red; }");
    const QString intro = folder() + QStringLiteral("intro/");
    EXPECT_EQ(frame->introResourcePath(), intro);
    EXPECT_EQ(frame->cssResource(), qMakePair(QStringLiteral("theme.css"), QStringLiteral("p { color: red; }")));
    EXPECT_EQ(frame->extractImageResource(QStringLiteral(R"(<p><img src="images/a.png"> <img src="b.png">)")),
              qMakePair(QStringLiteral("images/a.png"), intro + QStringLiteral("images/a.png")));
    EXPECT_EQ(frame->extractImageResource(QStringLiteral("<img alt=x>")), qMakePair(QString(), QString()));
}

} // namespace
} // namespace intro_frame_test
