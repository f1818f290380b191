// Helpers shared by the screens that lay their content out as a grid of cells in a table embedded
// in the scene and moved by a kinetic scroller (the programme guide and the recordings screen).
#pragma once

class AdvancedKineticScroller;
class Properties;
class QAbstractItemDelegate;
class QGraphicsAnchorLayout;
class QGraphicsProxyWidget;
class QHeaderView;
class QTableWidget;
class QTableWidgetItem;

namespace GridTable {

// Makes the table a transparent, borderless grid with no scroll bars, selection or editing,
// scrolled pixel by pixel (the scroller drives it), with the given delegate and column header,
// and embeds it in the proxy, which fills the layout.
void setUp(QTableWidget *table, QAbstractItemDelegate *delegate, QHeaderView *header, QGraphicsProxyWidget *proxy,
           QGraphicsAnchorLayout *layout);

// The scroller's animation and auto-scroll trigger from the screen's theme (defaults without one).
void applyScrollerTheme(AdvancedKineticScroller *scroller, const Properties *properties);

// The cell's item, made on first use; null for a cell outside the table.
QTableWidgetItem *itemAt(QTableWidget *table, int row, int column);

// The rows in sight, first and one past the last; all rows down from the first when they end
// above the table's bottom.
struct RowRange {
    int first;
    int end;
};
RowRange visibleRows(const QTableWidget *table);

// The last column in sight: the last one when all fit in the table's width.
int lastVisibleColumn(const QTableWidget *table, int columnWidth);

} // namespace GridTable
