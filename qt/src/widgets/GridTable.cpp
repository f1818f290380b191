#include "widgets/GridTable.h"

#include <algorithm>

#include <QGraphicsAnchorLayout>
#include <QGraphicsProxyWidget>
#include <QHeaderView>
#include <QTableWidgetItem>

#include "ThemeReader/Properties.h"
#include "widgets/AdvancedKineticScroller.h"
#include "widgets/ThemeValues.h"

namespace GridTable {

void setUp(QTableWidget *table, QAbstractItemDelegate *delegate, QHeaderView *header, QGraphicsProxyWidget *proxy,
           QGraphicsAnchorLayout *layout) {
    table->setItemDelegate(delegate);
    table->setHorizontalHeader(header);
    table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    table->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    table->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    table->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    table->setAutoScroll(false);
    table->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    table->setGridStyle(Qt::NoPen);
    table->setLineWidth(0);
    table->setMidLineWidth(0);
    table->setShowGrid(false);
    table->verticalHeader()->hide();
    table->setSelectionBehavior(QAbstractItemView::SelectItems);
    table->setSelectionMode(QAbstractItemView::NoSelection);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setCurrentCell(0, 0);
    table->setContextMenuPolicy(Qt::CustomContextMenu);

    proxy->setWidget(table);
    proxy->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    layout->addCornerAnchors(proxy, Qt::TopLeftCorner, layout, Qt::TopLeftCorner);
    layout->addCornerAnchors(proxy, Qt::BottomRightCorner, layout, Qt::BottomRightCorner);

    table->setStyleSheet(QStringLiteral("QTableWidget { background: transparent; border: 0; "
                                        "selection-background-color: rgba(76,138,165,255); }\n"
                                        "QTableWidget::item { background: transparent; }"));
    header->setStyleSheet(QStringLiteral("background: transparent;"));
}

void applyScrollerTheme(AdvancedKineticScroller *scroller, const Properties *properties) {
    const ThemeValues theme(properties);
    scroller->setAnimDuration(theme.number("kinetic-scroll-animation-duration", 1000, theme_range::milliseconds));
    scroller->setEasingCurveType(theme.number("kinetic-scroll-easing-curve", 0, theme_range::count));
    scroller->setHorizonalAutoScrollTriggerWidth(theme.number("kinetic-scroll-trigger-width", 0, theme_range::length));
}

QTableWidgetItem *itemAt(QTableWidget *table, int row, int column) {
    if (row < 0 || column < 0 || row >= table->rowCount() || column >= table->columnCount())
        return nullptr;
    QTableWidgetItem *item = table->item(row, column);
    if (!item) {
        item = new QTableWidgetItem;
        table->setItem(row, column, item);
    }
    return item;
}

RowRange visibleRows(const QTableWidget *table) {
    const int bottom = table->rowAt(table->height() - 5);
    return {std::max(table->rowAt(5), 0), bottom < 0 ? table->rowCount() : bottom + 1};
}

int lastVisibleColumn(const QTableWidget *table, int columnWidth) {
    if (columnWidth > 0 && table->columnCount() < table->width() / columnWidth)
        return table->columnCount() - 1;
    return table->columnAt(table->width() - 5);
}

} // namespace GridTable
