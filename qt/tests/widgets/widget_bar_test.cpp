#include "widgets/GraphicsWidgetBar.h"

#include <QCoreApplication>
#include <QGraphicsGridLayout>
#include <QGraphicsScene>
#include <QImage>
#include <QPainter>
#include <QPointer>

#include <memory>

#include <gtest/gtest.h>

#include "Utils/ScreenGeometryUtils.h"
#include "log_capture.h"
#include "theme_fixture.h"
#include "widgets/Action.h"
#include "widgets/Separator.h"

namespace {

QGraphicsWidget *focusable(const char *name) {
    auto *w = new QGraphicsWidget;
    w->setObjectName(QString::fromLatin1(name));
    w->setFocusPolicy(Qt::StrongFocus);
    w->setPreferredSize(100, 40);
    return w;
}

// A bar in an active scene (items take focus only there) with entries A, separator, B, C.
class WidgetBarTest : public ThemeFolderTest {
protected:
    void SetUp() override {
        ThemeFolderTest::SetUp();
        screen = ScreenGeometryUtils::getScreenSize();
        ScreenGeometryUtils::setScreenSize(QSize(1280, 720));
        bar = new GraphicsWidgetBar;
        scene.addItem(bar);
        QEvent activate(QEvent::WindowActivate);
        QCoreApplication::sendEvent(&scene, &activate);
        a = focusable("A");
        b = focusable("B");
        c = focusable("C");
        bar->addWidget(a);
        bar->addVSeparator();
        bar->addWidget(b);
        bar->addWidget(c);
    }
    void TearDown() override {
        ScreenGeometryUtils::setScreenSize(screen);
        ThemeFolderTest::TearDown();
    }
    // The name of the entry that has the focus, or "none".
    std::string focused() const {
        QGraphicsWidget *w = bar->getFocusedWidget();
        return w ? w->objectName().toStdString() : "none";
    }
    QGraphicsWidget *byName(const std::string &name) const {
        for (QGraphicsWidget *w : {a, b, c})
            if (w->objectName().toStdString() == name)
                return w;
        return nullptr;
    }

    QSize screen;
    QGraphicsScene scene;
    GraphicsWidgetBar *bar = nullptr;
    QGraphicsWidget *a = nullptr, *b = nullptr, *c = nullptr;
};

TEST_F(WidgetBarTest, EntriesStandInColumnsInTheOrderAdded) {
    bar->addSpacer();
    QGraphicsWidget *d = focusable("D");
    bar->addWidget(d);
    bar->addWidget(b);
    const QList<QGraphicsWidget *> entries = bar->entries();
    ASSERT_EQ(entries.size(), 6) << "a widget added twice is one entry";
    EXPECT_EQ(entries[0], a);
    EXPECT_EQ(entries[1]->objectName(), QStringLiteral("vemo-graphics-widget-bar-separator"));
    EXPECT_EQ(entries[4]->objectName(), QStringLiteral("vemo-graphics-widget-bar-spacer"));
    for (int column = 0; column < entries.size(); ++column)
        EXPECT_EQ(bar->rowLayout()->itemAt(0, column), entries[column]) << column;
    EXPECT_EQ(entries[1]->preferredSize(), QSizeF(20, 12));
    EXPECT_EQ(entries[1]->focusPolicy(), Qt::NoFocus);
    EXPECT_EQ(b->parentItem(), bar);
    EXPECT_TRUE(bar->isVisible());
    EXPECT_EQ(bar->size(), QSizeF(1280, 80));
}

TEST_F(WidgetBarTest, MovingForwardWithNothingFocusedStartsAfterTheFirst) {
    EXPECT_TRUE(bar->focusNext());
    EXPECT_EQ(focused(), "B");
    bar->resetFocus();
    EXPECT_TRUE(bar->focusPrevious());
    EXPECT_EQ(focused(), "B") << "back from the last";
    EXPECT_EQ(bar->getInitialWidget(), a);
}

struct ActionCase {
    const char *name;
    const char *focusedBefore;
    Action::Actions code;
    const char *focusedAfter;
    Action::Actions codeAfter;
};
void PrintTo(const ActionCase &c, std::ostream *os) { *os << c.name; }

class WidgetBarAction : public WidgetBarTest, public ::testing::WithParamInterface<ActionCase> {};

TEST_P(WidgetBarAction, MovesTheFocusAndConsumesDirections) {
    const ActionCase &row = GetParam();
    if (QGraphicsWidget *w = byName(row.focusedBefore))
        bar->setFocusToWidget(w);
    Action action(nullptr, row.code);
    bar->handleAction(&action);
    EXPECT_EQ(focused(), row.focusedAfter);
    EXPECT_EQ(action.getAction(), row.codeAfter);
}

INSTANTIATE_TEST_SUITE_P(
    Bar, WidgetBarAction,
    ::testing::Values(ActionCase{"RightSkipsTheSeparator", "A", Action::RIGHT, "B", Action::NONE},
                      ActionCase{"RightWrapsToTheFirst", "C", Action::RIGHT, "A", Action::NONE},
                      ActionCase{"LeftWrapsToTheLast", "A", Action::LEFT, "C", Action::NONE},
                      ActionCase{"LeftSkipsTheSeparator", "B", Action::LEFT, "A", Action::NONE},
                      ActionCase{"UpStopsAtTheBar", "B", Action::UP, "B", Action::NONE},
                      ActionCase{"DownStopsAtTheBar", "B", Action::DOWN, "B", Action::NONE},
                      ActionCase{"EnterPasses", "B", Action::ENTER, "B", Action::ENTER},
                      ActionCase{"UpPassesWithoutFocus", "none", Action::UP, "none", Action::UP},
                      ActionCase{"RightPassesWithoutFocus", "none", Action::RIGHT, "none", Action::RIGHT}),
    [](const ::testing::TestParamInfo<ActionCase> &info) { return std::string(info.param.name); });

TEST_F(WidgetBarTest, ItsOwnActionsPassAndAnUnfocusableFirstEntryStopsTheWrap) {
    bar->setFocusToWidget(c);
    Action own(bar, Action::RIGHT);
    bar->handleAction(&own);
    EXPECT_EQ(own.getAction(), Action::RIGHT);
    EXPECT_EQ(focused(), "C");

    auto *second = new GraphicsWidgetBar;
    scene.addItem(second);
    second->addVSeparator();
    QGraphicsWidget *d = focusable("D");
    second->addWidget(d);
    second->setFocusToWidget(d);
    Action right(nullptr, Action::RIGHT);
    second->handleAction(&right);
    EXPECT_TRUE(d->hasFocus());
    EXPECT_EQ(right.getAction(), Action::NONE);
}

TEST_F(WidgetBarTest, RemoveAllDeletesOnlyTheBarsOwnEntries) {
    bar->addSpacer();
    QPointer<QGraphicsWidget> separator = bar->entries()[1];
    QPointer<QGraphicsWidget> spacer = bar->entries().last();
    bar->setFocusToWidget(b);
    bar->removeAll();
    EXPECT_TRUE(separator.isNull());
    EXPECT_TRUE(spacer.isNull());
    EXPECT_TRUE(bar->entries().isEmpty());
    EXPECT_EQ(bar->rowLayout()->count(), 0);
    for (QGraphicsWidget *w : {a, b, c})
        EXPECT_EQ(w->parentItem(), bar) << w->objectName().toStdString();
    EXPECT_TRUE(bar->isVisible());
    EXPECT_FALSE(bar->focusNext());
    bar->addWidget(c);
    EXPECT_EQ(bar->rowLayout()->itemAt(0, 0), c);
}

// Removing an entry closes the gap and hands the focus on; deleting it afterwards, or deleting
// an entry its owner never removed, leaves the bar working.
TEST_F(WidgetBarTest, RemovedAndDeletedEntriesLeaveNothingBehind) {
    bar->setFocusToWidget(b);
    bar->removeWidget(b);
    EXPECT_EQ(focused(), "C") << "the next entry takes the focus";
    ASSERT_EQ(bar->entries().size(), 3);
    for (int column = 0; column < 3; ++column)
        EXPECT_EQ(bar->rowLayout()->itemAt(0, column), bar->entries()[column]);
    EXPECT_FALSE(b->isVisible());
    delete b;

    bar->removeWidget(c);
    EXPECT_EQ(focused(), "A") << "the last entry hands the focus back";
    delete c;
    delete a;
    EXPECT_TRUE(bar->entries().size() == 1) << "only the separator is left";
    EXPECT_FALSE(bar->focusNext());
    Action right(nullptr, Action::RIGHT);
    bar->handleAction(&right);
    EXPECT_EQ(right.getAction(), Action::RIGHT);
    bar->removeWidget(nullptr);
}

TEST_F(WidgetBarTest, BadArgumentsAreReportedAndChangeNothing) {
    LogCapture log;
    bar->setFocusToWidget(a);
    bar->addWidget(nullptr);
    bar->setFocusToWidget(nullptr);
    QGraphicsWidget stranger;
    bar->setFocusToWidget(&stranger);
    ASSERT_EQ(LogCapture::lines().size(), 3);
    EXPECT_TRUE(LogCapture::lines()[0].contains("src/GraphicsWidgetBar") && LogCapture::lines()[0].endsWith("addWidget() - invalid widget"));
    EXPECT_TRUE(LogCapture::lines()[1].endsWith("- invalid widget"));
    EXPECT_TRUE(LogCapture::lines()[2].endsWith("- unknown widget"));
    EXPECT_EQ(focused(), "A");
    EXPECT_EQ(bar->entries().size(), 4);
}

TEST_F(WidgetBarTest, KeepsItsHeightWhenResized) {
    bar->resize(500, 200);
    EXPECT_EQ(bar->size(), QSizeF(500, 80));
}

// The lower line is drawn in the bar's own coordinates wherever the bar stands.
TEST_F(WidgetBarTest, DrawsTheLowerLineAlongItsOwnLowerEdge) {
    for (const qreal y : {0.0, 300.0}) {
        bar->setPos(40, y);
        QImage image(bar->size().toSize(), QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        bar->paint(&painter, nullptr, nullptr);
        painter.end();
        const int h = image.height();
        for (int x : {0, image.width() / 2, image.width() - 1}) {
            EXPECT_EQ(image.pixel(x, h - 1), qRgba(0, 255, 0, 255)) << x << " at y " << y;
            EXPECT_EQ(image.pixel(x, h - 2), qRgba(0, 255, 0, 255)) << x << " at y " << y;
            EXPECT_EQ(image.pixel(x, h - 3), qRgba(0, 0, 0, 0)) << x << " at y " << y;
        }
    }
}

} // namespace
