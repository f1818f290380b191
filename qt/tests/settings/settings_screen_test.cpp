// The settings screen and its view control over the interface's option groups and fake
// notifiers: the tabs it builds and when, OK, cancel and back, the actions it lets through to
// the shell and the key navigation among editors, buttons and tabs.
#include <QCheckBox>
#include <QGraphicsView>
#include <QLabel>
#include <QListWidget>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include <gmock/gmock.h>

#include "bridge/BasePluginCfgObject.h"
#include "bridge/UIOptionGroupHandler.h"
#include "bridge/UIOptionList.h"
#include "settings/SettingsCheckBoxWidget.h"
#include "settings/SettingsScanConfigurationWidget.h"
#include "settings/SettingsView.h"
#include "settings/SettingsViewControl.h"
#include "settings_fixture.h"
#include "vemo_test/notifier_fakes.h"
#include "vemo_test/qt_input.h"
#include "vemo_test/ui_fakes.h"
#include "widgets/ButtonBase.h"
#include "widgets/KineticScroller.h"
#include "widgets/TabGraphicsWidget.h"

namespace settings_screen_test {
namespace {

using ::testing::ElementsAre;

// Sets up options, notifiers and a control, but neither configures nor shows it. The tests call
// configure() and show() themselves, because when the pages get built is part of what they check.
class ScreenTest : public SettingsTest {
protected:
    void SetUp() override {
        SettingsTest::SetUp();
        // The manual clock is in place before the screen is built and goes only after the view and
        // the control, so the screen never runs without it.
        clock.emplace();
        group.reset(UIOptionGroup::createUIOptionGroup(QStringLiteral("UI_options"), QStringLiteral("ui")));
        // Filed out of order on purpose: the tabs follow the category numbers.
        location = add(UIOption::TYPE_SCAN_CONFIGURATION, "settings.option.id.location",
                       {"Finland", "France", "Germany"}, "France", UIOption::CATEGORY_TELEVISION);
        radio = add(UIOption::TYPE_BOOLEAN, "settings.option.id.hide.radio", {}, QString(), UIOption::CATEGORY_GENERAL);
        language = add(UIOption::TYPE_LANGUAGE, "settings.option.id.audio.language", {"fin", "swe"}, "fin",
                       UIOption::CATEGORY_LANGUAGE);
        // There is no editor for an integer option, so this one must leave no trace: the first
        // test counts three editors for four options.
        add(UIOption::TYPE_INTEGER, "settings.option.id.no.editor", {}, QString(), UIOption::CATEGORY_GENERAL);
        handler.addUIOptionGroup(group.get());
        settings.setOptionGroupHandler(&handler);
        settings.setVersionString(QStringLiteral("1.2.3"));
        // The notifiers are split over two configuration objects, so that a test can hold back the
        // settings and update notifiers by leaving out the system one.
        broadcast.addNotifier(&scan);
        broadcast.addNotifier(&receiver);
        system.addNotifier(&settings);
        system.addNotifier(&update);
        build();
    }
    void TearDown() override {
        // The view goes before the control whose scene it shows. The group leaves the handler
        // before it is freed, as the handler was given a plain pointer.
        view.reset();
        control.reset();
        handler.removeUIOptionGroup(group.get());
        group.reset();
        clock.reset();
        SettingsTest::TearDown();
    }
    UIOption *add(UIOption::UIOptionType type, const char *id, const QStringList &values, const QString &value,
                  UIOption::UIOptionCategory category) {
        UIOption *made = option(type, QString::fromLatin1(id), values, value, category);
        group->addOption(made);
        // The fixture's option() has just put the new option at the end of options. Giving up that
        // ownership before the entry is removed keeps the option from being deleted while the
        // group holds it.
        options.back().release(); // the group's now
        options.pop_back();
        return made;
    }
    void build() {
        control = std::make_unique<SettingsViewControl>();
        // Connected before initView(), so that nothing the control sends is missed. The receiver
        // of the signal has to delete the action, so only its code is kept.
        QObject::connect(control.get(), &AbstractViewControl::signal_handleAction, [this](Action *action) {
            // The control must name itself as the sender, since its filter recognises its own
            // requests by that.
            EXPECT_EQ(action->getSender(), control.get());
            actions.push_back(action->getAction());
            delete action;
        });
        control->initView();
    }
    // Without the system object the control gets neither the settings nor the update notifier,
    // which is how the first test holds back the building of the pages.
    void configure(bool withSystem = true) {
        QList<AbstractPluginCfgObject *> configurations{&broadcast};
        if (withSystem)
            configurations.append(&system);
        control->configurationUpdated(&configurations);
    }
    // Shows the screen in an active graphics view, as the shell does.
    void show() {
        view = std::make_unique<QGraphicsView>();
        view->resize(1920, 1080);
        control->start(view.get(), false);
        view->show();
        // A widget has the keyboard focus only in an active window, so without these calls the
        // focus checks in the key test would fail.
        view->activateWindow();
        QApplication::setActiveWindow(view.get());
        QCoreApplication::processEvents();
    }
    QStringList tabTitles() {
        QStringList titles;
        QListWidget *list = screen()->tabs()->titleList();
        for (int i = 0; i < list->count(); ++i)
            titles << list->item(i)->data(TabGraphicsWidget::TitleRole).toString();
        return titles;
    }
    SettingsView *screen() { return control->view(); }
    // Returns the first editor of the type, or null before the pages have been built.
    template <class Editor> Editor *editor() {
        for (SettingsWidget *widget : screen()->widgets())
            if (auto *found = qobject_cast<Editor *>(widget))
                return found;
        return nullptr;
    }
    int currentTab() {
        // The tabs know their page by a more general type, hence the cast. The result is the place
        // in pages(), or -1 if the current page is not among them.
        return screen()->pages().indexOf(static_cast<SettingsPage *>(screen()->tabs()->getCurrentPage()));
    }
    // Sends an action without a sender, as if it came from outside, and returns the code that is
    // left for the shell: NONE when the screen used it up or held it back. The code is read before
    // the local action goes out of scope.
    int act(Action::Actions code) {
        Action action(nullptr, code);
        return control->handleAction(&action)->getAction();
    }
    bool radioValue() {
        bool value = false;
        radio->getValue(&value);
        return value;
    }

    std::optional<vemo_test::ManualUiClock> clock;
    std::unique_ptr<UIOptionGroup> group;
    UIOptionGroupHandler handler;
    UIOption *location = nullptr, *radio = nullptr, *language = nullptr;
    vemo_test::FakeNtfScan scan;
    vemo_test::FakeNtfReceiver receiver;
    vemo_test::FakeNtfSettings settings;
    // Declared before update, which is given its address on construction.
    vemo_test::CallLog log;
    vemo_test::FakeNtfUpdate update{&log};
    // The configuration objects come after the notifiers they are given, so they are destroyed
    // first.
    BasePluginCfgObject broadcast{QStringLiteral("broadcast"), QStringLiteral("dvbt"),
                                  AbstractPluginCfgObject::BROADCAST};
    BasePluginCfgObject system{QStringLiteral("system"), QStringLiteral("system"), AbstractPluginCfgObject::SYSTEM};
    std::unique_ptr<SettingsViewControl> control;
    std::unique_ptr<QGraphicsView> view;
    std::vector<int> actions;
};

// Three showings in a row: one without the system notifiers builds nothing, one with them builds
// the tabs, and one after a stop adds none.
TEST_F(ScreenTest, PagesAreBuiltOnceAtTheFirstShowingWithBothNotifiers) {
    configure(false);
    show();
    EXPECT_FALSE(control->settingsCreated());
    EXPECT_TRUE(tabTitles().isEmpty());
    configure();
    // Started again without a stop in between: the control must build its pages on this call
    // although the screen is already showing.
    control->start(view.get(), false);
    // The option tabs follow the category numbers, although the television option was filed first.
    // After them come the fixed pages.
    EXPECT_THAT(tabTitles(), ElementsAre("settings.category.general.title", "settings.category.language.title",
                                         "settings.category.television.title", "About", "settings.tab.update",
                                         "settings.tab.receiver"));
    EXPECT_EQ(screen()->widgets().size(), 3u); // the integer option has no editor
    // The editor sits on the third page, which shows that options go to the tab of their category
    // and not in the order of filing.
    EXPECT_EQ(editor<SettingsScanConfigurationWidget>()->parentWidget(), screen()->pages()[2]);

    // Built once: a receiver notifier of the network kind arriving later adds nothing.
    control->stop();
    control->start(view.get(), false);
    EXPECT_EQ(tabTitles().size(), 6);
}

TEST_F(ScreenTest, AReceiverNotifierAfterTheFirstShowingAddsNoTab) {
    // Taken out before configure(), so the notifier is missing at the one moment when the pages
    // are built. Bringing it back later must change neither the tabs nor the null widget.
    broadcast.removeNotifier(&receiver);
    configure();
    show();
    EXPECT_EQ(tabTitles().size(), 5);
    broadcast.addNotifier(&receiver);
    configure();
    control->start(view.get(), false);
    EXPECT_EQ(tabTitles().size(), 5);
    EXPECT_EQ(screen()->receiverWidget(), nullptr);
}

// Works on the view directly, without configuring or showing, so the pages come from these calls
// alone.
TEST_F(ScreenTest, NoTabBelowCategoryOne) {
    UIOptionList list;
    list.addOption(radio);
    screen()->createOptionPage(0, &list);
    screen()->createOptionPage(-3, &list);
    EXPECT_TRUE(screen()->pages().isEmpty());
    UIOptionList empty;
    // An empty list still makes a tab, so the two calls above were refused for their category
    // number and not for what they held.
    screen()->createOptionPage(2, &empty);
    EXPECT_THAT(tabTitles(), ElementsAre("settings.category.language.title"));
}

// An action from outside passes unchanged if it is on the control's list and turns into NONE if it
// is not. The table leaves out back and the arrow keys, which have tests of their own.
TEST_F(ScreenTest, TheControlLetsOnlyItsListOfActionsThroughToTheShell) {
    configure();
    show();
    struct Case {
        Action::Actions code;
        bool passes;
    } cases[] = {{Action::ACTION1, true},         {Action::ACTION2, true},
                 {Action::SET_VOLUME, true},      {Action::INCREASE_VOLUME, true},
                 {Action::DECREASE_VOLUME, true}, {Action::NEXT_CHANNEL, true},
                 {Action::PREV_CHANNEL, true},    {Action::MUTE, true},
                 {Action::PREVIOUS_VIEW, true},   {Action::CLOSE_ZORBI, true},
                 {Action::ENTER, true},           {Action::PLAY, false},
                 {Action::SHOW_ESG, false},       {Action::SHOW_SETTINGS, false},
                 {Action::START_SCAN, false},     {Action::INFO, false},
                 {Action::SHOW_RECORDINGS, false}};
    for (const Case &c : cases)
        EXPECT_EQ(act(c.code), c.passes ? c.code : Action::NONE) << c.code;
    // Filtering must not make the control send requests of its own.
    EXPECT_TRUE(actions.empty());
    // Its own requests come back through the filter unchanged.
    for (Action::Actions code : {Action::PREVIOUS_VIEW, Action::START_SCAN}) {
        // START_SCAN was held back above when it had no sender. With the control as sender it
        // passes, so the sender and not the code alone decides.
        Action own(control.get(), code);
        EXPECT_EQ(control->handleAction(&own)->getAction(), code);
    }
}

// Leaves the same changed check box in three ways. Cancel and back bring back the old state
// without saving, and OK writes the option and saves once.
TEST_F(ScreenTest, OkAppliesStoresAndReturnsCancelAndBackDiscard) {
    configure();
    show();
    auto *box = editor<SettingsCheckBoxWidget>();
    ASSERT_NE(box, nullptr);

    box->checkBox()->setChecked(true);
    // The option is checked as well as the box: the click must neither write the new value nor
    // leave the box showing it.
    screen()->cancelButton()->click();
    EXPECT_FALSE(radioValue());
    EXPECT_FALSE(box->checkBox()->isChecked());
    EXPECT_EQ(settings.saves, 0);
    EXPECT_THAT(actions, ElementsAre(Action::PREVIOUS_VIEW));

    box->checkBox()->setChecked(true);
    EXPECT_EQ(act(Action::BACK), Action::BACK); // back still reaches the shell
    EXPECT_FALSE(box->checkBox()->isChecked());
    EXPECT_EQ(settings.saves, 0);

    box->checkBox()->setChecked(true);
    // OK comes last because it changes the option. In an earlier place the unchecked box expected
    // after cancel and back would no longer be right.
    screen()->okButton()->click();
    EXPECT_TRUE(radioValue());
    EXPECT_TRUE(box->checkBox()->isChecked());
    EXPECT_EQ(settings.saves, 1);
    EXPECT_EQ(location->getValue(), "France"); // untouched editors keep their values
    EXPECT_EQ(language->getValue(), "fin");
    // One request each from cancel, back and OK. Back therefore does two things: it is handed on
    // as BACK, and the control also asks for the previous view.
    EXPECT_THAT(actions, ElementsAre(Action::PREVIOUS_VIEW, Action::PREVIOUS_VIEW, Action::PREVIOUS_VIEW));
}

TEST_F(ScreenTest, TheScanButtonAsksForASearchOfTheChosenCountry) {
    configure();
    show();
    auto *countries = editor<SettingsScanConfigurationWidget>();
    // Row 2 of Finland, France and Germany is Germany, a change from the France set at the start.
    countries->listWidget()->setCurrentRow(2);
    // Emits the button's pressed signal itself, so no mouse event or position is needed.
    countries->scanButton()->pressed();
    // Time moves here only through the manual clock, so work the press has put off comes due
    // without real waiting.
    clock->advance(500);
    // The chosen country is written to the option by the search itself, with no need for OK. The
    // list of actions below also shows that the screen is not left for the previous view.
    EXPECT_EQ(location->getValue(), "Germany");
    EXPECT_THAT(scan.selectedCountries, ElementsAre("Germany"));
    EXPECT_THAT(actions, ElementsAre(Action::START_SCAN));
}

// Down enters the page and past its last editor reaches the OK button, right the cancel button
// and then the next tab; left with no button focused shows the previous tab; up from the page
// reaches cancel, then OK, then gives the focus back to the page.
TEST_F(ScreenTest, KeysMoveTheFocusAmongEditorsButtonsAndTabs) {
    configure();
    show();
    ASSERT_EQ(currentTab(), 0);
    QCheckBox *box = editor<SettingsCheckBoxWidget>()->checkBox();
    // The steps depend on one another, since each starts from the focus and tab the one before
    // left. Button 0 is OK and 1 is cancel. The second right leaves cancel for tab 1, and the left
    // after it returns to tab 0 without focusing the check box. The last left stays on tab 0 and
    // does not wrap round to the end.
    struct Step {
        Action::Actions code;
        int left;        // the code the shell gets
        int button;      // focused button, -99 none
        int tab;         // current tab
        bool boxFocused; // the general tab's check box
    } steps[] = {
        {Action::DOWN, Action::NONE, -99, 0, true},    {Action::DOWN, Action::NONE, 0, 0, false},
        {Action::RIGHT, Action::NONE, 1, 0, false},    {Action::RIGHT, Action::NONE, -99, 1, false},
        {Action::LEFT, Action::NONE, -99, 0, false},   {Action::UP, Action::NONE, 1, 0, false},
        {Action::UP, Action::NONE, 0, 0, false},       {Action::UP, Action::NONE, -99, 0, false},
        {Action::ENTER, Action::ENTER, -99, 0, false}, {Action::LEFT, Action::NONE, -99, 0, false},
    };
    int i = 0;
    for (const Step &step : steps) {
        SCOPED_TRACE(i++);
        EXPECT_EQ(act(step.code), step.left);
        EXPECT_EQ(screen()->getFocusedButton(), step.button);
        EXPECT_EQ(currentTab(), step.tab);
        EXPECT_EQ(box->hasFocus(), step.boxFocused);
    }
    EXPECT_TRUE(actions.empty());
    // From no focused button, going backwards starts at the last one, which is cancel. This
    // prepares the enter key: in the table it went on to the shell, while here a button has the
    // focus and takes it.
    screen()->focusPrevButton(true);
    EXPECT_EQ(screen()->getFocusedButton(), 1);
    EXPECT_EQ(act(Action::ENTER), Action::NONE); // enter presses the focused cancel button
    EXPECT_THAT(actions, ElementsAre(Action::PREVIOUS_VIEW));
}

// The test page lists its hundred labels in order, and dragging it scrolls it.
TEST_F(SettingsTest, TheTestPageScrollsItsHundredLabelsByDragging) {
    // The page comes back as a plain pointer without a parent, so the test takes ownership. Being
    // made by a static function, it needs no control and no options, hence the simpler fixture.
    std::unique_ptr<QWidget> page(SettingsView::createTestPage());
    ASSERT_NE(qobject_cast<QVBoxLayout *>(page->layout()), nullptr);
    auto *area = page->findChild<QScrollArea *>();
    ASSERT_NE(area, nullptr);
    EXPECT_EQ(page->layout()->indexOf(area), 0);
    QStringList texts;
    // Children are found in the order in which they were added, so the list also proves the order
    // of the labels.
    for (QLabel *label : area->widget()->findChildren<QLabel *>())
        texts << label->text();
    ASSERT_EQ(texts.size(), 100);
    EXPECT_EQ(texts.first(), QStringLiteral("test-0"));
    EXPECT_EQ(texts[42], QStringLiteral("test-42"));
    EXPECT_EQ(texts.last(), QStringLiteral("test-99"));

    // Small enough that a hundred labels cannot fit, so there is something to scroll.
    page->resize(200, 300);
    page->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(page.get()));
    QScrollBar *bar = area->verticalScrollBar();
    // The drag covers 5 times 20, or 100 pixels. With a smaller maximum the bar would stop early
    // and its value would say nothing about the distance.
    ASSERT_GT(bar->maximum(), 100);
    auto *scroller = area->findChild<KineticScroller *>();
    ASSERT_NE(scroller, nullptr);
    QPointF at(50, 250);
    vemo_test::press(area->viewport(), at);
    for (int i = 0; i < 5; ++i) {
        // Calls the scroller's timer slot by hand before each move, so the test does not depend on
        // how fast it runs.
        QMetaObject::invokeMethod(scroller, "slot_timeout");
        at.ry() -= 20;
        vemo_test::moveTo(area->viewport(), at);
    }
    // The pointer went up from 250 to 150 and the bar went down by the same 100, so the content
    // follows the finger one to one. This is checked before the release, so that movement after
    // letting go cannot change the value.
    EXPECT_EQ(bar->value(), 100);
    vemo_test::release(area->viewport(), at);
}

} // namespace
} // namespace settings_screen_test
