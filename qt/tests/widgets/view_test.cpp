#include "widgets/View.h"

#include <QCoreApplication>
#include <QImage>
#include <QPainter>
#include <QPointer>
#include <QPropertyAnimation>
#include <QSignalTransition>
#include <QState>
#include <QStateMachine>
#include <QTimer>

#include <memory>
#include <tuple>
#include <utility>

#include <gtest/gtest.h>

#include "theme_fixture.h"

namespace {

class ViewTest : public ThemeFolderTest {
protected:
    // What a subclass's paint routine draws, into a transparent picture of the view's size
    // (plus one row and column for lines on the far edges).
    static QImage paint(View &view, bool borderLines = false) {
        QImage image(view.size().toSize() + QSize(1, 1), QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        view.paintLayoutDefaults(&painter);
        if (borderLines)
            view.paintDefaultBorderLine(&painter);
        return image;
    }
};

TEST_F(ViewTest, WithoutViewPropertiesPaintsHalfTransparentGreenWithAGreyOutline) {
    View view("plain");
    view.initLayoutDefaults();
    view.resize(40, 30);
    const QImage image = paint(view, true);
    EXPECT_EQ(image.pixel(20, 15), qRgba(0, 255, 0, 100)) << "background";
    EXPECT_EQ(image.pixel(20, 2), qRgba(0, 255, 0, 100)) << "no top gradient";
    EXPECT_EQ(image.pixel(0, 15), qRgba(0x88, 0x88, 0x88, 255)) << "left outline";
    EXPECT_EQ(image.pixel(39, 15), qRgba(0x88, 0x88, 0x88, 255)) << "right outline inside the item";
    EXPECT_EQ(image.pixel(20, 29), qRgba(0x88, 0x88, 0x88, 255)) << "bottom outline inside the item";
    EXPECT_EQ(image.pixel(20, 30), qRgba(0, 0, 0, 0)) << "no border line";
    EXPECT_EQ(view.getTopGradientHeight(), 26);
    EXPECT_EQ(view.getWindowName(), QStringLiteral("plain"));
}

TEST_F(ViewTest, ThemeGradientsFollowTheTypeAndTheFocus) {
    write("view.properties", "string:background-gradient-data:0, FF0000FF, 1, 0000FFFF\n"
                             "string:background-gradient-dimension-data:0, 0, 0, 1\n"
                             "int:background-gradient-type:1\n"
                             "string:top-gradient-data:0, FFFFFFFF, 1, FFFFFFFF\n"
                             "string:top-focused-gradient-data:0, 000000FF, 1, 000000FF\n"
                             "int:top-gradient-height:10\n"
                             "int:paint-top-gradient:1\n"
                             "int:paint-background-gradient:1\n"
                             "int:paint-outline:0\n");
    View view("gradients");
    view.initLayoutDefaults();
    view.resize(40, 60);

    QImage image = paint(view);
    EXPECT_EQ(image.pixel(20, 5), qRgb(255, 255, 255)) << "top band";
    const QRgb high = image.pixel(20, 11), low = image.pixel(20, 59);
    EXPECT_GT(qRed(high), 200);
    EXPECT_LT(qBlue(high), 60);
    EXPECT_LT(qRed(low), 20);
    EXPECT_GT(qBlue(low), 240);
    EXPECT_EQ(qAlpha(low), 255) << "the gradient covers the background";

    view.setFocused(true);
    image = paint(view);
    EXPECT_EQ(image.pixel(20, 5), qRgb(0, 0, 0)) << "focused top band";
    view.setTopGradientFocusedData("");
    EXPECT_EQ(paint(view).pixel(20, 5), qRgb(0, 0, 0)) << "an empty description keeps the gradient";
}

// A theme that describes a background gradient but names no type gets none: the description is
// built as the type in force when it is given, and a type set later builds nothing from it.
// Meanwhile the gradient step fills the view with the brush it finds, the background colour.
TEST_F(ViewTest, GradientDataGivenWhileTheTypeIsNoneBuildsNothing) {
    const QString data = QStringLiteral("0, FF0000FF, 1, 0000FFFF");
    write("view.properties", "string:background-gradient-data:" + data.toStdString() + "\n" +
                                 "string:background-gradient-dimension-data:0, 0, 0, 1\n"
                                 "int:paint-background-gradient:1\n"
                                 "int:paint-outline:0\n");
    View view("no type");
    view.initLayoutDefaults();
    view.resize(40, 60);
    const auto colours = [&] {
        const QImage image = paint(view);
        return std::make_pair(image.pixel(20, 1), image.pixel(20, 58));
    };

    auto [high, low] = colours();
    EXPECT_EQ(qRed(high), 0);
    EXPECT_EQ(qBlue(low), 0);
    EXPECT_EQ(qGreen(low), 255);
    EXPECT_GT(qAlpha(low), 100) << "the background colour twice";

    view.setBackgroundGradientType(1);
    std::tie(high, low) = colours();
    EXPECT_LT(qRed(high), 100) << "no gradient from the description";
    EXPECT_LT(qBlue(low) - qRed(low), 100) << "no gradient from the description";

    view.setBackgroundGradientData(data);
    std::tie(high, low) = colours();
    EXPECT_GT(qRed(high), 200);
    EXPECT_GT(qBlue(low), 200);
    EXPECT_LT(qRed(low), 20);
}

// A view placed away from its parent's origin draws its border lines on its own edges.
TEST_F(ViewTest, BorderLinesLieOnTheViewsOwnEdgesWhereverItSits) {
    View parent("parent");
    View view("child", &parent);
    view.setPos(100, 50);
    view.resize(40, 30);
    view.setPaintTopBorderLine(true);
    view.setPaintBottomBorderLine(true);
    view.setBorderLineColor(Qt::red);
    view.setBorderLineWidth(2);

    QImage image(41, 31, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    view.paintDefaultBorderLine(&painter);
    painter.end();
    EXPECT_EQ(image.pixel(20, 0), qRgb(255, 0, 0)) << "top line";
    EXPECT_EQ(image.pixel(20, 30), qRgb(255, 0, 0)) << "bottom line";
    EXPECT_EQ(qAlpha(image.pixel(20, 15)), 0) << "nothing between";
}

TEST_F(ViewTest, PaintingWithoutAnActivePainterDoesNothing) {
    View view("idle");
    view.initLayoutDefaults();
    QPainter inactive;
    view.paintLayoutDefaults(&inactive);
    view.paintDefaultBorderLine(nullptr);
}

TEST_F(ViewTest, HidingClearsTheFocusWhateverTheDelay) {
    View view("bar");
    for (int delay : {500, 0}) {
        view.show(delay);
        view.setFocused(true);
        EXPECT_TRUE(view.isVisible());
        view.hide(delay);
        EXPECT_FALSE(view.isVisible());
        EXPECT_FALSE(view.isFocused());
    }
}

// A bar that slides in and out with a show machine of its own, as the animated views build it.
class SlidingView : public View {
public:
    SlidingView() : View("sliding") {
        showMachine_ = new QStateMachine;
        shownState_ = new QState(showMachine_);
        hidden = new QState(showMachine_);
        hidden->assignProperty(this, "opacity", 0.0);
        shownState_->assignProperty(this, "opacity", 1.0);
        shownState_->addTransition(this, &SlidingView::yChanged, hidden);
        hidden->addTransition(this, &SlidingView::xChanged, shownState_);
        connect(shownState_, &QState::entered, this, &View::shownStateEntered);
        connect(hidden, &QState::propertiesAssigned, this, &View::hideStatePolished);
        showMachine_->setInitialState(hidden);
        showTimer_ = new QTimer;
        hideTimer_ = new QTimer;
        showTimer_->start(10000);
        hideTimer_->start(10000);
    }
    using View::showMachine_;
    QState *hidden;
};

TEST_F(ViewTest, ShowMachineShowsOnEnteringShownAndHidesWhenHidingIsPolished) {
    auto view = std::make_unique<SlidingView>();
    view->show();
    view->showMachine_->start();
    QCoreApplication::processEvents();
    EXPECT_FALSE(view->isVisible()) << "initial hidden state";

    view->setX(10);
    QCoreApplication::processEvents();
    EXPECT_TRUE(view->isVisible());
    view->setFocused(true);

    view->setY(10);
    QCoreApplication::processEvents();
    EXPECT_FALSE(view->isVisible());
    EXPECT_FALSE(view->isFocused());

    QPointer<QStateMachine> machine = view->showMachine_;
    view.reset();
    EXPECT_TRUE(machine.isNull()) << "the view deletes its machine";
}

} // namespace
