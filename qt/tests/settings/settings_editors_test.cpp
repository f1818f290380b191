// The option editors over real engine options: languages by name with their codes, booleans,
// the scan configuration with its delayed search request, the parental-control lock, and the
// factory that chooses among them.
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSlider>
#include <QTest>
#include <QToolButton>

#include <gmock/gmock.h>

#include "ThemeReader/DictionaryHandler.h"
#include "log_capture.h"
#include "settings/SettingsCheckBoxWidget.h"
#include "settings/SettingsComboBoxWidget.h"
#include "settings/SettingsListWidget.h"
#include "settings/SettingsParentalControlWidget.h"
#include "settings/SettingsScanConfigurationWidget.h"
#include "settings/SettingsWidgetFactory.h"
#include "settings_fixture.h"
#include "vemo_test/notifier_fakes.h"
#include "vemo_test/ui_fakes.h"

namespace settings_editors_test {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// Reads what each row stands for, in row order, so index i here belongs to the same row as index i
// of rowTexts.
QStringList rowValues(QListWidget *list) {
    QStringList values;
    for (int row = 0; row < list->count(); ++row)
        values << list->item(row)->data(Qt::UserRole).toString();
    return values;
}

QStringList rowTexts(QListWidget *list) {
    QStringList texts;
    for (int row = 0; row < list->count(); ++row)
        texts << list->item(row)->text();
    return texts;
}

// A list without a current row gives a null QString, which compares equal to "". Expecting "" in
// the cases below therefore means that no row is selected.
QString currentValue(QListWidget *list) {
    return list->currentItem() ? list->currentItem()->data(Qt::UserRole).toString() : QString();
}

using EditorTest = SettingsTest;

// Nine codes give seven rows for the audio language: "xyz" gets none and "deu" falls in with
// "ger". The guide language has six, because "dut" gets no row there either.
const QStringList kCodes{QStringLiteral("fin"), QStringLiteral("swe"), QStringLiteral("xyz"), QStringLiteral("dut"),
                         QStringLiteral("nld"), QStringLiteral("ger"), QStringLiteral("deu"),
                         QStringLiteral("en_US"), QStringLiteral("qq_long_name")};

TEST_F(EditorTest, LanguageRowsAreNamedSortedAndStandForTheirCodes) {
    // The territory name is taken from QLocale, so it follows Qt's own locale data. The text in
    // front of it is the message key itself, which is what the row is expected to show.
    const QString impaired = QStringLiteral("settings.language.visual.hearing.impaired (") +
                             QLocale::territoryToString(QLocale(QStringLiteral("fi")).territory()) + QLatin1Char(')');
    struct Case {
        const char *id;
        bool impairedRow;
    } cases[] = {{"settings.option.id.audio.language", true}, {"settings.option.id.esg.language", false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.id);
        SettingsListWidget editor;
        editor.initialize(option(UIOption::TYPE_LANGUAGE, c.id, kCodes, QStringLiteral("swe")));
        QListWidget *list = editor.listWidget();
        // By name: unknown three-letter codes have none; "dut" is the Finnish audio-description
        // track (not Dutch, which "nld" is), except for the guide; "ger" and "deu" share a row.
        QMap<QString, QString> expected{{DictionaryHandler::getLongLanguageName(QStringLiteral("fi")), "fin"},
                                        {DictionaryHandler::getLongLanguageName(QStringLiteral("sv")), "swe"},
                                        {DictionaryHandler::getLongLanguageName(QStringLiteral("nl")), "nld"},
                                        {DictionaryHandler::getLongLanguageName(QStringLiteral("de")), "ger"},
                                        {DictionaryHandler::getLongLanguageName(QStringLiteral("en_US")), "en_US"},
                                        {QStringLiteral("qq_long_name"), "qq_long_name"}};
        if (c.impairedRow)
            expected.insert(impaired, QStringLiteral("dut"));
        // QMap holds its keys in QString order, by character code and not by locale, and values()
        // follows that same order. The two lists therefore check names and codes row by row, and
        // lower-case names such as "qq_long_name" must come after the capitalised ones.
        EXPECT_THAT(rowTexts(list), ElementsAreArray(expected.keys())); // sorted, one row per name
        EXPECT_THAT(rowValues(list), ElementsAreArray(expected.values()));
        EXPECT_EQ(currentValue(list), "swe");
        EXPECT_EQ(editor.selectedLabel()->text(), list->currentItem()->text());
    }
}

// A stored value is found by its exact value: one that no row carries selects nothing, and
// confirming then leaves it as it was.
TEST_F(EditorTest, ListAndScanEditorsRestoreAndApplyByExactValue) {
    // "Finland" is the beginning of "Finland North", and the stored "finland" below differs only
    // in case. A match by prefix or without regard to case would select a wrong row, or a row
    // where none is expected.
    const QStringList countries{QStringLiteral("Finland"), QStringLiteral("Finland North"), QStringLiteral("France")};
    struct Case {
        const char *stored;
        const char *selected;
    } cases[] = {{"Finland North", "Finland North"}, {"Finland", "Finland"}, {"Atlantis", ""}, {"", ""},
                 {"finland", ""}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.stored);
        UIOption *scanOption = option(UIOption::TYPE_SCAN_CONFIGURATION, QStringLiteral("settings.option.id.location"),
                                      countries, QString::fromUtf8(c.stored));
        // None of the stored texts is among kCodes, so the language editor starts every case
        // without a selection. Confirming it must leave even a foreign text such as "Atlantis" in
        // place.
        UIOption *languageOption = option(UIOption::TYPE_LANGUAGE, QStringLiteral("settings.option.id.audio.language"),
                                          kCodes, QString::fromUtf8(c.stored));
        SettingsScanConfigurationWidget scan;
        scan.initialize(scanOption);
        SettingsListWidget language;
        language.initialize(languageOption);
        EXPECT_EQ(currentValue(scan.listWidget()), c.selected);
        EXPECT_EQ(scan.selectedLabel()->text(), c.selected);
        // The spies are attached after initialize, so they count only what the two applyValue
        // calls report.
        QSignalSpy scanChanges(scanOption, &UIOption::signal_optionChanged);
        QSignalSpy languageChanges(languageOption, &UIOption::signal_optionChanged);
        scan.applyValue();
        language.applyValue();
        EXPECT_EQ(scanOption->getValue(), c.stored);
        EXPECT_EQ(languageOption->getValue(), c.stored);
        // This also covers the cases where the scan editor does have a selected row: confirming
        // the value that is already stored must not be reported as a change.
        EXPECT_EQ(scanChanges.count() + languageChanges.count(), 0);

        // A row chosen and confirmed is stored; a chosen row is forgotten by restore.
        scan.listWidget()->setCurrentRow(2);
        EXPECT_EQ(scan.selectedLabel()->text(), "France");
        scan.restore();
        EXPECT_EQ(currentValue(scan.listWidget()), c.selected);
        // The row has to be chosen again, because restore has just gone back to the stored value.
        // In the cases without a match, this takes the editor from no selection to a stored one.
        scan.listWidget()->setCurrentRow(2);
        scan.applyValue();
        EXPECT_EQ(scanOption->getValue(), "France");
    }
}

TEST_F(EditorTest, UpAndDownMoveTheListOnlyWhileItHasTheFocus) {
    QWidget window;
    auto *editor = new SettingsListWidget(&window);
    editor->initialize(option(UIOption::TYPE_LANGUAGE, QStringLiteral("settings.option.id.audio.language"),
                              {QStringLiteral("fin"), QStringLiteral("swe")}, QStringLiteral("fin")));
    showActive(window);
    QListWidget *list = editor->listWidget();
    // Showing the window may already have given the list the focus, so it is taken away first.
    list->clearFocus();
    // leftOf returns the code that remains in the action after the editor has handled it: the same
    // code means the editor did not take it, NONE means it did.
    EXPECT_EQ(leftOf(*editor, Action::DOWN), Action::DOWN);
    EXPECT_EQ(list->currentRow(), 0);
    list->setFocus();
    ASSERT_TRUE(list->hasFocus());
    // The steps build on each other from row 0: UP stays at 0, DOWN goes to 1, a second DOWN stays
    // at 1, and UP returns to 0. At both ends the key is still taken, so nobody else acts on it.
    struct Step {
        Action::Actions code;
        int row;
    } steps[] = {{Action::UP, 0}, {Action::DOWN, 1}, {Action::DOWN, 1}, {Action::UP, 0}};
    for (const Step &step : steps) {
        EXPECT_EQ(leftOf(*editor, step.code), Action::NONE);
        EXPECT_EQ(list->currentRow(), step.row);
    }
    EXPECT_EQ(leftOf(*editor, Action::LEFT), Action::LEFT);
    EXPECT_EQ(editor->getOption()->getValue(), "fin"); // moving is not confirming
}

TEST_F(EditorTest, CheckBoxShowsOnlyOneAsCheckedAndStoresOnConfirm) {
    // `confirmed` is what applyValue must leave for an untouched box. An option still at -9999
    // shows as unchecked, and confirming it writes a plain 0.
    struct Case {
        int stored;
        bool checked;
        int confirmed;
    } cases[] = {{1, true, 1}, {0, false, 0}, {-9999, false, 0}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.stored);
        UIOption *flag = option(UIOption::TYPE_BOOLEAN, QStringLiteral("settings.option.id.hide.radio"));
        if (c.stored != -9999) // the engine's initial value
            flag->setValue(c.stored);
        SettingsCheckBoxWidget editor;
        editor.initialize(flag);
        EXPECT_EQ(editor.checkBox()->isChecked(), c.checked);
        editor.checkBox()->toggle();
        int value = 0;
        flag->getValue(&value);
        EXPECT_EQ(value, c.stored); // toggling alone changes nothing
        // Restore undoes the toggle above, so the confirm that follows works on the state the
        // option gave and not on a change by the user.
        editor.restore();
        EXPECT_EQ(editor.checkBox()->isChecked(), c.checked);
        QSignalSpy changes(flag, &UIOption::signal_optionChanged);
        editor.applyValue();
        flag->getValue(&value);
        EXPECT_EQ(value, c.confirmed);
        // For 1 and 0 the confirmed value equals the stored one and nothing may be reported. Going
        // from -9999 to 0 is a real change and is reported once.
        EXPECT_EQ(changes.count(), c.stored == c.confirmed ? 0 : 1);
    }
    // An editor may be initialized without an option. Confirm and restore must then do nothing,
    // instead of using the missing option.
    SettingsCheckBoxWidget unbound;
    unbound.initialize(nullptr);
    unbound.applyValue();
    unbound.restore();
    EXPECT_EQ(unbound.layout(), nullptr); // no row without an option
}

TEST_F(EditorTest, ComboBoxFindsItsEntryByExactValue) {
    UIOption *language = option(UIOption::TYPE_LANGUAGE, QStringLiteral("settings.option.id.audio.language"),
                                {QStringLiteral("fin"), QStringLiteral("xyz")}, QStringLiteral("xyz"));
    SettingsComboBoxWidget editor;
    editor.initialize(language);
    ASSERT_EQ(editor.comboBox()->count(), 2); // unsorted, unknown codes under their own text
    EXPECT_EQ(editor.comboBox()->itemText(1), "xyz");
    EXPECT_EQ(editor.comboBox()->currentData().toString(), "xyz");
    language->setValue(QStringLiteral("fin"));
    editor.restore();
    EXPECT_EQ(editor.comboBox()->currentData().toString(), "fin");
    // The value differs from the entry "fin" only in case, which is enough for the exact search to
    // find nothing.
    language->setValue(QStringLiteral("FIN"));
    editor.restore(); // no entry: the selection stays
    // Unlike the list editors, which have no selection in this situation, the combo box still has
    // "fin" selected. Confirming therefore replaces the stored "FIN".
    editor.applyValue();
    EXPECT_EQ(language->getValue(), "fin");
}

// Sets up a scan editor with "France" stored and records each search request together with the
// country stored at that moment, so a test can tell whether the value was written before the
// request went out.
class ScanEditorTest : public EditorTest {
protected:
    void SetUp() override {
        EditorTest::SetUp();
        // The manual clock is in place before the editor exists and is removed only after it, so
        // the editor's delay runs on test time throughout its life.
        clock.emplace();
        location = option(UIOption::TYPE_SCAN_CONFIGURATION, QStringLiteral("settings.option.id.location"),
                          {QStringLiteral("Finland"), QStringLiteral("France"), QStringLiteral("Germany")},
                          QStringLiteral("France"));
        editor = std::make_unique<SettingsScanConfigurationWidget>();
        editor->initialize(location);
        // The lambda uses members of the fixture. The connection ends when TearDown destroys the
        // editor, while those members still exist.
        QObject::connect(editor.get(), &SettingsScanConfigurationWidget::signal_scanButtonPressed,
                         [this](bool pressed) {
                             requests.push_back(pressed);
                             valuesAtRequest.push_back(location->getValue());
                         });
    }
    // The order matters: the editor refers to the option behind `location`, which the base
    // TearDown destroys, so the editor has to go first.
    void TearDown() override {
        editor.reset();
        clock.reset();
        EditorTest::TearDown();
    }
    // Emits the button's signal directly, so the tests need no shown window, mouse position or
    // release.
    void press() { editor->scanButton()->pressed(); }

    std::optional<vemo_test::ManualUiClock> clock;
    // Owned by the fixture's list of options, not by this class.
    UIOption *location = nullptr;
    std::unique_ptr<SettingsScanConfigurationWidget> editor;
    // Grows in step with valuesAtRequest: entry i of both belongs to the same request.
    std::vector<bool> requests;
    QStringList valuesAtRequest;
};

// The delay runs from the first press and a second press does not restart it. With presses at 0
// and 300 ms, nothing has been asked for at 499 ms and one request comes at 500 ms. A restarted
// delay would not end before 800 ms.
TEST_F(ScanEditorTest, PressesWithinHalfASecondAskForOneSearchOfTheChosenCountry) {
    vemo_test::FakeNtfScan scan;
    editor->setScanNotifier(&scan);
    editor->listWidget()->setCurrentRow(0);
    press();
    EXPECT_EQ(location->getValue(), "Finland"); // stored at once
    clock->advance(300);
    editor->listWidget()->setCurrentRow(2);
    press();
    EXPECT_EQ(location->getValue(), "Germany");
    clock->advance(199);
    EXPECT_TRUE(requests.empty());
    clock->advance(1);
    EXPECT_THAT(requests, ElementsAre(true));
    // The country is the one stored when the delay ends, so the second choice wins although the
    // first press started the wait.
    EXPECT_THAT(valuesAtRequest, ElementsAre("Germany"));
    EXPECT_THAT(scan.selectedCountries, ElementsAre("Germany"));
    // A long wait shows that the second press did not queue a request of its own.
    clock->advance(5000);
    EXPECT_EQ(requests.size(), 1u);
    press(); // a later press asks again
    clock->advance(500);
    EXPECT_EQ(requests.size(), 2u);
}

TEST_F(ScanEditorTest, WithoutANotifierOrACurrentRowTheSearchIsStillAskedForWithTheStoredCountry) {
    // No row carries this value, so restore leaves the list without a current row. The press then
    // has nothing to store, and the value must survive it.
    location->setValue(QStringLiteral("Atlantis"));
    editor->restore();
    ASSERT_EQ(editor->listWidget()->currentItem(), nullptr);
    press();
    clock->advance(500);
    EXPECT_THAT(requests, ElementsAre(true));
    EXPECT_THAT(valuesAtRequest, ElementsAre("Atlantis"));
}

TEST_F(EditorTest, TheFactoryMakesAnEditorForLanguagesBooleansScansAndParentalControlOnly) {
    QWidget page;
    // Going through the types by number also covers those without an editor: of the eleven values
    // four give one, and the other seven must give null.
    for (int type = 0; type <= 10; ++type) {
        SCOPED_TRACE(type);
        std::unique_ptr<Option> engine = std::make_unique<Option>();
        engine->init(static_cast<Option::OptionType>(type), Option::OPTION_CATEGORY_GENERAL, "owner", "option.id",
                     "option.description", false);
        UIOption wrapper;
        wrapper.init(engine.get());
        // The page is the editor's parent, but the unique_ptr deletes it first, and Qt then takes
        // it off the page's children. Being declared last, it also goes before the option it
        // points to.
        std::unique_ptr<SettingsWidget> editor(SettingsWidgetFactory::createSettingsWidget(&wrapper, &page));
        const char *expected = type == 2   ? "SettingsListWidget"
                               : type == 3 ? "SettingsCheckBoxWidget"
                               : type == 7 ? "SettingsScanConfigurationWidget"
                               : type == 9 ? "SettingsParentalControlWidget"
                                           : nullptr;
        if (!expected) {
            EXPECT_EQ(editor, nullptr);
            continue;
        }
        ASSERT_NE(editor, nullptr);
        // Compares the exact class name, where a qobject_cast would also accept a derived class.
        EXPECT_STREQ(editor->metaObject()->className(), expected);
        EXPECT_EQ(editor->parentWidget(), &page);
        EXPECT_EQ(editor->getOption(), &wrapper);
    }
    EXPECT_EQ(SettingsWidgetFactory::createSettingsWidget(nullptr, &page), nullptr);
}

// Counts the actions it is offered and leaves them unchanged, so the page never sees one as taken
// and has no reason to stop before its next editor.
class CountingEditor : public SettingsWidget {
public:
    using SettingsWidget::SettingsWidget;
    void initialize(UIOption *) override {}
    void applyValue() override {}
    void restore() override {}
    void handleAction(Action *) override { ++offered; }
    int offered = 0;
};

TEST_F(EditorTest, APageOffersActionsOnlyToItsVisibleEditorsWhileItShows) {
    QWidget window;
    auto *page = new SettingsPage(&window);
    auto *shown = new CountingEditor(page);
    auto *hidden = new CountingEditor(page);
    page->addWidget(shown);
    page->addWidget(hidden);
    showActive(window);
    // Hidden only after the window is shown, so this editor is the one invisible child on a
    // visible page.
    hidden->hide();
    Action info(nullptr, Action::INFO);
    page->handleAction(&info);
    EXPECT_EQ(shown->offered, 1);
    EXPECT_EQ(hidden->offered, 0);
    EXPECT_EQ(info.getAction(), Action::INFO); // not the page's
    // In Qt a child of a hidden parent is not visible, so `shown` drops out as well without being
    // hidden itself, and its count stays at 1.
    page->hide();                              // another tab shows
    page->handleAction(&info);
    EXPECT_EQ(shown->offered, 1);
}

// Puts the parental-control editor over a real engine group in an active window, because the tests
// type keys and move the focus. Stored values are read from the engine's own members, past the
// editor.
class ParentalTest : public EditorTest {
protected:
    void SetUp() override {
        EditorTest::SetUp();
        window = std::make_unique<QWidget>();
        editor = new SettingsParentalControlWidget(window.get());
        editor->initialize(parentalGroup());
        showActive(*window);
    }
    void TearDown() override {
        // Deletes the editor as a child of the window, while the option group it was initialized
        // with still exists in the base fixture.
        window.reset();
        EditorTest::TearDown();
    }
    // Sends real key events, so that the field's limits on characters and length apply to each
    // key.
    void type(const QString &digits) { QTest::keyClicks(editor->pinEdit(), digits); }
    // True only when both controls are disabled. A false result says that at least one can be
    // used, not that both can.
    bool locked() const { return !editor->enabledCheckBox()->isEnabled() && !editor->ageSlider()->isEnabled(); }
    int storedAge() {
        // Starts at a value no test expects, so a read that writes nothing does not pass for an
        // age of 0.
        int age = -1;
        parentalMember("contentengine.option.parentalcontrol.age.id")->getValue(&age);
        return age;
    }
    bool storedEnabled() {
        bool enabled = false;
        parentalMember("contentengine.option.parentalcontrol.enabled.id")->getValue(&enabled);
        return enabled;
    }

    std::unique_ptr<QWidget> window;
    SettingsParentalControlWidget *editor = nullptr;
};

TEST_F(ParentalTest, OnlyTheFourthMatchingDigitUnlocksAndADeletedDigitLocksAgain) {
    parentalMember("contentengine.option.parentalcontrol.enabled.id")->setValue(true);
    // The engine member was changed behind the editor's back; restore makes it read the new value.
    editor->restore();
    EXPECT_TRUE(locked()); // also when parental control is stored as on
    EXPECT_TRUE(editor->enabledCheckBox()->isChecked());
    for (const char *digit : {"7", "3", "5"}) {
        type(QString::fromLatin1(digit));
        EXPECT_TRUE(locked()) << digit;
    }
    type(QStringLiteral("8"));
    EXPECT_FALSE(locked());
    EXPECT_EQ(editor->pinEdit()->echoMode(), QLineEdit::Password);
    EXPECT_FALSE(editor->pinEdit()->displayText().contains(QLatin1Char('7')));
    // Three digits are left, and the lock must close at once, without waiting for a confirm.
    QTest::keyClick(editor->pinEdit(), Qt::Key_Backspace);
    EXPECT_TRUE(locked());
}

// Empty shows nothing; each typed digit one echo character; only digits, at most four.
TEST_F(ParentalTest, TheFieldShowsOneEchoCharacterPerTypedDigit) {
    // A rejected character is skipped without ending the input: "x7-3" leaves "73". Digits after
    // the fourth are dropped, so "123456" leaves "1234".
    const struct {
        const char *typed;
        const char *text;
    } cases[] = {{"", ""}, {"1", "1"}, {"12a", "12"}, {"x7-3", "73"}, {"123456", "1234"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        editor->pinEdit()->clear();
        type(QString::fromLatin1(c.typed));
        EXPECT_EQ(editor->pinEdit()->text(), QLatin1String(c.text));
        EXPECT_EQ(editor->pinEdit()->displayText().size(), QLatin1String(c.text).size());
        EXPECT_FALSE(editor->pinEdit()->displayText().contains(QLatin1Char('1')));
    }
}

TEST_F(ParentalTest, ThePinIsTheOneInTheSettingsStore) {
    // With nothing stored a built-in PIN applies. The third case shows that a stored PIN replaces
    // it and is not accepted alongside it.
    struct Case {
        const char *stored; // null: nothing stored
        const char *typed;
        bool unlocks;
    } cases[] = {{nullptr, "7358", true}, {nullptr, "1234", false}, {"1234", "7358", false}, {"1234", "1234", true}};
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.stored ? c.stored : "-") + " " + c.typed);
        if (c.stored)
            QSettings().setValue(SettingsParentalControlWidget::PIN_KEY, QString::fromLatin1(c.stored));
        else
            QSettings().remove(SettingsParentalControlWidget::PIN_KEY);
        // Empties the field as well. Otherwise the four digits of the previous case would fill it
        // and the new ones would be refused.
        editor->restore();
        type(QString::fromLatin1(c.typed));
        EXPECT_EQ(!locked(), c.unlocks);
        EXPECT_EQ(editor->isUnlocked(), c.unlocks);
    }
}

TEST_F(ParentalTest, LeavingTheScreenEmptiesTheFieldAndLocksAgain) {
    type(QStringLiteral("7358"));
    ASSERT_FALSE(locked());
    editor->restore();
    EXPECT_TRUE(editor->pinEdit()->text().isEmpty());
    EXPECT_TRUE(locked());
}

// The engine starts with age 0, below the slider's minimum of 1: an OK that nobody meant for
// parental control keeps it, and only what the user changed while unlocked is written.
TEST_F(ParentalTest, OnlyValuesChangedWhileUnlockedAreWritten) {
    // The label shows the stored 0 while the slider, which cannot go below 1, stands at 1. Writing
    // the slider's position on every confirm would turn 0 into 1.
    EXPECT_EQ(editor->ageValueLabel()->text(), "0");
    EXPECT_EQ(editor->ageSlider()->value(), 1);
    EXPECT_EQ(editor->ageSlider()->maximum(), 21);
    editor->applyValue();
    EXPECT_EQ(storedAge(), 0);
    EXPECT_FALSE(storedEnabled());

    type(QStringLiteral("7358"));
    editor->ageSlider()->setValue(12);
    EXPECT_EQ(editor->ageValueLabel()->text(), "12");
    editor->applyValue();
    EXPECT_EQ(storedAge(), 12);
    EXPECT_FALSE(storedEnabled()); // the check box was not touched

    editor->restore();
    // Restore has locked the controls again, so the PIN is needed once more before a change
    // counts.
    type(QStringLiteral("7358"));
    editor->enabledCheckBox()->setChecked(true);
    EXPECT_TRUE(editor->ageSlider()->isEnabled());
    editor->enabledCheckBox()->setChecked(false);
    EXPECT_FALSE(editor->ageSlider()->isEnabled()); // the check box drives the slider once unlocked
    editor->enabledCheckBox()->setChecked(true);
    // Only the final state of the box matters: after on, off and on again it is stored as on, and
    // the age of 12 from the earlier confirm stays.
    editor->applyValue();
    EXPECT_TRUE(storedEnabled());
    EXPECT_EQ(storedAge(), 12);
}

TEST_F(ParentalTest, KeysStayInTheFieldAndMoveTheSlider) {
    editor->pinEdit()->setFocus();
    ASSERT_TRUE(editor->pinEdit()->hasFocus());
    // While the PIN field has the focus these keys are taken even when it is empty, so BACK does
    // not leave the screen. DOWN is passed on below.
    for (Action::Actions code : {Action::BACK, Action::PREVIOUS_VIEW, Action::ENTER, Action::LEFT, Action::RIGHT})
        EXPECT_EQ(leftOf(*editor, code), Action::NONE) << code;
    EXPECT_EQ(leftOf(*editor, Action::DOWN), Action::DOWN);

    type(QStringLiteral("7358"));
    editor->ageSlider()->setFocus();
    ASSERT_TRUE(editor->ageSlider()->hasFocus());
    // LEFT is taken although the slider cannot go lower, so it does not act elsewhere. RIGHT then
    // moves by one, from 1 to 2.
    EXPECT_EQ(leftOf(*editor, Action::LEFT), Action::NONE);
    EXPECT_EQ(editor->ageSlider()->value(), 1); // at its minimum
    EXPECT_EQ(leftOf(*editor, Action::RIGHT), Action::NONE);
    EXPECT_EQ(editor->ageSlider()->value(), 2);
    // On the slider BACK is passed on, unlike in the PIN field.
    EXPECT_EQ(leftOf(*editor, Action::BACK), Action::BACK);
}

TEST_F(ParentalTest, ThePinIsNeverLogged) {
    // Capturing starts before the PIN is stored or typed, so messages from all the steps below are
    // checked.
    LogCapture log;
    QSettings().setValue(SettingsParentalControlWidget::PIN_KEY, QStringLiteral("4711"));
    type(QStringLiteral("4711"));
    editor->applyValue();
    editor->restore();
    // The wrong PIN shares its first three digits with the stored one, so the single search at the
    // end finds either of them, and also a partly logged one.
    type(QStringLiteral("4712"));
    SettingsParentalControlWidget unbound;
    // A boolean option is not the group this editor works on. That path must get through
    // initialize and confirm too, and its messages are checked with the rest.
    unbound.initialize(option(UIOption::TYPE_BOOLEAN, QStringLiteral("not.a.group")));
    unbound.applyValue();
    for (const QString &line : LogCapture::lines())
        EXPECT_FALSE(line.contains(QStringLiteral("471"))) << line.toStdString();
}

} // namespace
} // namespace settings_editors_test
