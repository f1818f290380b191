// The areas of the media card over the shared card content, with the interface clock stopped
// and the locale pinned; widths come from the fonts at run time.
#include <memory>
#include <optional>

#include <QFontMetricsF>
#include <QGraphicsGridLayout>
#include <QGraphicsProxyWidget>
#include <QGraphicsScene>
#include <QGraphicsSceneMouseEvent>
#include <QLabel>
#include <QLocale>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include "Utils/ScreenGeometryUtils.h"
#include "card_fixture.h"
#include "cards/CtxButtonArea.h"
#include "cards/CtxClipInfoArea.h"
#include "cards/CtxDescriptionArea.h"
#include "cards/CtxNameAreaWidget.h"
#include "cards/CtxProgramInfoArea.h"
#include "cards/CtxRecommendationBottomArea.h"
#include "cards/ViewBarButtonFactory.h"
#include "engine_test/fakes.h"
#include "model/ClipObject.h"
#include "model/PlaylistObject.h"
#include "model/ZRProgram.h"
#include "model/ZRService.h"
#include "model/ZRServices.h"
#include "morvane/AvContent.h"
#include "vemo_test/card_fixture.h"
#include "vemo_test/qt_input.h"
#include "vemo_test/ui_fakes.h"
#include "widgets/Action.h"
#include "widgets/IndicatorArea.h"
#include "widgets/ProgressBarLogic.h"
#include "widgets/ProgressInfoArea.h"
#include "widgets/Separator.h"
#include "widgets/SwipeGesture.h"
#include "widgets/TextIconButton.h"
#include "widgets/UITextArea.h"

#include <QToolButton>

namespace card_area_test {
namespace {

// The smallest list the tests can build themselves: a fixed order number and an update that
// reports success. It has no title or logo until a test sets one, so it stands for a list that is
// neither recordings, schedulings nor channels.
class PlainList : public MediaList {
public:
    int getOrderNumber() const override { return 0; }
    bool updateList() override { return true; }
};

// A mouse event delivered as the scene delivers it, at `pos` in the item's coordinates.
void sceneMouse(QGraphicsItem *item, QEvent::Type type, QPointF pos) {
    QGraphicsSceneMouseEvent event(type);
    event.setPos(pos);
    // The item must already be in a scene, since both this mapping and the delivery below go
    // through it. An area gets there through its parent, the card.
    event.setScenePos(item->mapToScene(pos));
    event.setButton(Qt::LeftButton);
    // Qt reports in buttons() what is still held after the event, so a release of the left button
    // leaves none.
    event.setButtons(type == QEvent::GraphicsSceneMouseRelease ? Qt::NoButton : Qt::LeftButton);
    // Sending straight to the item skips the scene's hit testing and mouse grabbing. A move to x =
    // 1000 therefore reaches an area on a card that is 400 wide.
    item->scene()->sendEvent(item, &event);
}

// Common ground for the areas: a card in a scene, freshly built shared content, and a broadcast
// plugin for programmes with times chosen by the test. Tests may change the content freely,
// because it is built anew for the next one.
class AreaTest : public CardTest {
protected:
    void SetUp() override {
        CardTest::SetUp();
        // The signal spies store their arguments as QVariant, which needs these pointer types
        // known to the meta-object system. Tests read them back with value<ButtonBase *>() and
        // value<SwipeGesture *>().
        qRegisterMetaType<ButtonBase *>();
        qRegisterMetaType<SwipeGesture *>();
        // The default locale is global to the process, so TearDown has to set it back or later
        // tests would format times the German way.
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        content.emplace();
        // The expected widths below start from this size: the programme area's text width is 400 -
        // 6 * 4 = 376.
        card.resize(400, 380);
        scene.addItem(&card);
    }
    void TearDown() override {
        // A scene owns the items it holds. Taking the card out hands it back to the fixture, where
        // it is a plain member and must not be deleted by the scene.
        scene.removeItem(&card);
        // The wrappers and then the content go before the base fixture is torn down, the reverse
        // of the order in which SetUp prepared them.
        programmes.clear();
        content.reset();
        QLocale::setDefault(QLocale::c());
        CardTest::TearDown();
    }
    // A programme of the given local start and end, apart from the shared content.
    ZRProgram *programme(const QDateTime &start, const QDateTime &end, const std::string &title = "Programme") {
        // The id is raised before use, so the first programme gets 5001 and no two share one.
        // Times are cut down to 32-bit epoch seconds and have to fit that range.
        Program *over = plugin.addProgram(service, ++lastId, title, int32_t(start.toSecsSinceEpoch()),
                                          int32_t(end.toSecsSinceEpoch()));
        // Holding each wrapper by pointer keeps earlier results valid when the vector grows. The
        // returned pointer is good until TearDown clears the vector.
        programmes.push_back(std::make_unique<ZRProgram>());
        // EXPECT and not ASSERT, because a fatal assertion returns without a value and this helper
        // has to return a pointer.
        EXPECT_TRUE(programmes.back()->init(over, 2));
        return programmes.back().get();
    }
    static QDateTime now() { return UiClock::now(); }

    // Time stands still until a test calls advance(), so now() gives the same value however long
    // the test takes.
    vemo_test::ManualUiClock clock;
    std::optional<vemo_test::CardContent> content;
    engine_test::FakeBroadcastPlugin plugin{"area.broadcast"};
    // Initialised from the plugin, so it must stay declared after it.
    engine_test::FakeService *service = plugin.addService(9, "Kanal Neun", 9);
    unsigned int lastId = 5000;
    std::vector<std::unique_ptr<ZRProgram>> programmes;
    QGraphicsScene scene;
    // Declared after the scene and so destroyed before it.
    QGraphicsWidget card;
};

// ---- name area

using NameAreaTest = AreaTest;

TEST_F(NameAreaTest, ShowsTheListsNameAndLogoOnceLaidOut) {
    CtxNameAreaWidget area(&card);
    ZRService *channel = content->channel(0);
    area.setMediaContent(channel, content->programme(0, 0));
    // The area accepts content before its layout exists, but has no name to show yet. The same
    // content is given again after initializeLayout() before the name is checked.
    EXPECT_EQ(area.getName(), QString()) << "nothing before the layout";
    area.initializeLayout();

    area.setMediaContent(channel, content->programme(0, 0));
    EXPECT_EQ(area.getName(), channel->getTitle());

    // Recordings and schedulings without title show the placeholder; another list its title,
    // even an empty one.
    PlainList untitled;
    // One area goes through the rows in turn, with the clip as the object each time, so the name
    // can depend on the list alone. The texts expected are the translation keys themselves.
    struct Case {
        MediaList *list;
        QString name;
    } cases[] = {
        {content->recordings(), content->recordings()->getTitle().isEmpty() ? "channel.info.name.notavailable"
                                                                            : content->recordings()->getTitle()},
        {content->schedulings(), content->schedulings()->getTitle().isEmpty() ? "channel.info.name.notavailable"
                                                                              : content->schedulings()->getTitle()},
        {&untitled, QString()},
        {nullptr, "channel.info.name.notavailable"},
    };
    // The first row works out its expectation from the title. Without this check a titled list
    // would pass too, and the placeholder would go untested.
    ASSERT_TRUE(content->recordings()->getTitle().isEmpty());
    for (const Case &c : cases) {
        area.setMediaContent(c.list, content->clip());
        EXPECT_EQ(area.getName(), c.name);
    }

    // Without a logo of its own the list's default logo shows, scaled into the square; a null
    // list shows none.
    untitled.setDefaultLogo(QPixmap(64, 32));
    area.setMediaContent(&untitled, nullptr);
    // Scaled with its proportions kept: 64 x 32 halves to 32 x 16, so the longer side fills the
    // square and the shorter one stays below it.
    EXPECT_EQ(area.getChannelIcon()->pixmap().size(), QSize(32, 16));
    area.setMediaContent(nullptr, content->clip());
    EXPECT_TRUE(area.getChannelIcon()->pixmap().isNull());
    EXPECT_EQ(area.getChannelIcon()->objectName(), "CtxNameAreaWidget-ChannelIcon");

    // The null list has just cleared the logo. Setting the plain list again gives reset()
    // something to remove.
    area.setMediaContent(&untitled, nullptr);
    area.reset();
    EXPECT_EQ(area.getName(), "channel.info.name.notavailable");
    EXPECT_TRUE(area.getChannelIcon()->pixmap().isNull());
}

TEST_F(NameAreaTest, TheFlipButtonAndAReleaseOnTheStripEachClickOnce) {
    // The setting has to be written before the area is built, as the icon size is checked on the
    // finished area.
    write("ctxmediacard.properties", "int:card-flip-icon-size:24\n");
    CtxNameAreaWidget area(&card);
    area.initializeLayout();
    QSignalSpy clicks(&area, &CtxCardMediaWidget::signal_clicked);
    area.getFlipButton()->click();
    EXPECT_EQ(clicks.size(), 1);
    // The press alone must not count. The click belongs to the release, which brings the total to
    // two together with the button's own click.
    sceneMouse(&area, QEvent::GraphicsSceneMousePress, QPointF(100, 10));
    EXPECT_EQ(clicks.size(), 1);
    sceneMouse(&area, QEvent::GraphicsSceneMouseRelease, QPointF(100, 10));
    EXPECT_EQ(clicks.size(), 2);
    // A smaller themed icon leaves the button at its least size.
    EXPECT_EQ(area.getIconProxy()->preferredSize(), QSizeF(24, 24));
    EXPECT_EQ(area.getFlipButton()->minimumSize(), QSizeF(32, 32));
    // An action that an area uses is set to NONE. This one keeps its code, so it is still free for
    // another receiver.
    Action action(nullptr, Action::ENTER);
    area.handleAction(&action);
    EXPECT_EQ(action.getAction(), Action::ENTER);
}

// ---- programme area

class ProgramAreaTest : public AreaTest {
protected:
    void SetUp() override {
        // The base comes first because the area is built as a child of the prepared card.
        AreaTest::SetUp();
        area = std::make_unique<CtxProgramInfoArea>(&card);
        area->initializeLayout();
    }
    void TearDown() override {
        // The area is destroyed while the card, the content and the programmes it was given still
        // exist.
        area.reset();
        AreaTest::TearDown();
    }
    QString timeText() const { return area->getProgressArea()->logic()->label()->text(); }
    int percent() const { return area->getProgressArea()->logic()->bar()->value(); }
    // True before the start and also after the end. The text is what tells the two apart, so tests
    // for either state check timeText() as well where it matters.
    bool waiting() const { return area->getProgressArea()->logic()->isStartsInMode(); }

    std::unique_ptr<CtxProgramInfoArea> area;
};

TEST_F(ProgramAreaTest, TitlesFitIntoTwoLines) {
    // This must be the font the area uses for its title, or the widths measured here would not
    // match the line breaks it picks.
    const QFontMetricsF metrics(ScreenGeometryUtils::getFont("Arial, 20, 1, 0", true));
    const int width = area->getTextWidth();
    ASSERT_EQ(width, 400 - 6 * 4);
    EXPECT_EQ(area->fitTitle("News"), "News");

    // Whole words up to the last separator that fits, then the rest on one elided line.
    const QString words = "Abendschau extra: Berichte aus Stadt-Land-Fluss und der ganzen weiten Welt, "
                          "mit Gästen, Musik und dem Wetter für morgen und übermorgen";
    QString line;
    // Repeats the search for the line break independently: each blank or hyphen is a candidate,
    // and the last one whose line still fits wins.
    for (qsizetype i = 0; i < words.size(); ++i) {
        if (words[i] != ' ' && words[i] != '-')
            continue;
        // The separator itself counts towards the width. The fraction is dropped before comparing,
        // so with a width of 376 a line of 375.9 fits and one of 376.0 does not.
        if (int(metrics.horizontalAdvance(words.left(i + 1))) >= width)
            break;
        line = words.left(i + 1);
    }
    // Guards the comparison below: with an empty first line it would check just the elided rest
    // and say nothing about the break.
    ASSERT_FALSE(line.isEmpty());
    const QString rest = metrics.elidedText(words.mid(line.size()).simplified(), Qt::ElideRight, width);
    EXPECT_TRUE(rest.endsWith(QChar(0x2026)));
    // The two parts are joined without a line feed. The separator stays as the last character of
    // the first line.
    EXPECT_EQ(area->fitTitle(words), line + rest);

    // A hyphen ends a line as a blank does.
    const QString hyphens = QString("Wort-").repeated(30);
    // Only the start is compared, since how many repeats fit depends on the font.
    EXPECT_TRUE(area->fitTitle(hyphens).startsWith("Wort-Wort-"));

    // One word too long: no first line, the word elided.
    const QString word = QString("Donaudampfschifffahrt").repeated(3);
    EXPECT_EQ(area->fitTitle(word), metrics.elidedText(word, Qt::ElideRight, width));

    // A first line too short for a separator before its end has none to end at.
    QGraphicsWidget narrow;
    // With the same 24 taken off for margins, a card 25 wide leaves 1 for text, less than a single
    // hyphen needs. The assertion below confirms it for the font in use.
    narrow.resize(25, 100);
    CtxProgramInfoArea small(&narrow);
    small.initializeLayout();
    ASSERT_LT(small.getTextWidth(), metrics.horizontalAdvance("-"));
    EXPECT_EQ(small.fitTitle("-"), metrics.elidedText("-", Qt::ElideRight, small.getTextWidth()));
}

TEST_F(ProgramAreaTest, TheTimeLineShowsStartEndAndTheTrueLength) {
    const QDate day = now().date();
    const QString hour = "program.info.progress.hour";
    const QString minute = "program.info.progress.minute";
    ASSERT_EQ(area->getTimeFormat(), "HH:mm");
    // The length comes from the full date and time, not from the clock times shown: 20:00 to 21:00
    // on the next day is 25 hours, not one. A unit that is zero is left out, so two full hours
    // show no minutes, and 59 seconds leave the brackets empty.
    struct Case {
        QDateTime start, end;
        QString text;
    } cases[] = {
        {QDateTime(day, QTime(23, 30)), QDateTime(day.addDays(1), QTime(0, 15)), "23:30 - 00:15 (45" + minute + ")"},
        {QDateTime(day, QTime(20, 0)), QDateTime(day, QTime(22, 0)), "20:00 - 22:00 (2" + hour + ")"},
        {QDateTime(day, QTime(20, 0)), QDateTime(day, QTime(20, 0, 59)), "20:00 - 20:00 ()"},
        {QDateTime(day, QTime(20, 0)), QDateTime(day.addDays(1), QTime(21, 0)), "20:00 - 21:00 (25" + hour + ")"},
    };
    for (const Case &c : cases) {
        area->setMediaContent(nullptr, programme(c.start, c.end, "Abend"));
        EXPECT_EQ(area->getTimeText(), c.text);
        EXPECT_EQ(area->getTitle(), "Abend");
    }
    // Without an object the title falls back to the placeholder and the time line is emptied, so
    // nothing of the last row remains.
    area->setMediaContent(nullptr, nullptr);
    EXPECT_EQ(area->getTitle(), "program.info.name.notavailable");
    EXPECT_EQ(area->getTimeText(), QString());
}

TEST_F(ProgramAreaTest, ProgressOnAirAheadAndEnded) {
    const QDateTime t = now();
    // 3599 of 3600 seconds are over, which is 99.97 percent. The value is cut to 99, so the bar is
    // not full while a second remains.
    area->setMediaContent(nullptr, programme(t.addSecs(-3599), t.addSecs(1)));
    EXPECT_FALSE(waiting());
    EXPECT_EQ(percent(), 99);
    EXPECT_EQ(timeText(), ProgressInfoAreaLogic::getTimeString(1));

    // The start second already belongs to the programme, with nothing of it elapsed.
    area->setMediaContent(nullptr, programme(t, t.addSecs(3600)));
    EXPECT_EQ(percent(), 0) << "at its first second";

    area->setMediaContent(nullptr, programme(t.addSecs(90), t.addSecs(3690)));
    EXPECT_TRUE(waiting());
    EXPECT_EQ(timeText(), "program.info.startsin" + ProgressInfoAreaLogic::getTimeString(90));

    // The end is exclusive: a programme ending exactly now counts as ended, not as on air with
    // zero seconds left.
    area->setMediaContent(nullptr, programme(t.addSecs(-3600), t));
    EXPECT_TRUE(waiting());
    EXPECT_EQ(timeText(), "program.info.ended");

    // A channel shows its name and leaves the progress as it was.
    area->setMediaContent(nullptr, programme(t.addSecs(-3599), t.addSecs(1)));
    area->setMediaContent(content->channels(), content->channel(1));
    EXPECT_EQ(area->getTitle(), "Kanal Zwei");
    EXPECT_EQ(area->getTimeText(), QString());
    EXPECT_FALSE(waiting());
    EXPECT_EQ(percent(), 99);
}

TEST_F(ProgramAreaTest, TheProgressMovesEverySecondOnlyWhileShown) {
    const QDateTime t = now();
    // 1800 of 3600 seconds, so the bar starts at 50.
    area->setMediaContent(nullptr, programme(t.addSecs(-1800), t.addSecs(1800)));
    EXPECT_EQ(percent(), 50);
    area->hide();
    // The clock takes milliseconds, so this is 900 seconds. The programme is then at 2700 of 3600,
    // but the hidden area does not follow.
    clock.advance(900 * 1000);
    EXPECT_EQ(percent(), 50) << "no tick while hidden";
    area->show();
    // The next tick works the value out from the clock and does not add a step to the old one:
    // 2701 of 3600 gives 75 at once, with the hidden time included.
    clock.advance(1000);
    EXPECT_EQ(percent(), 75);
    // 2701 + 900 = 3601 seconds, one past the end.
    clock.advance(900 * 1000);
    EXPECT_TRUE(waiting()) << "ended";
    area->reset();
    EXPECT_EQ(area->getTitle(), "program.info.name.notavailable");
}

TEST_F(ProgramAreaTest, ASwipeIsNoClick) {
    QSignalSpy clicks(area.get(), &CtxCardMediaWidget::signal_clicked);
    QSignalSpy swipes(area.get(), &CtxCardMediaWidget::signal_triggerSwipe);
    // Press and release at the same point make a plain click, the baseline for the swipe that
    // follows.
    sceneMouse(area.get(), QEvent::GraphicsSceneMousePress, QPointF(10, 10));
    sceneMouse(area.get(), QEvent::GraphicsSceneMouseRelease, QPointF(10, 10));
    EXPECT_EQ(clicks.size(), 1);
    EXPECT_EQ(swipes.size(), 0);
    sceneMouse(area.get(), QEvent::GraphicsSceneMousePress, QPointF(10, 10));
    // 990 to the right of the press, far beyond a click's tolerance. The release after it must add
    // no click, so that count stays at one.
    sceneMouse(area.get(), QEvent::GraphicsSceneMouseMove, QPointF(1000, 10));
    sceneMouse(area.get(), QEvent::GraphicsSceneMouseRelease, QPointF(1000, 10));
    EXPECT_EQ(clicks.size(), 1);
    ASSERT_EQ(swipes.size(), 1);
    // The spy holds just the pointer, so the gesture has to outlive the signal for this read to
    // work.
    EXPECT_EQ(swipes[0][0].value<SwipeGesture *>()->getSwipeDirection(), SwipeGesture::Right);
}

// ---- clip area

TEST_F(AreaTest, ClipAreaShowsTitleDetailsAndHidesTheCountOfRecordings) {
    CtxClipInfoArea area(&card);
    area.initializeLayout();
    EXPECT_EQ(area.preferredHeight(), 104);
    auto *main = static_cast<QGraphicsGridLayout *>(area.layout());
    // The cast relies on the area using a grid layout, with the text block in row 1, column 0.
    EXPECT_EQ(main->itemAt(1, 0)->preferredHeight(), 74) << "the text block";
    // Narrower than the card, which leaves 200 - 3 * 4 = 188 for the title.
    area.resize(200, 104);
    const QString viewCount0 = "clip.info.viewcount0";

    // One unbroken run of 200 letters is too wide for the title, so it must end in an ellipsis
    // whatever the font.
    content->clip()->getAvContent()->setName(std::string(200, 'x'));
    area.setMediaContent(content->favourites(), content->clip());
    const QString title = area.getTitleArea()->getText();
    EXPECT_TRUE(title.endsWith(QChar(0x2026)));
    EXPECT_LE(QFontMetricsF(ScreenGeometryUtils::getFont("Arial, 18, 1, 0", true)).horizontalAdvance(title),
              area.getTitleWidth());
    EXPECT_EQ(area.getTitleWidth(), 200 - 3 * 4);
    EXPECT_TRUE(area.getViewCountArea()->isVisibleTo(&area));

    // The rows run in order on one area and inherit its state. Null and reset come after a
    // recording and a scheduling have hidden the count, and it stays hidden until the clip brings
    // it back.
    struct Step {
        const char *what;
        MediaObject *object;
        bool reset;
        bool countShown;
    } steps[] = {
        {"recording", content->recording(), false, false},
        {"null", nullptr, false, false},
        {"scheduling", content->scheduling(), false, false},
        {"reset", nullptr, true, false},
        {"clip", content->clip(), false, true},
        {"active recording", content->activeRecording(), false, false},
    };
    for (const Step &s : steps) {
        SCOPED_TRACE(s.what);
        if (s.reset)
            area.reset();
        else
            area.setMediaContent(content->recordings(), s.object);
        EXPECT_EQ(area.getViewCountArea()->isVisibleTo(&area), s.countShown);
    }

    // Not a clip item after a clip: count 0, no uploader, the placeholder duration.
    area.setMediaContent(content->channels(), content->programme(0, 0));
    EXPECT_TRUE(area.getViewCountArea()->isVisibleTo(&area));
    EXPECT_EQ(area.getViewCountArea()->getText(), viewCount0);
    EXPECT_EQ(area.getUploaderArea()->getText(), QString());
    EXPECT_EQ(area.getDurationArea()->getText(), "clip.info.duration00:00:00");
    EXPECT_EQ(area.getTitleArea()->getText(), "Kanal Eins 0");

    // A clip without a length leaves the duration line out; one with a length shows it.
    ClipObject *clip = content->clip();
    // The clip's own length is kept and put back below. If it had none, 245 seconds stand in, so
    // the last check does run with a positive length.
    const int length = clip->getAvContent()->getDuration();
    clip->getAvContent()->setDuration(0);
    area.setMediaContent(content->recordings(), clip);
    EXPECT_FALSE(area.getDurationArea()->isVisibleTo(&area));
    clip->getAvContent()->setDuration(length > 0 ? length : 245);
    area.setMediaContent(content->recordings(), clip);
    EXPECT_TRUE(area.getDurationArea()->isVisibleTo(&area));
}

// ---- description area

TEST_F(AreaTest, DescriptionCutsWhereTheMetricsSay) {
    CtxDescriptionArea area(&card);
    area.resize(392, 120);
    // Must match the area's own font, as line count and elision are both worked out from its
    // metrics here.
    const QFont font = ScreenGeometryUtils::getFont("Arial, 15, 0, 0", true);
    const QFontMetrics metrics(font);
    const int lineWidth = 392 - 4 * 4;

    PlainList list;
    MediaObject *object = content->clip();
    object->getAvContent()->setDescription("Erste Zeile\nzweite Zeile");
    area.setMediaContent(&list, object);
    // The line feed turns into a blank, so the text wraps by width alone.
    EXPECT_EQ(area.getText(), "Erste Zeile zweite Zeile");
    EXPECT_EQ(area.elidedRest(), QString()) << "fits";
    EXPECT_EQ(area.fullLineCount(), 1);

    // A line is the last full one once the running height reaches 116 - (h + 0.5) - leading.
    const qreal step = metrics.leading() + metrics.height();
    const qreal cut = 116 - (metrics.height() + 0.5) - metrics.leading();
    int lines = 1;
    // Follows the rule with whole lines. With a height of 18 and no leading, the cut is 116 - 18.5
    // = 97.5. Five lines reach 90 and still fall short, the sixth reaches 108, so the result is 6.
    while (lines * step < cut)
        ++lines;
    // Sixty repeats are meant to run well past the space, so that full lines and an elided rest
    // both occur.
    const QString longText = QString("Lorem ipsum dolor sit amet ").repeated(60);
    object->getAvContent()->setDescription(longText.toStdString());
    area.setMediaContent(&list, object);
    EXPECT_EQ(area.fullLineCount(), lines);
    const QString rest = area.elidedRest();
    EXPECT_TRUE(rest.endsWith(QChar(0x2026)));
    EXPECT_LE(metrics.horizontalAdvance(rest), lineWidth);

    QImage image(392, 120, QImage::Format_ARGB32);
    image.fill(Qt::black);
    QPainter painter(&image);
    // Called directly without a view, so paint() gets neither style option nor widget and has to
    // do without them.
    area.paint(&painter, nullptr, nullptr);
    // The painter must let go of the image before it is compared.
    painter.end();
    // Just one differing pixel is needed. Comparing with a black image avoids a reference picture
    // that would change with the fonts.
    EXPECT_NE(image, [] {
        QImage black(392, 120, QImage::Format_ARGB32);
        black.fill(Qt::black);
        return black;
    }()) << "text painted";

    // An empty description and a missing object both lead to the same placeholder.
    object->getAvContent()->setDescription("");
    area.setMediaContent(&list, object);
    EXPECT_EQ(area.getText(), "description.info.notavailable");
    area.setMediaContent(&list, nullptr);
    EXPECT_EQ(area.getText(), "description.info.notavailable");
}

TEST_F(AreaTest, ArrowsBecomeOneSwipeEach) {
    CtxDescriptionArea area(&card);
    std::vector<int> directions;
    QObject::connect(&area, &CtxCardMediaWidget::signal_triggerSwipe, [&](SwipeGesture *gesture) {
        // The state is checked inside the handler, while the signal is being sent, since that is
        // when receivers look at it.
        EXPECT_EQ(gesture->state(), Qt::GestureFinished);
        directions.push_back(gesture->getSwipeDirection());
    });
    for (Action::Actions code : {Action::UP, Action::DOWN, Action::LEFT, Action::RIGHT, Action::ENTER}) {
        Action action(nullptr, code);
        area.handleAction(&action);
        // The four arrows are used up and become NONE. Enter raises no swipe and passes through
        // unchanged.
        EXPECT_EQ(action.getAction(), code == Action::ENTER ? Action::ENTER : Action::NONE);
    }
    EXPECT_EQ(directions, (std::vector<int>{1, 2, 3, 4}));
    // The first argument names the sender. An action that the area sent itself is left alone, so
    // it neither swipes nor is marked as used.
    Action own(&area, Action::UP);
    area.handleAction(&own);
    EXPECT_EQ(own.getAction(), Action::UP);
    EXPECT_EQ(directions.size(), 4u);
}

// ---- button area

class ButtonAreaTest : public AreaTest {
protected:
    // A key, the button focused after it (-1 none), and whether the area used it.
    struct Step {
        Action::Actions code;
        int focus;
        bool used;
    };
    // With no focus the button is null. The area's list holds no null entries, so the search gives
    // -1, the value the steps use for none.
    static int focused(CtxButtonArea *area) { return int(area->getButtons().indexOf(area->getFocusedButton())); }
    // The steps build on one another: each starts from the focus the previous one left, so their
    // order is part of the test.
    static void expectSteps(CtxButtonArea *area, std::initializer_list<Step> steps) {
        for (const Step &s : steps) {
            SCOPED_TRACE(::testing::Message() << s.code << " to " << s.focus);
            Action action(nullptr, s.code);
            area->handleAction(&action);
            EXPECT_EQ(focused(area), s.focus);
            EXPECT_EQ(action.getAction() == Action::NONE, s.used);
        }
    }
    void SetUp() override {
        AreaTest::SetUp();
        // Items take focus in an active scene. No view shows this one, so the activation is sent
        // by hand.
        QEvent activate(QEvent::WindowActivate);
        QCoreApplication::sendEvent(&scene, &activate);
    }
    // The area is a child of the card and is freed with it. Buttons keep the order of the types
    // given, and tests refer to them by that index.
    CtxButtonArea *makeArea(std::initializer_list<ButtonBase::ButtonType> types) {
        auto *area = new CtxButtonArea(&card);
        QList<ButtonBase *> buttons;
        for (ButtonBase::ButtonType type : types)
            buttons.append(ViewBarButtonFactory::getButton(type, area));
        area->setButtons(buttons);
        area->show();
        return area;
    }
    // The cast holds for the button types used here, which the factory builds as text and icon
    // buttons.
    static QString label(ButtonBase *button) { return static_cast<TextIconButton *>(button)->toolButton()->text(); }
};

TEST_F(ButtonAreaTest, GridsForOneTwoAndFiveButtons) {
    // One to four buttons fit the same frame of three separators. A fifth needs a further row,
    // which adds two separators and moves the last row index from 5 to 6.
    struct Case {
        std::vector<ButtonBase::ButtonType> types;
        int separators;
        int bottomRow;
    } cases[] = {
        {{ButtonBase::BUTTON_EXTRAS}, 3, 5},
        {{ButtonBase::BUTTON_EXTRAS, ButtonBase::BUTTON_FAVORITE_ADD}, 3, 5},
        {{ButtonBase::BUTTON_EXTRAS, ButtonBase::BUTTON_FAVORITE_ADD, ButtonBase::BUTTON_RECOMMEND,
          ButtonBase::BUTTON_RECORD_START, ButtonBase::BUTTON_RECORD_PLAY},
         5,
         6},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.types.size());
        auto *area = new CtxButtonArea(&card);
        QList<ButtonBase *> buttons;
        for (ButtonBase::ButtonType type : c.types)
            buttons.append(ViewBarButtonFactory::getButton(type, area));
        // The null goes in at the end of a copy, so the original list can serve as the expected
        // result.
        area->setButtons(QList<ButtonBase *>(buttons) << nullptr);
        ASSERT_EQ(area->getButtons(), buttons) << "a null entry is left out";
        QGraphicsGridLayout *grid = area->getLayout();
        EXPECT_EQ(area->getSeparators().size(), c.separators);
        // Buttons sit in the odd rows at columns 0 and 2, with separators in column 1 and in the
        // row between. The second is thus at (1, 2) and the fifth at (5, 0).
        EXPECT_EQ(grid->itemAt(1, 0), buttons[0]);
        EXPECT_NE(dynamic_cast<Separator *>(grid->itemAt(1, 1)), nullptr);
        EXPECT_NE(dynamic_cast<Separator *>(grid->itemAt(2, 0)), nullptr);
        EXPECT_NE(dynamic_cast<Separator *>(grid->itemAt(3, 1)), nullptr);
        if (buttons.size() > 1) {
            EXPECT_EQ(grid->itemAt(1, 2), buttons[1]);
        }
        if (buttons.size() == 5) {
            EXPECT_EQ(grid->itemAt(5, 0), buttons[4]);
            EXPECT_NE(dynamic_cast<Separator *>(grid->itemAt(5, 1)), nullptr);
        }
        EXPECT_EQ(grid->rowCount(), c.bottomRow + 1);
        // Deleting the area takes it off the card, so the next case starts without it.
        delete area;
    }
}

TEST_F(ButtonAreaTest, LabelsAndVisibilityFollowTheObject) {
    CtxButtonArea *area = makeArea({ButtonBase::BUTTON_FAVORITE_ADD, ButtonBase::BUTTON_RECORD_START,
                                    ButtonBase::BUTTON_RECORD_REMOVE, ButtonBase::BUTTON_EXTRAS});
    // Indexes follow the call above: 0 favourite, 1 record, 2 remove, 3 extras.
    const QList<ButtonBase *> &b = area->getButtons();
    ClipObject *recording = content->recording();
    ClipObject *active = content->activeRecording();
    // With both tags on one object, the row for it shows that the running recording decides the
    // label: stop, not start.
    active->getAvContent()->addTag(Tag("Recorded", "Recorded"));
    ZRProgram *scheduled = content->programme(0, 1);
    vemo_test::CardContent::setScheduled(scheduled, true);

    // The record label follows the object, while remove also depends on the list: the same
    // recording shows it in the recordings but not without a list. Playing hides remove, and in
    // the favourites it hides the favourite button too. The last row must stay last, because the
    // null check after the loop relies on its hidden button.
    struct Case {
        const char *what;
        MediaList *list;
        MediaObject *object;
        bool playing;
        const char *record;
        bool removeShown;
        bool favouriteShown;
    } cases[] = {
        {"recording", content->recordings(), recording, false, "button.record.start", true, true},
        {"recording playing", content->recordings(), recording, true, "button.record.start", false, true},
        {"active, also recorded", content->recordings(), active, false, "button.record.stop", true, true},
        {"scheduled programme", content->channel(0), scheduled, false, "button.scheduling.remove", false, true},
        {"clip", content->favourites(), content->clip(), false, "button.record.start", false, true},
        {"recording without list", nullptr, recording, false, "button.record.start", false, true},
        {"recording playing in favourites", content->favourites(), recording, true, "button.record.start", false,
         false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        c.object->getAvContent()->setPlaying(c.playing);
        area->setMediaContent(c.list, c.object);
        EXPECT_EQ(label(b[1]), c.record);
        EXPECT_EQ(b[2]->isVisibleTo(area), c.removeShown);
        EXPECT_EQ(b[0]->isVisibleTo(area), c.favouriteShown);
        // Several rows share the recording, so the flag is cleared before the next one.
        c.object->getAvContent()->setPlaying(false);
    }
    // A null object relabels and leaves visibility alone.
    area->setMediaContent(content->favourites(), nullptr);
    EXPECT_EQ(label(b[0]), "button.favorite.add");
    // Still hidden from the last row, where a recording was playing in the favourites.
    EXPECT_FALSE(b[0]->isVisibleTo(area));
}

TEST_F(ButtonAreaTest, AFavouritePressTogglesBeforeTheClickIsReported) {
    CtxButtonArea *area = makeArea({ButtonBase::BUTTON_FAVORITE_ADD, ButtonBase::BUTTON_EXTRAS});
    // Both signals write to one log, so it records their order as well as their content.
    QStringList log;
    QObject::connect(area, &CtxButtonArea::signal_notify,
                     [&](const QString &header, const QString &sub, const QString &) { log << header + "|" + sub; });
    QObject::connect(area, &CtxButtonArea::signal_buttonClicked,
                     [&](ButtonBase *button, MediaList *list, MediaObject *object) {
                         // The flag is read while the signal is being sent. That is how the log
                         // shows that the toggle came before the click. The second number is 1 for
                         // the favourites list, and -1 stands for no object.
                         log << QString("clicked %1 %2 %3")
                                    .arg(button->getType())
                                    .arg(list == content->favourites())
                                    .arg(object ? object->isFavorite() : -1);
                     });
    ClipObject *clip = content->clip();
    area->setMediaContent(content->favourites(), clip);
    // The start value is read and not assumed, so the expectations work from either state.
    const bool was = clip->isFavorite();
    area->getButtons()[0]->click();
    EXPECT_EQ(clip->isFavorite(), !was);
    EXPECT_EQ(log, QStringList({was ? "favoritecard.title.removed|Clip" : "favoritecard.title.added|Clip",
                                QString("clicked 11 1 %1").arg(!was)}));
    // The label names what the next press would do, the opposite of what was just done.
    EXPECT_EQ(label(area->getButtons()[0]), was ? "button.favorite.add" : "button.favorite.remove");

    // An object the list does not hold keeps its flag: the error goes out and the label stays.
    log.clear();
    const QString before = label(area->getButtons()[0]);
    ClipObject *outside = content->recording();
    const bool outsideWas = outside->isFavorite();
    area->setMediaContent(content->favourites(), outside);
    // Read after the new object is set, since that alone may change the label.
    const QString shown = label(area->getButtons()[0]);
    area->getButtons()[0]->click();
    EXPECT_EQ(outside->isFavorite(), outsideWas);
    EXPECT_EQ(label(area->getButtons()[0]), shown);
    // The failed toggle does not hold back the click: the error comes first and the click second.
    ASSERT_EQ(log.size(), 2);
    EXPECT_EQ(log[0], "favoritecard.title.error|favoritecard.heading.error");
    Q_UNUSED(before);

    // No content: the error, and the click still goes out.
    log.clear();
    area->reset();
    area->slot_buttonClicked(1);
    // Index 1 is the extras button and gives the one line expected. 7 and -1 lie outside the two
    // buttons and must do nothing.
    area->slot_buttonClicked(7);
    area->slot_buttonClicked(-1);
    EXPECT_EQ(log, QStringList({"clicked 10 0 -1"}));
}

TEST_F(ButtonAreaTest, NumberedActionsPressOnlyShownButtons) {
    CtxButtonArea *area =
        makeArea({ButtonBase::BUTTON_EXTRAS, ButtonBase::BUTTON_RECORD_REMOVE, ButtonBase::BUTTON_RECORD_PLAY});
    std::vector<int> pressed;
    QObject::connect(area, &CtxButtonArea::signal_buttonClicked,
                     [&](ButtonBase *button, MediaList *, MediaObject *) { pressed.push_back(button->getType()); });
    ClipObject *recording = content->recording();
    // Playing in the recordings hides the remove button, which makes a gap at index 1.
    recording->getAvContent()->setPlaying(true);
    area->setMediaContent(content->recordings(), recording);
    ASSERT_FALSE(area->getButtons()[1]->isVisibleTo(area));
    // Numbers go by position in the full list, hidden buttons included. Action 3 presses index 2
    // although just two buttons show, action 2 meets the hidden one, and action 4 is past the end.
    // The last two stay unused.
    struct Case {
        Action::Actions code;
        bool used;
    } cases[] = {{Action::ACTION1, true}, {Action::ACTION2, false}, {Action::ACTION3, true}, {Action::ACTION4, false}};
    for (const Case &c : cases) {
        Action action(nullptr, c.code);
        area->handleAction(&action);
        EXPECT_EQ(action.getAction() == Action::NONE, c.used) << c.code;
    }
    EXPECT_EQ(pressed, (std::vector<int>{ButtonBase::BUTTON_EXTRAS, ButtonBase::BUTTON_RECORD_PLAY}));
    recording->getAvContent()->setPlaying(false);
}

TEST_F(ButtonAreaTest, FocusMovesAlongTheButtons) {
    CtxButtonArea *area =
        makeArea({ButtonBase::BUTTON_FAVORITE_ADD, ButtonBase::BUTTON_RECOMMEND, ButtonBase::BUTTON_EXTRAS});
    // Arrows stop at the ends and keep the focus, while next and previous run off the end, clear
    // it and leave the action unused for someone else. From no focus, next enters at the first
    // button and previous at the last. Enter without focus does nothing, and back clears the focus
    // without using the action.
    expectSteps(area, {
                          {Action::FOCUS_NEXT, 0, true},     {Action::LEFT, 0, false},
                          {Action::FOCUS_NEXT, 1, true},     {Action::RIGHT, 2, true},
                          {Action::RIGHT, 2, false},         {Action::FOCUS_NEXT, -1, false},
                          {Action::FOCUS_PREVIOUS, 2, true}, {Action::LEFT, 1, true},
                          {Action::FOCUS_PREVIOUS, 0, true}, {Action::FOCUS_PREVIOUS, -1, false},
                          {Action::ENTER, -1, false},        {Action::FOCUS_NEXT, 0, true},
                          {Action::BACK, -1, false},
                      });
    // Enter presses the focused button; showing again clears the focus.
    QSignalSpy clicks(area, &CtxButtonArea::signal_buttonClicked);
    // Back has just cleared the focus, so two steps lead to index 1.
    Action next(nullptr, Action::FOCUS_NEXT);
    area->handleAction(&next);
    EXPECT_EQ(focused(area), 0);
    Action second(nullptr, Action::FOCUS_NEXT);
    area->handleAction(&second);
    EXPECT_EQ(focused(area), 1);
    Action enter(nullptr, Action::ENTER);
    area->handleAction(&enter);
    EXPECT_EQ(enter.getAction(), Action::NONE);
    ASSERT_EQ(clicks.size(), 1);
    EXPECT_EQ(clicks[0][0].value<ButtonBase *>(), area->getButtons()[1]);
    area->hide();
    area->show();
    EXPECT_EQ(focused(area), -1);
}

// The favourite and remove buttons are hidden while a recording plays in the favourites.
TEST_F(ButtonAreaTest, FocusPassesOverHiddenButtons) {
    CtxButtonArea *area = makeArea({ButtonBase::BUTTON_FAVORITE_ADD, ButtonBase::BUTTON_RECORD_START,
                                    ButtonBase::BUTTON_RECORD_REMOVE, ButtonBase::BUTTON_EXTRAS});
    ClipObject *recording = content->recording();
    recording->getAvContent()->setPlaying(true);
    area->setMediaContent(content->favourites(), recording);
    ASSERT_FALSE(area->getButtons()[0]->isVisibleTo(area));
    ASSERT_FALSE(area->getButtons()[2]->isVisibleTo(area));
    // Just indexes 1 and 3 are shown. Right goes from 1 straight to 3, and left at 1 is unused
    // although button 0 lies before it, because that one is hidden.
    expectSteps(area, {
                          {Action::FOCUS_NEXT, 1, true},     {Action::RIGHT, 3, true},
                          {Action::RIGHT, 3, false},         {Action::LEFT, 1, true},
                          {Action::LEFT, 1, false},          {Action::FOCUS_NEXT, 3, true},
                          {Action::FOCUS_NEXT, -1, false},   {Action::FOCUS_PREVIOUS, 3, true},
                          {Action::FOCUS_PREVIOUS, 1, true}, {Action::FOCUS_PREVIOUS, -1, false},
                      });
    recording->getAvContent()->setPlaying(false);
}

// ---- bottom area

TEST_F(AreaTest, BottomAreaShowsRecommendationsOrIndicators) {
    CtxRecommendationBottomArea area(&card);
    EXPECT_TRUE(area.getBatteryIndicator()->isVisibleTo(&area));
    // The count of two matters: the pair not shown has to leave the layout, as hiding it alone
    // would keep it among the items.
    const auto onlyShownPair = [&](QGraphicsLayoutItem *left, QGraphicsLayoutItem *right) {
        EXPECT_EQ(area.getLayout()->count(), 2);
        EXPECT_EQ(area.getLayout()->itemAt(0, 0), left);
        EXPECT_EQ(area.getLayout()->itemAt(0, 1), right);
    };
    ClipObject *clip = content->clip();
    clip->getAvContent()->setRecommendationsCount(3);
    area.setMediaContent(content->favourites(), clip);
    EXPECT_TRUE(area.getRecommendationButton()->isVisibleTo(&area));
    EXPECT_FALSE(area.getBatteryIndicator()->isVisibleTo(&area));
    EXPECT_EQ(area.getCountText()->getText(), "recommendation.info.count3");
    onlyShownPair(area.getRecommendationButton(), area.getCountText());

    // A negative count is treated like zero, as no recommendations.
    for (int count : {0, -1}) {
        clip->getAvContent()->setRecommendationsCount(count);
        area.setMediaContent(content->favourites(), clip);
        EXPECT_FALSE(area.getRecommendationButton()->isVisibleTo(&area));
        EXPECT_TRUE(area.getSignalIndicator()->isVisibleTo(&area));
        onlyShownPair(area.getBatteryIndicator(), area.getSignalIndicator());
    }

    clip->getAvContent()->setRecommendationsCount(5);
    area.setMediaContent(content->favourites(), clip);
    // A null object changes nothing here: the count of 5 and its button remain from the clip.
    area.setMediaContent(content->favourites(), nullptr);
    EXPECT_EQ(area.getRecommendationCount(), 5);
    EXPECT_TRUE(area.getRecommendationButton()->isVisibleTo(&area));

    // The indicators follow while hidden.
    struct Case {
        int signal;
        bool locked;
        bool noSignal;
        int level;
    } cases[] = {{45, false, true, 0}, {46, false, false, 46}, {10, true, false, 10}};
    // Without a lock, 45 still counts as no signal and 46 is the first level shown. A lock
    // overrides the limit, so even 10 is shown as a level.
    for (const Case &c : cases) {
        area.slot_updateIndicators(c.signal, 80, c.locked);
        IndicatorAreaLogic *signal = area.getSignalIndicator()->logic();
        // The error button may not exist until it is first needed, so a missing one counts as not
        // shown.
        EXPECT_EQ(signal->errorButton() && !signal->errorButton()->isHidden(), c.noSignal) << c.signal;
        if (!c.noSignal) {
            EXPECT_EQ(signal->bar()->value(), c.level);
        }
        EXPECT_EQ(area.getBatteryIndicator()->logic()->bar()->value(), 80);
    }
    // The first row had no signal, so the button exists by now and can be read even while hidden.
    EXPECT_EQ(area.getSignalIndicator()->logic()->errorButton()->text(), "error.info.nosignal");
}

TEST_F(AreaTest, RecommendersGoOutOnceAndDeletedContentAsNull) {
    CtxRecommendationBottomArea area(&card);
    std::vector<std::pair<MediaList *, MediaObject *>> sent;
    QObject::connect(&area, &CtxRecommendationBottomArea::signal_recommendersClicked,
                     [&](MediaList *list, MediaObject *object) { sent.emplace_back(list, object); });
    // Held by pointer so that the test can delete both while the area still refers to them.
    auto list = std::make_unique<PlainList>();
    auto object = std::make_unique<MediaObject>();
    area.setMediaContent(list.get(), object.get());
    area.getRecommendationButton()->click();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].first, list.get());
    EXPECT_EQ(sent[0].second, object.get());
    // Nothing tells the area directly that its content is gone. It has to notice the deletion by
    // itself and send null for both, not the old addresses.
    object.reset();
    list.reset();
    // The slot is called without a click, and the signal must still go out exactly once.
    area.slot_recommendersClicked();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[1].first, nullptr);
    EXPECT_EQ(sent[1].second, nullptr);
}

} // namespace
} // namespace card_area_test
