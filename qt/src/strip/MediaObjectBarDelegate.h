// Paints one tile of the media strip from the item data the strip writes (MediaObjectBar::
// ItemRole): the playing highlight, the red mark of recorded objects, the logo over or under its
// title, a clip's position and duration on its logo, and the mark of protected objects, dimming
// what cannot be played. A tile whose object has no logo of its own asks for it by signal at
// every paint, so that only tiles that are seen fetch their logos. No state between paints.
#pragma once

#include <QFont>
#include <QRect>
#include <QRectF>
#include <QStyledItemDelegate>

class MediaObjectBarDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    // Where the parts of a tile go.
    struct TileLayout {
        // Where the logo is drawn: its size clamped to the tile's, placed by its full size.
        QRect logo;
        // Where the title is drawn; null when it is not.
        QRectF title;
        // The tile is too low for logo and title centred together: logo at the top, title at the
        // bottom.
        bool titleAtBottom = false;
        // A clip's badges and the protected mark, on the logo.
        QRect number, duration;
        QRect protectedMark;
        QPoint protectedCentre;
    };
    // Title text layout: centred, wrapped anywhere if it must.
    static constexpr int kTitleFlags = Qt::AlignCenter | Qt::TextWordWrap | Qt::TextWrapAnywhere;
    static constexpr double kDimmedOpacity = 0.17;

    MediaObjectBarDelegate() = default;

    // `logo` in the interface's pixels, empty for a tile without a logo.
    static TileLayout layoutTile(const QRect &tile, const QSize &logo, bool showTitle, const QString &title,
                                 const QString &number, const QString &duration, const QFont &font);

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;

signals:
    void signal_downloadLogo(int id) const;
};
