#include <ostream>
#include <utility>
#include <vector>

#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>

#include <gtest/gtest.h>

#include "card_fixture.h"
#include "cards/CtxInvisibleCard.h"
#include "vemo_test/qt_input.h"

namespace {

constexpr QRgb kClear = qRgba(0, 0, 0, 0);
constexpr QRgb kGreen = qRgb(0, 255, 0);
constexpr QRgb kBackground = qRgb(0x10, 0x20, 0x30);
constexpr QRgb kOutline = qRgb(0xFF, 0x00, 0x00);

const char *const kCard = "string:background-color:102030\nstring:outline-color:FF0000\nint:paint-outline:1\n";
// Solid bands, so that a pixel tells which one was painted.
const char *const kBands = "int:paint-top-gradient:1\nint:top-gradient-height:10\n"
                           "string:top-gradient-data:0,FFFFFFFF,1,FFFFFFFF\n"
                           "string:top-focused-gradient-data:0,0000FFFF,1,0000FFFF\n";

struct PaintCase {
    const char *name;
    const char *general;
    const char *card;
    const char *view;
    bool focused;
    // Pixels of a 60 × 40 card.
    std::vector<std::pair<QPoint, QRgb>> pixels;
};
void PrintTo(const PaintCase &c, std::ostream *os) { *os << c.name; }

class CardPainting : public CardTest, public ::testing::WithParamInterface<PaintCase> {};

TEST_P(CardPainting, LayersFollowTheTheme) {
    const PaintCase &c = GetParam();
    write("general.properties", c.general);
    write("ctxbasecard.properties", c.card);
    write("view.properties", c.view);
    PlainCard card;
    card.resize(60.7, 40.9);
    card.setFocused(c.focused);
    const QImage image = paint(card);
    for (const auto &[point, colour] : c.pixels)
        EXPECT_EQ(image.pixel(point), colour) << point.x() << ", " << point.y();
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Cards, CardPainting, ::testing::Values(
    PaintCase{"NoTheme", "", "", "", false,
              {{{0, 0}, kGreen}, {{30, 20}, kGreen}, {{59, 20}, kGreen}, {{30, 39}, kGreen}}},
    PaintCase{"SquareWithoutComposition", "int:composite_rendering:0\n", kCard, "", false,
              {{{0, 0}, kOutline}, {{30, 20}, kBackground}, {{59, 20}, kOutline}, {{30, 39}, kOutline}}},
    PaintCase{"SquareForAnyOtherValue", "int:composite_rendering:2\n", kCard, "", false,
              {{{0, 0}, kOutline}, {{3, 3}, kBackground}}},
    // The outline lies one pixel inside the background on the far edges.
    PaintCase{"RoundedWithComposition", "int:composite_rendering:1\n", kCard, "", false,
              {{{0, 0}, kClear}, {{3, 3}, kClear}, {{30, 20}, kBackground}, {{59, 20}, kOutline},
               {{30, 39}, kOutline}, {{0, 20}, kOutline}, {{30, 0}, kOutline}}},
    PaintCase{"ThemedRadius", "int:composite_rendering:1\n", "int:rounded_corner_radius:4\n", "", false,
              {{{0, 0}, kClear}, {{3, 3}, kGreen}}},
    PaintCase{"TopBand", "int:composite_rendering:1\n", "", kBands, false,
              {{{30, 5}, qRgb(255, 255, 255)}, {{30, 15}, kGreen}, {{0, 0}, kClear}}},
    PaintCase{"FocusedTopBand", "int:composite_rendering:1\n", "", kBands, true,
              {{{30, 5}, qRgb(0, 0, 255)}, {{30, 15}, kGreen}}},
    PaintCase{"LinearGradient", "int:composite_rendering:1\n", "",
              "int:paint-background-gradient:1\nint:background-gradient-type:1\n"
              "string:background-gradient-data:0,FF0000FF,1,FF0000FF\n"
              "string:background-gradient-dimension-data:0, 0, 0, 1\n", false,
              {{{30, 20}, qRgb(255, 0, 0)}, {{0, 0}, kClear}}},
    PaintCase{"RadialGradient", "int:composite_rendering:1\n", "",
              "int:paint-background-gradient:1\nint:background-gradient-type:2\n"
              "string:background-gradient-data:0,0000FFFF,1,0000FFFF\n"
              "string:background-gradient-dimension-data:0.5, 0.5, 1\n", false,
              {{{30, 20}, qRgb(0, 0, 255)}}},
    // Another type keeps the background's brush.
    PaintCase{"OtherGradientType", "int:composite_rendering:1\n", kCard,
              "int:paint-background-gradient:1\nint:background-gradient-type:3\n"
              "string:background-gradient-data:0,FF00FFFF,1,FF00FFFF\n", false,
              {{{30, 20}, kBackground}}},
    PaintCase{"UnreadableColour", "", "string:background-color:zz2030\n", "", false, {{{30, 20}, qRgb(0, 0, 0)}}}),
    [](const auto &info) { return std::string(info.param.name); });
// clang-format on

TEST_F(CardTest, ReadsItsThemeOnceAndTakesNoFocus) {
    write("general.properties", "int:composite_rendering:1\n");
    write("ctxbasecard.properties", "int:rounded_corner_radius:7\n");
    PlainCard card;
    EXPECT_TRUE(card.isCompositeRendering());
    EXPECT_EQ(card.getRoundedCornerRadius(), 7);
    EXPECT_EQ(card.focusPolicy(), Qt::NoFocus);
    QPainter inactive;
    card.paint(&inactive, nullptr, nullptr);
    card.paintDefaultOutline(nullptr);
}

TEST_F(CardTest, InvisibleCardTakesItsParentsSizeAndPaintsNothing) {
    QGraphicsWidget parent;
    parent.resize(400, 300);
    CtxInvisibleCard card(&parent);
    EXPECT_EQ(card.size(), QSizeF(400, 300));
    EXPECT_EQ(card.getCardTypeId(), CtxAbstractCard::InvisibleCardType);
    EXPECT_EQ(card.sizePolicy().horizontalPolicy(), QSizePolicy::Fixed);
    const QImage image = paint(card);
    EXPECT_EQ(image.pixel(0, 0), kClear);
    EXPECT_EQ(image.pixel(200, 150), kClear);

    CtxInvisibleCard alone;
    EXPECT_EQ(alone.size(), QSizeF(0, 0));
}

// Counts the presses that reach it.
class Underlay : public QGraphicsWidget {
public:
    int presses = 0;

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override {
        ++presses;
        event->accept();
    }
};

TEST_F(CardTest, APressOnACardIsConsumedByIt) {
    QGraphicsScene scene(0, 0, 400, 300);
    auto *under = new Underlay;
    under->resize(400, 300);
    scene.addItem(under);
    auto *holder = new QGraphicsWidget;
    holder->resize(400, 300);
    scene.addItem(holder);
    auto *invisible = new CtxInvisibleCard(holder);
    auto *plain = new PlainCard;
    plain->resize(100, 100);
    scene.addItem(plain);

    for (QGraphicsItem *card : std::initializer_list<QGraphicsItem *>{plain, invisible}) {
        const QPointF at = card == plain ? QPointF(50, 50) : QPointF(300, 200);
        vemo_test::sendSceneMouse(&scene, QEvent::GraphicsSceneMousePress, at);
        EXPECT_EQ(scene.mouseGrabberItem(), card);
        vemo_test::sendSceneMouse(&scene, QEvent::GraphicsSceneMouseRelease, at, Qt::LeftButton, Qt::NoButton);
    }
    EXPECT_EQ(under->presses, 0);
}

} // namespace
