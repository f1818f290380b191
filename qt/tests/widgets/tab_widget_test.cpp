#include "widgets/TabGraphicsWidget.h"

#include <QCoreApplication>
#include <QGraphicsScene>
#include <QListWidget>
#include <QMouseEvent>
#include <QPointer>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include "ThemeReader/ThemeHandler.h"
#include "log_capture.h"
#include "theme_fixture.h"

namespace {

QWidget *page(const char *name) {
    auto *w = new QWidget;
    w->setObjectName(QString::fromLatin1(name));
    w->setFocusPolicy(Qt::StrongFocus);
    return w;
}

// A tab widget in an active scene (embedded widgets take the focus only there) with a set of
// pages the test owns.
class TabWidgetTest : public ThemeFolderTest {
protected:
    void SetUp() override {
        ThemeFolderTest::SetUp();
        tabs = new TabGraphicsWidget(ThemeHandler::getInstance()->getPropertiesFile("settings.properties"));
        scene.addItem(tabs);
        QEvent activate(QEvent::WindowActivate);
        QCoreApplication::sendEvent(&scene, &activate);
        tabs->resize(800, 500);
        for (const char *name : {"P1", "P2", "P3"})
            pages << page(name);
        corner = page("Corner");
    }
    void TearDown() override {
        delete tabs;
        for (const QPointer<QWidget> &p : std::as_const(pages))
            delete p.data();
        delete corner;
        ThemeFolderTest::TearDown();
    }
    void addAll() {
        tabs->addTab("One", pages[0]);
        tabs->addTab("Two", pages[1]);
        tabs->addTab("Three", pages[2]);
    }
    // The current page's name, "Corner" while the corner widget has the focus, or "none".
    std::string where() const {
        if (corner && corner->hasFocus())
            return "Corner";
        QWidget *p = tabs->getCurrentPage();
        return p ? p->objectName().toStdString() : "none";
    }
    QStringList selectedTitles() const {
        QStringList titles;
        for (QListWidgetItem *item : tabs->titleList()->selectedItems())
            titles << item->text();
        return titles;
    }
    void pressTitle(int row, Qt::MouseButton button = Qt::LeftButton) {
        QListWidget *list = tabs->titleList();
        const QPoint at = row >= 0 ? list->visualItemRect(list->item(row)).center() : QPoint(list->viewport()->width() - 2, 2);
        QMouseEvent press(QEvent::MouseButtonPress, at, list->viewport()->mapToGlobal(at), button, button, Qt::NoModifier);
        QCoreApplication::sendEvent(list->viewport(), &press);
    }

    QGraphicsScene scene;
    TabGraphicsWidget *tabs = nullptr;
    QList<QPointer<QWidget>> pages;
    QPointer<QWidget> corner;
};

TEST_F(TabWidgetTest, TheFirstPageAddedIsShownOnce) {
    QSignalSpy changes(tabs, &TabGraphicsWidget::signal_pageChanged);
    LogCapture log;
    tabs->addTab("Nothing", nullptr);
    EXPECT_EQ(tabs->titleList()->count(), 0);
    addAll();
    EXPECT_TRUE(LogCapture::lines().isEmpty());
    EXPECT_EQ(where(), "P1");
    EXPECT_EQ(changes.count(), 1);
    EXPECT_EQ(selectedTitles(), QStringList{"One"});
    EXPECT_TRUE(pages[0]->hasFocus());
    QListWidgetItem *item = tabs->titleList()->item(1);
    EXPECT_EQ(item->data(Qt::UserRole + 1).toString(), QStringLiteral("Two"));
    EXPECT_EQ(item->sizeHint(), QSize(210, 58));
}

struct NavCase {
    const char *name;
    const char *start;  // a page name, or "Corner"
    bool withCorner;
    const char *operation;
    const char *after;
    int pageChanges;
};
void PrintTo(const NavCase &c, std::ostream *os) { *os << c.name; }

class TabNavigation : public TabWidgetTest, public ::testing::WithParamInterface<NavCase> {};

TEST_P(TabNavigation, MovesAlongThePagesAndTheCornerWidget) {
    const NavCase &row = GetParam();
    addAll();
    if (row.withCorner)
        tabs->setCornerWidget(corner);
    if (std::string(row.start) == "Corner") {
        tabs->setPage(pages[2]);
        tabs->focusCornerWidget();
    } else {
        for (const QPointer<QWidget> &p : std::as_const(pages))
            if (p->objectName().toStdString() == row.start)
                tabs->setPage(p);
    }
    QSignalSpy changes(tabs, &TabGraphicsWidget::signal_pageChanged);
    const std::string op = row.operation;
    if (op == "next")
        tabs->focusNext();
    else if (op == "previous")
        tabs->focusPrevious();
    else
        tabs->focusCurrent();
    EXPECT_EQ(where(), row.after);
    EXPECT_EQ(changes.count(), row.pageChanges);
    if (where() == "Corner")
        EXPECT_TRUE(selectedTitles().isEmpty());
    else
        EXPECT_EQ(selectedTitles().size(), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Tabs, TabNavigation,
    ::testing::Values(NavCase{"NextShowsTheNextPage", "P1", false, "next", "P2", 1},
                      NavCase{"NextOnTheLastWithoutCornerStays", "P3", false, "next", "P3", 0},
                      NavCase{"NextOnTheLastFocusesTheCorner", "P3", true, "next", "Corner", 0},
                      NavCase{"NextFromTheCornerStays", "Corner", true, "next", "Corner", 0},
                      NavCase{"PreviousFromTheCornerShowsTheLast", "Corner", true, "previous", "P3", 1},
                      NavCase{"CurrentOnTheCornerKeepsIt", "Corner", true, "current", "Corner", 0},
                      NavCase{"PreviousShowsThePreviousPage", "P2", true, "previous", "P1", 1},
                      NavCase{"PreviousOnTheFirstShowsItAgain", "P1", false, "previous", "P1", 1},
                      NavCase{"CurrentShowsTheCurrentAgain", "P2", false, "current", "P2", 1}),
    [](const ::testing::TestParamInfo<NavCase> &info) { return std::string(info.param.name); });

TEST_F(TabWidgetTest, WithoutPagesTheFocusOperationsDoNothing) {
    QSignalSpy changes(tabs, &TabGraphicsWidget::signal_pageChanged);
    tabs->focusNext();
    tabs->focusPrevious();
    tabs->focusCurrent();
    EXPECT_EQ(changes.count(), 0);
    EXPECT_EQ(where(), "none");
}

TEST_F(TabWidgetTest, ATitleAddedAgainNamesTheNewerPage) {
    tabs->addTab("Only", pages[0]);
    tabs->addTab("Only", pages[1]);
    EXPECT_EQ(where(), "P2") << "the only title shows its new page at once";
    tabs->addTab("Other", pages[2]);
    EXPECT_EQ(tabs->titleList()->count(), 3);
    tabs->slot_setPage("Other");
    tabs->slot_setPage("Only");
    EXPECT_EQ(where(), "P2");
    EXPECT_EQ(selectedTitles(), QStringList{"Only"});
    tabs->slot_setPage("Unbound");
    EXPECT_EQ(where(), "P2");

    // No title names the first page any more: removing it leaves every title item.
    tabs->removeTab(pages[0]);
    EXPECT_EQ(tabs->titleList()->count(), 3);
    tabs->setPage(pages[2]);
    tabs->focusPrevious();
    EXPECT_EQ(where(), "P2") << "the first page is out of the order";
}

TEST_F(TabWidgetTest, ALeftPressOnATitleShowsItsPage) {
    addAll();
    pressTitle(2, Qt::RightButton);
    EXPECT_EQ(where(), "P1");
    pressTitle(-1);
    EXPECT_EQ(where(), "P1");
    pressTitle(2);
    EXPECT_EQ(where(), "P3");
    EXPECT_EQ(tabs->titleList()->currentRow(), 2);
}

// A removed page, or one its owner deletes, leaves nothing behind.
TEST_F(TabWidgetTest, RemovedAndDeletedPagesLeaveNothingBehind) {
    addAll();
    tabs->setPage(pages[1]);
    tabs->removeTab(pages[1]);
    EXPECT_EQ(where(), "P2") << "a removed page stays on show";
    EXPECT_EQ(tabs->titleList()->count(), 2);
    delete pages.takeAt(1).data();
    EXPECT_EQ(tabs->getCurrentPage(), nullptr);
    tabs->focusNext();
    EXPECT_EQ(where(), "P1") << "from no page the first is next";

    delete pages.takeAt(1).data();
    tabs->focusNext();
    EXPECT_EQ(where(), "P1") << "the deleted page is no longer in the order";
    tabs->slot_setPage("Three");
    EXPECT_EQ(where(), "P1");
}

TEST_F(TabWidgetTest, RemovingTheCornerWidgetHandsTheFocusBack) {
    addAll();
    tabs->setCornerWidget(corner);
    tabs->setPage(pages[2]);
    tabs->focusCornerWidget();
    ASSERT_EQ(where(), "Corner");
    tabs->removeCornerWidget();
    EXPECT_EQ(tabs->getCornerWidget(), nullptr);
    EXPECT_EQ(corner->parent(), nullptr);
    EXPECT_EQ(where(), "P3");
    tabs->focusNext();
    EXPECT_EQ(where(), "P3") << "no corner widget to move to";

    QWidget *second = page("Second");
    tabs->setCornerWidget(second);
    delete second;
    tabs->focusNext();
    EXPECT_EQ(where(), "P3");
    tabs->removeCornerWidget();
}

// A page on show keeps its own background: the page area does not fill it with the default
// palette over the theme's look.
TEST_F(TabWidgetTest, APageOnShowKeepsItsOwnBackground) {
    pages[1]->setAutoFillBackground(true);
    addAll();
    EXPECT_FALSE(pages[0]->autoFillBackground());
    tabs->focusNext();
    ASSERT_EQ(where(), "P2");
    EXPECT_TRUE(pages[1]->autoFillBackground());
    tabs->focusPrevious();
    EXPECT_FALSE(pages[0]->autoFillBackground());
}

TEST_F(TabWidgetTest, ResetForgetsThePagesAndKeepsTheCorner) {
    addAll();
    tabs->setCornerWidget(corner);
    tabs->reset();
    EXPECT_EQ(tabs->getCurrentPage(), nullptr);
    EXPECT_EQ(tabs->titleList()->count(), 0);
    EXPECT_EQ(tabs->getCornerWidget(), corner);
    for (const QPointer<QWidget> &p : std::as_const(pages))
        EXPECT_EQ(p->parent(), nullptr);
    tabs->focusPrevious();
    EXPECT_EQ(where(), "none");
    tabs->addTab("Again", pages[1]);
    EXPECT_EQ(where(), "P2");
}

TEST_F(TabWidgetTest, MisuseIsReportedOrIgnoredAndChangesNothing) {
    addAll();
    tabs->setCornerWidget(corner);
    LogCapture log;
    tabs->setPage(nullptr);
    tabs->setPage(corner);
    tabs->removeTab(nullptr);
    tabs->removeTab(corner);
    ASSERT_EQ(LogCapture::lines().size(), 4);
    EXPECT_TRUE(LogCapture::lines()[0].contains("src/TabGraphicsWidget.cpp"));
    EXPECT_TRUE(LogCapture::lines()[0].endsWith("- invalid page"));
    EXPECT_TRUE(LogCapture::lines()[1].endsWith("- Can't set cornerWidget as page!"));
    EXPECT_TRUE(LogCapture::lines()[2].endsWith("- removeTab() - invalid page"));
    EXPECT_TRUE(LogCapture::lines()[3].endsWith("Use removeCornerWidget() instead."));
    QWidget stranger;
    tabs->setFocusToWidget(&stranger);
    tabs->setFocusToWidget(corner);
    tabs->removeTab(&stranger);
    EXPECT_EQ(LogCapture::lines().size(), 4);
    EXPECT_EQ(where(), "P1") << "the corner is no page, so it takes no focus here";
    tabs->setFocusToWidget(pages[2]);
    EXPECT_EQ(where(), "P3");
}

} // namespace
