// The painter of a recordings cell (a recording, a scheduled recording, an empty slot or an item
// blocked by parental control) from the item data of RecCellRoles.h. The recordings table uses it,
// and the playlist widget for the recorder's playlists. It reads the theme once, at construction;
// focus and selection come from item data only, never from the style option's state. It lies in
// strip/ because the playlist widget creates it.
#pragma once

#include <QColor>
#include <QCoreApplication>
#include <QFont>
#include <QRect>
#include <QRectF>

#include "strip/PlaylistDelegate.h"

class Properties;

class RecViewItemDelegate : public PlaylistDelegate {
    Q_DECLARE_TR_FUNCTIONS(RecViewItemDelegate)
public:
    // Where a cell's parts go, from the cell rectangle and the title font's pixel size.
    struct CellLayout {
        QRectF content;
        QRectF background;
        QRectF timeColumn;
        QRectF leftColumn;
        QRectF logo;
        QRectF title;
        QRectF description;
        QRectF date;
        QRectF time;
        QRectF band;
        QRectF lockArea;    // blocked cells
        QRectF blockedDate; // blocked cells
    };
    struct Metrics {
        double cellSpacing = 2;
        double leftMargin = 5;
        double rightMargin = 5;
        double bottomMargin = 2;
        double indicatorHeight = 8;
        double textGap = 10;
    };
    static CellLayout layoutCell(const QRect &cell, int titlePixelSize, const Metrics &metrics);

    // Keeps the properties, not owned; null reads every key's default.
    explicit RecViewItemDelegate(Properties *properties);
    ~RecViewItemDelegate() override;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;

    Properties *properties() const { return properties_; }
    const Metrics &metrics() const { return metrics_; }
    const QFont &titleFont() const { return titleFont_; }
    CellLayout layoutFor(const QRect &cell) const { return layoutCell(cell, titleFont_.pixelSize(), metrics_); }

private:
    struct Cell;
    void initLayout();
    void paintParentalBlockedLayout(QPainter *painter, const Cell &cell, const CellLayout &layout) const;
    void paintFills(QPainter *painter, const Cell &cell, const CellLayout &layout) const;
    void paintTitle(QPainter *painter, const QString &text, const QColor &color, const CellLayout &layout) const;
    void paintTime(QPainter *painter, const Cell &cell, const QRectF &rect, const QString &dash) const;
    void paintLines(QPainter *painter, const Cell &cell, const QRect &r) const;

    Properties *properties_;
    Metrics metrics_;
    QFont timeFont_;
    QColor timeColor_;
    QFont titleFont_;
    QColor titleColor_;
    QFont descriptionFont_;
    QColor descriptionColor_;
    QFont dateFont_;
    QColor dateColor_;
    QColor hiliteColor_;
    QColor selectedColor_;
    QColor verticalLineColor_;
    QColor horizontalLineColor_;
    QString iconFile_;
    int horizontalLineHalfWidth_ = 1;
    int verticalLineHalfWidth_ = 1;
    bool drawHorizontalLineToEmptyCell_ = true;
};
