// The extras pages and view offscreen on the theme's defaults: the information page (height,
// logo and removal signals of its list, connected once however often it is refilled), the
// related-videos page (swipes, picture clicks, bad input, the notice without streaming) and the
// view's tab and close-button navigation.
#include <QGraphicsScene>
#include <QLabel>
#include <QSignalSpy>
#include <QTextEdit>
#include <QToolButton>

#include <gtest/gtest.h>

#include "cards/ScmRecommenderListWidget.h"
#include "extras/ExtrMediaInfoPage.h"
#include "extras/ExtrMediaInfoWidget.h"
#include "extras/ExtrRelatedVideosPage.h"
#include "extras/ExtrasView.h"
#include "extras/PreviewImageWidget.h"
#include "extras/extras_fixture.h"
#include "log_capture.h"
#include "widgets/Action.h"
#include "widgets/SwipeGesture.h"
#include "widgets/TabGraphicsWidget.h"

namespace extras_pages_test {
namespace {

using extras_test::filled;

// Only the user and the plugin name are set, and the plugin name is the same for each call, so
// entries differ by user alone.
SocialMediaRecommendation recommendation(const QString &user) {
    SocialMediaRecommendation made;
    made.userName = user;
    made.pluginName = QStringLiteral("Plauder");
    return made;
}

// Adds nothing to the shared fixture; the name groups the information page's tests in the test
// report.
class InformationPage : public extras_test::ExtrasTest {};

// The page is as high as its content (the picture and its spacing counted while shown), never
// lower than the recommenders list.
TEST_F(InformationPage, HeightIsTheContentOrTheListWhicheverIsHigher) {
    // With the picture shown the page adds 247 to the information's height: 300 gives 547, 200
    // gives 447 and so falls back to the list's 500, and 253 meets 500 exactly. Without the
    // picture nothing is added, so 300 gives 500 and 620 stays 620.
    const struct {
        bool preview;
        int info, expected;
    } cases[] = {
        {true, 300, 547}, {true, 200, 500}, {true, 253, 500}, {false, 300, 500}, {false, 620, 620},
    };
    for (const auto &c : cases) {
        // Each case gets a page of its own, so a height reached in one case cannot carry over into
        // the next.
        ExtrMediaInfoPage page(properties());
        page.setPreferredPageHeight(500);
        page.showPreviewImageWidget(c.preview);
        page.socialMediaAvailable(false);
        // The expected values rest on this 500. The list has to take the preferred height even
        // though its column was just switched off, so a mismatch ends the test here rather than in
        // the comparisons below.
        ASSERT_EQ(page.recommenderList()->height(), 500);
        // The signal is sent by hand with the case's number, which keeps the result independent of
        // fonts and of how a text would wrap.
        emit page.infoWidget()->signal_heightChanged(c.info);
        EXPECT_EQ(page.minimumHeight(), c.expected) << c.info << (c.preview ? " with picture" : "");
        EXPECT_EQ(page.height(), c.expected);
    }
}

// The list's signals reach the page once, however often the page is emptied and filled again.
TEST_F(InformationPage, RefillingConnectsTheListOnce) {
    extras_test::LogoPlaylist *list = playlist();
    ClipObject *first = clip(list, "Eins");
    ClipObject *second = clip(list, "Zwei");
    ExtrMediaInfoPage page(properties());
    page.showPreviewImageWidget(true);
    // The rounds alternate between the two clips, even ones showing the first and odd ones the
    // second, so each refill is a real change of object within the same list. The last round, i =
    // 9, leaves the second clip on the page.
    for (int i = 0; i < 10; ++i) {
        page.reset();
        page.setMediaContent(list, i % 2 ? first : second);
    }
    // The count covers connections, not distinct receiving objects, so a connection left behind by
    // one of the ten rounds would raise it above 1.
    EXPECT_EQ(list->logoReceivers(), 1);
    EXPECT_EQ(list->removalReceivers(), 1);

    // A logo for another object changes nothing; the shown clip's becomes the picture.
    page.setMediaContent(list, first);
    // The signal names only a list and an object and carries no picture, so the logo has to be in
    // the playlist's map before the signal is sent. No clip had a logo until now, which is why the
    // page's picture is still null.
    list->logos[second] = filled(QSize(320, 240), Qt::red);
    emit list->signal_logoUpdated(list, second);
    EXPECT_TRUE(page.previewImage()->shownPixmap().isNull());
    list->logos[first] = filled(QSize(320, 240), Qt::green);
    emit list->signal_logoUpdated(list, first);
    ASSERT_FALSE(page.previewImage()->shownPixmap().isNull());
    // The logo is one flat colour, so scaling it to the picture's size leaves the colour as it was
    // and a single pixel is enough to tell the green logo from the red one.
    EXPECT_EQ(page.previewImage()->shownPixmap().toImage().pixel(5, 5), qRgb(0, 255, 0));

    // Another list takes the page's attention.
    extras_test::LogoPlaylist *other = playlist("Andere");
    page.setMediaContent(other, clip(other, "Drei"));
    // Zero here matters as much as the one below: a list that is no longer shown must not be able
    // to change or empty the page.
    EXPECT_EQ(list->logoReceivers(), 0);
    EXPECT_EQ(other->logoReceivers(), 1);
}

// The signals are sent by hand and the clips stay in the list, so both pointers remain valid for
// the comparisons after each signal.
TEST_F(InformationPage, TheShownObjectLeavingItsListEmptiesThePage) {
    extras_test::LogoPlaylist *list = playlist();
    ClipObject *shown = clip(list, "Gezeigt");
    ClipObject *other = clip(list, "Anderer");
    list->logos[shown] = filled(QSize(320, 240), Qt::green);
    ExtrMediaInfoPage page(properties());
    page.showPreviewImageWidget(true);
    page.socialMediaAvailable(true);
    page.setMediaContent(list, shown);
    page.setRecommenders({recommendation(QStringLiteral("anna"))});
    // Makes sure there is an entry to lose; otherwise the count of 0 further down would also hold
    // for a list that was never filled.
    ASSERT_EQ(page.recommenderList()->getList()->count(), 1);

    // The leaving of a neighbour must not touch the page: only the removal of the object on show
    // empties it.
    emit list->signal_objectIsToRemoved(list, other);
    EXPECT_EQ(page.getCurrentObject(), shown);

    emit list->signal_objectIsToRemoved(list, shown);
    // Emptying has to reach each part: the current object, the picture and its widget, the
    // recommenders and the description, which falls back to the text for missing data.
    EXPECT_EQ(page.getCurrentObject(), nullptr);
    EXPECT_TRUE(page.previewImage()->shownPixmap().isNull());
    EXPECT_TRUE(page.previewImage()->isHidden());
    EXPECT_EQ(page.recommenderList()->getList()->count(), 0);
    EXPECT_EQ(page.infoWidget()->description()->toPlainText(), QStringLiteral("extras.info.nodata"));
}

// The programme page has no picture: logos of programmes never reach it.
TEST_F(InformationPage, WithoutPictureLogosChangeNothing) {
    // The picture is never switched on for this page. Both ways in are tried, a direct call with a
    // valid pixmap and the channel's logo signal, and neither may show anything.
    ExtrMediaInfoPage page(properties());
    page.setMediaContent(content->channel(0), content->programme(0, 0));
    page.setPreviewImage(filled(QSize(320, 240), Qt::red));
    emit content->channel(0)->signal_logoUpdated(content->channel(0), content->programme(0, 0));
    EXPECT_TRUE(page.previewImage()->shownPixmap().isNull());
    EXPECT_TRUE(page.previewImage()->isHidden());

    // Columns are put in once and taken out once.
    page.socialMediaAvailable(true);
    // Repeating the same value must change nothing, so that one call with false is enough to take
    // the column out again.
    page.socialMediaAvailable(true);
    EXPECT_TRUE(page.hasRecommenderColumn());
    page.socialMediaAvailable(false);
    page.socialMediaAvailable(false);
    EXPECT_FALSE(page.hasRecommenderColumn());
}

class RelatedPage : public extras_test::ExtrasTest {};

TEST_F(RelatedPage, SwipesAskForTheNeighbouringClip) {
    ExtrRelatedVideosPage page(properties());
    QSignalSpy previous(&page, &ExtrRelatedVideosPage::signal_selectPrevious);
    QSignalSpy next(&page, &ExtrRelatedVideosPage::signal_selectNext);
    // The page moves against the finger: a swipe to the right asks for the previous clip and one
    // to the left for the next. Vertical swipes ask for neither.
    const struct {
        SwipeGesture::direction direction;
        int previous, next;
    } cases[] = {
        {SwipeGesture::Right, 1, 0},
        {SwipeGesture::Left, 0, 1},
        {SwipeGesture::Up, 0, 0},
        {SwipeGesture::Down, 0, 0},
    };
    for (const auto &c : cases) {
        // The spies live through all cases, so they are emptied first and each count belongs to
        // one swipe.
        previous.clear();
        next.clear();
        SwipeGesture swipe;
        // The gesture is built here and handed straight to the page, so no touch events are
        // needed.
        swipe.setSwipeDirection(c.direction);
        page.swipeTriggered(&swipe);
        EXPECT_EQ(previous.count(), c.previous) << c.direction;
        EXPECT_EQ(next.count(), c.next) << c.direction;
    }
}

TEST_F(RelatedPage, ShowsAClipOfThePlaylistWithItsPicture) {
    extras_test::LogoPlaylist *list = playlist();
    ClipObject *first = clip(list, "Eins");
    ClipObject *second = clip(list, "Zwei");
    list->logos[first] = filled(QSize(320, 240), Qt::green);
    ExtrRelatedVideosPage page(properties());
    page.streamingServicesAvailable(true);
    QSignalSpy clicked(&page, &ExtrRelatedVideosPage::signal_previewImageClicked);

    // An empty page's picture click names nothing.
    page.previewImage()->signal_clicked();
    ASSERT_EQ(clicked.count(), 1);
    EXPECT_EQ(clicked[0][1].value<MediaObject *>(), nullptr);

    page.setMediaContent(list, first);
    EXPECT_TRUE(page.hasMediaContent());
    EXPECT_FALSE(page.previewImage()->shownPixmap().isNull());
    page.previewImage()->signal_clicked();
    EXPECT_EQ(clicked[1][0].value<MediaList *>(), list);
    EXPECT_EQ(clicked[1][1].value<MediaObject *>(), first);

    // A logo of another clip changes nothing; a null logo of the shown clip clears the picture.
    emit list->signal_logoUpdated(list, second);
    EXPECT_FALSE(page.previewImage()->shownPixmap().isNull());
    // Without an entry in the map the playlist returns a null pixmap, so the next signal for the
    // shown clip brings an empty logo.
    list->logos.erase(first);
    emit list->signal_logoUpdated(list, first);
    EXPECT_TRUE(page.previewImage()->shownPixmap().isNull());

    // Height: the picture always counts.
    page.setPreferredPageHeight(500);
    emit page.infoWidget()->signal_heightChanged(300);
    // The picture has just been cleared, yet its 247 still count: 300 + 247 = 547. With 200 the
    // sum is 447, so the preferred 500 holds.
    EXPECT_EQ(page.minimumHeight(), 547);
    emit page.infoWidget()->signal_heightChanged(200);
    EXPECT_EQ(page.minimumHeight(), 500);

    page.reset();
    EXPECT_FALSE(page.hasMediaContent());
    // Emptying the page must also drop its connection, or a later logo signal would reach a page
    // without content.
    EXPECT_EQ(list->logoReceivers(), 0);
}

TEST_F(RelatedPage, NullListsAndObjectsAreReported) {
    extras_test::LogoPlaylist *list = playlist();
    ClipObject *shown = clip(list, "Eins");
    list->logos[shown] = filled(QSize(320, 240), Qt::green);
    ExtrRelatedVideosPage page(properties());
    page.setMediaContent(list, shown);
    const QString description = page.infoWidget()->description()->toPlainText();
    // The cases run in this order on one page, each starting from what the one before left. A null
    // list leaves the content in place, a null object takes it away, and a channel with its
    // programme counts as content although the page reports the list as invalid.
    const struct {
        MediaList *list;
        MediaObject *object;
        const char *line;
        bool content;
    } cases[] = {
        {nullptr, shown, "setMediaContent() - invalid media list", true},
        {list, nullptr, "setMediaContent() - invalid media object", false},
        {content->channel(0), content->programme(0, 0), "updateView() - invalid list", true},
    };
    for (const auto &c : cases) {
        // The capture lasts for one case, so exactly one line may come from each call. Only the
        // end of the line is compared, which leaves room for whatever the log puts before it.
        LogCapture log;
        page.setMediaContent(c.list, c.object);
        ASSERT_EQ(LogCapture::lines().size(), 1) << c.line;
        EXPECT_TRUE(LogCapture::lines().front().endsWith(QString::fromLatin1(c.line))) << c.line;
        EXPECT_EQ(page.hasMediaContent(), c.content) << c.line;
    }
    // The picture stays as it was for a list that is no playlist.
    EXPECT_FALSE(page.previewImage()->shownPixmap().isNull());
    // The information column does follow the new object, unlike the picture, so its text is no
    // longer the first clip's.
    EXPECT_NE(page.infoWidget()->description()->toPlainText(), description);
}

TEST_F(RelatedPage, WithoutStreamingOnlyTheNotice) {
    ExtrRelatedVideosPage page(properties());
    page.streamingServicesAvailable(false);
    page.socialMediaAvailable(true);
    // Ends the test here if there is no notice, since the lines below search it for labels.
    ASSERT_NE(page.notice(), nullptr);
    QStringList texts;
    // Labels without text are skipped, and the rest are compared as an ordered list, so both the
    // wording and the sequence count.
    for (QLabel *label : page.notice()->findChildren<QLabel *>())
        if (!label->text().isEmpty())
            texts << label->text();
    EXPECT_EQ(texts,
              (QStringList{QStringLiteral("Feature not available"), QStringLiteral("Streaming Plugin is not loaded"),
                           QStringLiteral("This feature is not available in this version")}));
    EXPECT_FALSE(page.hasInfoColumn());
    // Social media was switched on above, but the missing streaming wins: neither column may stand
    // beside the notice.
    EXPECT_FALSE(page.hasRecommenderColumn());
    EXPECT_TRUE(page.recommenderList()->isHidden());

    // With streaming: the information column, once.
    ExtrRelatedVideosPage streaming(properties());
    streaming.streamingServicesAvailable(true);
    streaming.streamingServicesAvailable(true);
    streaming.socialMediaAvailable(true);
    EXPECT_TRUE(streaming.hasInfoColumn());
    EXPECT_TRUE(streaming.hasRecommenderColumn());
    EXPECT_EQ(streaming.notice(), nullptr);
    // A column put in twice would raise this count, which the two checks for the columns alone
    // would not notice.
    EXPECT_EQ(streaming.layout()->count(), 3);
}

// A view with two pages in an active scene: embedded widgets take the focus only there.
class ExtrasViewTest : public extras_test::ExtrasTest {
protected:
    // The base class goes first because the view needs the theme's properties. The activation
    // event stands in for a real window, without which the close button could not take the focus
    // that the tests read.
    void SetUp() override {
        ExtrasTest::SetUp();
        view = new ExtrasView(properties());
        scene.addItem(view);
        QEvent activate(QEvent::WindowActivate);
        QCoreApplication::sendEvent(&scene, &activate);
        first.setObjectName(QStringLiteral("first"));
        second.setObjectName(QStringLiteral("second"));
    }
    void TearDown() override {
        // The pages are members of this fixture and not on the heap, so the view has to give them
        // back before it is deleted, or it would try to delete them as well.
        view->releasePages();
        delete view;
        ExtrasTest::TearDown();
    }
    std::string where() const {
        // The focus is asked first, because a page can still be the current one while the close
        // button has the focus.
        if (view->closeButton()->hasFocus())
            return "close";
        return view->getCurrentPage() ? view->getCurrentPage()->objectName().toStdString() : "none";
    }
    // Returns the action's code after the view has handled it: NONE means it was consumed, the
    // same code means it was left alone.
    int act(Action::Actions code, QObject *sender = nullptr) {
        Action action(sender, code);
        view->handleAction(&action);
        return action.getAction();
    }

    QGraphicsScene scene;
    ExtrasView *view = nullptr;
    QWidget first, second;
};

TEST_F(ExtrasViewTest, NextAndPreviousWalkTheTabsAndTheCloseButton) {
    // Both ends hold: going on from the close button stays there, and going back from the first
    // page stays on it. Without a second tab the close button follows the first page directly.
    const struct {
        bool secondTab;
        std::vector<std::pair<char, std::string>> steps;
    } cases[] = {
        {true, {{'>', "second"}, {'>', "close"}, {'>', "close"}, {'<', "second"}, {'<', "first"}, {'<', "first"}}},
        // One tab (no streaming): between the page and the close button.
        {false, {{'>', "close"}, {'<', "first"}, {'<', "first"}, {'>', "close"}}},
    };
    for (const auto &c : cases) {
        // Takes the pages of the case before out of the view, so that the same two widgets can be
        // added again.
        view->releasePages();
        view->addTab(QStringLiteral("Eins"), &first);
        if (c.secondTab)
            view->addTab(QStringLiteral("Zwei"), &second);
        view->setPage(&first);
        for (const auto &[key, expected] : c.steps) {
            key == '>' ? view->nextPage() : view->prevPage();
            EXPECT_EQ(where(), expected) << key << (c.secondTab ? " two tabs" : " one tab");
        }
    }
}

TEST_F(ExtrasViewTest, EnterClosesOnlyOnTheCloseButtonAndEverythingIsConsumed) {
    view->addTab(QStringLiteral("Eins"), &first);
    QSignalSpy closed(view, &ExtrasView::signal_closeButtonClicked);
    QSignalSpy pages(view, &ExtrasView::signal_pageChanged);

    // The page is in front and not the close button, so the key is consumed without closing
    // anything.
    EXPECT_EQ(act(Action::ENTER), Action::NONE);
    EXPECT_EQ(closed.count(), 0);
    EXPECT_EQ(act(Action::LEFT), Action::NONE);
    // An action that names the view as its sender comes back unchanged.
    EXPECT_EQ(act(Action::ENTER, view), Action::ENTER) << "the view's own";

    view->nextPage();
    ASSERT_EQ(where(), "close");
    EXPECT_EQ(act(Action::ENTER), Action::NONE);
    EXPECT_EQ(closed.count(), 1);
    // Closing by call sends the same signal as the button, so the count goes from 1 to 2.
    view->closeView();
    EXPECT_EQ(closed.count(), 2);

    // The page already shown is reported again.
    pages.clear();
    view->setPage(&first);
    view->setPage(&first);
    EXPECT_EQ(pages.count(), 2);
    // This page was never added, so the call sends no signal and the count stays at 2.
    view->setPage(&second);
    EXPECT_EQ(pages.count(), 2) << "not a tab";
}

TEST_F(ExtrasViewTest, TheBandBelowIsKeptForTheStrip) {
    view->resize(1280, 720);
    view->addBottomMarginWidget(150);
    // The band's height is taken from the tabs: 720 - 150 leaves them 570, and a band of 0 gives
    // them the full 720 again.
    EXPECT_EQ(view->bottomSpacer()->geometry().height(), 150);
    EXPECT_EQ(int(view->tabWidget()->geometry().height()), 720 - 150);
    view->addBottomMarginWidget(0);
    EXPECT_EQ(int(view->tabWidget()->geometry().height()), 720);
    EXPECT_EQ(view->closeButton()->text(), QStringLiteral("button.close"));
    EXPECT_EQ(view->tabWidget()->getCornerWidget(), view->closeButton());
}

} // namespace
} // namespace extras_pages_test
