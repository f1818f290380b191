// The widget background: black, with the theme's default picture stretched over it; and the
// application style's focus frames.
#include <QImage>
#include <QPainter>
#include <QStyleOptionFocusRect>

#include <gtest/gtest.h>

#include "ThemeReader/ThemeHandler.h"
#include "ThemeReader/VariableHandler.h"
#include "Utils/ScreenGeometryUtils.h"
#include "shell/BackgroundWidget.h"
#include "shell/ZorbiStyle.h"
#include "vemo_test/qt_render.h"

namespace {

TEST(BackgroundWidget, PaintsThePictureStretchedOrBlack) {
    VariableHandler::createInstance({QStringLiteral("VemoMTV")});
    ThemeHandler::cleanup();
    ScreenGeometryUtils::setScreenSize(QSize(300, 100)); // another shape than the picture's
    BackgroundWidget widget;
    EXPECT_TRUE(widget.currentPicturePath().endsWith(QStringLiteral("images/vemo_background.png")));
    const QImage source(widget.currentPicturePath());
    ASSERT_FALSE(source.isNull());
    ASSERT_TRUE(vemo_test::picturesShown());
    QImage shown = widget.grab().toImage();
    // The widget was given no size of its own here, so the 300 by 100 come from the screen
    // geometry set above.
    ASSERT_EQ(shown.size(), QSize(300, 100));
    // Stretched: the picture's top and bottom rows end up at the widget's top and bottom.
    EXPECT_NEAR(qGray(shown.pixel(150, 0)), qGray(source.pixel(source.width() / 2, 0)), 8);
    // Row 99 is the last of 100. The tolerance of 8 grey levels leaves room for the blending of
    // neighbouring rows when the picture is scaled.
    EXPECT_NEAR(qGray(shown.pixel(150, 99)), qGray(source.pixel(source.width() / 2, source.height() - 1)), 8);
    // The mask drops the alpha byte, so that opaque black compares equal to 0.
    EXPECT_NE(shown.pixel(150, 0) & 0xFFFFFF, 0u);

    widget.clearBackGround();
    shown = widget.grab().toImage();
    EXPECT_EQ(shown.pixel(150, 50) & 0xFFFFFF, 0u);
    // A picture that cannot be loaded leaves the widget black instead of keeping an earlier one.
    widget.setBackgroundUrl(QStringLiteral("/no/such/picture.png"));
    EXPECT_EQ(widget.grab().toImage().pixel(0, 0) & 0xFFFFFF, 0u);
    widget.setDefaultBackground();
    ASSERT_TRUE(vemo_test::picturesShown());
    EXPECT_NE(widget.grab().toImage().pixel(150, 0) & 0xFFFFFF, 0u);
    ThemeHandler::cleanup();
}

TEST(ZorbiStyle, FocusFramesAreTranslucentWhiteWithoutOutline) {
    ZorbiStyle style;
    // The frame can be asked for as a control or as a primitive; both ways must paint the same.
    for (bool control : {false, true}) {
        QImage image(20, 20, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QStyleOptionFocusRect option;
        // The frame covers pixels 2 to 17, so (2, 2) is its corner and (0, 0) lies outside.
        option.rect = QRect(2, 2, 16, 16);
        QPainter painter(&image);
        if (control)
            style.drawControl(QStyle::CE_FocusFrame, &option, &painter);
        else
            style.drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter);
        // The painter has to let go of the image before its pixels are read.
        painter.end();
        const QColor inside = QColor::fromRgba(image.pixel(10, 10));
        // An alpha of 39 out of 255 is about 15 percent opacity.
        EXPECT_EQ(inside.alpha(), 39) << control;
        EXPECT_EQ(QColor::fromRgba(image.pixel(2, 2)).alpha(), 39) << control; // no darker outline
        EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0) << control;
    }
}

} // namespace
