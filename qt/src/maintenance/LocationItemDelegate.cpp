#include "maintenance/LocationItemDelegate.h"

#include <QBrush>
#include <QFont>
#include <QPainter>
#include <QPixmap>

void LocationItemDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                 const QModelIndex &index) const {
    const QString name = index.data(CountryNameRole).toString();
    const QPixmap flag = index.data(FlagRole).value<QPixmap>();
    const bool firstRow = index.data(FirstRowRole).toBool();
    const bool lastColumn = index.data(LastColumnRole).toBool();
    const QFont font = index.data(Qt::FontRole).value<QFont>();
    const QBrush brush = index.data(Qt::ForegroundRole).value<QBrush>();
    const QColor lineColour = index.data(LineColorRole).value<QColor>();
    const int lineWidth = index.data(LineWidthRole).toInt();

    painter->save();
    QStyledItemDelegate::paint(painter, option, index);

    const QRect cell = option.rect;
    const int flags = Qt::AlignHCenter | Qt::AlignBottom | Qt::TextWordWrap | Qt::TextWrapAnywhere;
    if (!flag.isNull()) {
        painter->setFont(font);
        const QRect text = painter->boundingRect(cell, flags, name);
        int top = cell.top() + int(cell.height() / 2.0 - (flag.height() + text.height()) / 2.0);
        if (top < cell.top())
            top = cell.top();
        const int left = cell.left() + int(cell.width() / 2.0 - flag.width() / 2.0);
        painter->drawPixmap(QRect(left, top, qMin(flag.width(), cell.width()), qMin(flag.height(), cell.height())),
                            flag);
    }
    if (!name.isEmpty()) {
        painter->setBrush(brush);
        painter->setPen(QPen(brush, 1));
        painter->setFont(font);
        painter->drawText(cell, flags, name);
    }
    painter->setPen(QPen(QBrush(lineColour), lineWidth, Qt::SolidLine));
    if (!firstRow) {
        const int down = lineWidth - 1;
        painter->drawLine(cell.topLeft() + QPoint(0, down), cell.topRight() + QPoint(0, down));
    }
    if (!lastColumn)
        painter->drawLine(cell.topRight(), cell.bottomRight());
    painter->restore();
}
