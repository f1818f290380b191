#include "widgets/Separator.h"

#include <QGraphicsLineItem>
#include <QGraphicsLinearLayout>
#include <QGraphicsScene>
#include <QImage>
#include <QPainter>

#include <ostream>

#include <gtest/gtest.h>

namespace {

struct LineCase {
    const char *name;
    bool horizontal;
    QSizeF size;
    int penWidth;
    QLineF line;
};
void PrintTo(const LineCase &c, std::ostream *os) { *os << c.name; }


class SeparatorLine : public ::testing::TestWithParam<LineCase> {};

TEST_P(SeparatorLine, RunsThroughTheMiddleLessHalfThePen) {
    const LineCase &c = GetParam();
    Separator separator(c.horizontal, Qt::red, Qt::SolidLine, c.penWidth);
    separator.resize(c.size);
    EXPECT_EQ(separator.lineItem()->line(), c.line);
    EXPECT_EQ(separator.lineItem()->pen().width(), c.penWidth);
}

INSTANTIATE_TEST_SUITE_P(
    Separator, SeparatorLine,
    ::testing::Values(LineCase{"HorizontalPen2", true, {100, 10}, 2, {0, 4, 100, 4}},
                      LineCase{"HorizontalPen3", true, {100, 10}, 3, {0, 4, 100, 4}},
                      LineCase{"HorizontalPen1", true, {100, 10}, 1, {0, 5, 100, 5}},
                      LineCase{"VerticalPen1", false, {7, 50}, 1, {3.5, 0, 3.5, 50}},
                      LineCase{"VerticalPen4", false, {20, 30}, 4, {8, 0, 8, 30}},
                      LineCase{"ZeroSize", true, {0, 0}, 1, {0, 0, 0, 0}}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(Separator, DefaultPenIsOneWhiteSolidPixelWithoutPreferredSize) {
    Separator separator(true);
    const QPen pen = separator.lineItem()->pen();
    EXPECT_EQ(pen.color(), QColor(Qt::white));
    EXPECT_EQ(pen.width(), 1);
    EXPECT_EQ(pen.style(), Qt::SolidLine);
    EXPECT_EQ(separator.focusPolicy(), Qt::NoFocus);
    EXPECT_NE(separator.preferredSize(), QSizeF(1, 1));
}

TEST(Separator, SettersApplyThePenAtOnceButMoveTheLineOnlyAtTheNextResize) {
    Separator separator(true, Qt::red, Qt::SolidLine, 2);
    separator.resize(100, 10);
    separator.setLineWidth(4);
    separator.setLineColor(Qt::blue);
    separator.setLineStyle(Qt::DashLine);
    EXPECT_EQ(separator.lineItem()->pen().width(), 4);
    EXPECT_EQ(separator.lineItem()->pen().color(), QColor(Qt::blue));
    EXPECT_EQ(separator.lineItem()->pen().style(), Qt::DashLine);
    EXPECT_EQ(separator.lineItem()->line(), QLineF(0, 4, 100, 4));
    separator.resize(100, 20);
    EXPECT_EQ(separator.lineItem()->line(), QLineF(0, 8, 100, 8));
    separator.setLinePen(QPen(Qt::green, 1));
    separator.updateLayout();
    EXPECT_EQ(separator.lineItem()->line(), QLineF(0, 10, 100, 10));
}

TEST(Separator, LayoutGivesTheLengthAndTheLineFollows) {
    QGraphicsScene scene;
    auto *form = new QGraphicsWidget;
    auto *layout = new QGraphicsLinearLayout(Qt::Vertical, form);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *separator = new Separator(true, Qt::red, Qt::SolidLine, 2);
    EXPECT_EQ(separator->preferredSize(), QSizeF(2, 2));
    separator->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    layout->addItem(separator);
    scene.addItem(form);
    form->resize(80, 2);
    layout->activate();
    EXPECT_EQ(separator->size(), QSizeF(80, 2));
    EXPECT_EQ(separator->lineItem()->line(), QLineF(0, 0, 80, 0));

    QImage image(80, 4, QImage::Format_ARGB32);
    image.fill(Qt::black);
    QPainter painter(&image);
    scene.render(&painter, QRectF(0, 0, 80, 4), QRectF(0, 0, 80, 4));
    painter.end();
    EXPECT_EQ(image.pixelColor(40, 0), QColor(Qt::red));
    EXPECT_EQ(image.pixelColor(40, 3), QColor(Qt::black));
}

} // namespace
