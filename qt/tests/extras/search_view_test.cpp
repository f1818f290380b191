// The clip search screen alone: the key table with the focus in the text input, on the back
// button or in a result list; the wheel; taps on entries and titles; the result lists' life.
#include <QGraphicsSceneWheelEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>

#include <gtest/gtest.h>

#include "extras/SearchView.h"
#include "extras/screen_fixture.h"
#include "log_capture.h"
#include "strip/PlaylistWidget.h"
#include "widgets/ButtonBase.h"
#include "widgets/GraphicsWidgetBar.h"
#include "widgets/ScrollAreaWidget.h"
#include "widgets/TextInputWidget.h"
#include "widgets/ZRListWidget.h"

namespace search_view_test {
namespace {

// Drives a search view in a bare scene and reads back what it does. The key and wheel tests put
// the focus in a known place, send one event to the view and then ask where the focus went. Slots
// connected in SetUp() turn the view's signals into a counter and lists that the tests compare.
// The enum names the starting places: place() sets one up, and where() gives the outcome as text.
// The two row places use the first result list, so addResults() has to run before place() for
// them.
enum class At {
    Input,
    Back,
    Row0,
    Row2
};

class SearchViewTest : public extras_screen_test::ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        view = new SearchView;
        scene.addItem(view);
        view->show();
        // The lambdas are connected without a context object, so these connections last until the
        // view itself is deleted.
        QObject::connect(view, &SearchView::signal_backButtonClicked, [this] { ++backs; });
        QObject::connect(view, &SearchView::signal_newSearch, [this](const QString &text) { searched << text; });
        // signal_play is overloaded for a single clip and a whole list, so qOverload has to pick
        // one. A null clip is recorded as "null" instead of being dereferenced, so a wrong
        // emission fails a comparison and does not crash.
        QObject::connect(view, qOverload<ClipObject *>(&SearchView::signal_play),
                         [this](ClipObject *clip) { played << (clip ? clip->getTitle() : QStringLiteral("null")); });
        QObject::connect(view, qOverload<PlaylistObject *>(&SearchView::signal_play),
                         [this](PlaylistObject *list) { playedLists << list; });
    }
    void TearDown() override {
        // Deleting the item also takes it out of the scene, so this has to come before the base
        // class tears its own parts down.
        delete view;
        ScreenTest::TearDown();
    }
    // Keeps only the newest playlist in results. After two calls results is the second list, while
    // the first is reachable only through its widget.
    PlaylistWidget *addResults(int clips = 5) {
        results = playlistWith(PlaylistObject::ROLE_LAST_SEARCH, clips);
        view->addPlaylist(results);
        return view->playlistWidgets().last();
    }
    // Starts from the view's own initial focus each time, sets the text, and only then moves the
    // focus on, so the text is the same whatever the starting place.
    void place(At at, const QString &text) {
        view->setInitialFocus();
        view->textInput()->lineEdit()->setText(text);
        if (at == At::Back)
            view->widgetBar()->setFocusToWidget(view->backButton());
        if (at == At::Row0 || at == At::Row2) {
            PlaylistWidget *list = view->playlistWidgets().first();
            // The bar gives up its focus first; where() asks the input and the back button before
            // the lists and would otherwise still name one of them.
            view->widgetBar()->resetFocus();
            view->scrollArea()->setFocusToWidget(list, false);
            list->listWidget()->setCurrentRow(at == At::Row2 ? 2 : 0);
        }
    }
    // Gives "input", "back", "row N" with N counted from 0, or "none" when none of these has the
    // focus. The key table expects "none" after Enter in the input.
    std::string where() const {
        if (view->textInput()->hasFocus())
            return "input";
        if (view->backButton()->hasFocus())
            return "back";
        for (PlaylistWidget *list : view->playlistWidgets())
            if (list->listWidget()->hasFocus())
                return "row " + std::to_string(list->getCurrentRow());
        return "none";
    }

    SearchView *view = nullptr;
    strip_test::CountingPlaylist *results = nullptr;
    int backs = 0;
    QStringList searched;
    QStringList played;
    QList<PlaylistObject *> playedLists;
};

TEST_F(SearchViewTest, KeyTable) {
    // One key press: the starting place, text and results, the action sent, and what must be true
    // afterwards. A codeAfter of NONE means that the view consumed the action; the original code
    // means that it was passed on.
    struct Case {
        const char *name;
        At at;
        const char *text;
        bool withResults;
        Action::Actions code;
        // Tells a key that repeats from a fresh press. On the empty input a fresh BACK leaves and
        // a held one does not, while from a list even a held one leaves.
        bool held;
        std::string focusAfter;
        Action::Actions codeAfter;
        int backs;
        QStringList searched;
        QStringList played;
    };
    const Action::Actions kNone = Action::NONE;
    // Rows count from 0 and clip titles from 1, so Enter on row 2 plays "Clip 3". The text "Katzen
    // & Hunde " keeps its trailing blank and its ampersand all the way to the search signal.
    const Case cases[] = {
        {"back with text keeps editing", At::Input, "ab", true, Action::BACK, false, "input", kNone, 0, {}, {}},
        {"back on the empty input leaves", At::Input, "", true, Action::BACK, false, "input", kNone, 1, {}, {}},
        {"a held Backspace that emptied the input stays",
         At::Input,
         "",
         true,
         Action::BACK,
         true,
         "input",
         kNone,
         0,
         {},
         {}},
        {"back from a list leaves", At::Row2, "ab", true, Action::BACK, true, "row 2", kNone, 1, {}, {}},
        {"back from the back button leaves", At::Back, "ab", true, Action::BACK, false, "back", kNone, 1, {}, {}},
        {"up on row 0 goes to the input", At::Row0, "ab", true, Action::UP, false, "input", kNone, 0, {}, {}},
        {"up inside a list", At::Row2, "ab", true, Action::UP, false, "row 1", kNone, 0, {}, {}},
        {"up in the input stays", At::Input, "ab", true, Action::UP, false, "input", kNone, 0, {}, {}},
        {"down from the input to the results", At::Input, "ab", true, Action::DOWN, false, "row 0", kNone, 0, {}, {}},
        {"down from the input without results", At::Input, "ab", false, Action::DOWN, false, "input", kNone, 0, {}, {}},
        {"down inside a list", At::Row0, "ab", true, Action::DOWN, false, "row 1", kNone, 0, {}, {}},
        {"right at the end of the text", At::Input, "ab", true, Action::RIGHT, false, "back", kNone, 0, {}, {}},
        {"left from the back button", At::Back, "ab", true, Action::LEFT, false, "input", kNone, 0, {}, {}},
        {"left in the input stays (the title takes no focus)",
         At::Input,
         "ab",
         true,
         Action::LEFT,
         false,
         "input",
         kNone,
         0,
         {},
         {}},
        {"enter searches the whole text",
         At::Input,
         "Katzen & Hunde ",
         true,
         Action::ENTER,
         false,
         "none",
         kNone,
         0,
         {"Katzen & Hunde "},
         {}},
        {"enter on the empty input asks nothing", At::Input, "", false, Action::ENTER, false, "none", kNone, 0, {}, {}},
        {"enter on the back button leaves", At::Back, "ab", true, Action::ENTER, false, "back", kNone, 1, {}, {}},
        {"enter on a list plays its row",
         At::Row2,
         "ab",
         true,
         Action::ENTER,
         false,
         "row 2",
         kNone,
         0,
         {},
         {"Clip 3"}},
        {"quit is left to the shell",
         At::Input,
         "ab",
         true,
         Action::CLOSE_ZORBI,
         false,
         "input",
         Action::CLOSE_ZORBI,
         0,
         {},
         {}},
        {"play is consumed", At::Row2, "ab", true, Action::PLAY, false, "row 2", kNone, 0, {}, {}},
        {"volume is consumed", At::Input, "ab", true, Action::INCREASE_VOLUME, false, "input", kNone, 0, {}, {}},
        {"digits are consumed", At::Input, "ab", true, Action::NUMERIC_INPUT, false, "input", kNone, 0, {}, {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one view, so result lists of the previous case must go first; otherwise
        // "down from the input without results" would find a list to enter.
        view->reset();
        if (c.withResults)
            addResults();
        place(c.at, QString::fromUtf8(c.text));
        // The records are cleared after place(), so that only what handleAction() causes is
        // counted.
        backs = 0;
        searched.clear();
        played.clear();
        auto sent = action(c.code, c.held);
        view->handleAction(sent.get());
        EXPECT_EQ(where(), c.focusAfter);
        EXPECT_EQ(sent->getAction(), c.codeAfter);
        EXPECT_EQ(backs, c.backs);
        EXPECT_EQ(searched, c.searched);
        EXPECT_EQ(played, c.played);
    }
}

TEST_F(SearchViewTest, AnActionOfTheViewItselfIsLeftAlone) {
    place(At::Input, QString());
    // BACK on the empty input would normally leave and raise backs to 1. With the view as the
    // source, the code must stay BACK and backs must stay 0.
    Action own(view, Action::BACK);
    view->handleAction(&own);
    EXPECT_EQ(own.getAction(), Action::BACK);
    EXPECT_EQ(backs, 0);
}

TEST_F(SearchViewTest, TheWheelMovesTheSelectionOfTheFocusedList) {
    addResults();
    struct Case {
        int delta;
        int row;
    };
    // Only the sign of the delta counts, one row per event: from row 2, 120 and 1 both lead to row
    // 1, -120 and -1 both to row 3. A delta of 0 counts as a turn downwards.
    for (const Case c : {Case{120, 1}, Case{-120, 3}, Case{0, 3}, Case{-1, 3}, Case{1, 1}}) {
        SCOPED_TRACE(c.delta);
        // Puts the selection back on row 2, so each turn is measured from the same row and not
        // from where the last one ended.
        place(At::Row2, QString());
        QGraphicsSceneWheelEvent wheel(QEvent::GraphicsSceneWheel);
        wheel.setDelta(c.delta);
        wheel.setOrientation(Qt::Vertical);
        QCoreApplication::sendEvent(view, &wheel);
        EXPECT_EQ(where(), "row " + std::to_string(c.row));
    }
    // Without a focused list a turn goes nowhere.
    view->reset();
    place(At::Input, QStringLiteral("x"));
    QGraphicsSceneWheelEvent wheel(QEvent::GraphicsSceneWheel);
    wheel.setDelta(-120);
    QCoreApplication::sendEvent(view, &wheel);
    EXPECT_EQ(where(), "input");
}

TEST_F(SearchViewTest, TapsPlayEntriesAndTitlesButTapAndHoldDoesNothing) {
    PlaylistWidget *list = addResults(3);
    emit list->signal_tapGesture(results->getObjectAt(1));
    EXPECT_EQ(played, QStringList{results->getObjectAt(1)->getTitle()});
    list->titleClicked();
    EXPECT_EQ(playedLists, QList<PlaylistObject *>{results});
    list->handleTapAndHoldGesture(list->listWidget()->item(0));
    emit list->signal_tapGesture(nullptr);
    // Both sizes are still 1: neither the tap and hold nor the tap without a clip added a record,
    // not even a "null" one.
    EXPECT_EQ(played.size(), 1);
    EXPECT_EQ(playedLists.size(), 1);
}

TEST_F(SearchViewTest, ResultListsComeFocusedAndGoDeleted) {
    // QPointer becomes null when its widget is destroyed, which lets the test see the deletion
    // without touching freed memory.
    QPointer<PlaylistWidget> first = addResults(2);
    EXPECT_EQ(first->listWidget()->count() >= 2, true);
    EXPECT_EQ(first->width(), ScreenGeometryUtils::getDefaultUnitWidth());
    QPointer<PlaylistWidget> second = addResults(1);
    ASSERT_EQ(view->playlistWidgets().size(), 2);
    EXPECT_GT(second->x(), first->x());
    // Adding the second list must not take the focus from the first one.
    EXPECT_EQ(view->scrollArea()->getFocusWidget(), first.data());
    EXPECT_TRUE(view->containsPlaylist(results));
    view->reset();
    // No events are sent by the test after reset(), so the widgets have to be gone by the time it
    // returns.
    EXPECT_TRUE(first.isNull());
    EXPECT_TRUE(second.isNull());
    EXPECT_FALSE(view->containsPlaylist(results));

    LogCapture log;
    view->addPlaylist(nullptr);
    EXPECT_EQ(view->createPlaylistWidget(nullptr, 10, 10), nullptr);
    EXPECT_TRUE(view->playlistWidgets().isEmpty());
    // The two calls with a null playlist write two log lines between them. The preview calls come
    // after this count and are not part of it.
    EXPECT_EQ(log.lines().size(), 2);
    // A preview for a list no result list shows, or of another role, is dropped.
    view->setPreviewImage(results, nullptr);
    view->setPreviewImage(nullptr, nullptr);
}

} // namespace
} // namespace search_view_test
