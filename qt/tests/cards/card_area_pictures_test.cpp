// The cards the factory builds, on the default theme with its style sheet and translations,
// bound to the shared card content and painted into PNGs under the build tree's screens folder:
// every builder's card in the states a person should look at, and key frames of a programme card
// turning from its menu to its information side. Each picture is checked for what shows its point.
#include <functional>
#include <optional>
#include <vector>

#include <QApplication>
#include <QFile>
#include <QFontDatabase>
#include <QGraphicsScene>
#include <QLabel>
#include <QLocale>

#include <gtest/gtest.h>

#include "ThemeReader/DictionaryHandler.h"
#include "ThemeReader/ThemeHandler.h"
#include "ThemeReader/VariableHandler.h"
#include "Utils/ScreenGeometryUtils.h"
#include "pictures/SvgTool.h"
#include "cards/CtxButtonArea.h"
#include "cards/CtxCardFactory.h"
#include "cards/CtxDescriptionArea.h"
#include "cards/CtxFlipWidget.h"
#include "cards/CtxMainCardControl.h"
#include "cards/CtxMediaCard.h"
#include "cards/CtxProgramInfoArea.h"
#include "cards/CtxRecommendationBottomArea.h"
#include "model/ClipObject.h"
#include "model/PlaylistObject.h"
#include "model/ZRProgram.h"
#include "model/ZRService.h"
#include "morvane/AvContent.h"
#include "vemo_test/card_fixture.h"
#include "vemo_test/default_theme.h"
#include "vemo_test/qt_render.h"
#include "vemo_test/text_fit.h"
#include "vemo_test/ui_fakes.h"
#include "widgets/Action.h"
#include "widgets/ButtonBase.h"
#include "widgets/IndicatorArea.h"
#include "widgets/ProgressInfoArea.h"
#include "widgets/TextIconButton.h"

#include <QToolButton>

namespace card_area_pictures_test {
namespace {

// Painted behind the cards and compared exactly with single pixels, so a pixel of this colour
// means that nothing was drawn there.
const QColor kScene(0x0E, 0x15, 0x1B);
// Positions of the turn at which a frame is taken. The flip test relies on the order: index 0 is
// the start and index 2 is half way.
constexpr double kSteps[] = {0, 0.25, 0.5, 0.75, 1};

using Builder = CtxMediaCard *(*)(CtxMainCardControl *, QGraphicsWidget *);

// Gives each test the default theme, a 1920 by 1080 screen, fresh content and a hub that the cards
// are bound to. Screen size, locale, style sheet and theme are global to the process, so
// TearDown() has to put back or clear what SetUp() changes.
class AreaPictures : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(vemo_test::useDefaultTheme(dictionary).isEmpty());
        ScreenGeometryUtils::setScreenSize(QSize(1920, 1080));
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom));
        // No view shows this scene, so it would stay inactive, and items in an inactive scene
        // report no focus. The event makes it active, which the hasFocus() check on the menu card
        // needs.
        QEvent activate(QEvent::WindowActivate);
        QCoreApplication::sendEvent(&scene, &activate);

        content.emplace();
        hub.emplace();
        hub->initialize(false);
        QList<AbstractPluginCfgObject *> all = configuration.all();
        hub->configurationUpdated(&all);
        holder = new QGraphicsWidget;
        holder->resize(460, 380);
        holder->setPos(40, 40);
        scene.addItem(holder);
    }
    void TearDown() override {
        // The order matters: deleting the holder deletes the cards under it, and these were built
        // with a pointer to the hub, so they go before the hub does. Taking the holder out of the
        // scene first hands its ownership back to the test.
        scene.removeItem(holder);
        delete holder;
        hub.reset();
        content.reset();
        ScreenGeometryUtils::setScreenSize(screen);
        QLocale::setDefault(QLocale::c());
        qApp->setStyleSheet(QString());
        SvgTool::getInstance()->cleanup();
        ThemeHandler::cleanup();
    }
    // A new card, bound and shown alone in the holder.
    CtxMediaCard *shown(Builder build, MediaList *list, MediaObject *object) {
        // Earlier cards are hidden and not deleted, so pointers a test still holds stay valid
        // until TearDown(). The flip test needs this, as it builds two cards and then uses both.
        for (QGraphicsItem *other : holder->childItems())
            other->hide();
        CtxMediaCard *card = build(&*hub, holder);
        card->setMediaObject(list, object);
        card->show();
        return card;
    }
    // The card with a margin of the scene's colour, saved under `name`; checked to be drawn.
    QImage save(CtxMediaCard *card, const QString &name) {
        // The margin of 16 shifts everything in the picture: a point (x, y) of the card is at (16
        // + x, 16 + y). The check below therefore looks 8 pixels in from the card's left edge and
        // 330 down.
        const QImage image = vemo_test::renderItem(*card, kScene, 16);
        EXPECT_FALSE(vemo_test::savePng(image, name).isEmpty());
        EXPECT_NE(image.pixel(16 + 8, 16 + 330), kScene.rgb()) << name.toStdString() << ": the card's background";
        return image;
    }
    // Finds the first button of that type, or null if the card has none. The card's centre has to
    // be a CtxButtonArea, as on the menu cards; a description card has no buttons to search.
    static ButtonBase *button(CtxMediaCard *card, int type) {
        for (ButtonBase *b : qobject_cast<CtxButtonArea *>(card->getCenterWidget())->getButtons()) {
            if (b->getType() == type)
                return b;
        }
        return nullptr;
    }
    // Where the card stands in the scene, as its picture starts 16 pixels before.
    static QRectF card(CtxMediaCard *media) { return media->sceneBoundingRect().toAlignedRect(); }
    static ProgressInfoAreaLogic *progress(CtxMediaCard *card) {
        return qobject_cast<CtxProgramInfoArea *>(card->getInfoWidget())->getProgressArea()->logic();
    }

    vemo_test::ManualUiClock clock;
    DictionaryHandler dictionary;
    QGraphicsScene scene{0, 0, 1920, 1080};
    // Read while the fixture is constructed, which is before SetUp() sets its own size, so it
    // holds the value to restore.
    const QSize screen = ScreenGeometryUtils::getScreenSize();
    std::optional<vemo_test::CardContent> content;
    vemo_test::CardConfiguration configuration;
    std::optional<CtxMainCardControl> hub;
    QGraphicsWidget *holder = nullptr;
};

TEST_F(AreaPictures, ProgrammeCards) {
    ZRService *channel = content->channel(0);
    // The sentence has 93 characters, so six of them make 558. That is more than the description
    // area can show, and elidedRest() must return what was left out.
    content->programme(0, 0)->getAvContent()->setDescription(
        QString("A long evening of news, weather and sport from the region, with reports from every district. ")
            .repeated(6)
            .toStdString());
    CtxMediaCard *onAir = shown(&CtxCardFactory::createProgramInfoCard, channel, content->programme(0, 0));
    save(onAir, "card-programme-on-air.png");
    EXPECT_FALSE(progress(onAir)->isStartsInMode());
    EXPECT_FALSE(qobject_cast<CtxDescriptionArea *>(onAir->getCenterWidget())->elidedRest().isEmpty())
        << "the description is cut";
    save(onAir, "card-description-cut.png");

    CtxMediaCard *upcoming = shown(&CtxCardFactory::createProgramInfoCard, channel, content->programme(0, 1));
    save(upcoming, "card-programme-upcoming.png");
    EXPECT_TRUE(progress(upcoming)->isStartsInMode());

    // Moves the clock on by an hour in milliseconds, which puts the programme that was on air
    // above into the past. It comes after the on-air and upcoming cards because they depend on the
    // earlier time. An ended programme shares the starts-in mode with an upcoming one.
    clock.advance(3600 * 1000);
    CtxMediaCard *ended = shown(&CtxCardFactory::createProgramInfoCard, channel, content->programme(0, 0));
    save(ended, "card-programme-ended.png");
    EXPECT_TRUE(progress(ended)->isStartsInMode());

    CtxMediaCard *menu = shown(&CtxCardFactory::createProgramMenuCard, channel, content->programme(0, 1));
    // The scene polishes the new items first, as it would long before a user's key.
    QCoreApplication::sendPostedEvents();
    Action next(nullptr, Action::FOCUS_NEXT);
    menu->handleAction(&next);
    ASSERT_TRUE(button(menu, ButtonBase::BUTTON_FAVORITE_ADD)->hasFocus());
    const QImage focused = save(menu, "card-programme-menu-focused-button.png");
    // The style sheet's focus frame, #5FC3E4 (blended, as it stands on a half pixel), on the
    // button's left edge.
    const QRectF place = button(menu, ButtonBase::BUTTON_FAVORITE_ADD)->sceneBoundingRect();
    // Turns the button's place in the scene into a pixel of the picture: subtract the card's
    // corner, add the margin, go down half the button's height. A button 30 right of and 100 below
    // the card's corner, 58 high, gives (46, 145).
    const QPoint edge = (place.topLeft() - card(menu).topLeft() + QPointF(16, 16 + place.height() / 2)).toPoint();
    bool frame = false;
    // Five pixels are tried, from one left of the edge to three right of it, as rounding may move
    // the frame. The full colour has blue 228 and red 95; blended half and half with the scene's
    // colour it is about 127 and 54, which still passes both limits of 112 and 48. The scene's own
    // blue of 27 does not.
    for (int dx = -1; dx < 4; ++dx) {
        const QColor c(focused.pixel(edge + QPoint(dx, 0)));
        frame = frame || (c.blue() > 0x70 && c.blue() - c.red() > 0x30);
    }
    EXPECT_TRUE(frame);

    // Sent through the hub and not to the card, so the error button also shows that the card is
    // connected to it.
    hub->slot_statisticsUpdate(0, 0, false, 30, 80);
    auto *bottom = qobject_cast<CtxRecommendationBottomArea *>(menu->getBottomWidget());
    EXPECT_TRUE(bottom->getSignalIndicator()->logic()->errorButton()->isVisible());
    save(menu, "card-no-signal.png");
}

TEST_F(AreaPictures, ClipRecordingAndSchedulingCards) {
    ClipObject *clip = content->clip();
    clip->getAvContent()->setDescription("A clip of the harbour at dawn, the fishing boats coming in.");
    save(shown(&CtxCardFactory::createClipInfoCard, content->favourites(), clip), "card-clip-info.png");
    save(shown(&CtxCardFactory::createClipMenuCard, content->favourites(), clip), "card-clip-menu.png");

    CtxMediaCard *recording =
        shown(&CtxCardFactory::createRecordingMenuCard, content->recordings(), content->recording());
    EXPECT_TRUE(button(recording, ButtonBase::BUTTON_RECORD_REMOVE)->isVisible());
    save(recording, "card-recording-menu.png");
    content->recording()->getAvContent()->setPlaying(true);
    // The playing flag is set on the content, and the card is then told to read it again. A
    // recording that is playing must not offer its remove button.
    recording->updateContents();
    EXPECT_FALSE(button(recording, ButtonBase::BUTTON_RECORD_REMOVE)->isVisible());
    save(recording, "card-recording-menu-playing.png");
    // The recording belongs to the shared content, so the flag is taken back before further cards
    // are built from it.
    content->recording()->getAvContent()->setPlaying(false);

    save(shown(&CtxCardFactory::createRecordingActiveMenuCard, content->recordings(), content->activeRecording()),
         "card-recording-active-menu.png");
    save(shown(&CtxCardFactory::createSchedulingMenuCard, content->schedulings(), content->scheduling()),
         "card-scheduling-menu.png");

    // Set before the card is built, so that it finds recommendations when it is bound and shows
    // their button.
    clip->getAvContent()->setRecommendationsCount(3);
    CtxMediaCard *recommended = shown(&CtxCardFactory::createClipInfoCard, content->favourites(), clip);
    auto *bottom = qobject_cast<CtxRecommendationBottomArea *>(recommended->getBottomWidget());
    EXPECT_TRUE(bottom->getRecommendationButton()->isVisible());
    save(recommended, "card-recommendation-pair.png");
}

// Every builder's card, a programme on air, to come and ended, a clip without a length and the
// no-signal mark, in every language on both screens.
TEST_F(AreaPictures, TextsFitInEveryLanguage) {
    ZRService *channel = content->channel(0);
    ClipObject *clip = content->clip();
    // Stands in where a case needs no preparation. The field cannot be left empty, because calling
    // an empty std::function throws.
    const auto bare = [] {};
    struct Case {
        Builder build;
        MediaList *list;
        MediaObject *object;
        std::function<void()> before;
    };
    const std::vector<Case> cases{
        {&CtxCardFactory::createProgramInfoCard, channel, content->programme(0, 0), bare},
        {&CtxCardFactory::createProgramInfoCard, channel, content->programme(0, 1), bare},
        {&CtxCardFactory::createProgramMenuCard, channel, content->programme(0, 1),
         [this] { hub->slot_statisticsUpdate(0, 0, false, 30, 80); }},
        {&CtxCardFactory::createClipInfoCard, content->favourites(), clip, bare},
        {&CtxCardFactory::createClipMenuCard, content->favourites(), clip, bare},
        {&CtxCardFactory::createRecordingMenuCard, content->recordings(), content->recording(), bare},
        {&CtxCardFactory::createRecordingActiveMenuCard, content->recordings(), content->activeRecording(), bare},
        {&CtxCardFactory::createSchedulingMenuCard, content->schedulings(), content->scheduling(), bare},
    };
    // The card is built inside the callback, so each call checks a new one and not texts left from
    // an earlier call. These cases run before the clock is moved, while the first programme is
    // still on air.
    for (const Case &c : cases)
        vemo_test::expectTextsFit(dictionary, [&](QSize) {
            c.before();
            shown(c.build, c.list, c.object);
            QCoreApplication::sendPostedEvents();
            return &scene;
        });
    // An ended programme.
    clock.advance(3600 * 1000);
    vemo_test::expectTextsFit(dictionary, [&](QSize) {
        shown(&CtxCardFactory::createProgramInfoCard, channel, content->programme(0, 0));
        return &scene;
    });
}

TEST_F(AreaPictures, AProgrammeCardTurnsFromMenuToInformation) {
    ZRService *channel = content->channel(0);
    CtxMediaCard *menu = shown(&CtxCardFactory::createProgramMenuCard, channel, content->programme(0, 0));
    CtxMediaCard *info = shown(&CtxCardFactory::createProgramInfoCard, channel, content->programme(0, 0));
    // A local object with the holder as its parent: it is destroyed at the end of the test and
    // leaves the holder then, before TearDown() deletes the holder and what is still under it.
    CtxFlipWidget flip(holder->rect(), holder);
    flip.setWidgets(info, menu);
    flip.animate(ANIMATION_DIRECTION_LEFT);
    std::vector<QImage> frames;
    std::vector<QString> captions;
    for (double v : kSteps) {
        // The position is set by hand after animate(), so the frames show exact steps and do not
        // depend on how fast a timer runs.
        flip.updateFlipStep(v);
        // The holder is 460 by 380 at (40, 40). Grown by 40 on each side, the frame is 540 by 460
        // and starts at the scene's origin, so a holder point (x, y) is at pixel (40 + x, 40 + y).
        frames.push_back(vemo_test::renderScene(scene, kScene, holder->sceneBoundingRect().adjusted(-40, -40, 40, 40)));
        captions.push_back(QStringLiteral("v = %1").arg(v));
    }
    EXPECT_FALSE(
        vemo_test::savePng(vemo_test::sideBySide(frames, kScene, 10, captions), "card-programme-flip.png").isEmpty());
    // Half way both sides stand edge-on: the scene shows beside the middle.
    EXPECT_EQ(frames[2].pixel(40 + 60, 40 + 200), kScene.rgb());
    // The same point, 60 in from the holder's left edge, is covered at the start. Without this
    // check the one above would also pass if no card were drawn at all.
    EXPECT_NE(frames[0].pixel(40 + 60, 40 + 200), kScene.rgb());
    // Ends the turn by hand, as the steps were, before the flip widget goes out of scope.
    flip.timeTimeFinished();
}

} // namespace
} // namespace card_area_pictures_test
