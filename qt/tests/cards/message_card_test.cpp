#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QGraphicsView>
#include <QMetaObject>

#include <gtest/gtest.h>

#include "Utils/ScreenGeometryUtils.h"
#include "card_fixture.h"
#include "cards/CtxNotificationCard.h"
#include "cards/MessageCard.h"
#include "widgets/ButtonBase.h"

namespace message_card_test {
namespace {

class MessageCardTest : public CardTest {
protected:
    void SetUp() override {
        CardTest::SetUp();
        ScreenGeometryUtils::setScreenSize(QSize(1920, 1080));
    }
    void TearDown() override {
        ScreenGeometryUtils::setScreenSize(screen);
        CardTest::TearDown();
    }
    // A card 300 wide with a border of 20 and a header font of 24 px.
    void narrowTheme() {
        write("ctxbasecard.properties",
              "int:width:300\nint:height:200\nint:window_border:20\n"
              "string:header-font:Arial, 24, 0, 0;\nstring:subheader-font:Arial, 18, 0, 0;\n");
    }
    static int width(const QFont &font, const QString &text) {
        QGraphicsTextItem item;
        item.setFont(font);
        item.setPlainText(text);
        return static_cast<int>(item.boundingRect().width());
    }
    static QFont font(int px) { return ScreenGeometryUtils::getFont(QStringLiteral("Arial, %1, 0, 0;").arg(px), true); }
    static int border() { return static_cast<int>(ScreenGeometryUtils::getWidthFor(20)); }
    static int themed(int w) { return static_cast<int>(ScreenGeometryUtils::getWidthFor(w)); }

    const QSize screen = ScreenGeometryUtils::getScreenSize();
};

TEST_F(MessageCardTest, ExecAnswersOneForOkAndZeroForCancelAndHidesTheCard) {
    for (const bool ok : {true, false}) {
        SCOPED_TRACE(ok);
        MessageCard dialog;
        dialog.setContent("Stop recordings?", "These stop:", "News", true, true, true, "", "");
        ASSERT_TRUE(dialog.getCard()->isVisible());
        ButtonBase *button = ok ? dialog.getCard()->getOkButton() : dialog.getCard()->getCancelButton();
        // Pressed once the dialog's own event loop runs.
        QMetaObject::invokeMethod(
            button, [button] { button->click(); }, Qt::QueuedConnection);
        EXPECT_EQ(dialog.exec(), ok ? 1 : 0);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !dialog.getCard()->isVisible(); }, 5000));
    }
}

TEST_F(MessageCardTest, TheOwnSlotsEndTheDialogLikeTheCardsButtons) {
    MessageCard dialog;
    QMetaObject::invokeMethod(&dialog, &MessageCard::slot_okButtonClicked, Qt::QueuedConnection);
    EXPECT_EQ(dialog.exec(), 1);
    QMetaObject::invokeMethod(&dialog, &MessageCard::slot_cancelButtonClicked, Qt::QueuedConnection);
    EXPECT_EQ(dialog.exec(), 0);
}

TEST_F(MessageCardTest, IsBuiltCentredAtTheThemedSizeWithTheCardFillingTheScene) {
    narrowTheme();
    MessageCard dialog;
    const QSize size(themed(300), static_cast<int>(ScreenGeometryUtils::getHeightFor(200)));
    EXPECT_EQ(dialog.getCardSize(), size);
    EXPECT_EQ(dialog.getPosition(), QPoint(960 - size.width() / 2, 540 - size.height() / 2));
    EXPECT_EQ(dialog.getCard()->size().toSize(), size);
    EXPECT_EQ(dialog.getView()->scene()->sceneRect(), QRectF(QPointF(0, 0), QSizeF(size)));
    EXPECT_TRUE(dialog.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_TRUE(dialog.testAttribute(Qt::WA_TranslucentBackground));
}

struct WidthCase {
    const char *name;
    int headerChars;
    int subheaderChars;
    int messageChars;
    bool icon;
    bool widens;
};
void PrintTo(const WidthCase &c, std::ostream *os) { *os << c.name; }

class MessageCardWidth : public MessageCardTest, public ::testing::WithParamInterface<WidthCase> {};

// The card widens to the header plus a border (one more with the icon) or the subheader plus a
// border, whichever is more; never to the message, never narrower than themed.
TEST_P(MessageCardWidth, WidensToTheHeaderOrSubheaderOnly) {
    narrowTheme();
    const WidthCase &c = GetParam();
    const QString header(c.headerChars, QLatin1Char('W'));
    const QString subheader(c.subheaderChars, QLatin1Char('W'));
    MessageCard dialog;
    const int before = dialog.getCardSize().width();
    dialog.setContent(header, subheader, QString(c.messageChars, QLatin1Char('W')), true, true, c.icon, "", "");
    int expected = before;
    const int headerNeed = width(font(24), header) + border() + (c.icon ? border() : 0);
    const int subheaderNeed = width(font(18), subheader) + border();
    expected = std::max({expected, headerNeed, subheaderNeed});
    EXPECT_EQ(dialog.getCardSize().width(), expected);
    EXPECT_EQ(expected > before, c.widens);
    EXPECT_EQ(dialog.getCard()->size().width(), expected);
    EXPECT_EQ(dialog.getPosition().x(), 960 - expected / 2);
    EXPECT_EQ(dialog.getView()->scene()->sceneRect().width(), expected);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Cards, MessageCardWidth, ::testing::Values(
    WidthCase{"ShortTextsKeepTheThemedWidth", 3, 3, 0, true, false},
    WidthCase{"LongHeader", 40, 0, 0, false, true},
    WidthCase{"LongHeaderWithIcon", 40, 0, 0, true, true},
    WidthCase{"LongSubheader", 0, 50, 0, true, true},
    WidthCase{"LongMessageNeverWidens", 0, 0, 400, false, false}),
    [](const auto &info) { return std::string(info.param.name); });
// clang-format on

TEST_F(MessageCardTest, ANarrowerContentLeavesTheWidenedCard) {
    narrowTheme();
    MessageCard dialog;
    dialog.setContent(QString(40, QLatin1Char('W')), "", "", true, true, false, "", "");
    const int wide = dialog.getCardSize().width();
    ASSERT_GT(wide, themed(300));
    dialog.setContent("W", "", "", true, true, false, "", "");
    EXPECT_EQ(dialog.getCardSize().width(), wide);
}

TEST_F(MessageCardTest, ARequiredWidthBeyondTheScreenTakesTheScreenAtTheLeftEdge) {
    narrowTheme();
    MessageCard dialog;
    dialog.updateCard(-1, -1, -1, 3000);
    EXPECT_EQ(dialog.getCardSize().width(), 1920);
    EXPECT_EQ(dialog.getPosition().x(), 0);
    dialog.setContent(QString(400, QLatin1Char('W')), "", "", true, true, true, "", "");
    EXPECT_EQ(dialog.getCardSize().width(), 1920);
    EXPECT_EQ(dialog.pos().x(), 0);
}

TEST_F(MessageCardTest, PlacementTakesFittingCoordinatesAndCentresTheRest) {
    narrowTheme();
    MessageCard dialog;
    const QSize size = dialog.getCardSize();
    dialog.updateSizeAndPosition(-1, -1, -1, -1);
    EXPECT_EQ(dialog.getCardSize(), size);
    EXPECT_EQ(dialog.getPosition(), QPoint(960 - size.width() / 2, 540 - size.height() / 2));
    dialog.updateSizeAndPosition(10, 20, -1, -1);
    EXPECT_EQ(dialog.getPosition(), QPoint(10, 20));
    dialog.updateSizeAndPosition(1920 - size.width(), 1080 - size.height(), -1, -1);
    EXPECT_EQ(dialog.getPosition(), QPoint(960 - size.width() / 2, 540 - size.height() / 2)) << "off the edge";
    dialog.updateSizeAndPosition(-1, -1, 5000, -1);
    EXPECT_EQ(dialog.getCardSize().height(), 1080);
}

// A theme without size or border must not give negative sizes: the card keeps the least it
// needs and the border counts nothing.
TEST_F(MessageCardTest, WithoutSizeOrBorderInTheThemeNothingIsNegative) {
    write("ctxbasecard.properties", "");
    MessageCard dialog;
    EXPECT_EQ(dialog.getWindowBorder(), 0);
    EXPECT_GE(dialog.getCardSize().width(), 0);
    EXPECT_GE(dialog.getCardSize().height(), 0);
    EXPECT_EQ(dialog.getCardSize(), dialog.getCard()->effectiveSizeHint(Qt::MinimumSize).toSize());
    dialog.setContent("Header", "", "", true, true, true, "", "");
    EXPECT_EQ(
        dialog.getCardSize().width(),
        std::max(dialog.getCard()->effectiveSizeHint(Qt::MinimumSize).toSize().width(), width(font(24), "Header")));
}

} // namespace
} // namespace message_card_test
