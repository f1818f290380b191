#include <QSignalSpy>

#include <gtest/gtest.h>

#include "theme_fixture.h"
#include "tv/InformationDialogView.h"
#include "vemo_test/qt_animation.h"
#include "vemo_test/ui_fakes.h"
#include "widgets/TextArea.h"

namespace information_dialog_test {
namespace {

class InformationDialogTest : public ThemeFolderTest {
protected:
    void SetUp() override {
        ThemeFolderTest::SetUp();
        write("informationdialog.properties", "int:width:1898\nint:height:1058\nint:text-margin:6\n");
    }
    vemo_test::ManualUiClock clock;
};

TEST_F(InformationDialogTest, DisplayTimeDefaultsToFiveSeconds) {
    InformationDialogView dialog;
    struct Case {
        int ms;
        int expected;
    };
    for (const Case &c : {Case{0, 5000}, Case{-7, 5000}, Case{1, 1}, Case{2500, 2500}}) {
        SCOPED_TRACE(c.ms);
        dialog.show(QStringLiteral("TV"), c.ms);
        EXPECT_EQ(dialog.displayTimeMs(), c.expected);
        EXPECT_TRUE(dialog.isTimerRunning());
    }
}

TEST_F(InformationDialogTest, SecondShowRestartsTheTime) {
    InformationDialogView dialog;
    dialog.show(QStringLiteral("1-"), 3000);
    clock.advance(2000);
    dialog.show(QStringLiteral("12"), 3000);
    clock.advance(2999);
    EXPECT_TRUE(dialog.isVisible());
    clock.advance(1);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_FALSE(dialog.isTimerRunning());
}

TEST_F(InformationDialogTest, BoxFitsTheTextWhateverTheThemeWidth) {
    InformationDialogView dialog;
    EXPECT_EQ(dialog.size(), QSizeF(1898, 1058));
    EXPECT_EQ(dialog.pos(), QPointF(11, 11));
    dialog.show(QStringLiteral("TV"), 0);
    const QFontMetricsF metrics(dialog.textArea()->font());
    EXPECT_EQ(dialog.size().toSize(),
              QSize(int(6 + metrics.horizontalAdvance(QStringLiteral("TV")) + 60), int(metrics.height())));
    EXPECT_EQ(InformationDialogView::fittedSize(QSizeF(100.7, 30.5), QMarginsF(30, 2, 30, 3), 4), QSize(164, 35));
    // Plain text: markup shows as written.
    dialog.show(QStringLiteral("<b>1</b>"), 0);
    EXPECT_GT(dialog.size().width(), 6 + metrics.horizontalAdvance(QStringLiteral("1")) + 60);
}

TEST_F(InformationDialogTest, SignalsWithoutAnimations) {
    InformationDialogView dialog;
    QSignalSpy changed(&dialog, &InformationDialogView::signal_visibilityChanged);
    dialog.show(QStringLiteral("TV"), 1000);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(changed.size(), 1);
    clock.advance(1000);
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(changed.size(), 2);
    dialog.hide(); // already hidden: no signal
    EXPECT_EQ(changed.size(), 2);
}

TEST_F(InformationDialogTest, SignalsWithAnimations) {
    vemo_test::ManualAnimationClock animation;
    auto passes = [&] {
        for (int i = 0; i < 4; ++i)
            animation.step(250);
    };
    InformationDialogView dialog;
    dialog.enableAnimations(true);
    EXPECT_EQ(dialog.opacity(), 0.0);
    QSignalSpy changed(&dialog, &InformationDialogView::signal_visibilityChanged);
    dialog.hide(); // before the first show: only the signal
    EXPECT_EQ(changed.size(), 1);
    changed.clear();

    dialog.show(QStringLiteral("Video"), 1000);
    EXPECT_EQ(changed.size(), 0);
    passes();
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.opacity(), 1.0);
    changed.clear(); // the machine's start passes through the hidden state
    // The time-out: once from hide(), once from the time-out, once when the fade-out ends.
    clock.advance(1000);
    EXPECT_EQ(changed.size(), 2);
    passes();
    EXPECT_EQ(changed.size(), 3);
    EXPECT_EQ(dialog.opacity(), 0.0);
    EXPECT_EQ(dialog.pos(), QPointF(dialog.hiddenPosition()));
}

} // namespace
} // namespace information_dialog_test
