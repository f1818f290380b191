#include "widgets/ZRListWidget.h"
#include "widgets/ZRTableWidget.h"
#include "widgets/ZRTextBrowser.h"

#include <QSignalSpy>
#include <QTest>
#include <QTextDocument>

#include <gtest/gtest.h>

#include "vemo_test/qt_input.h"

namespace {

TEST(ZRListWidget, PressSelectsNothingAndIsHandedOn) {
    ZRListWidget list;
    list.addItems({QStringLiteral("one"), QStringLiteral("two")});
    list.resize(200, 200);
    QSignalSpy pressed(&list, &ZRListWidget::signal_mousePressed);
    QSignalSpy released(&list, &ZRListWidget::signal_mouseReleased);
    const QPoint second = list.visualItemRect(list.item(1)).center();
    vemo_test::press(list.viewport(), second);
    vemo_test::release(list.viewport(), second);
    EXPECT_EQ(pressed.count(), 1);
    EXPECT_EQ(released.count(), 1);
    EXPECT_TRUE(list.selectedItems().isEmpty());
    EXPECT_EQ(list.currentRow(), -1);
}

TEST(ZRListWidget, KeysStillMoveTheCurrentItem) {
    ZRListWidget list;
    list.addItems({QStringLiteral("one"), QStringLiteral("two")});
    list.setCurrentRow(0);
    QTest::keyClick(&list, Qt::Key_Down);
    EXPECT_EQ(list.currentRow(), 1);
}

TEST(ZRTableWidget, PressSelectsNothingAndIsHandedOn) {
    ZRTableWidget table;
    table.setRowCount(2);
    table.setColumnCount(1);
    table.setItem(1, 0, new QTableWidgetItem(QStringLiteral("x")));
    table.resize(200, 200);
    QSignalSpy pressed(&table, &ZRTableWidget::signal_mousePressed);
    QSignalSpy moved(&table, &ZRTableWidget::signal_mouseMoved);
    const QPoint cell = table.visualItemRect(table.item(1, 0)).center();
    vemo_test::press(table.viewport(), cell);
    vemo_test::moveTo(table.viewport(), cell + QPoint(3, 3));
    EXPECT_EQ(pressed.count(), 1);
    EXPECT_EQ(moved.count(), 1);
    EXPECT_TRUE(table.selectedItems().isEmpty());
}

const QString kLongLine = QStringLiteral("A single long line of text that never breaks anywhere at all, at all");

TEST(ZRTextBrowser, FitHeightFollowsTheDocumentBothWays) {
    ZRTextBrowser browser;
    browser.resize(200, 50);
    browser.setScaleMode(ZRTextBrowser::FitHeight);
    browser.setText(QStringLiteral("word ").repeated(80));
    const int tall = browser.height();
    EXPECT_EQ(tall, int(std::lround(browser.document()->size().height())));
    EXPECT_EQ(browser.minimumHeight(), tall);
    EXPECT_GT(tall, 100);
    browser.setText(QStringLiteral("short"));
    EXPECT_LT(browser.height(), tall);
    EXPECT_EQ(browser.minimumHeight(), browser.height());
}

TEST(ZRTextBrowser, FitWidthWidensToTheLongestLine) {
    ZRTextBrowser browser;
    browser.resize(100, 80);
    browser.setScaleMode(ZRTextBrowser::FitWidth);
    browser.setText(kLongLine);
    QTextDocument unwrapped;
    unwrapped.setDefaultFont(browser.font());
    unwrapped.setPlainText(kLongLine);
    const int ideal = int(unwrapped.idealWidth());
    EXPECT_GT(ideal, 100);
    EXPECT_EQ(browser.minimumWidth(), ideal + 2 * browser.frameWidth());
    EXPECT_EQ(browser.width(), browser.minimumWidth());
    // The line is shown whole: the viewport's layout does not wrap it.
    EXPECT_EQ(browser.document()->lineCount(), 1);
}

TEST(ZRTextBrowser, NoFitAndAModeChangeKeepTheSize) {
    ZRTextBrowser browser;
    browser.resize(100, 80);
    browser.setText(kLongLine);
    EXPECT_EQ(browser.size(), QSize(100, 80));
    browser.setScaleMode(ZRTextBrowser::FitWidth);
    EXPECT_EQ(browser.size(), QSize(100, 80));
}

TEST(ZRTextBrowser, DragReportsClicksAndFollowsNoLink) {
    ZRTextBrowser browser;
    browser.resize(200, 80);
    browser.setHtml(QStringLiteral("<a href=\"https://example.invalid/\">link</a>"));
    QSignalSpy clicked(&browser, &ZRTextBrowser::signal_clicked);
    QSignalSpy followed(&browser, &QTextBrowser::anchorClicked);
    vemo_test::press(browser.viewport(), QPointF(5, 5));
    vemo_test::moveTo(browser.viewport(), QPointF(10, 5));
    vemo_test::moveTo(browser.viewport(), QPointF(15, 5));
    vemo_test::release(browser.viewport(), QPointF(15, 5));
    EXPECT_EQ(clicked.count(), 3);
    EXPECT_EQ(followed.count(), 0);
    EXPECT_EQ(browser.objectName(), QStringLiteral("ZRTextBrowser"));
    EXPECT_EQ(browser.focusPolicy(), Qt::NoFocus);
}

} // namespace
