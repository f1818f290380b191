// The recordings screen on the default theme, with its style sheet and translations, painted
// into PNGs under the build tree's screens folder for a person to look at: description mode with
// the focus and the card, list mode, the schedulings, and a gallery of cells in both modes.
#include <QGraphicsProxyWidget>
#include <QGraphicsView>
#include <QHeaderView>
#include <QPainter>
#include <QStandardItemModel>
#include <QStyleOptionViewItem>
#include <QTest>

#include <gtest/gtest.h>

#include "ThemeReader/DictionaryHandler.h"
#include "ThemeReader/ThemeHandler.h"
#include "Utils/ScreenGeometryUtils.h"
#include "Utils/UiClock.h"
#include "cards/CtxContextCard.h"
#include "cards/CtxHubCardKind.h"
#include "cards/CtxMainCardControl.h"
#include "cards/CtxNameAreaWidget.h"
#include "engine_test/fakes.h"
#include "model/PlaylistGroup.h"
#include "model/PlaylistObject.h"
#include "recordings/RecView.h"
#include "recordings/RecViewControl.h"
#include "recordings/RecViewHeaderSection.h"
#include "strip/RecCellRoles.h"
#include "strip/RecViewItemDelegate.h"
#include "theme_fixture.h"
#include "vemo_test/card_fixture.h"
#include "vemo_test/default_theme.h"
#include "vemo_test/qt_render.h"
#include "vemo_test/text_fit.h"
#include "vemo_test/ui_fakes.h"
#include "widgets/Action.h"
#include "widgets/ZRTableWidget.h"

namespace rec_pictures_test {
namespace {

const QColor kBackground(0x1B, 0x28, 0x33);

class RecPictures : public ThemeFolderTest {
protected:
    void SetUp() override {
        ThemeFolderTest::SetUp();
        ASSERT_FALSE(vemo_test::useDefaultTheme(dictionary).isEmpty());
        screen = ScreenGeometryUtils::getScreenSize();
        ScreenGeometryUtils::setScreenSize(QSize(1280, 720));
    }
    void TearDown() override {
        ScreenGeometryUtils::setScreenSize(screen);
        qApp->setStyleSheet(QString());
        ThemeFolderTest::TearDown();
    }

    DictionaryHandler dictionary;
    QSize screen;
};

// The recordings and schedulings of the card fixture's content, as the view's two groups, named
// as the recorder names its playlists; as the recorder does, the scheduling is listed under its
// weekday and again under all schedulings. The content goes first, its deletions handled, before
// the groups that listed it.
struct RecGroups {
    RecGroups() {
        const auto name = [](PlaylistObject *list, const std::string &key) {
            static_cast<Playlist *>(list->getAvContent())->setName(key);
        };
        name(content->recordings(), "recordings.playlist.weeks.this");
        recordings.setType(MediaObject::TYPE_GROUP_RECORDINGS);
        recordings.insertList(content->recordings());
        // The fixture's scheduling starts a day from now; the weekdays' keys follow today's and
        // tomorrow's.
        const int weekday = UiClock::now().addDays(1).date().dayOfWeek();
        name(content->schedulings(), RecViewHeaderSection::titleKeys().at(1 + weekday).toStdString());
        auto *scheduling = static_cast<Clip *>(content->scheduling()->getAvContent());
        allEngine = std::make_unique<engine_test::FakePlaylist>(900, scheduling->getPlugin());
        allEngine->setName("schedulings.playlist.all");
        allEngine->setChannelNumber(8); // after the weekdays
        allEngine->addClips({scheduling});
        all->init(allEngine.get(), content->schedulings()->getPluginId());
        all->setPlaylistRole(PlaylistObject::ROLE_SCHEDULED);
        all->slot_updateClips();
        QCoreApplication::sendPostedEvents();
        schedulings.setType(MediaObject::TYPE_GROUP_SCHEDULINGS);
        schedulings.insertList(content->schedulings());
        schedulings.insertList(all.get());
    }
    ~RecGroups() {
        all.reset();
        allEngine.reset();
        content.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    PlaylistGroup recordings, schedulings;
    std::unique_ptr<vemo_test::CardContent> content = std::make_unique<vemo_test::CardContent>();
    std::unique_ptr<engine_test::FakePlaylist> allEngine;
    std::unique_ptr<PlaylistObject> all = std::make_unique<PlaylistObject>();
};

// Shows the groups in the control on a view of that size, its table laid out.
void show(RecViewControl &control, QList<MediaListGroup *> groups, QGraphicsView &view, QSize size) {
    control.initView();
    control.initContent(&groups);
    view.resize(size);
    control.start(&view, false);
    control.resize(size);
    control.recView()->updateRecTable();
    // The layout is applied when its request is handled.
    QCoreApplication::sendPostedEvents();
    control.recView()->initTableColumnSize();
}

// The title row over each list shown, in scene coordinates, without the line under it.
std::vector<QRect> titleRows(RecView &view) {
    const QHeaderView *header = view.headerSection();
    const QPoint origin =
        (view.table()->graphicsProxyWidget()->scenePos() + QPointF(header->geometry().topLeft())).toPoint();
    std::vector<QRect> rows;
    for (int i = 0; i < header->count(); ++i)
        if (!header->isSectionHidden(i))
            rows.emplace_back(origin.x() + header->sectionViewportPosition(i), origin.y(), header->sectionSize(i),
                              header->height() - 2);
    return rows;
}

// Each list shown has its title written in its title row.
void expectTitled(RecView &view, const QImage &image) {
    const std::vector<QRect> rows = titleRows(view);
    EXPECT_EQ(rows.size(), size_t(view.currentGroup()->count()));
    for (const QRect &row : rows)
        EXPECT_GT(vemo_test::lightPixels(image, row, 160), 40) << "no title over the list at x " << row.x();
}

TEST_F(RecPictures, Screens) {
    vemo_test::ManualUiClock clock;
    ScreenGeometryUtils::setScreenSize(QSize(1920, 1080));
    RecGroups groups;
    {
        RecViewControl control;
        QGraphicsView view;
        show(control, {&groups.recordings, &groups.schedulings}, view, QSize(1920, 1080));
        const QRectF area(0, 0, 1920, 1080);

        control.recView()->moveFocus(Action::DOWN);
        Action enter(nullptr, Action::ENTER);
        control.handleAction(&enter);
        EXPECT_TRUE(control.cardControl()->isAnyCardVisible());
        // The card's transition runs on its own.
        CtxContextCard *card = control.cardControl()->getCardView(int(CtxHubCardKind::InfoAndMenu));
        ASSERT_TRUE(QTest::qWaitFor([card] { return !card->isRunning(); }, 60000));
        const QImage described = vemo_test::renderScene(*control.scene(), kBackground, area);
        EXPECT_FALSE(vemo_test::savePng(described, QStringLiteral("recordings-description.png")).isEmpty());
        // The card names the recording's list in words, as its title row does.
        int names = 0;
        for (QGraphicsItem *item : control.scene()->items())
            if (auto *name = dynamic_cast<CtxNameAreaWidget *>(item); name && name->isVisible()) {
                EXPECT_EQ(name->getName(), QStringLiteral("This week"));
                ++names;
            }
        EXPECT_GT(names, 0);

        Action back(nullptr, Action::BACK);
        control.handleAction(&back);
        control.recView()->toggleView();
        const QImage list = vemo_test::renderScene(*control.scene(), kBackground, area);
        EXPECT_FALSE(vemo_test::savePng(list, QStringLiteral("recordings-list.png")).isEmpty());
        expectTitled(*control.recView(), list);
        EXPECT_NE(list, described);

        control.recView()->toggleView();
        control.setRecordingViewMode(true);
        const QImage planned = vemo_test::renderScene(*control.scene(), kBackground, area);
        EXPECT_FALSE(vemo_test::savePng(planned, QStringLiteral("recordings-schedulings.png")).isEmpty());
        // The scheduling stands in two lists side by side: their titles tell them apart.
        expectTitled(*control.recView(), planned);
        control.stop();
        view.setScene(nullptr);
    }
}

// With nothing recorded or scheduled the table's area says so.
TEST_F(RecPictures, NothingRecorded) {
    vemo_test::ManualUiClock clock;
    ScreenGeometryUtils::setScreenSize(QSize(1920, 1080));
    PlaylistGroup recordings, schedulings;
    recordings.setType(MediaObject::TYPE_GROUP_RECORDINGS);
    schedulings.setType(MediaObject::TYPE_GROUP_SCHEDULINGS);
    RecViewControl control;
    QGraphicsView view;
    show(control, {&recordings, &schedulings}, view, QSize(1920, 1080));
    const QRectF area(0, 0, 1920, 1080);
    const QRect table = control.recView()->table()->graphicsProxyWidget()->sceneBoundingRect().toRect();
    for (const bool planned : {false, true}) {
        control.setRecordingViewMode(planned);
        const QImage image = vemo_test::renderScene(*control.scene(), kBackground, area);
        if (!planned) {
            EXPECT_FALSE(vemo_test::savePng(image, QStringLiteral("recordings-empty.png")).isEmpty());
        }
        EXPECT_GT(vemo_test::lightPixels(image, table, 160), 100) << (planned ? "schedulings" : "recordings");
    }
    control.stop();
    view.setScene(nullptr);
}

// The recordings in both modes, the schedulings and the empty screen, in every language on both
// screens.
TEST_F(RecPictures, TextsFitInEveryLanguage) {
    vemo_test::ManualUiClock clock;
    RecGroups groups;
    PlaylistGroup nothing;
    nothing.setType(MediaObject::TYPE_GROUP_RECORDINGS);
    QGraphicsView view;
    std::unique_ptr<RecViewControl> control;
    const auto close = [&] {
        if (!control)
            return;
        control->stop();
        view.setScene(nullptr);
        control.reset();
    };
    const auto open = [&](QSize size) {
        close();
        control = std::make_unique<RecViewControl>();
        show(*control, {&groups.recordings, &groups.schedulings}, view, size);
        control->recView()->moveFocus(Action::DOWN);
        return control->scene();
    };
    vemo_test::expectTextsFit(dictionary, open);
    vemo_test::expectTextsFit(dictionary, [&](QSize size) {
        close();
        control = std::make_unique<RecViewControl>();
        show(*control, {&nothing}, view, size);
        return control->scene();
    });
    vemo_test::expectTextsFit(dictionary, [&](QSize size) {
        open(size);
        control->recView()->toggleView();
        return control->scene();
    });
    vemo_test::expectTextsFit(dictionary, [&](QSize size) {
        open(size);
        control->setRecordingViewMode(true);
        return control->scene();
    });
    close();
}

TEST_F(RecPictures, CellGallery) {
    Properties *theme = ThemeHandler::getInstance()->getPropertiesFile(QStringLiteral("recordings.properties"));
    RecViewItemDelegate painter(theme);
    QPixmap logo(32, 32);
    logo.fill(QColor(0x3A, 0x6A, 0x86));
    using Data = std::vector<std::pair<int, QVariant>>;
    const Data recording = {{RecCellIdRole, 1},
                            {RecCellTitleRole, QStringLiteral("Evening news <b>special</b>")},
                            {RecCellDescriptionRole, QStringLiteral("Reports from home and abroad, the weather "
                                                                    "and the sport of the day.")},
                            {RecCellDurationRole, 5400u},
                            {RecCellDateRole, QStringLiteral("Mon 14.12.")},
                            {RecCellStartTimeRole, QStringLiteral("20:00")},
                            {RecCellEndTimeRole, QStringLiteral("21:30")},
                            {RecCellLogoRole, logo}};
    const auto with = [&](Data more) {
        Data data = recording;
        data.insert(data.end(), more.begin(), more.end());
        return data;
    };
    const std::vector<std::pair<QString, Data>> cells = {
        {QStringLiteral("recording, focused"), with({{RecCellFocusedRole, true}})},
        {QStringLiteral("active"), with({{RecCellActiveRecordingRole, true}})},
        {QStringLiteral("scheduling"), with({{RecCellSchedulingRole, true}})},
        {QStringLiteral("blocked"), with({{RecCellParentalBlockedRole, true}, {RecCellSchedulingRole, true}})},
        {QStringLiteral("empty"), {}},
    };
    std::vector<QImage> frames;
    std::vector<QString> captions;
    for (const auto mode : {PlaylistDelegate::DescriptionMode, PlaylistDelegate::ListMode}) {
        painter.setViewMode(mode);
        for (const auto &[caption, data] : cells) {
            QStandardItemModel model;
            auto *item = new QStandardItem;
            for (const auto &[role, value] : data)
                item->setData(value, role);
            model.appendRow(item);
            const QSize size = mode == PlaylistDelegate::ListMode ? QSize(240, 58) : QSize(240, 149);
            QImage image(size, QImage::Format_ARGB32);
            image.fill(kBackground);
            QPainter p(&image);
            QStyleOptionViewItem option;
            option.rect = QRect(QPoint(0, 0), size);
            painter.paint(&p, option, model.index(0, 0));
            p.end();
            frames.push_back(image);
            captions.push_back(caption + (mode == PlaylistDelegate::ListMode ? QStringLiteral(", list") : QString()));
        }
    }
    // The focused cell is filled with the theme's highlight.
    EXPECT_NE(frames[0].pixelColor(120, 60), kBackground);
    EXPECT_EQ(frames[4].pixelColor(120, 60), kBackground);
    const QImage sheet = vemo_test::sideBySide(frames, kBackground, 10, captions);
    EXPECT_FALSE(vemo_test::savePng(sheet, QStringLiteral("recordings-cells.png")).isEmpty());
}

} // namespace
} // namespace rec_pictures_test
