// The programme guide on the default theme, with its style sheet and translations, painted into
// PNGs under the build tree's screens folder for a person to look at: description mode with a
// find match, list mode, the time selector and a programme card.
#include <QGraphicsView>
#include <QTableWidget>

#include <gtest/gtest.h>

#include "ThemeReader/DictionaryHandler.h"
#include "Utils/ScreenGeometryUtils.h"
#include "cards/CtxContextCard.h"
#include "cards/CtxMainCardControl.h"
#include "guide/ESGTableProcessThread.h"
#include "guide/ESGView.h"
#include "guide/ESGViewControl.h"
#include "guide/TimeSelectorView.h"
#include "guide/guide_fixture.h"
#include "model/ZRProgram.h"
#include "model/ZRService.h"
#include "vemo_test/default_theme.h"
#include "vemo_test/qt_animation.h"
#include "vemo_test/qt_render.h"
#include "vemo_test/text_fit.h"
#include "widgets/Action.h"
#include "widgets/ButtonBase.h"

namespace guide_pictures_test {
namespace {

using guide_test::local;

const QColor kBackground(0x1B, 0x28, 0x33);
// The same 1280 x 720 that SetUp gives the screen and Screens gives the guide, so a picture covers
// the whole guide. The three must change together, as must the 640 the time selector is measured
// against.
const QRectF kArea(0, 0, 1280, 720);

// Pixels of the find highlight (black on yellow) in the picture.
int yellowPixels(const QImage &image) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            // The comparison adds 1 or 0. Full yellow (255, 255, 0) counts, white fails on blue,
            // and edge pixels blended towards black drop out once red or green is 200 or less, so
            // the result is a lower figure than the highlight's area.
            n += c.red() > 200 && c.green() > 200 && c.blue() < 60;
        }
    return n;
}

// Fixes what a picture depends on: theme, screen size, interface clock and animation time. A test
// calls makeEvening first, because openGuide takes its channels from channels_, then steps the
// animations before each picture and ends with closeGuide while the channels still exist.
class GuidePictures : public guide_test::GuideTest {
protected:
    void SetUp() override {
        GuideTest::SetUp();
        ASSERT_FALSE(vemo_test::useDefaultTheme(dictionary).isEmpty());
        // The screen size is shared static state, so the old value is read before it is replaced
        // and TearDown puts it back.
        screen = ScreenGeometryUtils::getScreenSize();
        ScreenGeometryUtils::setScreenSize(QSize(1280, 720));
        animations = std::make_unique<vemo_test::ManualAnimationClock>();
    }
    void TearDown() override {
        animations.reset();
        ScreenGeometryUtils::setScreenSize(screen);
        // The style sheet belongs to the application, not to the fixture, and would otherwise stay
        // in force for later tests in the same process.
        qApp->setStyleSheet(QString());
        GuideTest::TearDown();
    }

// The guide with its channels open on a screen of the size given, its prime time set.
    std::unique_ptr<ESGViewControl> openGuide(QGraphicsView &graphics, QSize size) {
        auto control = std::make_unique<ESGViewControl>();
        control->initView();
        // This list lives only until the method returns; the channels in it stay owned by
        // channels_.
        QList<MediaListGroup *> groups = {channels_.get()};
        control->initContent(&groups);
        graphics.resize(size);
        control->start(&graphics, false);
        control->resize(size);
        // No event loop runs here, so events posted by the start and the resize are delivered by
        // hand before the table is measured.
        QCoreApplication::sendPostedEvents();
        ESGView *view = control->esgView();
        view->countTableColumnSize();
        view->initEsgTableSize();
        view->initKineticScroller();
        // The moment makeEvening pins the clock to; it lies in the slot from 18:00 to 21:00.
        view->setPrimeTime(local(2026, 6, 1, 19, 40));
        view->updateVisibleColumnsDirectly();
        animations->step(3000);
        return control;
    }
    // Leaves the caller's pointer null, and accepts a null one, so it can be called before the
    // first guide is opened.
    static void closeGuide(std::unique_ptr<ESGViewControl> &control, QGraphicsView &graphics) {
        if (!control)
            return;
        control->stop();
        control->clearContent();
        // The view lets go of the scene while the control still exists.
        graphics.setScene(nullptr);
        control.reset();
    }
    // Programmes of uneven lengths, so that the slots have rows of different counts.
    void makeEvening() {
        pinClock(local(2026, 6, 1, 19, 40));
        const int lengths[] = {30, 45, 60, 90, 25, 120};
        std::vector<std::vector<guide_test::Slot>> programmes(7);
        for (size_t c = 0; c < programmes.size(); ++c) {
            QDateTime start = local(2026, 6, 1, 17);
            for (int i = 0; start < local(2026, 6, 2, 6); ++i) {
                // Each channel begins one place further along the lengths: channel 0 runs 17:00,
                // 17:30, 18:15, channel 1 runs 17:00, 17:45, 18:45. With six lengths, channel 6
                // repeats channel 0. Programmes follow without gaps, and the last may end after
                // 06:00.
                const int minutes = lengths[(c + size_t(i)) % std::size(lengths)];
                programmes[c].push_back({start, minutes});
                start = start.addSecs(minutes * 60);
            }
        }
        makeChannels(programmes);
    }

    DictionaryHandler dictionary;
    QSize screen;
    std::unique_ptr<vemo_test::ManualAnimationClock> animations;
};

TEST_F(GuidePictures, Screens) {
    makeEvening();
    QGraphicsView graphics;
    std::unique_ptr<ESGViewControl> opened = openGuide(graphics, QSize(1280, 720));
    ESGViewControl &control = *opened;
    ESGView *view = control.esgView();

    // A find for one title, its match current.
    view->findOpenByKeyboard();
    // On channel 1 the programme running at 20:00 is the one from 18:45 to 20:15.
    ZRProgram *match = channels_->getService(1)->getProgramAtDateTime(local(2026, 6, 1, 20, 0));
    ASSERT_NE(match, nullptr);
    // Drops the channel name: "C1 01.06 18:45:00" gives "01.06 18:45:00".
    const QString words = match->getTitle().section(' ', 1, 2);
    control.slot_newFind(words);
    // The result is handed over directly, with the same words as the find, so the test waits for
    // no search.
    control.slot_programsFound({match}, words);
    animations->step(3000);
    const QImage found = vemo_test::renderScene(*control.scene(), kBackground, kArea);
    EXPECT_FALSE(vemo_test::savePng(found, QStringLiteral("guide-description-find.png")).isEmpty());
    EXPECT_GT(yellowPixels(found), 50);
    view->closeFindButton()->click();

    view->toggleView();
    animations->step(3000);
    const QImage list = vemo_test::renderScene(*control.scene(), kBackground, kArea);
    EXPECT_FALSE(vemo_test::savePng(list, QStringLiteral("guide-list.png")).isEmpty());
    EXPECT_NE(list, found);
    // Also checks that closing the find took its highlight away.
    EXPECT_EQ(yellowPixels(list), 0);
    view->toggleView();

    Action time(nullptr, Action::ACTION1);
    control.handleAction(&time);
    ASSERT_TRUE(control.timeSelector()->isVisible());
    animations->step(3000);
    const QImage selector = vemo_test::renderScene(*control.scene(), kBackground, kArea);
    EXPECT_FALSE(vemo_test::savePng(selector, QStringLiteral("guide-time-selector.png")).isEmpty());
    // The selector sits in the middle of the guide.
    const QPointF centre = control.timeSelector()->sceneBoundingRect().center();
    // Half of the 1280 width, give or take two pixels for rounding; the height is not checked.
    EXPECT_NEAR(centre.x(), 640, 2);
    emit control.timeSelector()->signal_timeSelected(false);

    // Keeps the focused row, or takes row 0 when nothing has the focus, and moves to column 1, the
    // second channel.
    view->focusTableWidgetItem(view->focusedItem() ? view->focusedItem()->row() : 0, 1);
    Action enter(nullptr, Action::ENTER);
    control.handleAction(&enter);
    animations->step(3000);
    ASSERT_TRUE(control.cardControl()->isAnyCardVisible());
    const QImage card = vemo_test::renderScene(*control.scene(), kBackground, kArea);
    EXPECT_FALSE(vemo_test::savePng(card, QStringLiteral("guide-card.png")).isEmpty());
    EXPECT_NE(card, found);

    closeGuide(opened, graphics);
}

// The grid, the list and the time selector in every language on both screens.
TEST_F(GuidePictures, TextsFitInEveryLanguage) {
    makeEvening();
    QGraphicsView graphics;
    std::unique_ptr<ESGViewControl> control;
    // The guide is kept in control, outside the lambda, so the returned scene outlives the call;
    // the next call closes it before opening another.
    const auto open = [&](QSize size) {
        closeGuide(control, graphics);
        control = openGuide(graphics, size);
        return control->scene();
    };
    vemo_test::expectTextsFit(dictionary, open);
    vemo_test::expectTextsFit(dictionary, [&](QSize size) {
        open(size);
        // Each call has just opened a new guide, so one toggle is enough to reach list mode.
        control->esgView()->toggleView();
        animations->step(3000);
        return control->scene();
    });
    vemo_test::expectTextsFit(dictionary, [&](QSize size) {
        open(size);
        Action time(nullptr, Action::ACTION1);
        control->handleAction(&time);
        animations->step(3000);
        return control->scene();
    });
    // The last guide opened by the checks is still open here and must go before TearDown releases
    // the channels.
    closeGuide(control, graphics);
}

} // namespace
} // namespace guide_pictures_test
