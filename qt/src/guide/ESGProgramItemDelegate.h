// The painter of the guide's cells: one programme of one channel, or an empty cell, from the
// roles the guide view writes (ESGRoles) and the look of "esg.properties" read once. A cell
// shows a time column (start time, date of another day, indication icon) beside the title and
// the description, over state fills and an indication strip, inside grid lines that turn into
// dotted lines at the edges of a time slot. A programme blocked by parental control shows
// neither title nor description.
#pragma once

#include <QColor>
#include <QFont>

#include "strip/PlaylistDelegate.h"

class Properties;

class ESGProgramItemDelegate : public PlaylistDelegate {
    Q_OBJECT
public:
    // `theme` is kept, not owned.
    ESGProgramItemDelegate(QObject *parent, Properties *theme);
    ~ESGProgramItemDelegate() override;

    void initLayout();
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void paintParentalBlockedLayout(QPainter *painter, const QStyleOptionViewItem &option,
                                    const QModelIndex &index) const;
    using PlaylistDelegate::paintTextArea;
    // Wrapped lines while two more fit, then the rest on one elided line; every occurrence of
    // `highlight` (any case, overlapping too) black on yellow, one cut off by the elision as a
    // highlighted ellipsis. In the painter's pen.
    void paintTextArea(QPainter *painter, const QRectF &rect, const QString &text, QFont font,
                       const QString &highlight) const;

    // The blocked title: the translated notice, with the rating in parentheses when it is 0 or
    // more.
    static QString blockedTitle(int rating);

private:
    struct Cell;
    Cell readCell(const QModelIndex &index) const;
    void paintFills(QPainter *painter, const QRectF &fill, const Cell &cell) const;
    // Draws the strip; the icon of the highest indication bit, null without one.
    QPixmap paintIndication(QPainter *painter, const QRectF &strip, const Cell &cell) const;
    void paintTitle(QPainter *painter, const QRect &box, const Cell &cell) const;
    void paintPrimesAndLines(QPainter *painter, const QRect &c, const Cell &cell) const;
    QColor titleColor(const Cell &cell) const;

    QObject *parent_;
    Properties *theme_;
    QString iconsFile_;
    QFont timeFont_, nameFont_, descriptionFont_, dateFont_, primeFont_;
    QColor timeColor_, nameColor_, descriptionColor_, dateColor_, primeColor_;
    QColor focusColor_, selectedColor_, findMatchColor_;
    QColor verticalLineColor_, horizontalLineColor_, primeLineColor_;
    double spacing_ = 2, leftMargin_ = 5, topMargin_ = 2, rightMargin_ = 5, bottomMargin_ = 2;
    double stripHeight_ = 8, bubbleWidth_ = 64, bubbleHeight_ = 18, arrowWidth_ = 20, arrowHalfHeight_ = 10;
    int horizontalPen_ = 1, verticalPen_ = 1, primePen_ = 2;
    bool emptyCellLines_ = true;
};
