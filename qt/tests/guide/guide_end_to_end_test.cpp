// The programme guide of the program over the live engine: after a scan of the fixture
// multiplexes and a tune to each (a multiplex's guide comes only while one of its feeds is open),
// action 20 opens the guide, whose cells carry the broadcast's titles and start times in local
// time; a find through the broadcast plug-in highlights its matches. PNGs of the guide in both
// modes, with the find, the time selector and a programme card go to the screens folder.
#include <QGraphicsProxyWidget>
#include <QLineEdit>
#include <QTableWidget>

#include <gtest/gtest.h>

#include "cards/CtxMainCardControl.h"
#include "guide/ESGRoles.h"
#include "guide/ESGView.h"
#include "guide/ESGViewControl.h"
#include "guide/TimeSelectorView.h"
#include "vemo_test/live_engine.h"
#include "vemo_test/qt_render.h"
#include "widgets/ButtonBase.h"
#include "widgets/GraphicsWidgetBar.h"
#include "widgets/TextInputWidget.h"

namespace guide_end_to_end_test {
namespace {

using namespace ESGRoles;

const QColor kBackground(0x1B, 0x28, 0x33);

int yellowPixels(const QImage &image) {
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            n += c.red() > 200 && c.green() > 200 && c.blue() < 60;
        }
    return n;
}

class GuideEndToEndTest : public vemo_test::LiveEngineTest {
protected:
    // "HH:mm title" of every programme cell of the channel's column, top to bottom.
    QStringList column(ESGView *view, const QString &title) {
        QStringList out;
        const int c = engine()->getServicesPtr()->getIndexOfService(channel(title));
        view->updateTableItemsInColumn(c);
        for (int r = 0; c >= 0 && r < view->table()->rowCount(); ++r)
            if (QTableWidgetItem *item = view->table()->item(r, c);
                item && !item->data(ProgramIdRole).toString().isEmpty())
                out << item->data(StartTimeTextRole).toString() + QLatin1Char(' ') +
                           item->data(ProgramTitleRole).toString();
        return out;
    }
    QImage picture(ESGViewControl *esg, const QString &name) {
        const QImage image = vemo_test::renderScene(*esg->scene(), kBackground, esg->esgView()->geometry());
        EXPECT_FALSE(vemo_test::savePng(image, name).isEmpty()) << name.toStdString();
        return image;
    }
};

TEST_F(GuideEndToEndTest, TheGuideShowsTheBroadcastGuideAndFindsInIt) {
    // Each multiplex is tuned once, on small surfaces, so that its guide is stored; the shell
    // then starts on the stored guides.
    ASSERT_TRUE(openBridge());
    ASSERT_TRUE(scan());
    AbstractPlayerControl *player = nullptr;
    for (const char *title : {"Vemo One", "Vemo HD"}) {
        ASSERT_NE(play(QString::fromLatin1(title), &player), nullptr);
        ASSERT_TRUE(guideArrives(QString::fromLatin1(title), 1)) << title;
    }
    player->stop();
    closeBridge();
    ASSERT_NE(startShell(), nullptr);
    ASSERT_TRUE(ticking([&] { return shellPlays(QStringLiteral("Vemo One")); }));
    ASSERT_TRUE(guideArrives(QStringLiteral("Vemo One"), 2));
    ASSERT_TRUE(guideArrives(QStringLiteral("Vemo HD"), 1));

    act(Action::SHOW_ESG);
    auto *esg = dynamic_cast<ESGViewControl *>(UIControlProbe::current(*shell));
    ASSERT_NE(esg, nullptr);
    ESGView *view = esg->esgView();
    // Whole columns fill the grid once the shell has laid it out.
    const auto wholeColumns = [&] {
        return view->columnWidth() * view->columnsPerPage() == int(view->tableProxy()->geometry().width());
    };
    EXPECT_TRUE(ticking(wholeColumns, std::chrono::seconds(10)))
        << view->columnWidth() << " x " << view->columnsPerPage() << " in " << view->tableProxy()->geometry().width();
    esg->resize(QSize(1920, 1080));
    EXPECT_EQ(view->columnWidth() * view->columnsPerPage(), int(view->tableProxy()->geometry().width()));
    // The channel list changed since the guide's first build: the rebuild timer takes it in.
    ASSERT_TRUE(ticking([&] { return column(view, QStringLiteral("Vemo HD")).size() >= 1; }));

    // The cells hold what the channels hold, in order; the broadcast's first events, at 17:50
    // and 18:20 UTC, show in Helsinki time.
    for (const QString &title : {QStringLiteral("Vemo One"), QStringLiteral("Vemo HD")}) {
        SCOPED_TRACE(title.toStdString());
        EXPECT_EQ(column(view, title), guide(title));
    }
    EXPECT_EQ(column(view, QStringLiteral("Vemo One")).mid(0, 2), (QStringList{"19:50 Uutiset", "20:20 Urheiluruutu"}));
    EXPECT_EQ(column(view, QStringLiteral("Vemo HD")).front(), QStringLiteral("19:50 Elokuva: Pitkä matka"));
    view->updateVisibleColumnsDirectly();
    const QImage description = picture(esg, QStringLiteral("guide-live-description.png"));

    // A find through the broadcast plug-in: typed into the find bar, sent with enter.
    act(Action::ACTION3);
    ASSERT_TRUE(view->findBar()->isVisible());
    view->findInput()->lineEdit()->setText(QStringLiteral("uutiset"));
    act(Action::ENTER);
    ASSERT_TRUE(ticking([&] { return !esg->foundPrograms().isEmpty() && !view->isScrolling(); }));
    for (ZRProgram *match : esg->foundPrograms())
        EXPECT_EQ(match->getTitle(), QStringLiteral("Uutiset"));
    ASSERT_NE(view->currentFindItem(), nullptr);
    EXPECT_EQ(view->currentFindItem()->data(ProgramTitleRole).toString(), QStringLiteral("Uutiset"));
    EXPECT_GT(yellowPixels(picture(esg, QStringLiteral("guide-live-find.png"))), 50);
    view->closeFindButton()->click();

    act(Action::ACTION2);
    EXPECT_TRUE(view->isListMode());
    EXPECT_NE(picture(esg, QStringLiteral("guide-live-list.png")), description);
    act(Action::ACTION2);

    act(Action::ACTION1);
    ASSERT_TRUE(esg->timeSelector()->isVisible());
    picture(esg, QStringLiteral("guide-live-time-selector.png"));
    act(Action::BACK);
    EXPECT_FALSE(esg->timeSelector()->isVisible());

    view->focusTableWidgetItem(view->table()->rowAt(5), 0);
    act(Action::ENTER);
    ASSERT_TRUE(ticking([&] { return esg->cardControl()->isAnyCardVisible(); }, std::chrono::seconds(5)));
    // The card fades in on Qt's own animation clock.
    ticking([] { return false; }, std::chrono::milliseconds(1500));
    picture(esg, QStringLiteral("guide-live-card.png"));
}

} // namespace
} // namespace guide_end_to_end_test
