// The country choice page over a fake scan notifier and the theme folder of the test: the
// table's layout, the wrap-around moves, the stored choice in the scan option, the confirmation,
// bad data in the map, and the cell painter.
#include <memory>

#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QSignalSpy>
#include <QTableWidget>

#include <gtest/gtest.h>

#include "bridge/UIOption.h"
#include "intro_fixture.h"
#include "log_capture.h"
#include "maintenance/LocationItemDelegate.h"
#include "maintenance/LocationView.h"
#include "vemo_test/notifier_fakes.h"
#include "widgets/Action.h"
#include "vemo_test/qt_render.h"

namespace location_view_test {
namespace {

using Cell = std::pair<int, int>;

class LocationViewTest : public IntroTest {
protected:
    void SetUp() override {
        IntroTest::SetUp();
        scan.countries = {{QStringLiteral("Finland"), QStringLiteral("fi.png")},
                          {QStringLiteral("France"), QStringLiteral("fr.png")},
                          {QStringLiteral("Full Scan"), QStringLiteral("full.png")},
                          {QStringLiteral("Germany"), QStringLiteral("de.png")}};
        for (const char *flag : {"fi.png", "fr.png", "full.png", "de.png"})
            writeFlag(flag);
        option.reset(UIOption::createUIOption(UIOption::TYPE_SCAN_CONFIGURATION, UIOption::CATEGORY_TELEVISION,
                                              QStringLiteral("settings.option.id.location"),
                                              QStringLiteral("settings.option.description.location"), false));
        setColumns(3);
    }
    // The theme's cell width that leaves room for `columns` columns.
    void setColumns(int columns, int lineWidth = 2) {
        const int width = columns > 0 ? ContentPage::gridTotalWidth() / columns : ContentPage::gridTotalWidth() + 1;
        write("intro.properties", "string:location-text-font:Arial, 14, 0, 0\n"
                                  "string:location-text-color:FFFFFF\n"
                                  "string:location-line-color:00FF00\n"
                                  "int:location-line-width:" +
                                      std::to_string(lineWidth) + "\nint:coutry-width:" + std::to_string(width) +
                                      "\nint:coutry-height:84\n");
        ThemeHandler::cleanup();
    }
    void writeFlag(const std::string &name) {
        QImage image(24, 16, QImage::Format_RGB32);
        image.fill(Qt::blue);
        std::filesystem::create_directories(dir.path() / "flags/48");
        ASSERT_TRUE(image.save(QString::fromStdString((dir.path() / "flags/48" / name).string())));
    }
    std::unique_ptr<LocationView> page(bool receiverPresent = true, bool withOption = true) {
        return std::make_unique<LocationView>(&scan, receiverPresent, withOption ? option.get() : nullptr);
    }
    static QString nameAt(LocationView &view, int row, int column) {
        QTableWidgetItem *item = view.locationTable()->item(row, column);
        return item ? item->data(LocationItemDelegate::CountryNameRole).toString() : QStringLiteral("<none>");
    }
    static Cell selected(LocationView &view) {
        const QList<QTableWidgetItem *> items = view.locationTable()->selectedItems();
        return items.isEmpty() ? Cell{-1, -1} : Cell{items.first()->row(), items.first()->column()};
    }
    static int send(LocationView &view, Action::Actions code) {
        Action action(nullptr, code);
        view.handleAction(&action);
        return action.getAction();
    }

    vemo_test::FakeNtfScan scan;
    std::unique_ptr<UIOption> option;
};

TEST_F(LocationViewTest, FullScanTakesTheFirstCellAndFillersCompleteTheLastRow) {
    auto view = page();
    QTableWidget *table = view->locationTable();
    ASSERT_EQ(table->columnCount(), 3);
    ASSERT_EQ(table->rowCount(), 2);
    EXPECT_EQ(nameAt(*view, 0, 0), "Full Scan");
    EXPECT_EQ(nameAt(*view, 0, 1), "Finland");
    EXPECT_EQ(nameAt(*view, 0, 2), "France");
    EXPECT_EQ(nameAt(*view, 1, 0), "Germany");
    for (const Cell &filler : {Cell{1, 1}, Cell{1, 2}}) {
        EXPECT_EQ(table->item(filler.first, filler.second)->flags(), Qt::NoItemFlags);
        EXPECT_FALSE(table->item(filler.first, filler.second)->data(LocationItemDelegate::CountryNameRole).isValid());
    }
    EXPECT_EQ(view->emptyCells(), 2);
    EXPECT_EQ(table->height(), 168);
    QTableWidgetItem *full = table->item(0, 0);
    EXPECT_FALSE(full->data(LocationItemDelegate::LastColumnRole).toBool());
    EXPECT_TRUE(full->data(LocationItemDelegate::FirstRowRole).toBool());
    EXPECT_TRUE(table->item(0, 2)->data(LocationItemDelegate::LastColumnRole).toBool());
    EXPECT_FALSE(table->item(1, 0)->data(LocationItemDelegate::FirstRowRole).toBool());
    ASSERT_TRUE(vemo_test::picturesShown());
    EXPECT_FALSE(full->data(LocationItemDelegate::FlagRole).value<QPixmap>().isNull());
    // An empty stored choice becomes the full scan.
    EXPECT_EQ(option->getValue(), "Full Scan");
    EXPECT_EQ(selected(*view), (Cell{0, 0}));
    EXPECT_EQ(view->infoLabel()->text(), "intro.location.line1\nintro.location.line2");
}

TEST_F(LocationViewTest, TheStoredChoiceIsFoundInAnyCase) {
    option->setValue(QStringLiteral("germany"));
    auto view = page();
    EXPECT_EQ(selected(*view), (Cell{1, 0}));
    EXPECT_EQ(option->getValue(), "germany");
}

TEST_F(LocationViewTest, ArrowsWrapAroundAndStepOverFillers) {
    struct Move {
        Cell from;
        Action::Actions code;
        Cell to;
    };
    const Move moves[] = {
        {{0, 0}, Action::UP, {1, 0}},    // Full Scan up to Germany
        {{0, 2}, Action::RIGHT, {0, 0}}, // France right to Full Scan
        {{1, 0}, Action::RIGHT, {1, 0}}, // Germany right to a filler, back to column 0
        {{1, 0}, Action::LEFT, {1, 0}},  // Germany left wraps to a filler, lands on the last filled
        {{0, 1}, Action::DOWN, {0, 1}},  // Finland down to a filler, back to row 0
        {{0, 1}, Action::UP, {0, 1}},    // Finland up wraps to a filler, lands on the row before
        {{0, 0}, Action::RIGHT, {0, 1}}, {{0, 0}, Action::LEFT, {0, 2}}, {{0, 0}, Action::DOWN, {1, 0}},
    };
    auto view = page();
    for (const Move &move : moves) {
        SCOPED_TRACE(testing::Message() << move.from.first << "," << move.from.second << " code " << move.code);
        view->locationTable()->setCurrentCell(move.from.first, move.from.second);
        EXPECT_EQ(send(*view, move.code), Action::NONE);
        EXPECT_EQ(selected(*view), move.to);
    }
}

TEST_F(LocationViewTest, ArrowsWaitForAReceiverAndTheRebuiltTableCountsItsFillersAfresh) {
    auto view = page(false);
    EXPECT_EQ(view->infoLabel()->text(), "receiver.searching.info");
    for (Action::Actions code : {Action::UP, Action::DOWN, Action::LEFT, Action::RIGHT}) {
        EXPECT_EQ(send(*view, code), Action::NONE);
        EXPECT_EQ(selected(*view), (Cell{0, 0}));
    }
    view->notifyReceiverStatus(1);
    EXPECT_TRUE(view->receiverPresent());
    EXPECT_EQ(view->emptyCells(), 2);
    EXPECT_EQ(view->infoLabel()->text(), "intro.location.line1\nintro.location.line2");
    view->locationTable()->setCurrentCell(1, 0);
    send(*view, Action::LEFT);
    EXPECT_EQ(selected(*view), (Cell{1, 0}));
}

TEST_F(LocationViewTest, EnterIsKeptWhileThePageHasTheFocus) {
    auto view = page();
    EXPECT_EQ(send(*view, Action::ENTER), Action::NONE);
    EXPECT_EQ(send(*view, Action::FOCUS_NEXT), Action::FOCUS_NEXT);
    EXPECT_EQ(send(*view, Action::ENTER), Action::ENTER);
    EXPECT_EQ(send(*view, Action::BACK), Action::BACK);
}

TEST_F(LocationViewTest, ConfirmingWritesTheOptionBeforeItAsksForTheScan) {
    struct Case {
        Cell cell;
        const char *country;
    };
    for (const Case &c : {Case{{0, 0}, "Full Scan"}, Case{{0, 2}, "France"}}) {
        SCOPED_TRACE(c.country);
        auto view = page();
        view->locationTable()->setCurrentCell(c.cell.first, c.cell.second);
        QStringList seen;
        QObject::connect(view.get(), &LocationView::signal_start_scan,
                         [&](const QString &country) { seen << country + "/" + option->getValue(); });
        view->rigthButtonAction();
        EXPECT_EQ(seen, QStringList{QStringLiteral("%1/%1").arg(c.country)});
    }
}

TEST_F(LocationViewTest, WithoutAnOptionTheChoiceIsTheFullScanAndStillEmitted) {
    option->setValue(QStringLiteral("Germany"));
    auto view = page(true, false);
    EXPECT_EQ(selected(*view), (Cell{0, 0}));
    QSignalSpy spy(view.get(), &LocationView::signal_start_scan);
    view->locationTable()->setCurrentCell(1, 0);
    view->rigthButtonAction();
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spy.at(0).at(0).toString(), "Germany");
}

TEST_F(LocationViewTest, TablesWithNothingToChooseIgnoreArrowsAndConfirmation) {
    struct Case {
        const char *name;
        bool emptyMap;
        int columns;
        int rows;
        int height;
    };
    for (const Case &c : {Case{"empty map", true, 3, 0, 0}, Case{"no column", false, 0, 1, 84}}) {
        SCOPED_TRACE(c.name);
        if (c.emptyMap)
            scan.countries.clear();
        setColumns(c.columns);
        auto view = page();
        EXPECT_EQ(view->locationTable()->columnCount(), c.columns);
        EXPECT_EQ(view->locationTable()->rowCount(), c.rows);
        EXPECT_EQ(view->locationTable()->height(), c.height);
        for (Action::Actions code : {Action::UP, Action::DOWN, Action::LEFT, Action::RIGHT})
            EXPECT_EQ(send(*view, code), Action::NONE);
        EXPECT_EQ(selected(*view), (Cell{-1, -1}));
        QSignalSpy spy(view.get(), &LocationView::signal_start_scan);
        view->rigthButtonAction();
        EXPECT_EQ(spy.count(), 0);
    }
}

TEST_F(LocationViewTest, BadNamesInTheMapLoadNoFlagAndLoseNoCountry) {
    std::filesystem::create_directories(dir.path() / "flags");
    writeFlag("../x.png");
    scan.countries = {{QStringLiteral("full scan"), QStringLiteral("full.png")},
                      {QStringLiteral("A/B"), QStringLiteral("../x.png")},
                      {QStringLiteral("Cr\rLand"), QStringLiteral("sub/fi.png")},
                      {QStringLiteral("Finland"), QStringLiteral("fi.png")}};
    LogCapture log;
    auto view = page();
    QTableWidget *table = view->locationTable();
    // A full-scan entry in another case still takes the first cell, and nobody is overwritten.
    EXPECT_EQ(nameAt(*view, 0, 0), "full scan");
    EXPECT_EQ(nameAt(*view, 0, 1), "A/B");
    EXPECT_EQ(nameAt(*view, 0, 2), "Cr\rLand");
    EXPECT_EQ(nameAt(*view, 1, 0), "Finland");
    ASSERT_TRUE(vemo_test::picturesShown());
    EXPECT_TRUE(table->item(0, 1)->data(LocationItemDelegate::FlagRole).value<QPixmap>().isNull());
    EXPECT_TRUE(table->item(0, 2)->data(LocationItemDelegate::FlagRole).value<QPixmap>().isNull());
    EXPECT_FALSE(table->item(1, 0)->data(LocationItemDelegate::FlagRole).value<QPixmap>().isNull());
    EXPECT_EQ(LogCapture::lines().filter(QStringLiteral("refused the flag file name")).size(), 2);
}

TEST_F(LocationViewTest, WithoutAFullScanEntryTheCountriesStartInTheFirstCell) {
    scan.countries.remove(QStringLiteral("Full Scan"));
    auto view = page();
    EXPECT_EQ(nameAt(*view, 0, 0), "Finland");
    EXPECT_EQ(nameAt(*view, 0, 1), "France");
    EXPECT_EQ(nameAt(*view, 0, 2), "Germany");
    EXPECT_EQ(view->locationTable()->rowCount(), 1);
    EXPECT_EQ(view->emptyCells(), 0);
}

TEST_F(LocationViewTest, WithoutAMapOnlyTheErrorIsLogged) {
    LogCapture log;
    LocationView view(nullptr, true, option.get());
    EXPECT_EQ(view.locationTable()->rowCount(), 0);
    EXPECT_EQ(LogCapture::lines().filter(QStringLiteral("Error _scanNotifier == NULL")).size(), 1);
}

TEST_F(LocationViewTest, TheDelegateDrawsLinesOnlyInsideTheTable) {
    constexpr int kWidth = 165, kHeight = 84, kLine = 3;
    const QColor line(0, 255, 0);
    struct Case {
        bool firstRow;
        bool lastColumn;
    };
    LocationItemDelegate delegate;
    QTableWidget table(1, 1);
    for (const Case &c : {Case{true, true}, Case{true, false}, Case{false, true}, Case{false, false}}) {
        SCOPED_TRACE(testing::Message() << "first row " << c.firstRow << ", last column " << c.lastColumn);
        auto *item = new QTableWidgetItem(0);
        item->setData(LocationItemDelegate::CountryNameRole, QStringLiteral("Finland"));
        item->setData(LocationItemDelegate::FirstRowRole, c.firstRow);
        item->setData(LocationItemDelegate::LastColumnRole, c.lastColumn);
        item->setData(LocationItemDelegate::LineColorRole, line);
        item->setData(LocationItemDelegate::LineWidthRole, kLine);
        item->setData(Qt::ForegroundRole, QBrush(Qt::white));
        table.setItem(0, 0, item);
        QImage image(kWidth, kHeight, QImage::Format_RGB32);
        image.fill(Qt::black);
        QPainter painter(&image);
        QStyleOptionViewItem option;
        option.rect = QRect(0, 0, kWidth, kHeight);
        delegate.paint(&painter, option, table.model()->index(0, 0));
        painter.end();
        EXPECT_EQ(image.pixelColor(kWidth / 2, kLine - 1) == line, !c.firstRow);
        EXPECT_EQ(image.pixelColor(kWidth - 1, kHeight / 2) == line, !c.lastColumn);
        // The name stands at the bottom of the cell.
        bool white = false;
        for (int x = 0; x < kWidth && !white; ++x)
            for (int y = kHeight / 2; y < kHeight - 1 && !white; ++y)
                white = image.pixelColor(x, y) == QColor(Qt::white);
        EXPECT_TRUE(white);
    }
}

} // namespace
} // namespace location_view_test
