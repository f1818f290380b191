// Paints one cell of the country table: the flag centred above the country's name, and the
// separator lines at the cell's top (not in the first row) and right (not in the last column).
// Everything it paints comes from the item's data roles, which the location page sets.
#pragma once

#include <QStyledItemDelegate>

class LocationItemDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    enum Role {
        CountryNameRole = Qt::UserRole + 1,
        FlagRole,
        LastColumnRole,
        FirstRowRole,
        LineColorRole,
        LineWidthRole,
    };

    LocationItemDelegate() = default;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;

signals:
    void signal_downloadLogo(int id);
};
