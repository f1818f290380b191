#include <ostream>
#include <string>

#include <QBuffer>
#include <QGraphicsGridLayout>
#include <QImage>
#include <QPainter>
#include <QGraphicsProxyWidget>
#include <QGraphicsScene>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextDocument>
#include <QToolButton>

#include <gtest/gtest.h>

#include "Utils/UiClock.h"
#include "card_fixture.h"
#include "cards/CtxInvisibleCard.h"
#include "cards/CtxNotificationCard.h"
#include "cards/CtxNotificationCardControl.h"
#include "log_capture.h"
#include "vemo_test/qt_input.h"
#include "vemo_test/qt_render.h"
#include "widgets/Action.h"
#include "widgets/ButtonBase.h"
#include "widgets/TextIconButton.h"
#include "widgets/UITextArea.h"

namespace {

constexpr const char *kSheet = R"(<svg xmlns="http://www.w3.org/2000/svg" width="100" height="100">
<rect id="icon_alert" x="0" y="0" width="24" height="20" fill="#ff0000"/>
</svg>)";

class NotificationTest : public CardTest {
protected:
    void SetUp() override {
        CardTest::SetUp();
        write("icons/icons.svg", kSheet);
        holder.resize(460, 380);
    }
    static QString label(ButtonBase *button) { return static_cast<TextIconButton *>(button)->toolButton()->text(); }
    // Whether the header row holds the item.
    static int cellOf(QGraphicsGridLayout *layout, QGraphicsLayoutItem *item) {
        for (int i = 0; i < layout->count(); ++i)
            if (layout->itemAt(i) == item)
                return i;
        return -1;
    }
    QGraphicsWidget holder;
};

struct ContentCase {
    const char *name;
    bool showCancel, showOk;
    const char *cancelText, *okText;
    bool row;
    const char *okLabel;     // null: the button is hidden
    const char *cancelLabel; // null: the button is hidden
};
void PrintTo(const ContentCase &c, std::ostream *os) { *os << c.name; }

class NotificationContent : public NotificationTest, public ::testing::WithParamInterface<ContentCase> {};

TEST_P(NotificationContent, ButtonsAndTheirLabels) {
    const ContentCase &c = GetParam();
    CtxNotificationCard card(&holder);
    card.setContent("Header", "Sub", "Message", c.showCancel, c.showOk, false, c.cancelText, c.okText);
    EXPECT_EQ(card.getButtonRow()->isVisible(), c.row);
    EXPECT_EQ(card.getOkButton()->isVisible(), c.okLabel != nullptr);
    EXPECT_EQ(card.getCancelButton()->isVisible(), c.cancelLabel != nullptr);
    if (c.okLabel) {
        EXPECT_EQ(label(card.getOkButton()), QString::fromUtf8(c.okLabel));
    }
    if (c.cancelLabel) {
        EXPECT_EQ(label(card.getCancelButton()), QString::fromUtf8(c.cancelLabel));
    }
    EXPECT_EQ(card.getHeaderArea()->getText(), QStringLiteral("Header"));
    EXPECT_EQ(card.getSubheaderArea()->getText(), QStringLiteral("Sub"));
}

// Without a translation loaded a default label reads as its key.
// clang-format off
INSTANTIATE_TEST_SUITE_P(Cards, NotificationContent, ::testing::Values(
    ContentCase{"NoButtons", false, false, "", "", false, nullptr, nullptr},
    ContentCase{"OkAloneByItsKey", false, true, "", "", true, "notificationcard.button.ok", nullptr},
    ContentCase{"CancelAloneWithItsExactText", true, false, "Stop the search", "", true, nullptr, "Stop the search"},
    ContentCase{"BothOwnTexts", true, true, "Later", "Record it", true, "Record it", "Later"},
    ContentCase{"BothDefault", true, true, "", "", true, "notificationcard.button.ok", "notificationcard.button.cancel"}),
    [](const auto &info) { return std::string(info.param.name); });
// clang-format on

TEST_F(NotificationTest, OkAnswersTrueOnceAndCancelFalse) {
    CtxNotificationCard card(&holder);
    QSignalSpy answers(&card, &CtxNotificationCard::signal_notificationResponse);
    card.setContent("", "", "", true, true, false, "", "");
    card.getOkButton()->click();
    ASSERT_EQ(answers.size(), 1);
    EXPECT_TRUE(answers[0][0].toBool());
    card.getCancelButton()->click();
    ASSERT_EQ(answers.size(), 2);
    EXPECT_FALSE(answers[1][0].toBool());
}

TEST_F(NotificationTest, OnlyACardWithoutButtonsReportsAClickAtTheRelease) {
    QGraphicsScene scene(0, 0, 460, 380);
    auto *card = new CtxNotificationCard(&holder);
    card->setParentItem(nullptr);
    scene.addItem(card);
    QSignalSpy clicked(card, &CtxNotificationCard::signal_clicked);
    card->setContent("Header", "", "", false, false, false, "", "");
    vemo_test::sendSceneMouse(&scene, QEvent::GraphicsSceneMousePress, QPointF(30, 30));
    EXPECT_EQ(clicked.size(), 0) << "not at the press";
    vemo_test::sendSceneMouse(&scene, QEvent::GraphicsSceneMouseRelease, QPointF(30, 30), Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(clicked.size(), 1);

    card->setContent("Header", "", "", false, true, false, "", "");
    vemo_test::sendSceneMouse(&scene, QEvent::GraphicsSceneMousePress, QPointF(30, 30));
    vemo_test::sendSceneMouse(&scene, QEvent::GraphicsSceneMouseRelease, QPointF(30, 30), Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(clicked.size(), 1);
}

TEST_F(NotificationTest, TheIconTakesOneCellBeforeTheHeader) {
    CtxNotificationCard card(&holder);
    ASSERT_TRUE(vemo_test::picturesShown());
    QGraphicsGridLayout *header = card.getHeaderLayout();
    card.setContent("Header", "", "", false, false, false, "", "");
    EXPECT_EQ(header->count(), 1) << "an icon never shown is not removed";
    EXPECT_EQ(cellOf(header, card.getIconWidget()), -1);
    EXPECT_EQ(card.getIconWidget()->size(), QSizeF(24, 20));
    for (int i = 0; i < 2; ++i)
        card.setContent("Header", "", "", false, false, true, "", "");
    EXPECT_EQ(header->count(), 2);
    EXPECT_TRUE(card.getIconWidget()->isVisible());
    EXPECT_LT(card.getIconWidget()->geometry().right(), card.getHeaderArea()->geometry().left());
    card.setContent("Header", "", "", false, false, false, "", "");
    EXPECT_EQ(header->count(), 1);
    EXPECT_FALSE(card.getIconWidget()->isVisible());
    EXPECT_NE(cellOf(header, card.getHeaderArea()), -1);
}

TEST_F(NotificationTest, ALongMessageIsCutWithoutAScrollBar) {
    CtxNotificationCard card(&holder);
    const QSizeF size = card.size();
    QString message;
    for (int i = 0; i < 100; ++i)
        message += QStringLiteral("Line %1 of a message that does not fit\n").arg(i);
    card.setContent("Header", "Sub", message, false, false, false, "", "");
    EXPECT_EQ(card.size(), size);
    EXPECT_EQ(card.getMessageBlock()->size().height(), 216);
    QTextBrowser *area = card.getMessageArea();
    EXPECT_EQ(area->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_FALSE(area->verticalScrollBar()->isVisible());
    EXPECT_GT(area->document()->size().height(), 216);
    EXPECT_EQ(area->objectName(), QStringLiteral("CtxNotificationCard-MessageTextArea"));
}

// Markup of our own texts is shown formatted; outside text passed through the helper is shown
// character for character and loads nothing.
TEST_F(NotificationTest, OutsideTextShowsLiterallyAndLoadsNothing) {
    CtxNotificationCard card(&holder);
    QTextDocument *document = card.getMessageArea()->document();
    auto hasImage = [document] {
        for (QTextBlock block = document->begin(); block.isValid(); block = block.next())
            for (auto it = block.begin(); !it.atEnd(); ++it)
                if (it.fragment().charFormat().isImageFormat())
                    return true;
        return false;
    };
    const QString outside = QStringLiteral("<b>x</b><img src=\"file:///etc/hostname\">");
    card.setContent("", "", outside, false, false, false, "", "");
    EXPECT_TRUE(hasImage()) << "the raw text would load the picture";

    card.setContent("", "", CtxNotificationCard::messageFromOutsideText(outside), false, false, false, "", "");
    EXPECT_EQ(document->toPlainText(), outside);
    EXPECT_FALSE(hasImage());
    EXPECT_FALSE(document->begin().begin().fragment().charFormat().font().bold());

    card.setContent("", "", "Plain & <simple", false, false, false, "", "");
    EXPECT_EQ(document->toPlainText(), QStringLiteral("Plain & <simple"));
    card.setContent("", "", "<b>Ours</b>", false, false, false, "", "");
    EXPECT_EQ(document->toPlainText(), QStringLiteral("Ours"));
}

// The message's pictures (the channel search's logos) come through the decoder, shown when they
// come; a data: URL, which Qt would decode in the program, shows nothing.
TEST_F(NotificationTest, MessagePicturesComeOnlyThroughTheDecoder) {
    QImage red(20, 20, QImage::Format_RGB32);
    red.fill(Qt::red);
    ASSERT_TRUE(red.save(folder() + QStringLiteral("logo.png")));
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    red.save(&buffer, "PNG");
    const struct {
        QString source;
        int red;
    } cases[] = {{QUrl::fromLocalFile(folder() + QStringLiteral("logo.png")).toString(), 20 * 20},
                 {QStringLiteral("data:image/png;base64,") + QString::fromLatin1(png.toBase64()), 0}};
    CtxNotificationCard card(&holder);
    QTextDocument *document = card.getMessageArea()->document();
    for (const auto &c : cases) {
        SCOPED_TRACE(c.source.left(60).toStdString());
        card.setContent("", "", QStringLiteral("<img src=\"%1\" height=\"20\"/>").arg(c.source), false, false, false,
                        "", "");
        ASSERT_TRUE(vemo_test::picturesShown());
        QImage shown(200, 100, QImage::Format_RGB32);
        shown.fill(Qt::white);
        QPainter painter(&shown);
        document->drawContents(&painter);
        painter.end();
        EXPECT_NEAR(vemo_test::pixelsLike(shown, Qt::red), c.red, 40);
    }
}

TEST_F(NotificationTest, LayingOutAgainKeepsTheCellsAndHidesTheButtons) {
    CtxNotificationCard card(&holder);
    card.setContent("Header", "Sub", "Message", true, true, true, "", "");
    QGraphicsGridLayout *main = card.getMainLayout();
    const int rows = main->count();
    const QRectF message = card.getMessageBlock()->geometry();
    card.initializeLayout();
    EXPECT_EQ(main->count(), rows);
    EXPECT_EQ(main->rowCount(), 8);
    EXPECT_EQ(card.getMessageBlock()->geometry(), message);
    EXPECT_FALSE(card.getButtonRow()->isVisible());
    EXPECT_EQ(card.getHeaderLayout()->count(), 2);

    card.updateContents();
    EXPECT_TRUE(card.getButtonRow()->isVisible()) << "the content asks for its buttons again";
    EXPECT_EQ(card.getCardTypeId(), CtxAbstractCard::NotificationCardType);
    EXPECT_EQ(card.getOkButton()->getType(), ButtonBase::BUTTON_DIALOG);
    EXPECT_EQ(card.getOkButton()->objectName(), QStringLiteral("CtxNotificationCard-Button"));
    EXPECT_EQ(static_cast<TextIconButton *>(card.getOkButton())->toolButton()->objectName(),
              QStringLiteral("CtxNotificationCard-Button"));
}

TEST_F(NotificationTest, ThemeValuesAndTheirFallbacks) {
    write("ctxnotificationcard.properties", "string:header-font:Arial, 30, 1, 0;\nstring:header-font-color:FF0000\n"
                                            "string:subheader-font:Arial\nstring:message-font-color:nothing\n"
                                            "int:message-area-size:100\nstring:button-text-font:Arial, 11, 0, 0\n");
    write("icons/icons.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\"/>");
    CtxNotificationCard card(&holder);
    QGraphicsTextItem *header = card.getHeaderArea()->textItem();
    EXPECT_EQ(header->font().pixelSize(), 30);
    EXPECT_TRUE(header->font().bold());
    EXPECT_EQ(header->defaultTextColor(), QColor(255, 0, 0));
    EXPECT_EQ(card.getSubheaderArea()->textItem()->font(), QFont()) << "a font text without four fields";
    EXPECT_EQ(card.getMessageArea()->palette().color(QPalette::Text), QColor(0, 0, 0)) << "an unreadable colour";
    EXPECT_EQ(card.getMessageBlock()->size().height(), 100);
    EXPECT_EQ(static_cast<TextIconButton *>(card.getOkButton())->toolButton()->font().pixelSize(), 11);
    EXPECT_EQ(card.getIconWidget()->size(), QSizeF(1, 1)) << "no icon in the sheet";
    card.setContent("Header", "", "", false, false, true, "", "");
    EXPECT_EQ(card.getHeaderLayout()->count(), 2);
}

class NotificationControlTest : public NotificationTest {
protected:
    void SetUp() override {
        NotificationTest::SetUp();
        quickTransitions();
        write("ctxbasecard.properties", "int:SD_fade_duration:1\nint:width:460\nint:height:380\n");
    }
    // A controller whose container shows and hides at once.
    void immediate(CtxNotificationCardControl &control) {
        control.initialize();
        control.enableAnimations(false);
    }
    static void notify(CtxNotificationCardControl &control, const QString &header, int timeout = 0,
                       bool buttons = false) {
        control.notify(header, "", "", timeout, buttons, buttons, false, "", "");
    }
};

TEST_F(NotificationControlTest, InitializeLeavesBothCardsInTheHiddenContainer) {
    CtxNotificationCardControl control;
    EXPECT_EQ(control.getNotificationCard(), nullptr);
    control.initialize();
    ASSERT_NE(control.getNotificationCard(), nullptr);
    EXPECT_EQ(control.getNotificationCard()->parentItem(), control.getCard());
    EXPECT_EQ(control.getInvisibleCard()->parentItem(), control.getCard());
    EXPECT_FALSE(control.getCard()->isVisible());
    EXPECT_FALSE(control.getNotificationCard()->isVisible());
    EXPECT_TRUE(control.getCard()->animationsEnabled());
    EXPECT_EQ(control.getCard()->getCurrentAnimation(), CtxContextCard::ANIMATION_CROSSFADE);
    EXPECT_EQ(control.getCard()->getFrontSide(), control.getNotificationCard());
    EXPECT_EQ(control.getNotificationCard()->getBackgroundColor(), control.getBackgroundColor());
    control.setBackgroundColor(QColor(1, 2, 3));
    EXPECT_EQ(control.getNotificationCard()->getBackgroundColor(), QColor(1, 2, 3));
}

TEST_F(NotificationControlTest, NotifyTwiceShowsTheSecondWithItsOwnTimeout) {
    CtxNotificationCardControl control;
    immediate(control);
    notify(control, "First", 5000);
    notify(control, "Second", 3000);
    EXPECT_TRUE(control.getCard()->isVisible());
    EXPECT_TRUE(control.getNotificationCard()->isVisible());
    EXPECT_EQ(control.getNotificationCard()->getHeaderArea()->getText(), QStringLiteral("Second"));
    EXPECT_TRUE(control.getAutoHideTimer()->isActive());
    EXPECT_EQ(control.getAutoHideTimer()->interval(), 3000);
}

TEST_F(NotificationControlTest, UpdatesChangeAShownCardInPlaceUntilItGoesOrANotifyComes) {
    CtxNotificationCardControl control;
    control.initialize();
    QSignalSpy finished(control.getCard(), &CtxContextCard::signal_animationFinished);
    auto update = [&control](const char *text) { control.notifyUpdate(text, "", "", -1, true, false, false, "", ""); };

    update("Search 10%");
    EXPECT_TRUE(control.getCard()->isRunning());
    ASSERT_TRUE(waitFor(finished, 1));
    update("Search 20%");
    EXPECT_FALSE(control.getCard()->isRunning()) << "no new transition";
    EXPECT_EQ(control.getNotificationCard()->getHeaderArea()->getText(), QStringLiteral("Search 20%"));
    EXPECT_EQ(control.getAutoHideTimer()->interval(), 120000);

    control.slot_timeout();
    ASSERT_TRUE(waitFor(finished, 2));
    EXPECT_FALSE(control.getCard()->isVisible());
    update("Search 30%");
    EXPECT_TRUE(control.getCard()->isVisible()) << "shown again after the time-out";
    EXPECT_TRUE(control.getCard()->isRunning());
    ASSERT_TRUE(waitFor(finished, 3));

    control.notify("Done", "", "", 0, false, false, false, "", "");
    ASSERT_TRUE(waitFor(finished, 4));
    update("Search again");
    EXPECT_TRUE(control.getCard()->isRunning()) << "a notify starts the updates afresh";
    ASSERT_TRUE(waitFor(finished, 5));
    EXPECT_TRUE(control.getNotificationCard()->isVisible());
}

TEST_F(NotificationControlTest, AClickOnACardWithoutButtonsHidesItWithoutAnAnswer) {
    CtxNotificationCardControl control;
    immediate(control);
    QSignalSpy answers(&control, &CtxNotificationCardControl::signal_notificationResponse);
    QSignalSpy timedOut(&control, &CtxBaseCardControl::signal_visibilityStateChanged);
    notify(control, "Reminder");
    QGraphicsScene scene(0, 0, 1920, 1080);
    scene.addItem(control.getCard());
    const QPointF inside = control.getCard()->pos() + QPointF(30, 30);
    vemo_test::sendSceneMouse(&scene, QEvent::GraphicsSceneMousePress, inside);
    vemo_test::sendSceneMouse(&scene, QEvent::GraphicsSceneMouseRelease, inside, Qt::LeftButton, Qt::NoButton);
    EXPECT_FALSE(control.getCard()->isVisible());
    EXPECT_FALSE(control.getVisibilityState());
    EXPECT_EQ(timedOut.size(), 1);
    EXPECT_EQ(answers.size(), 0);
    scene.removeItem(control.getCard());
}

TEST_F(NotificationControlTest, AnswersAreReportedAndLeaveTheCardUp) {
    CtxNotificationCardControl control;
    immediate(control);
    QSignalSpy answers(&control, &CtxNotificationCardControl::signal_notificationResponse);
    notify(control, "Record?", 0, true);
    control.getNotificationCard()->getOkButton()->click();
    control.getNotificationCard()->getCancelButton()->click();
    ASSERT_EQ(answers.size(), 2);
    EXPECT_TRUE(answers[0][0].toBool());
    EXPECT_FALSE(answers[1][0].toBool());
    EXPECT_TRUE(control.getCard()->isVisible());

    Action back(nullptr, Action::BACK);
    control.handleAction(&back);
    EXPECT_EQ(back.getAction(), Action::BACK) << "back does not close a notification";
    Action enter(nullptr, Action::ENTER);
    control.handleAction(&enter);
    EXPECT_EQ(enter.getAction(), Action::NONE);
    EXPECT_FALSE(control.getCard()->isVisible());
    Action again(nullptr, Action::ENTER);
    control.handleAction(&again);
    EXPECT_EQ(again.getAction(), Action::ENTER);
}

// The road of a notify that arrives while the previous notification fades out: it ends shown.
TEST_F(NotificationControlTest, ANotifyDuringAHideEndsShown) {
    CtxNotificationCardControl control;
    control.initialize();
    QSignalSpy finished(control.getCard(), &CtxContextCard::signal_animationFinished);
    notify(control, "First");
    ASSERT_TRUE(waitFor(finished, 1));
    control.hideCard();
    ASSERT_TRUE(control.getCard()->isRunning());
    notify(control, "Second");
    ASSERT_TRUE(QTest::qWaitFor([&] { return !control.getCard()->isRunning(); }, 5000));
    EXPECT_TRUE(control.getCard()->isVisible());
    EXPECT_TRUE(control.getNotificationCard()->isVisible());
    EXPECT_EQ(control.getNotificationCard()->opacity(), 1);
    EXPECT_TRUE(control.getVisibilityState());
    EXPECT_EQ(control.getNotificationCard()->getHeaderArea()->getText(), QStringLiteral("Second"));
}

TEST_F(NotificationControlTest, UseBeforeInitializeIsLoggedAndDoesNothing) {
    CtxNotificationCardControl control;
    LogCapture log;
    notify(control, "Early");
    control.notifyUpdate("Early", "", "", 0, false, false, false, "", "");
    control.setBackgroundColor(QColor(1, 2, 3));
    const QStringList lines = LogCapture::lines().filter(QStringLiteral("ERROR - src/CtxNotificationCardControl : "));
    ASSERT_EQ(lines.size(), 3);
    EXPECT_TRUE(lines[0].endsWith(QStringLiteral(" - notify before initialize()")));
    EXPECT_FALSE(control.getCard()->isVisible());
    Action enter(nullptr, Action::ENTER);
    control.handleAction(&enter);
    EXPECT_EQ(enter.getAction(), Action::ENTER);
}

} // namespace
