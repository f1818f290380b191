// The cards on the default theme, with its style sheet and translations, painted into PNGs under
// the build tree's screens folder for a person to look at: the card with and without composite
// rendering, the notification card's states, and key frames of every transition. Each picture
// is checked for the pixels that show its point.
#include <functional>
#include <memory>
#include <vector>

#include <QApplication>
#include <QFile>
#include <QFontDatabase>
#include <QGraphicsGridLayout>
#include <QGraphicsProxyWidget>
#include <QGraphicsScene>
#include <QTextBrowser>
#include <QToolButton>

#include <gtest/gtest.h>

#include "ThemeReader/DictionaryHandler.h"
#include "ThemeReader/Properties.h"
#include "ThemeReader/ThemeHandler.h"
#include "ThemeReader/VariableHandler.h"
#include "Utils/ScreenGeometryUtils.h"
#include "pictures/SvgTool.h"
#include "cards/CtxCrossFadeCard.h"
#include "cards/CtxFlipWidget.h"
#include "cards/CtxMediaCard.h"
#include "cards/CtxNotificationCard.h"
#include "cards/CtxNotificationCardControl.h"
#include "cards/CtxScrollingCard.h"
#include "cards/MessageCard.h"
#include "cards/ViewBarButtonFactory.h"
#include "vemo_test/default_theme.h"
#include "vemo_test/qt_render.h"
#include "widgets/TextIconButton.h"

namespace {

// The tests compare exact pixels against these three colours, so they must stay clearly apart.
// kFront has more green (94 against 46) and kBack more red (106 against 46), which the cross-fade
// check uses to find both sides in one mixed pixel. Their blue is the same, 58, and tells nothing.
const QColor kScene(0x0E, 0x15, 0x1B);
const QColor kFront(0x2E, 0x5E, 0x3A);
const QColor kBack(0x6A, 0x2E, 0x3A);
// Progress values at which each transition is painted. The tests pick frames by index: 0 is the
// start, 2 is half way and 4 is the end, so adding or removing a step shifts what they check.
constexpr double kSteps[] = {0, 0.25, 0.5, 0.75, 1};

// Puts the process-wide state into a known condition for each test: theme, style sheet and a
// screen of 1920 x 1080. GoogleTest builds a new fixture per test, so scene and dictionary are not
// shared between tests.
class CardPictures : public ::testing::Test {
protected:
    void SetUp() override {
        theme = vemo_test::useDefaultTheme(dictionary);
        // A fatal failure here keeps the test body from running without a theme; TearDown() still
        // runs.
        ASSERT_FALSE(theme.isEmpty());
        ScreenGeometryUtils::setScreenSize(QSize(1920, 1080));
    }
    // Screen size, application style sheet and theme singletons outlive the fixture, so they are
    // put back here or the next test would start with this one's values.
    void TearDown() override {
        ScreenGeometryUtils::setScreenSize(screen);
        qApp->setStyleSheet(QString());
        SvgTool::getInstance()->cleanup();
        ThemeHandler::cleanup();
    }
    // A notification controller whose card shows at once, placed in the scene.
    std::unique_ptr<CtxNotificationCardControl> shownControl() {
        auto control = std::make_unique<CtxNotificationCardControl>();
        control->initialize();
        // Without animations the card is in its final state as soon as notify() returns, so a
        // picture can be taken at once, with no waiting for a timer.
        control->enableAnimations(false);
        scene.addItem(control->getCard());
        return control;
    }
    // The card as it stands in the scene, with a margin of the scene's colour.
    QImage picture(QGraphicsItem &item) { return vemo_test::renderItem(item, kScene, 16); }
    // Takes image coordinates. In an image from picture() the card starts at (16, 16) because of
    // the margin, so a place on the card needs 16 added to x and y.
    static QRgb at(const QImage &image, QPointF point) { return image.pixel(point.toPoint()); }

    QString theme;
    DictionaryHandler dictionary;
    // As large as the screen size set in SetUp(), so a card positioned for the screen's lower
    // right corner lies within the scene.
    QGraphicsScene scene{0, 0, 1920, 1080};
    // Initialised while the fixture is constructed, before SetUp() changes the screen size, so it
    // holds the size that TearDown() has to restore.
    const QSize screen = ScreenGeometryUtils::getScreenSize();
};

// The themed card size holds every row of a notification with icon and buttons.
TEST_F(CardPictures, DefaultCardSizeHoldsTheNotificationRows) {
    auto control = shownControl();
    control->notify("Header", "Subheader", "Message", 0, true, true, true, "", "");
    CtxNotificationCard *card = control->getNotificationCard();
    const QSizeF size = card->size();
    EXPECT_EQ(control->getCardSize(), size.toSize());
    EXPECT_GT(size.width(), 0);
    // The card keeps 77 pixels to the screen's right edge and 162 to the bottom. A card of 460 x
    // 380 would stand at 1920 - 77 - 460 = 1383 and 1080 - 162 - 380 = 538.
    EXPECT_EQ(control->getCardPosition(), QPoint(1920 - 77 - int(size.width()), 1080 - 162 - int(size.height())));
    // Between the top and bottom margins, across the card.
    QGraphicsGridLayout *rows = card->getMainLayout();
    // Only top and bottom are drawn in, by 4 each, so a row may touch the card's side edges. At a
    // height of 380 the rows have to lie between y = 4 and y = 376.
    const QRectF inside = QRectF(QPointF(0, 0), size).adjusted(0, 4, 0, -4);
    for (int i = 0; i < rows->count(); ++i) {
        SCOPED_TRACE(i);
        const QRectF row = rows->itemAt(i)->geometry();
        EXPECT_TRUE(inside.contains(row)) << row.x() << ", " << row.y() << ", " << row.width() << " x " << row.height();
    }
    EXPECT_EQ(card->getMessageBlock()->size().height(), 216);
    EXPECT_GE(card->getButtonRow()->size().height(), 42);
    for (ButtonBase *button : {card->getOkButton(), card->getCancelButton()}) {
        // The button's rectangle is in its own coordinates, so it is mapped to the card's before
        // it is compared with the area inside the margins.
        const QRectF place = button->mapRectToItem(card, button->rect());
        EXPECT_TRUE(inside.contains(place)) << place.x() << ", " << place.y();
    }
}

// The media card's four rows with their margins fit the themed card's height.
TEST_F(CardPictures, DefaultCardSizeHoldsTheMediaCardRows) {
    auto control = shownControl();
    // Stands in for the card that normally holds the media card, at the themed size. It is
    // declared before the media card so that the child on the stack is destroyed first; the other
    // way round the container would delete it as its child.
    QGraphicsWidget container;
    container.resize(control->getCardSize());
    CtxMediaCard card(&container);
    // One margin above the first row and one below each row make five margins and four rows. With
    // a margin of 10 and rows of 36 that would be 5 * 10 + 4 * 36 = 194.
    int needed = card.getMargin();
    for (int row = 0; row < 4; ++row)
        needed += card.getRowHeight(row) + card.getMargin();
    EXPECT_EQ(card.getRowHeight(3), 36);
    EXPECT_LE(needed, control->getCardSize().height());
    EXPECT_GT(card.getContentWidth(), 0);
}

TEST_F(CardPictures, CardWithAndWithoutCompositeRendering) {
    for (int composite : {0, 1}) {
        SCOPED_TRACE(composite);
        // Set before shownControl() creates the card, so that the card is built and painted with
        // this pass's value.
        ThemeHandler::getInstance()
            ->getPropertiesFile(QStringLiteral("general.properties"))
            ->setIntValue("composite_rendering", composite);
        auto control = shownControl();
        control->notify(QStringLiteral("Reminder"), QStringLiteral("Composite rendering %1").arg(composite),
                        QStringLiteral("The corners are round with composite rendering, square without."), 0, false,
                        false, false, "", "");
        CtxContextCard *card = control->getCard();
        const QImage image = picture(*card);
        EXPECT_FALSE(vemo_test::savePng(image, QStringLiteral("card-compositing-%1.png").arg(composite)).isEmpty());
        // The first pixel inside the margin is the top left corner of the card's rectangle. A
        // rounded corner leaves it unpainted, a square one covers it.
        const QRgb corner = at(image, QPointF(16, 16));
        const QRgb middle = at(image, QPointF(16 + card->size().width() / 2, 16 + card->size().height() / 2));
        EXPECT_NE(middle, kScene.rgb()) << "the card's background";
        if (composite) {
            EXPECT_EQ(corner, kScene.rgb()) << "a round corner leaves the scene's colour";
        } else {
            EXPECT_NE(corner, kScene.rgb()) << "a square corner is painted";
        }
        // Takes the card out of the scene, and out of the scene's ownership, before the controller
        // goes at the end of the pass.
        scene.removeItem(card);
    }
}

TEST_F(CardPictures, NotificationStates) {
    // One picture: its file name, the call that fills the card and what must then be visible. The
    // order here is icon first, while notify() takes the two button flags first and the icon flag
    // last.
    struct State {
        const char *name;
        std::function<void(CtxNotificationCardControl &)> show;
        bool icon, ok, cancel;
    };
    // Thirty sentences, more than the message block can show. The last state's function captures
    // this string by reference, so it has to outlive the list of states.
    QString longMessage;
    for (int i = 1; i <= 30; ++i)
        longMessage += QStringLiteral("Line %1 of a message longer than its block. ").arg(i);
    const std::vector<State> states{
        {"notification-header-only",
         [](auto &c) { c.notify("Channel search finished", "", "", 0, false, false, false, "", ""); }, false, false,
         false},
        {"notification-icon-ok-cancel",
         [](auto &c) {
             c.notify("Recording conflict", "Two recordings overlap",
                      "<b>Film of the week</b> overlaps <i>Evening news</i>. Record it anyway?", 0, true, true, true,
                      "", "");
         },
         true, true, true},
        {"notification-own-button-texts",
         [](auto &c) {
             // The angle brackets and ampersand would be read as markup in a message, so this text
             // goes through messageFromOutsideText() first. The state before passes its tags
             // directly because they are meant to format the text.
             c.notify("Programme starts", "In one minute", CtxNotificationCard::messageFromOutsideText("<Quiz & Co>"),
                      0, true, true, false, "Dismiss", "Watch now");
         },
         false, true, true},
        {"notification-cut-message",
         [&longMessage](auto &c) {
             c.notify("Long message", "It is cut", longMessage, 0, false, false, false, "", "");
         },
         false, false, false},
    };
    for (const State &state : states) {
        SCOPED_TRACE(state.name);
        // A new controller for each state, so no text, icon or button is left over from the state
        // before.
        auto control = shownControl();
        state.show(*control);
        CtxNotificationCard *card = control->getNotificationCard();
        const QImage image = picture(*control->getCard());
        EXPECT_FALSE(vemo_test::savePng(image, QString::fromLatin1(state.name) + QStringLiteral(".png")).isEmpty());
        // The scene point that became pixel (0, 0) of the picture; subtracting it turns scene
        // coordinates into image coordinates. For a card at (1383, 538) it is (1367, 522), and an
        // icon centred on (1403, 570) is looked up at pixel (36, 48).
        const QPointF origin = control->getCard()->scenePos() - QPointF(16, 16);
        // The alert icon is red in the middle.
        const QRectF icon = card->getIconWidget()->sceneBoundingRect();
        EXPECT_EQ(card->getIconWidget()->isVisible(), state.icon);
        // The pixel is read only when the icon is expected, since a hidden icon paints nothing at
        // that place.
        if (state.icon) {
            EXPECT_EQ(QColor(at(image, icon.center() - origin)).red(), 0xE5);
        }
        EXPECT_EQ(card->getOkButton()->isVisible(), state.ok);
        EXPECT_EQ(card->getCancelButton()->isVisible(), state.cancel);
        // Holds for the long message too: the card keeps its themed size and does not grow with
        // the text.
        EXPECT_EQ(card->size(), QSizeF(control->getCardSize()));
        scene.removeItem(control->getCard());
    }
}

// Front and back cards of distinct colours on a holder, as a container keeps them.
class TransitionStrips : public CardPictures {
protected:
    // The scene owns the holder and the holder owns both cards, so none of the three is deleted by
    // hand. The size and position set here are repeated as numbers in pixel() and have to change
    // together with it.
    void SetUp() override {
        CardPictures::SetUp();
        holder = new QGraphicsWidget;
        holder->resize(460, 380);
        holder->setPos(60, 60);
        scene.addItem(holder);
        front = new CtxNotificationCard(holder);
        back = new CtxNotificationCard(holder);
        // Plain colours tell the sides apart.
        for (auto [card, colour] : {std::pair{front, kFront}, std::pair{back, kBack}}) {
            // With one flat colour and no gradient, a background pixel equals kFront or kBack
            // exactly and can be compared with EXPECT_EQ.
            card->setBackgroundColor(colour);
            card->setPaintBackgroundGradient(false);
        }
        front->setContent("Front", "Comes in", "", false, false, false, "", "");
        back->setContent("Back", "Goes out", "", false, false, true, "", "");
        // The alert icon laid out before the sides turn.
        EXPECT_TRUE(vemo_test::picturesShown());
    }
    // The holder with room around it for the sides turning in perspective, at each key frame.
    std::vector<QImage> frames(const std::function<void(double)> &step) {
        // Calls the transition's step function directly and paints right after each call, so the
        // frames depend on the given values and not on the clock. The steps run in rising order,
        // as in a real transition.
        std::vector<QImage> list;
        for (double v : kSteps) {
            step(v);
            // The holder covers (60, 60) to (520, 440), so the painted area runs from (0, 0) to
            // (580, 500). The 60 pixels of room are the offset that pixel() adds.
            list.push_back(
                vemo_test::renderScene(scene, kScene, holder->sceneBoundingRect().adjusted(-60, -60, 60, 60)));
        }
        return list;
    }
    // Expects one frame per entry of kSteps, in the same order, because the captions are made from
    // that array.
    void save(const std::vector<QImage> &list, const QString &name) {
        std::vector<QString> captions;
        for (double v : kSteps)
            captions.push_back(QStringLiteral("v = %1").arg(v));
        EXPECT_FALSE(vemo_test::savePng(vemo_test::sideBySide(list, kScene, 10, captions), name).isEmpty());
    }
    // A pixel of the frame at a place given as a fraction of the card.
    static QRgb pixel(const QImage &frame, double x, double y) {
        // The place (0.5, 0.7) is pixel (60 + 230, 60 + 266) = (290, 326). Most checks use it
        // because it lies below the header lines on plain background.
        return frame.pixel(int(60 + 460 * x), int(60 + 380 * y));
    }

    QGraphicsWidget *holder = nullptr;
    CtxNotificationCard *front = nullptr;
    CtxNotificationCard *back = nullptr;
};

TEST_F(TransitionStrips, FlipInBothModes) {
    for (auto [direction, name] : {std::pair{ANIMATION_DIRECTION_LEFT, "flip-horizontal.png"},
                                   std::pair{ANIMATION_DIRECTION_UP, "flip-vertical.png"}}) {
        SCOPED_TRACE(name);
        CtxFlipWidget flip(holder->rect(), holder);
        flip.setWidgets(front, back);
        // The direction has to be set, after the sides, before the steps are driven by hand.
        flip.animate(direction);
        const std::vector<QImage> list = frames([&flip](double v) { flip.updateFlipStep(v); });
        save(list, QString::fromLatin1(name));
        EXPECT_EQ(pixel(list[0], 0.5, 0.7), kBack.rgb()) << "the back side faces the viewer first";
        EXPECT_EQ(pixel(list[4], 0.5, 0.7), kFront.rgb()) << "the front side at the end";
        if (direction == ANIMATION_DIRECTION_LEFT) {
            // At x = 0.2 the pixel is 92 to the right of the holder's left edge, well away from
            // the middle where the edge-on sides meet, so only the scene shows there.
            EXPECT_EQ(pixel(list[2], 0.2, 0.7), kScene.rgb()) << "both sides edge-on half way";
        } else {
            EXPECT_EQ(pixel(list[2], 0.2, 0.7), kBack.rgb()) << "the back side lies flat";
        }
        // Ends the transition by hand, as the steps were driven by hand. The back side is then
        // shown again, because the next direction uses the same two cards and needs both visible
        // at its start.
        flip.timeTimeFinished();
        back->show();
    }
}

TEST_F(TransitionStrips, ScrollInFourDirections) {
    struct Case {
        ANIMATION_DIRECTION direction;
        const char *name;
        // Given as fractions of the card for pixel(). Scrolling right, the back side has cleared
        // the left half at v = 0.5, so x = 0.25 already shows the front side; scrolling up it has
        // cleared the lower half, so y = 0.75 does.
        double x, y; // a place the back side has left half way
    };
    for (const Case &c : {Case{ANIMATION_DIRECTION_RIGHT, "scroll-right.png", 0.25, 0.7},
                          Case{ANIMATION_DIRECTION_LEFT, "scroll-left.png", 0.75, 0.7},
                          Case{ANIMATION_DIRECTION_UP, "scroll-up.png", 0.5, 0.75},
                          Case{ANIMATION_DIRECTION_DOWN, "scroll-down.png", 0.5, 0.25}}) {
        SCOPED_TRACE(c.name);
        CtxScrollingCard scroll(holder);
        scroll.setWidgets(front, back);
        scroll.animate(c.direction);
        const std::vector<QImage> list = frames([&scroll](double v) { scroll.slot_updateScrollStep(v); });
        save(list, QString::fromLatin1(c.name));
        // The same place is read at the start and half way, so the change from back to front
        // colour proves both that the sides moved and that they moved in the right direction.
        EXPECT_EQ(pixel(list[0], c.x, c.y), kBack.rgb());
        EXPECT_EQ(pixel(list[2], c.x, c.y), kFront.rgb());
        EXPECT_EQ(pixel(list[4], 0.5, 0.5), kFront.rgb());
        scroll.slot_scrollTimeLineFinished();
        back->show();
    }
}

TEST_F(TransitionStrips, CrossFade) {
    CtxCrossFadeCard fade(holder);
    fade.setWidgets(front, back);
    fade.animate(ANIMATION_DIRECTION_LEFT);
    const std::vector<QImage> list = frames([&fade](double v) { fade.slot_updateFadeStep(v); });
    save(list, QStringLiteral("cross-fade.png"));
    EXPECT_EQ(pixel(list[0], 0.5, 0.7), kBack.rgb());
    // An equal mix of the sides would have red (46 + 106) / 2 = 76 and green (94 + 46) / 2 = 70.
    // More red than the front shows that the back is still there, more green than the back that
    // the front has come in. The exact mix is left open.
    const QColor half(pixel(list[2], 0.5, 0.7));
    EXPECT_GT(half.red(), kFront.red());
    EXPECT_GT(half.green(), kBack.green());
    EXPECT_EQ(pixel(list[4], 0.5, 0.7), kFront.rgb());
}

// The style sheet sets a font on every widget: the buttons' rules must keep the themed sizes.
// The quit question before and after a long header widened it: the dialog is the card, its
// right-hand edge painted in both pictures.
TEST_F(CardPictures, MessageDialogBeforeAndAfterWidening) {
    MessageCard dialog;
    auto grab = [&dialog](const char *name) {
        // Fits the dialog to its present content first; otherwise the picture could have the size
        // of the content before.
        dialog.adjustSize();
        const QImage image = dialog.grab().toImage();
        EXPECT_FALSE(vemo_test::savePng(image, QString::fromLatin1(name)).isEmpty());
        return image;
    };
    dialog.setContent(QStringLiteral("Quit?"), QStringLiteral("Recordings run"), QStringLiteral("News (Channel 1)"),
                      true, true, true, "", "");
    const QImage before = grab("message-card-before-widening.png");
    // Has to be read before the second setContent(), since getCardSize() follows the widening and
    // would then return the larger width.
    const int themedWidth = dialog.getCardSize().width();
    dialog.setContent(QStringLiteral("Do you really want to stop all ongoing recordings and quit now?"),
                      QStringLiteral("The following recordings will be stopped:"),
                      QStringLiteral("News (Channel 1)\nFilm (Channel 2)"), true, true, true, "", "");
    const QImage after = grab("message-card-after-widening.png");
    EXPECT_EQ(before.width(), themedWidth);
    EXPECT_GT(after.width(), themedWidth);
    EXPECT_EQ(after.width(), dialog.getCardSize().width());
    // Centred again on the 1920 pixel wide screen after widening. The halving is in whole numbers:
    // a width of 701 gives 960 - 350 = 610.
    EXPECT_EQ(dialog.pos().x(), 960 - after.width() / 2);
    for (const QImage *image : {&before, &after}) {
        // A little inside the right-hand edge, at half height and so clear of the corners. An
        // alpha of 0 would mean that the widened dialog has a strip the card does not paint.
        const QColor edge = image->pixelColor(image->width() - 14, image->height() / 2);
        EXPECT_GT(edge.alpha(), 0) << "the card reaches the dialog's right-hand edge";
    }
}

TEST_F(CardPictures, ThemedFontsHoldUnderTheStyleSheet) {
    // The size the theme asks for, worked out from the property file independently of the widgets.
    // A missing key gives an empty font text.
    auto themed = [](const char *file, const char *key) {
        Properties *p = ThemeHandler::getInstance()->getPropertiesFile(QString::fromLatin1(file));
        return ScreenGeometryUtils::getFont(QString::fromStdString(p->getString(key, "")), true).pixelSize();
    };
    // Owns the card and the button, which are created without a parent.
    QGraphicsScene fonts;
    auto *card = new CtxNotificationCard;
    fonts.addItem(card);
    card->setContent("", "", "", true, true, false, "", "");
    TextIconButton *button = ViewBarButtonFactory::getButton(ButtonBase::BUTTON_RECORD_START, nullptr);
    fonts.addItem(button);
    struct Case {
        QWidget *widget;
        int size;
    };
    for (const Case &c : {Case{static_cast<TextIconButton *>(card->getOkButton())->toolButton(),
                               themed("ctxnotificationcard.properties", "button-text-font")},
                          Case{card->getMessageArea(), themed("ctxnotificationcard.properties", "message-font")},
                          Case{button->toolButton(), themed("buttonbase.properties", "button-text-font")}}) {
        SCOPED_TRACE(c.widget->objectName().toStdString());
        // Qt applies style sheet fonts when a widget is polished, normally on first show. These
        // widgets are never shown here, so without this call font() could still lack the style
        // sheet's rules.
        c.widget->ensurePolished();
        // QFont::pixelSize() is -1 for a font not sized in pixels; without this check two such
        // fonts would compare as equal.
        EXPECT_GT(c.size, 0);
        EXPECT_EQ(c.widget->font().pixelSize(), c.size);
    }
}

// The code's translation contexts and keys are those of the translation files, in every language.
TEST_F(CardPictures, ButtonLabelsAreTranslatedInEveryLanguage) {
    ASSERT_EQ(dictionary.getTranslations().size(), 10);
    // Owns the buttons made for all languages and deletes them at the end of the test.
    QGraphicsWidget parent;
    for (const QString &language : dictionary.getTranslations()) {
        SCOPED_TRACE(language.toStdString());
        // Switched before the buttons and the card are created, so their labels are looked up in
        // this language.
        dictionary.setLanguage(language);
        // The range is written out as numbers, so a button type added above 39 is not covered
        // until the limit is raised.
        for (int type = 1; type <= 39; ++type) {
            if (type == ButtonBase::BUTTON_TV_TO_VIDEO || type == ButtonBase::BUTTON_VIDEO_TO_TV)
                continue;
            const QString label = ViewBarButtonFactory::getButton(static_cast<ButtonBase::ButtonType>(type), &parent)
                                      ->toolButton()
                                      ->text();
            EXPECT_FALSE(label.isEmpty()) << type;
            // A label that begins with a key's prefix is the key itself, shown because no
            // translation was found for it.
            EXPECT_FALSE(label.startsWith(QStringLiteral("button.")) ||
                         label.startsWith(QStringLiteral("playercontrol.")))
                << type << ": " << label.toStdString();
        }
        CtxNotificationCard card;
        // Both buttons are on and their texts empty, so the card supplies its own default labels,
        // which are the ones checked.
        card.setContent("", "", "", true, true, false, "", "");
        for (ButtonBase *button : {card.getOkButton(), card.getCancelButton()})
            EXPECT_FALSE(static_cast<TextIconButton *>(button)->toolButton()->text().startsWith("notificationcard."));
    }
}

} // namespace
