/*
 * Checks the card that lists related clips under a search field, first alone and then through its
 * controller. A playlist set on the card becomes rows, actions move between the field and the
 * list, and a choice leaves as a clip signal while typed text leaves as a search. The controller
 * tests add a fake notifier, whose signal is emitted from another thread as the engine would do it
 * and must pass through the event loop before the card changes. The playlist holds one entry that
 * is no clip, so row numbers and playlist positions differ in these tests.
 */
#include <memory>
#include <thread>

#include <gtest/gtest.h>

#include <QListWidget>
#include <QTextEdit>

#include "cards/CtxRelatedContentCard.h"
#include "cards/CtxRelatedContentCardCtrl.h"
#include "list_card_fixture.h"
#include "log_capture.h"
#include "strip/strip_fixture.h"
#include "vemo_test/qt_input.h"
#include "widgets/TextIconButton.h"
#include "vemo_test/qt_render.h"

namespace related_card_test {
namespace {

using list_card_test_support::FakeStreamingNotifier;
using list_card_test_support::ListCardTest;

// Clips over the engine's content fakes, in a theme folder with quick transitions and the
// video service's logo.
class RelatedCardTest : public strip_test::StripTest {
protected:
    void SetUp() override {
        StripTest::SetUp();
        // The spies below store clip pointers as signal arguments and read them back by type, for
        // which the type has to be registered.
        qRegisterMetaType<ClipObject *>();
        write("ctxbasecard.properties", "int:SD_fade_duration:1\n");
        QImage logo(16, 16, QImage::Format_RGB32);
        logo.fill(Qt::red);
        // QImage::save() makes no folders, so the path has to exist before the logo is saved over
        // this empty file.
        write("channelicons/youtube-logo.png", "");
        logo.save(folder() + "channelicons/youtube-logo.png", "PNG");
        holder.resize(460, 380);
        // Built after the theme files are in place, so that it finds the short fade and the logo.
        card = std::make_unique<CtxRelatedContentCard>(&holder);
        related = playlist();
        first = clip(related, "First");
        // Sits between the clips on purpose: "Second" is row 1 of the card but entry 2 of the
        // playlist, which exposes code that uses a row number as a playlist index.
        channel(related, "Not a clip", 7);
        second = clip(related, "Second");
        third = clip(related, "Third");
    }
    // The card goes before the base fixture clears up, since the playlist it shows comes from
    // there.
    void TearDown() override {
        card.reset();
        StripTest::TearDown();
    }
    // Returns the code the action holds afterwards: NONE if the card used it up, the original code
    // if it lets it pass.
    int act(Action::Actions code, QObject *sender = nullptr) { return ListCardTest::act(*card, code, sender); }
    QStringList rows() const { return ListCardTest::texts(card->getList()); }

    QGraphicsWidget holder;
    std::unique_ptr<CtxRelatedContentCard> card;
    strip_test::CountingPlaylist *related = nullptr;
    ClipObject *first = nullptr;
    ClipObject *second = nullptr;
    ClipObject *third = nullptr;
};

TEST_F(RelatedCardTest, ClipsBecomeRowsWithTheFieldFocused) {
    card->setPlaylist(related);
    EXPECT_EQ(rows(), (QStringList{"First", "Second", "Third"})) << "the entry that is no clip gets no row";
    EXPECT_EQ(card->getList()->currentRow(), 0);
    EXPECT_TRUE(card->searchFieldHasFocus());
    EXPECT_TRUE(card->getList()->item(0)->font().bold());
    ASSERT_TRUE(vemo_test::picturesShown());
    EXPECT_FALSE(card->getList()->item(0)->icon().isNull());
    // The list takes no keyboard focus of its own. Up and down reach it as actions, and the card
    // keeps track of whether the field or the list is in use.
    EXPECT_EQ(card->getList()->focusPolicy(), Qt::NoFocus);
    EXPECT_FALSE(card->getSearchField()->isReadOnly());
    EXPECT_EQ(card->getSearchField()->objectName(), "CtxRelatedContentCard-Header");
}

// Dragging the search field's selected text would run an event loop of its own until the drop,
// inside whatever step the press came in.
TEST_F(RelatedCardTest, TheSearchFieldsTextIsNotDraggedOut) {
    card->setPlaylist(related);
    QTextEdit *field = card->getSearchField();
    field->setPlainText(QStringLiteral("Musik am Abend"));
    EXPECT_FALSE(vemo_test::dragSelectedText(field)) << "a drag began";
    EXPECT_TRUE(field->textCursor().hasSelection()) << "the move selects";
}

TEST_F(RelatedCardTest, ActionTable) {
    // A row gives the starting place, the action sent and what must hold afterwards. Moving up
    // from row 0 changes the focus but not the row, and moving down at row 2, the last one, does
    // not wrap round.
    struct Case {
        const char *name;
        bool fieldFocused;
        int startRow;
        Action::Actions code;
        int leftCode;
        int row;
        bool focusAfter;
    } cases[] = {
        {"back in the field passes", true, 0, Action::BACK, Action::BACK, 0, true},
        {"up on row 0 goes to the field", false, 0, Action::UP, Action::NONE, 0, true},
        {"up from row 2", false, 2, Action::UP, Action::NONE, 1, false},
        {"down leaves the field", true, 0, Action::DOWN, Action::NONE, 1, false},
        {"down at the end", false, 2, Action::DOWN, Action::NONE, 2, false},
        {"quitting passes", true, 0, Action::CLOSE_ZORBI, Action::CLOSE_ZORBI, 0, true},
        {"info is swallowed", true, 1, Action::INFO, Action::NONE, 1, true},
        {"left is swallowed", false, 1, Action::LEFT, Action::NONE, 1, false},
        {"a digit is swallowed", true, 1, Action::NUMERIC_INPUT, Action::NONE, 1, true},
        {"play is swallowed", false, 1, Action::PLAY, Action::NONE, 1, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        card->reset();
        card->setPlaylist(related);
        card->getList()->setCurrentRow(c.startRow);
        // The field has the focus after setPlaylist(), and DOWN is what takes it away. That also
        // moves the row, from 0 to 1 for example, so the starting row is set a second time.
        if (!c.fieldFocused)
            act(Action::DOWN), card->getList()->setCurrentRow(c.startRow);
        ASSERT_EQ(card->searchFieldHasFocus(), c.fieldFocused);
        EXPECT_EQ(act(c.code), c.leftCode);
        EXPECT_EQ(card->getList()->currentRow(), c.row);
        EXPECT_EQ(card->searchFieldHasFocus(), c.focusAfter);
    }
    // An action that names the card as its sender is left as it is, although UP from elsewhere is
    // used up in the table above.
    EXPECT_EQ(act(Action::UP, card.get()), Action::UP) << "the card's own action";
}

TEST_F(RelatedCardTest, BackOutsideTheFieldEmptiesTheCardAndAsksToClose) {
    card->setPlaylist(related);
    // Leaves the field first, because BACK inside it is passed on and would not close the card.
    act(Action::DOWN);
    QSignalSpy back(card.get(), &CtxListCard::signal_cancelButtonClicked);
    EXPECT_EQ(act(Action::BACK), Action::NONE);
    EXPECT_EQ(back.size(), 1);
    EXPECT_EQ(card->getList()->count(), 0);
    // Not just the rows go: the card must also let go of the playlist.
    EXPECT_EQ(card->getPlaylist(), nullptr);
}

TEST_F(RelatedCardTest, OkPlaysTheClipOfTheRowItself) {
    QSignalSpy chosen(card.get(), &CtxRelatedContentCard::signal_clipClicked);
    card->setPlaylist(related);
    // From row 0 down to row 1, which is "Second". The playlist's own entry 1 is the one that is
    // no clip.
    act(Action::DOWN);
    ASSERT_EQ(card->getList()->currentRow(), 1);
    EXPECT_EQ(act(Action::ENTER), Action::NONE);
    ASSERT_EQ(chosen.size(), 1);
    EXPECT_EQ(chosen.at(0).at(0).value<ClipObject *>(), second) << "not the entry at the row's index";
    EXPECT_EQ(card->getList()->count(), 0) << "a choice empties the card";

    card->setPlaylist(related);
    act(Action::DOWN);
    // The click makes row 2 the chosen one. Its clip then leaves the playlist while the row still
    // stands, and the OK button must notice this before it plays anything.
    emit card->getList()->itemClicked(card->getList()->item(2));
    related->removeObject(third);
    LogCapture log;
    card->getOkButton()->click();
    EXPECT_EQ(chosen.size(), 1) << "a clip gone from its playlist is not played";
    EXPECT_EQ(LogCapture::lines().size(), 1);
    // The playlist has given the clip up, so the test has to delete it.
    delete third;
}

TEST_F(RelatedCardTest, APlaylistThatWentAwayIsNotRead) {
    QSignalSpy chosen(card.get(), &CtxRelatedContentCard::signal_clipClicked);
    auto *gone = playlist();
    clip(gone, "Gone");
    card->setPlaylist(gone);
    act(Action::DOWN);
    // Destroys the playlist made last, which is the one on the card. The card must then report
    // null instead of keeping a pointer to it.
    lists.pop_back();
    EXPECT_EQ(card->getPlaylist(), nullptr);
    card->getOkButton()->click();
    EXPECT_EQ(chosen.size(), 0);
}

TEST_F(RelatedCardTest, SearchesTakeTheTypedTextAndNeverABlankOne) {
    QSignalSpy search(card.get(), &CtxRelatedContentCard::signal_newSearch);
    // Both ways to search are covered, the OK button and the ENTER action, with rows in the list
    // and without. Blank text sends nothing and leaves the focus in the field for another try.
    struct Case {
        bool filled;
        QString typed;
        bool viaOk;
        int searches;
        bool focusAfter;
    } cases[] = {
        {true, "cats <b>& dogs", false, 1, false}, {true, "  ", false, 0, true}, {true, "news", true, 1, false},
        {false, "empty list", true, 1, false},     {false, "", true, 0, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        search.clear();
        card->reset();
        if (c.filled)
            card->setPlaylist(related);
        card->setSearchText();
        card->getSearchField()->setPlainText(c.typed);
        if (c.viaOk)
            card->getOkButton()->click();
        else
            EXPECT_EQ(act(Action::ENTER), Action::NONE);
        // Has to be an ASSERT, as the next step reads the first recorded search.
        ASSERT_EQ(search.size(), c.searches);
        if (c.searches) {
            // The text goes out exactly as typed, with "<b>&" neither escaped nor stripped, and
            // the field is emptied after it.
            EXPECT_EQ(search.at(0).at(0).toString(), c.typed);
            EXPECT_TRUE(card->getSearchField()->toPlainText().isEmpty());
        }
        EXPECT_EQ(card->searchFieldHasFocus(), c.focusAfter);
    }
}

// ---- the controller

class RelatedControlTest : public RelatedCardTest {
protected:
    // Adds the controller with a card of its own. The tests below look at that card through
    // shown(), not at the one of the base fixture.
    void SetUp() override {
        RelatedCardTest::SetUp();
        control = std::make_unique<CtxRelatedContentCardCtrl>();
        control->initialize();
        control->setNotifier(&notifier);
        notifier.related = {related};
    }
    void TearDown() override {
        control.reset();
        RelatedCardTest::TearDown();
    }
    CtxRelatedContentCard &shown() { return *control->getRelatedCard(); }
    // Emitting on a second thread makes Qt queue the call for a receiver that lives in this one.
    // The join makes sure it has been posted, and processEvents() delivers it; without that last
    // step the card would not have changed yet.
    void announceFromEngine(NtfStreaming &from) {
        std::thread engine([&] { emit from.signal_relatedContentUpdated(); });
        engine.join();
        QCoreApplication::processEvents();
    }

    FakeStreamingNotifier notifier;
    std::unique_ptr<CtxRelatedContentCardCtrl> control;
};

TEST_F(RelatedControlTest, ResultsReachTheCardOnlyWhileItIsShown) {
    announceFromEngine(notifier);
    // An announcement made while the card is hidden is dropped and not kept for later: the card is
    // filled only by the next one, after it is shown.
    EXPECT_EQ(shown().getList()->count(), 0) << "hidden: ignored";
    MediaObject *programme = first;
    control->showRelatedCard(related, programme);
    // Showing the card for a programme starts the search at once, with the programme's title in
    // it.
    EXPECT_EQ(notifier.searches, QStringList{"related:First:2"});
    EXPECT_TRUE(shown().searchFieldHasFocus());
    announceFromEngine(notifier);
    EXPECT_EQ(ListCardTest::texts(shown().getList()), (QStringList{"First", "Second", "Third"}));
    notifier.related.clear();
    announceFromEngine(notifier);
    EXPECT_EQ(shown().getList()->count(), 3) << "no related playlist: the card keeps its rows";
}

TEST_F(RelatedControlTest, ASecondNotifierReplacesTheFirst) {
    // Hides the fixture's clip of the same name within this test.
    FakeStreamingNotifier second;
    control->setNotifier(&second);
    control->showRelatedCard();
    announceFromEngine(notifier);
    EXPECT_EQ(shown().getList()->count(), 0);
    second.related = {related};
    announceFromEngine(second);
    EXPECT_EQ(shown().getList()->count(), 3);
    // Taking the notifier away also makes the controller let go of this local object, which is
    // destroyed before the controller is.
    control->setNotifier(nullptr);
    control->showRelatedCard(related, first);
    EXPECT_TRUE(second.searches.isEmpty()) << "no notifier, no search";
}

TEST_F(RelatedControlTest, TypedSearchesGoOutAsOneKeyword) {
    control->showRelatedCard();
    shown().getSearchField()->setPlainText("dogs and cats");
    EXPECT_EQ(ListCardTest::act(*control, Action::ENTER), Action::NONE);
    // The three words stay together as one entry and are not split at the blanks.
    EXPECT_EQ(notifier.searches, (QStringList{"keywords:dogs and cats:2"}));
    EXPECT_EQ(control->getKeywords(), QStringList{"dogs and cats"});
    // Called directly, since the card already holds blank text back. The controller has to refuse
    // it as well.
    control->slot_newSearch("  ");
    EXPECT_EQ(notifier.searches.size(), 1) << "a blank search is not sent";
}

TEST_F(RelatedControlTest, AChosenClipHidesTheCardAndGoesToThePlayer) {
    QSignalSpy played(control.get(), &CtxRelatedContentCardCtrl::signal_clipClicked);
    control->showRelatedCard(related, first);
    announceFromEngine(notifier);
    // Handling an action changes its code, so each step needs a fresh object. DOWN goes to row 1
    // and ENTER then chooses "Second".
    Action down(nullptr, Action::DOWN), enter(nullptr, Action::ENTER);
    control->handleAction(&down);
    control->handleAction(&enter);
    ASSERT_EQ(played.size(), 1);
    EXPECT_EQ(played.at(0).at(0).value<ClipObject *>(), second);
    EXPECT_FALSE(control->getCardWidget()->isVisible());
    EXPECT_EQ(shown().getList()->count(), 0);
    Action later(nullptr, Action::DOWN);
    control->handleAction(&later);
    EXPECT_EQ(later.getAction(), Action::DOWN) << "hidden: actions pass";
}

TEST_F(RelatedControlTest, BackHidesTheCardAndReportsIt) {
    // The spy is in place before the card is shown, so the two signals expected at the end cover
    // showing and hiding together.
    QSignalSpy changed(control.get(), &CtxBaseCardControl::signal_visibilityChanged);
    control->showRelatedCard(related, first);
    announceFromEngine(notifier);
    Action down(nullptr, Action::DOWN), back(nullptr, Action::BACK);
    control->handleAction(&down);
    control->handleAction(&back);
    EXPECT_EQ(back.getAction(), Action::NONE);
    EXPECT_FALSE(control->getCardWidget()->isVisible());
    EXPECT_EQ(changed.size(), 2) << "the hide at once, and the controller's own, as hideCard reports";
}

} // namespace
} // namespace related_card_test
