// The clip search screen and the video catalogue on the default theme, with its style sheet and
// translations, painted into PNGs under the build tree's screens folder for a person to look at:
// the empty search screen, its results, the catalogue in its three view modes and a card beside
// a column.
#include <QGraphicsView>
#include <QLineEdit>
#include <QScrollArea>
#include <QSettings>

#include <gtest/gtest.h>

#include "ThemeReader/DictionaryHandler.h"
#include "cards/CtxContextCard.h"
#include "cards/CtxMainCardControl.h"
#include "extras/MMGView.h"
#include "extras/MMGViewControl.h"
#include "extras/SearchView.h"
#include "extras/SearchViewControl.h"
#include "extras/screen_fixture.h"
#include "model/PlaylistGroup.h"
#include "strip/PlaylistWidget.h"
#include "vemo_test/default_theme.h"
#include "vemo_test/qt_render.h"
#include "vemo_test/text_fit.h"
#include "vemo_test/temp_dir.h"
#include "vemo_test/ui_fakes.h"
#include "widgets/ScrollAreaWidget.h"
#include "widgets/TextInputWidget.h"

namespace extras_pictures_test {
namespace {

// Painted beneath the scene, so places the screen leaves bare have a known colour in the pictures.
const QColor kBackground(0x1B, 0x28, 0x33);
const QRectF kArea(0, 0, 1280, 720);

class ExtrasPictures : public extras_screen_test::ScreenTest {
protected:
    // A failed assertion here also skips the test's body, so no picture is painted without the
    // default theme.
    void SetUp() override {
        ScreenTest::SetUp();
        ASSERT_FALSE(vemo_test::useDefaultTheme(dictionary).isEmpty());
        graphicsView.resize(1280, 720);
    }
    void TearDown() override {
        // The style sheet belongs to the whole application and would otherwise carry over into
        // later tests.
        qApp->setStyleSheet(QString());
        ScreenTest::TearDown();
    }
    QImage shot(QGraphicsScene *on, const char *name) {
        // Events still waiting, such as layout requests, are delivered first; otherwise the
        // picture could show the state before the last change.
        QCoreApplication::sendPostedEvents();
        const QImage image = vemo_test::renderScene(*on, kBackground, kArea);
        EXPECT_FALSE(vemo_test::savePng(image, QString::fromLatin1(name)).isEmpty());
        return image;
    }
    // The share of the area's pixels that differ between two pictures.
    static double changed(const QImage &one, const QImage &other, QRect area) {
        // Both loops include the last row and column because QRect's bottom and right lie inside
        // the rectangle, so width times height pixels are compared. One differing pixel in a 2 x 2
        // area gives 0.25. The area has to lie within both pictures.
        int differing = 0;
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                differing += one.pixel(x, y) != other.pixel(x, y);
        return double(differing) / (area.width() * area.height());
    }

    vemo_test::ManualUiClock clock;
    DictionaryHandler dictionary;
    QGraphicsView graphicsView;
};

TEST_F(ExtrasPictures, SearchScreen) {
    SearchViewControl control;
    control.initView();
    control.start(&graphicsView, false);
    control.resize(QSize(1280, 720));
    // Taken before any text or playlist is set, as the picture the results are measured against.
    const QImage empty = shot(control.scene(), "search-empty.png");

    SearchView *view = control.view();
    view->textInput()->lineEdit()->setText(QStringLiteral("Katzen & Hunde"));
    view->addPlaylist(playlistWith(PlaylistObject::ROLE_LAST_SEARCH, 6, "Katzen & Hunde"));
    const QImage results = shot(control.scene(), "search-results.png");
    // The results fill the area below the bar where the empty screen shows its background.
    const int margin = ScreenGeometryUtils::getMarginWidth();
    // The area is one unit wide and covers rows 100 to 699; more than 3 percent of its pixels have
    // to change.
    EXPECT_GT(changed(empty, results, QRect(margin, 100, ScreenGeometryUtils::getDefaultUnitWidth(), 600)), 0.03);
    control.stop();
    // The view belongs to the fixture and outlives this local control, so it lets go of the
    // control's scene first.
    graphicsView.setScene(nullptr);
}

TEST_F(ExtrasPictures, Catalogue) {
    PlaylistGroup group;
    int order = 0;
    for (const char *name : {"Most viewed", "Top rated", "Recently featured", "Music", "Sports", "Comedy"}) {
        strip_test::CountingPlaylist *made = playlistWith(PlaylistObject::ROLE_DEFAULT, 7, name);
        // Numbers the playlists 1 to 6 in the order of the names above.
        playlists.back()->setChannelNumber(++order);
        group.insertList(made);
    }
    ScreenGeometryUtils::calculateDefaultUnitWidth(24, 240, 4);
    vemo_test::TempDir store;
    // The settings live in a temporary folder, so the run neither reads nor changes settings kept
    // elsewhere. The folder is declared first and therefore goes last, after the settings object
    // has closed its file.
    QSettings settings(QString::fromStdString((store.path() / "settings.ini").string()), QSettings::IniFormat);
    {
        // The inner block destroys the control while the group and the settings it was given still
        // exist.
        MMGViewControl control;
        ThemeHandler::getInstance()->setThemeConfigurations({&control});
        control.initView();
        control.restoreSettings(&settings);
        QList<MediaListGroup *> groups = {&group};
        control.initContent(&groups);
        // The lists went into the group before this control existed, so the signal is sent by hand
        // to make it take them in.
        emit group.signal_listUpdated(&group);
        control.start(&graphicsView, false);
        control.resize(QSize(1280, 720));
        MMGView *view = control.view();
        std::vector<QImage> modes;
        for (const char *name : {"catalogue-preview.png", "catalogue-list.png", "catalogue-description.png"}) {
            // The picture is taken before the toggle, so the first name belongs to the mode the
            // view starts in.
            modes.push_back(shot(control.scene(), name));
            view->toggleView();
        }
        // Each mode paints its rows differently inside the first column.
        const QRect column(view->getMarginWidth(), 150, view->unitWidth(), 400);
        EXPECT_GT(changed(modes[0], modes[1], column), 0.05);
        EXPECT_GT(changed(modes[1], modes[2], column), 0.05);

        // No column is cut at the row's right edge: the ones that do not fit start past it.
        const struct {
            // The wide screen holds six columns whole and the narrow one five, so there the sixth
            // must begin at or past the row's edge. The narrow screen comes last, which leaves the
            // size of the steps below at 1280 x 720.
            QSize screen;
            int whole;
        } screens[] = {{QSize(1920, 1080), 6}, {QSize(1280, 720), 5}};
        for (const auto &c : screens) {
            // The screen size is set before the unit width is worked out and the control resized,
            // so the columns are laid out for the new screen.
            ScreenGeometryUtils::setScreenSize(c.screen);
            ScreenGeometryUtils::calculateDefaultUnitWidth(24, 240, 4);
            control.resize(c.screen);
            QCoreApplication::processEvents();
            const QWidget *row = view->scrollArea()->getScrollArea()->viewport();
            int whole = 0;
            for (const PlaylistWidget *shown : view->playlistWidgets()) {
                // The widget's place is expressed in the viewport's coordinates, so it can be held
                // against the visible row directly.
                const QRect at(shown->mapTo(row, QPoint()), shown->size());
                whole += row->rect().contains(at);
                EXPECT_TRUE(row->rect().contains(at) || at.left() >= row->width())
                    << shown->getPlaylist()->getTitle().toStdString() << " at " << at.left() << ".." << at.right()
                    << " of " << row->width() << " on " << c.screen.width();
            }
            EXPECT_EQ(whole, c.whole) << c.screen.width();
            // Renders the case's full screen instead of the fixed area, which would cut the wide
            // picture at 1280.
            const QImage image = vemo_test::renderScene(*control.scene(), kBackground, QRectF(QPointF(), c.screen));
            EXPECT_FALSE(vemo_test::savePng(image, QStringLiteral("catalogue-columns-%1.png").arg(c.screen.width())).isEmpty());
        }

        CtxContextCard *card = control.cardControl()->getCardView(int(CtxMainCardControl::CardWidgets::InfoAndMenu));
        ASSERT_NE(card, nullptr);
        // Without animation the card stands at its final place when its position is read below.
        card->enableAnimations(false);
        Action down(nullptr, Action::DOWN);
        control.handleAction(&down);
        Action enter(nullptr, Action::ENTER);
        control.handleAction(&enter);
        ASSERT_TRUE(control.cardControl()->isAnyCardVisible());
        shot(control.scene(), "catalogue-card.png");
        // The card's left edge lies at or beyond the first column's width, so it stands beside
        // that column and does not cover it.
        EXPECT_GE(card->pos().x(), view->playlistWidgets().first()->width());
        control.stop();
        graphicsView.setScene(nullptr);
    }
    strip_test::settle();
}

// Stops a control shown on the view and lets it go, so that the next one starts afresh.
template <class Control>
void closeControl(std::unique_ptr<Control> &control, QGraphicsView &view) {
    // The pointer is empty on the first call. Otherwise the control is stopped while its scene is
    // still in the view, then the view lets the scene go, and only then is the control destroyed.
    if (control)
        control->stop();
    view.setScene(nullptr);
    control.reset();
}

// The search results and the catalogue in its three modes, in every language on both screens.
TEST_F(ExtrasPictures, TextsFitInEveryLanguage) {
    strip_test::CountingPlaylist *results = playlistWith(PlaylistObject::ROLE_LAST_SEARCH, 6, "Katzen & Hunde");
    {
        std::unique_ptr<SearchViewControl> control;
        const auto close = [&] { closeControl(control, graphicsView); };
        vemo_test::expectTextsFit(dictionary, [&](QSize size) {
            // The scene returned by the previous call belongs to its control, so that control is
            // closed only now, when the next scene is asked for. The last one is closed after the
            // whole check.
            close();
            ScreenGeometryUtils::calculateDefaultUnitWidth(24, 240, 4);
            // A new control for each call builds its texts afresh, so none stay behind from the
            // language or size before.
            control = std::make_unique<SearchViewControl>();
            control->initView();
            graphicsView.resize(size);
            control->start(&graphicsView, false);
            control->resize(size);
            control->view()->textInput()->lineEdit()->setText(QStringLiteral("Katzen & Hunde"));
            control->view()->addPlaylist(results);
            QCoreApplication::sendPostedEvents();
            return control->scene();
        });
        close();
    }
    PlaylistGroup group;
    int order = 0;
    for (const char *name : {"Most viewed", "Top rated", "Recently featured", "Music", "Sports", "Comedy"}) {
        strip_test::CountingPlaylist *made = playlistWith(PlaylistObject::ROLE_DEFAULT, 7, name);
        playlists.back()->setChannelNumber(++order);
        group.insertList(made);
    }
    // The mode is the number of toggles from the starting view: 0, 1 or 2. Each new control begins
    // at the starting view, so the toggles are repeated for every scene.
    for (int mode = 0; mode < 3; ++mode) {
        std::unique_ptr<MMGViewControl> control;
        const auto close = [&] { closeControl(control, graphicsView); };
        vemo_test::expectTextsFit(dictionary, [&](QSize size) {
            close();
            ScreenGeometryUtils::calculateDefaultUnitWidth(24, 240, 4);
            control = std::make_unique<MMGViewControl>();
            control->initView();
            QList<MediaListGroup *> groups = {&group};
            control->initContent(&groups);
            emit group.signal_listUpdated(&group);
            graphicsView.resize(size);
            control->start(&graphicsView, false);
            control->resize(size);
            for (int i = 0; i < mode; ++i)
                control->view()->toggleView();
            // Lets waiting layout work finish before the scene is handed over for its texts to be
            // measured.
            QCoreApplication::sendPostedEvents();
            return control->scene();
        });
        close();
    }
    strip_test::settle();
}

} // namespace
} // namespace extras_pictures_test
