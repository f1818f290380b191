#include "widgets/TextArea.h"
#include "widgets/UITextArea.h"

#include <QAbstractTextDocumentLayout>
#include <QCoreApplication>
#include <QGraphicsGridLayout>
#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>
#include <QGraphicsTextItem>
#include <QTextDocument>

#include <cmath>

#include <ostream>

#include <gtest/gtest.h>

#include "ThemeReader/VariableHandler.h"

namespace {

// A block of exactly w × h pixels: an image placeholder of that size.
QString block(double w, double h) {
    return QStringLiteral("<img width=\"%1\" height=\"%2\">").arg(w).arg(h);
}

// A document layout of a fixed, possibly fractional size (Qt's own rounds heights to whole pixels).
class FixedLayout : public QAbstractTextDocumentLayout {
public:
    FixedLayout(QTextDocument *document, QSizeF size) : QAbstractTextDocumentLayout(document), size_(size) {}
    void draw(QPainter *, const PaintContext &) override {}
    int hitTest(const QPointF &, Qt::HitTestAccuracy) const override { return -1; }
    int pageCount() const override { return 1; }
    QSizeF documentSize() const override { return size_; }
    QRectF frameBoundingRect(QTextFrame *) const override { return {QPointF(), size_}; }
    QRectF blockBoundingRect(const QTextBlock &) const override { return {QPointF(), size_}; }

protected:
    void documentChanged(int, int, int) override {}

private:
    QSizeF size_;
};

class TextAreaTest : public ::testing::Test {
protected:
    void SetUp() override { VariableHandler::createInstance({QStringLiteral("VemoMTV")}); }
};

TEST_F(TextAreaTest, DefaultsComeFromTheLabelVariables) {
    TextArea area;
    VariableHandler *store = VariableHandler::getInstance();
    EXPECT_EQ(area.font(), store->getVariable(QStringLiteral("MIBU_SYS_FONT_LABEL"), true).value<QFont>());
    EXPECT_EQ(area.getTextItem()->defaultTextColor(),
              store->getVariable(QStringLiteral("MIBU_SYS_COLOR_LABEL"), true).value<QColor>());
    EXPECT_EQ(area.document()->documentMargin(), 0);
    EXPECT_EQ(area.getTextItem()->pos(), QPointF(0, 0));
}

TEST_F(TextAreaTest, HeightIsTruncatedAndShrinkingRoundsTheWidthUp) {
    TextArea area;
    area.document()->setDocumentLayout(new FixedLayout(area.document(), QSizeF(99.2, 20.7)));
    area.setText(QStringLiteral("text"));
    ASSERT_DOUBLE_EQ(area.document()->size().height(), 20.7);
    EXPECT_EQ(area.size().height(), 20);
    EXPECT_FALSE(area.flags() & QGraphicsItem::ItemClipsChildrenToShape);
    area.adjustSize(true);
    EXPECT_EQ(area.size(), QSizeF(100, 20));
}

TEST_F(TextAreaTest, AdjustWithoutShrinkKeepsTheCurrentWidth) {
    TextArea area;
    area.resize(300, 10);
    area.setText(block(40, 12));
    EXPECT_EQ(area.size(), QSizeF(300, 12));
    area.adjustSize(true);
    EXPECT_EQ(area.size(), QSizeF(40, 12));
}

struct ClipCase {
    const char *name;
    double textHeight;
    double maximum;
    bool clips;
    double height;
};
void PrintTo(const ClipCase &c, std::ostream *os) { *os << c.name; }


class TextAreaClip : public TextAreaTest, public ::testing::WithParamInterface<ClipCase> {};

TEST_P(TextAreaClip, ClipsOnceTheDocumentReachesTheMaximum) {
    const ClipCase &c = GetParam();
    TextArea area;
    area.resize(100, 0);
    if (c.maximum > 0)
        area.setMaximumHeight(c.maximum);
    area.setText(block(50, c.textHeight));
    EXPECT_EQ(bool(area.flags() & QGraphicsItem::ItemClipsChildrenToShape), c.clips);
    EXPECT_EQ(area.size().height(), c.height);
}

INSTANTIATE_TEST_SUITE_P(TextArea, TextAreaClip,
                         ::testing::Values(ClipCase{"NoMaximum", 500, 0, false, 500},
                                           ClipCase{"Below", 29, 30, false, 29},
                                           ClipCase{"Equal", 30, 30, true, 30},
                                           ClipCase{"Above", 45, 30.9, true, 30}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(TextAreaTest, ShorterTextTurnsClippingOffAgain) {
    TextArea area;
    area.resize(100, 0);
    area.setMaximumHeight(30);
    area.setText(block(50, 60));
    EXPECT_TRUE(area.flags() & QGraphicsItem::ItemClipsChildrenToShape);
    area.setText(block(50, 10));
    EXPECT_FALSE(area.flags() & QGraphicsItem::ItemClipsChildrenToShape);
    EXPECT_EQ(area.size().height(), 10);
}

struct AlignCase {
    const char *name;
    int alignment;
    double y;
};
void PrintTo(const AlignCase &c, std::ostream *os) { *os << c.name; }


class TextAreaAlign : public TextAreaTest, public ::testing::WithParamInterface<AlignCase> {};

TEST_P(TextAreaAlign, PlacesOverflowingTextByTheExactAlignment) {
    const AlignCase &c = GetParam();
    TextArea area;
    area.resize(100, 0);
    area.setVAlign(c.alignment);
    area.setMaximumHeight(40);
    area.setText(block(50, 60));
    EXPECT_EQ(area.size().height(), 40);
    EXPECT_DOUBLE_EQ(area.getTextItem()->y(), c.y);
}

INSTANTIATE_TEST_SUITE_P(TextArea, TextAreaAlign,
                         ::testing::Values(AlignCase{"Top", Qt::AlignTop, 0}, AlignCase{"Centre", Qt::AlignVCenter, -10},
                                           AlignCase{"Bottom", Qt::AlignBottom, -20},
                                           AlignCase{"CombinedStaysAtTop", Qt::AlignVCenter | Qt::AlignHCenter, 0}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(TextAreaTest, EveryFontFormMovesTheTextBackToTheCorner) {
    TextArea area;
    area.resize(100, 0);
    area.setMaximumHeight(40);
    area.setVAlign(Qt::AlignBottom);
    area.setText(block(50, 60));
    ASSERT_NE(area.getTextItem()->y(), 0);
    area.setVAlign(Qt::AlignTop);

    QFont font(QStringLiteral("Liberation Sans"));
    font.setPixelSize(17);
    area.getTextItem()->setY(-5);
    area.setFont(font);
    EXPECT_EQ(area.getTextItem()->pos(), QPointF(0, 0));
    area.getTextItem()->setY(-5);
    area.setFont(font, Qt::red);
    EXPECT_EQ(area.getTextItem()->pos(), QPointF(0, 0));
    EXPECT_EQ(area.getTextItem()->defaultTextColor(), QColor(Qt::red));
    area.getTextItem()->setY(-5);
    area.setFont(QStringLiteral("Liberation Sans"), 23, Qt::green, true);
    EXPECT_EQ(area.getTextItem()->pos(), QPointF(0, 0));
    EXPECT_EQ(area.font().pixelSize(), 23);
    EXPECT_TRUE(area.font().bold());
    EXPECT_EQ(area.getTextItem()->defaultTextColor(), QColor(Qt::green));
}

TEST_F(TextAreaTest, ResizeRewrapsTheText) {
    TextArea area;
    area.setText(block(60, 10) + block(60, 10));
    area.resize(200, 0);
    EXPECT_EQ(area.size().height(), 10);
    area.resize(80, 10);
    EXPECT_EQ(area.size().width(), 80);
    EXPECT_GT(area.size().height(), 10);
    EXPECT_EQ(area.size().height(), std::trunc(area.document()->size().height()));
    EXPECT_EQ(area.getTextItem()->textWidth(), 80);
}

TEST_F(TextAreaTest, PressGoesOnToTheItemsBeneath) {
    QGraphicsScene scene(0, 0, 200, 100);
    TextArea area;
    area.setText(QStringLiteral("<b>press</b>"));
    area.adjustSize(true);
    scene.addItem(&area);
    QGraphicsSceneMouseEvent press(QEvent::GraphicsSceneMousePress);
    press.setButton(Qt::LeftButton);
    press.setScenePos(QPointF(2, 2));
    QCoreApplication::sendEvent(&scene, &press);
    EXPECT_EQ(scene.mouseGrabberItem(), nullptr);
    scene.removeItem(&area);
}

TEST_F(TextAreaTest, UITextAreaShowsMarkupAsCharactersAndWrapsAtTheContainer) {
    UITextArea area;
    area.setText(QStringLiteral("<b>bold</b>"));
    EXPECT_EQ(area.getText(), QStringLiteral("<b>bold</b>"));
    EXPECT_EQ(area.textItem()->toPlainText(), QStringLiteral("<b>bold</b>"));
    EXPECT_TRUE(area.container()->flags() & QGraphicsItem::ItemClipsChildrenToShape);
    area.resize(120, 30);
    EXPECT_EQ(area.container()->size(), QSizeF(120, 30));
    area.resize(90, 30);
    EXPECT_EQ(area.textItem()->textWidth(), 90);
}

TEST_F(TextAreaTest, UITextAreaAlignmentPlacesTheContainerOnce) {
    UITextArea area;
    area.resize(100, 50);
    area.setAlignment(Qt::AlignRight | Qt::AlignBottom);
    auto *grid = static_cast<QGraphicsGridLayout *>(area.layout());
    ASSERT_EQ(grid->count(), 1);
    EXPECT_EQ(grid->itemAt(0), area.container());
    EXPECT_EQ(grid->alignment(area.container()), Qt::AlignRight | Qt::AlignBottom);
    area.setAlignment(Qt::AlignLeft | Qt::AlignTop);
    ASSERT_EQ(grid->count(), 1);
    EXPECT_EQ(grid->alignment(area.container()), Qt::AlignLeft | Qt::AlignTop);
    EXPECT_EQ(area.container()->geometry(), QRectF(0, 0, 100, 50));
}

} // namespace
