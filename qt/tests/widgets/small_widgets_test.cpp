#include "widgets/ClockWidget.h"
#include "widgets/ProgressWheelLogic.h"
#include "widgets/TextInputWidget.h"
#include "widgets/TitleGraphicsWidget.h"
#include "widgets/TitleWidget.h"

#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QGraphicsView>
#include <QLineEdit>
#include <QPainter>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include "theme_fixture.h"
#include "vemo_test/clock.h"

namespace {

// ---- TitleWidget ----

class TitleWidgetTest : public ThemeFolderTest {
protected:
    void SetUp() override {
        ThemeFolderTest::SetUp();
        title = std::make_unique<TitleWidget>();
        title->resize(200, 40);
        title->show();
        font.setPixelSize(16);
        title->setTitleFont(font);
    }
    int cut(int room) const {
        QFont bold = font;
        bold.setBold(true);
        return QFontMetrics(bold).elidedText(kLong, Qt::ElideRight, room).size();
    }
    const QString kLong = QStringLiteral("A title far too long for two hundred pixels of room, by a lot");
    QFont font;
    std::unique_ptr<TitleWidget> title;
};

TEST_F(TitleWidgetTest, ElisionLeavesRoomForTheWheelOnlyWhileLoading) {
    title->setTitle(kLong);
    // setTitle always leaves room for the wheel: 200 - 10 - 32.
    EXPECT_TRUE(title->shownTitle().endsWith(QChar(0x2026)));
    EXPECT_EQ(title->shownTitle().size(), cut(158));
    title->showLoading(true);
    EXPECT_TRUE(title->busyWheel()->isVisibleTo(title.get()));
    EXPECT_EQ(title->shownTitle().size(), cut(158));
    title->showLoading(false);
    EXPECT_FALSE(title->busyWheel()->isVisibleTo(title.get()));
    EXPECT_GT(title->shownTitle().size(), cut(158));
    EXPECT_EQ(title->shownTitle().size(), cut(190));
}

TEST_F(TitleWidgetTest, ResizeCutsAgainAtOnce) {
    title->setTitle(kLong);
    title->resize(400, 40);
    EXPECT_EQ(title->shownTitle().size(), cut(390));
}

TEST_F(TitleWidgetTest, PaintsBoldTitleAndSeparatorAtTheBottom) {
    title->setTitleColor(Qt::green);
    title->setSeparatorColor(Qt::red);
    title->setTitle(QString());
    QImage image(200, 40, QImage::Format_ARGB32);
    image.fill(Qt::black);
    title->render(&image, QPoint(), QRegion(), QWidget::RenderFlags());
    EXPECT_EQ(image.pixelColor(100, 38), QColor(Qt::red));
    EXPECT_EQ(image.pixelColor(199, 37), QColor(Qt::red));
    EXPECT_EQ(image.pixelColor(100, 30), QColor(Qt::black));
}

// ---- TitleGraphicsWidget ----

TEST(TitleGraphicsWidget, CentresTheTextRightOfTheMarginInItsOwnCoordinates) {
    QGraphicsScene scene;
    auto *parent = new QGraphicsWidget;
    scene.addItem(parent);
    auto *title = new TitleGraphicsWidget(parent);
    title->setText(QStringLiteral("News"));
    const QRectF text = title->textItem()->boundingRect();
    EXPECT_EQ(title->minimumSize(), text.size());
    title->setGeometry(QRectF(300, 20, 200, 60));
    // 10 + 95 - w/2 from the widget's own left edge, wherever the widget stands.
    EXPECT_EQ(title->textItem()->pos(), QPointF(int(10 + 95 - text.width() / 2), int(30 - text.height() / 2)));
    EXPECT_EQ(title->textItem()->scenePos().x(), 300 + int(10 + 95 - text.width() / 2));
}

// ---- ClockWidget ----

// The manual clock at a local time of day on an arbitrary date.
int64_t localEpoch(int hour, int minute) {
    return QDateTime(QDate(2026, 3, 10), QTime(hour, minute)).toSecsSinceEpoch();
}

TEST(ClockWidget, ShowsTwelveHourTimeFromTheInterfaceClock) {
    struct Case {
        int hour, minute;
        const char *text;
    };
    for (const Case &c : {Case{13, 5, "1:05 pm"}, Case{0, 30, "12:30 am"}, Case{12, 0, "12:00 pm"}}) {
        vemo_test::ManualClock clock(localEpoch(c.hour, c.minute));
        ClockWidget widget;
        EXPECT_EQ(widget.textItem()->toPlainText(), QString::fromLatin1(c.text)) << c.text;
    }
}

TEST(ClockWidget, TickRewritesAndCentres) {
    vemo_test::ManualClock clock(localEpoch(13, 5));
    ClockWidget widget;
    widget.resize(200, 40);
    EXPECT_EQ(widget.textItem()->pos(), QPointF(0, 0)); // not centred before the first tick
    clock.advance(std::chrono::minutes(2));
    EXPECT_EQ(widget.textItem()->toPlainText(), QStringLiteral("1:05 pm"));
    widget.slot_updateClock();
    EXPECT_EQ(widget.textItem()->toPlainText(), QStringLiteral("1:07 pm"));
    const QRectF b = widget.textItem()->boundingRect();
    EXPECT_EQ(widget.textItem()->pos(), QPointF(int(100 - b.width() / 2), int(20 - b.height() / 2)));
}

TEST(ClockWidget, CentringCutsTowardsZero) {
    vemo_test::ManualClock clock(localEpoch(13, 5));
    ClockWidget widget;
    widget.slot_updateClock();
    const qreal text = widget.textItem()->boundingRect().width();
    // A width that puts the text's left edge at 73.25: the item stands at 73.
    widget.resize(146.5 + text, 40);
    widget.slot_updateClock();
    EXPECT_EQ(widget.textItem()->pos().x(), 73);
}

TEST(ClockWidget, StartAndStopDriveTheSecondTimer) {
    ClockWidget widget;
    EXPECT_FALSE(widget.timer()->isActive());
    widget.start();
    EXPECT_TRUE(widget.timer()->isActive());
    EXPECT_EQ(widget.timer()->interval(), 1000);
    widget.stop();
    EXPECT_FALSE(widget.timer()->isActive());
}

// ---- TextInputWidget ----

class TextInputTest : public ::testing::Test {
protected:
    void SetUp() override {
        scene.addItem(input);
        input->resize(300, 40);
        view.show();
        scene.setActiveWindow(input);
        input->forceFocus();
    }
    void type(const char *keys) { QTest::keyClicks(input->lineEdit(), QString::fromLatin1(keys)); }
    QGraphicsScene scene;
    QGraphicsView view{&scene};
    TextInputWidget *input = new TextInputWidget;
};

TEST_F(TextInputTest, IgnoresTheGivenNumberOfKeyPresses) {
    struct Case {
        std::vector<int> counts;
        const char *typed;
        const char *text;
    };
    for (const Case &c : {Case{{1}, "ab", "b"}, Case{{2, -1}, "abc", "c"}, Case{{2, 0}, "ab", "ab"}, Case{{}, "ab", "ab"}}) {
        input->reset();
        for (int count : c.counts)
            input->ignoreInput(count);
        type(c.typed);
        EXPECT_EQ(input->getText(), QString::fromLatin1(c.text)) << c.typed << " -> " << c.text;
        EXPECT_EQ(input->ignoreCount(), 0);
    }
}

TEST_F(TextInputTest, ReportsTheCursor) {
    EXPECT_TRUE(input->isCursorAtEnd());
    type("abc");
    EXPECT_TRUE(input->isCursorAtEnd());
    input->lineEdit()->setCursorPosition(1);
    EXPECT_FALSE(input->isCursorAtEnd());
}

TEST(TextInputWidget, ResizeFillsTheEditor) {
    TextInputWidget input;
    EXPECT_EQ(input.objectName(), QStringLiteral("TextInputWidget"));
    input.resize(300, 40);
    EXPECT_EQ(input.lineEdit()->size(), QSize(300, 40));
    EXPECT_EQ(input.lineEdit()->maximumHeight(), 40);
    // Once the layout has run, and after a second resize, the editor still fills the height.
    QCoreApplication::processEvents();
    input.resize(300, 60);
    QCoreApplication::processEvents();
    EXPECT_EQ(input.lineEdit()->size(), QSize(300, 60));
}

} // namespace
