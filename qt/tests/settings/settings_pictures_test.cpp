// The settings screen on the default theme at 1920 x 1080, painted into PNGs under the tree's
// screens folder for a person to look at: every tab (parental control locked and unlocked), the
// update page in the states a user meets most, and the receiver page with its address panel.
#include <cmath>

#include <QApplication>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QSettings>
#include <QTest>
#include <QTextDocument>

#include <gtest/gtest.h>

#include "ThemeReader/DictionaryHandler.h"
#include "ThemeReader/ThemeHandler.h"
#include "Utils/ScreenGeometryUtils.h"
#include "pictures/SvgTool.h"
#include "bridge/BasePluginCfgObject.h"
#include "bridge/UIOptionGroup.h"
#include "bridge/UIOptionGroupHandler.h"
#include "morvane/ParentalControlOption.h"
#include "settings/SettingsParentalControlWidget.h"
#include "settings/SettingsView.h"
#include "settings/SettingsWidget.h"
#include "settings/SettingsViewControl.h"
#include "vemo_test/default_theme.h"
#include "vemo_test/notifier_fakes.h"
#include "vemo_test/qt_render.h"
#include "vemo_test/text_fit.h"
#include "vemo_test/temp_dir.h"
#include "widgets/ButtonBase.h"
#include "widgets/TabGraphicsWidget.h"
#include "widgets/ZRTextBrowser.h"

namespace settings_pictures_test {
namespace {

// Ignores the request for the list, so the receiver page stays without entries until a test emits
// some. That lets the plain page and the one with the address panel be painted separately.
class PictureReceiver : public vemo_test::FakeNtfReceiver {
public:
    QString getReceiverName() override { return QStringLiteral("Tuner, type = DVB-T"); }
    void getReceiversList() override {}
};

// Builds a complete settings screen with options, notifiers and theme for each test. The tests
// change a notifier or the screen size and then paint through shoot() or have the scene examined.
class SettingsPictures : public ::testing::Test {
protected:
    void SetUp() override {
        // Texts and styles come from the theme, so without it the set-up ends here and the test
        // body does not run.
        ASSERT_FALSE(vemo_test::useDefaultTheme(dictionary).isEmpty());
        // Keeps the tests away from the settings of the person running them. The path has to be
        // set before a store is made, because QSettings objects that already exist do not follow
        // it.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, QString::fromStdString(dir.file("config")));
        QCoreApplication::setOrganizationName(QStringLiteral("Vemo Tests"));
        QCoreApplication::setApplicationName(QStringLiteral("SettingsPictures"));
        QSettings().clear();
        // The size and the unit width are set before open() builds the widgets.
        // LayoutOnEveryScreen repeats both steps for each of its sizes.
        ScreenGeometryUtils::setScreenSize(QSize(1920, 1080));
        ScreenGeometryUtils::calculateDefaultUnitWidth(24, 240, 4);

        group.reset(UIOptionGroup::createUIOptionGroup(QStringLiteral("UI_options"), QStringLiteral("ui")));
        // The null value tells add() to leave the option at its own default.
        add(UIOption::TYPE_BOOLEAN, "settings.option.id.compositing.enabled", {}, QString(),
            UIOption::CATEGORY_GENERAL);
        add(UIOption::TYPE_LANGUAGE, "settings.option.id.ui.language", {"en_US", "de_DE", "fi_FI", "fr_FR", "ja_JP"},
            "en_US", UIOption::CATEGORY_LANGUAGE);
        add(UIOption::TYPE_LANGUAGE, "settings.option.id.audio.language", {"fin", "swe", "eng", "dut"}, "fin",
            UIOption::CATEGORY_LANGUAGE);
        add(UIOption::TYPE_SCAN_CONFIGURATION, "settings.option.id.location",
            {"Full Scan", "Finland", "France", "Germany", "Sweden"}, "Finland", UIOption::CATEGORY_TELEVISION);
        // The engine's own group holds parental control, as the content engine makes it.
        parental.init("contentengine.option.id");
        // The group is handed the address of a member and does not get a copy from here. parental
        // and engineGroup are declared before engineOptions and so outlive it.
        engineGroup.init("contentengine", "contentengine.option.id", "engine");
        engineGroup.addOption(&parental);
        engineOptions = std::make_unique<UIOptionGroup>();
        engineOptions->init(&engineGroup);
        // The handler is given plain pointers while the groups stay owned by the fixture, which is
        // why TearDown takes them out again before it frees them.
        handler.addUIOptionGroup(group.get());
        handler.addUIOptionGroup(engineOptions.get());
        settings.setOptionGroupHandler(&handler);
        settings.setVersionString(QStringLiteral("1.0.0"));

        // The notifiers have to be in their configuration objects before open(), because the
        // control builds its pages once, when it is first shown with what it needs.
        system.addNotifier(&settings);
        system.addNotifier(&update);
        broadcast.addNotifier(&receiver);
        open(QSize(1920, 1080));
    }
    // The screen made anew for a screen of the size given.
    void open(QSize size) {
        // False on the call from SetUp. Later calls stop the old control and take its scene off
        // the view before the control is destroyed, so the view is not left showing a scene that
        // is going away.
        if (control) {
            control->stop();
            view.setScene(nullptr);
            control.reset();
        }
        control = std::make_unique<SettingsViewControl>();
        control->initView();
        QList<AbstractPluginCfgObject *> configurations{&broadcast, &system};
        // The configurations must arrive before start(), which is the moment when the pages are
        // built.
        control->configurationUpdated(&configurations);
        view.resize(size);
        control->start(&view, false);
        view.show();
        QCoreApplication::processEvents();
    }
    // The screen goes first, as its pages work on the options and notifiers. The groups then leave
    // the handler before they are freed, and what is shared by the whole program is reset last, so
    // the next test starts without this one's style sheet and theme.
    void TearDown() override {
        control.reset();
        handler.removeUIOptionGroup(engineOptions.get());
        handler.removeUIOptionGroup(group.get());
        engineOptions.reset();
        group.reset();
        QSettings().clear();
        qApp->setStyleSheet(QString());
        SvgTool::getInstance()->cleanup();
        ThemeHandler::cleanup();
    }
    // The one id is used for both text arguments of the option. The finished option is handed to
    // the group, which keeps it.
    void add(UIOption::UIOptionType type, const char *id, const QStringList &values, const QString &value,
             UIOption::UIOptionCategory category) {
        UIOption *made =
            UIOption::createUIOption(type, category, QString::fromLatin1(id), QString::fromLatin1(id), false);
        // The possible values are filled in before the current one, so the value set next can be
        // found among them.
        made->setPossibleStringValues(values);
        // Tests for null and not for empty: QString() skips the call, while an empty text would
        // still be set.
        if (!value.isNull())
            made->setValue(value);
        group->addOption(made);
    }
    // Shows the tab, paints the screen and saves it; the image.
    QImage shoot(int tab, const QString &name) {
        SettingsView *screen = control->view();
        // The number is the tab's place in the screen's list of pages, counted from 0. EveryTab
        // shows the order: general, language, television, about, update, receiver.
        screen->tabs()->setPage(screen->pages().at(tab));
        // Laying out a page can post further events, so one round may not be enough for the page
        // to settle.
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
        // Paints the scene itself and not the view's window, from the origin and over the full
        // screen size. The picture thus does not depend on how the view happens to be scrolled or
        // covered.
        const QImage image = vemo_test::renderScene(*control->scene(), Qt::black, QRectF(QPointF(), ScreenGeometryUtils::getScreenSize()));
        EXPECT_FALSE(vemo_test::savePng(image, name).isEmpty());
        return image;
    }
    // How many pixels of the page area differ from its top-left corner.
    static int marks(const QImage &image) {
        // Fixed for a 1920 x 1080 picture: the area spans x 40 to 1879 and y 160 to 959. Smaller
        // pictures do not contain it, so callers use it only with the size from SetUp.
        const QRect area(40, 160, 1840, 800);
        int count = 0;
        // Looks at every second pixel in both directions, 920 by 400 or 368000 in all, so the
        // result counts samples and not pixels. A page of one plain colour gives 0.
        for (int y = area.top(); y <= area.bottom(); y += 2)
            for (int x = area.left(); x <= area.right(); x += 2)
                count += image.pixel(x, y) != image.pixel(area.topLeft());
        return count;
    }
    // Returns the first editor of the type in the screen's order, or null if there is none. The
    // pointer is good only until the next open(), which replaces the screen.
    template <class Editor> Editor *editor() {
        for (SettingsWidget *widget : control->view()->widgets())
            if (auto *found = qobject_cast<Editor *>(widget))
                return found;
        return nullptr;
    }

    // Declared first and so destroyed last: the folder with the settings file is still there while
    // the other members go.
    vemo_test::TempDir dir;
    DictionaryHandler dictionary;
    std::unique_ptr<UIOptionGroup> group;
    ParentalControlOption parental;
    OptionGroup engineGroup;
    std::unique_ptr<UIOptionGroup> engineOptions;
    UIOptionGroupHandler handler;
    vemo_test::FakeNtfSettings settings;
    vemo_test::RecordingNtfUpdate update;
    PictureReceiver receiver;
    BasePluginCfgObject broadcast{QStringLiteral("broadcast"), QStringLiteral("dvbt"),
                                  AbstractPluginCfgObject::BROADCAST};
    BasePluginCfgObject system{QStringLiteral("system"), QStringLiteral("system"), AbstractPluginCfgObject::SYSTEM};
    std::unique_ptr<SettingsViewControl> control;
    QGraphicsView view;
};

TEST_F(SettingsPictures, EveryTab) {
    const QStringList names{"settings_general.png", "settings_language.png", "settings_television.png",
                            "settings_about.png",   "settings_update.png",   "settings_receiver.png"};
    // An added or lost tab stops the test here, before a picture could be saved under the name of
    // another tab.
    ASSERT_EQ(control->view()->pages().size(), names.size());
    // The limit of 500 is far below the 368000 samples taken, so it asks only that something was
    // painted and does not judge how the page looks.
    for (int tab = 0; tab < names.size(); ++tab)
        EXPECT_GT(marks(shoot(tab, names[tab])), 500) << names[tab].toStdString();

    auto *parentalEditor = editor<SettingsParentalControlWidget>();
    ASSERT_NE(parentalEditor, nullptr);
    const QImage locked = shoot(0, QStringLiteral("settings_general_locked.png"));
    // The PIN is typed by key events into the edit, so the unlocking runs the way it does for a
    // user.
    QTest::keyClicks(parentalEditor->pinEdit(), SettingsParentalControlWidget::DEFAULT_PIN);
    ASSERT_TRUE(parentalEditor->isUnlocked());
    const QImage unlocked = shoot(0, QStringLiteral("settings_general_unlocked.png"));
    EXPECT_NE(locked, unlocked); // the check box and the slider come alive
    parentalEditor->restore();
}

// Sends one page through four states by way of the notifier and paints each of them, without
// making the screen anew.
TEST_F(SettingsPictures, UpdateStates) {
    struct Case {
        NtfUpdate::UpdateState state;
        const char *name;
    } cases[] = {{NtfUpdate::IDLE, "settings_update_idle.png"},
                 {NtfUpdate::DOWNLOADING, "settings_update_downloading.png"},
                 {NtfUpdate::READY_TO_INSTALL, "settings_update_ready.png"},
                 {NtfUpdate::DOWNLOAD_FAILED, "settings_update_failed.png"}};
    std::vector<QImage> images;
    for (const Case &c : cases) {
        update.setState(c.state);
        // The figures are sent after the change of state, which brings its own text. With 5242880
        // of 20971520 bytes the picture shows a quarter done.
        if (c.state == NtfUpdate::DOWNLOADING)
            emit update.signal_downloadProgress(5242880, 20971520);
        // Tab 4 is the update page.
        images.push_back(shoot(4, QString::fromLatin1(c.name)));
    }
    // The three later pictures are compared with the idle one only, not with one another. images
    // and cases are filled in the same order, so the index also finds the name for the message.
    for (size_t i = 1; i < images.size(); ++i)
        EXPECT_NE(images[i], images[0]) << cases[i].name;
}

TEST_F(SettingsPictures, ReceiverWithItsAddressPanel) {
    // Sent by the test because the fake does not answer the page's own request. The name with
    // VAVIDARO in capitals is what opens the address panel.
    emit receiver.signal_receiversFound(
        {QStringLiteral("Tuner, type = DVB-T"), QStringLiteral("VAVIDARO, type = DVB-T")});
    EXPECT_GT(marks(shoot(5, QStringLiteral("settings_receiver_address.png"))), 500);
}

// On every screen: the bar's buttons keep their frames off the bar's edges, an editor row is as
// tall as its texts or its editor need and no taller, and every tab title shows in the tab bar.
TEST_F(SettingsPictures, LayoutOnEveryScreen) {
    // The two settings for the size come first and open() after them, so the widgets are built for
    // the new screen and not merely stretched.
    for (const QSize size : {QSize(1920, 1080), QSize(1280, 720), QSize(800, 600)}) {
        SCOPED_TRACE(testing::Message() << size.width() << " x " << size.height());
        ScreenGeometryUtils::setScreenSize(size);
        ScreenGeometryUtils::calculateDefaultUnitWidth(24, 240, 4);
        open(size);
        SettingsView *screen = control->view();
        // Also leaves the general tab in front, which decides the rows measured below. The width
        // goes into the file name, as in settings_general_1280.png, so the sizes do not overwrite
        // one another.
        shoot(0, QStringLiteral("settings_general_%1.png").arg(size.width()));

        // The bar is reached as the parent item of the OK button. It and the buttons are measured
        // in scene coordinates, so the distances can be taken by plain subtraction.
        const QRectF bar = screen->okButton()->parentItem()->sceneBoundingRect();
        for (ButtonBase *button : {screen->okButton(), screen->cancelButton()}) {
            const QRectF frame = button->sceneBoundingRect();
            EXPECT_GE(frame.top() - bar.top(), 8);
            EXPECT_GE(bar.bottom() - frame.bottom(), 8);
        }
        EXPECT_GE(bar.right() - screen->cancelButton()->sceneBoundingRect().right(),
                  ScreenGeometryUtils::getMarginWidth());

        for (SettingsWidget *widget : screen->widgets()) {
            auto *row = qobject_cast<SettingsBasicWidget *>(widget);
            // Skips widgets of another kind and rows that are not visible, among them those on
            // tabs that are not in front, as they may not have been laid out yet.
            if (!row || !row->isVisible())
                continue;
            // Searches direct children only, so that a label inside the editor is not taken for
            // the row's title.
            const auto *title = row->findChild<QLabel *>(QString(), Qt::FindDirectChildrenOnly);
            ASSERT_NE(title, nullptr);
            const ZRTextBrowser *description = row->description();
            // The height the texts need: the title, the description's text rounded up to a whole
            // pixel, and its frame above and below. A title of 30, a text of 41.2 and a frame of 1
            // give 30 + 42 + 2 = 74. With an editor of 50 and margins of 10 each, the row may then
            // be 102 high.
            const int texts = title->height() + int(std::ceil(description->document()->size().height())) +
                              2 * description->frameWidth();
            // The row passes its focus on to its editor, so the focus proxy leads to the editor
            // whatever its type.
            const QWidget *editor = row->focusProxy();
            const QMargins margins = row->contentsMargins();
            // The separator line under the row and a little slack.
            EXPECT_LE(row->height(), std::max(texts, editor->height()) + margins.top() + margins.bottom() + 8)
                << title->text().toStdString();
            const int top = title->geometry().top();
            // The two ranges must overlap in height. With texts from 100 to 174 an editor that
            // starts at 180 would stand below them and fail.
            EXPECT_TRUE(editor->geometry().top() < top + texts && editor->geometry().bottom() > top)
                << title->text().toStdString() << ": the editor stands beside its texts";
        }

        const QListWidget *titles = screen->tabs()->titleList();
        // The whole rectangle of a title has to lie inside the visible part of the list, so a
        // title that is half scrolled out fails too.
        for (int i = 0; i < titles->count(); ++i)
            EXPECT_TRUE(titles->viewport()->rect().contains(titles->visualItemRect(titles->item(i))))
                << titles->item(i)->text().toStdString();
    }
}

// Every tab in every language on both screens.
TEST_F(SettingsPictures, TextsFitInEveryLanguage) {
    // Counted once from the screen made in SetUp. The function below replaces that screen, so no
    // pointer to it is kept.
    const int tabs = int(control->view()->pages().size());
    for (int tab = 0; tab < tabs; ++tab)
        vemo_test::expectTextsFit(dictionary, [&](QSize size) {
            // The unit width is worked out before open(), so the new widgets are built with it.
            ScreenGeometryUtils::calculateDefaultUnitWidth(24, 240, 4);
            open(size);
            // Fetched after open(), because the view of the control before it no longer exists.
            SettingsView *screen = control->view();
            screen->tabs()->setPage(screen->pages().at(tab));
            for (int i = 0; i < 3; ++i)
                QCoreApplication::processEvents();
            // The scene still belongs to the control and can be used until the next call opens
            // another screen.
            return control->scene();
        });
}

} // namespace
} // namespace settings_pictures_test
