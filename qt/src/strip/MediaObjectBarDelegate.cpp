/*
 * Turns the roles of one strip item into a painted tile in two steps. layoutTile() works out the
 * rectangles from sizes, texts and font alone, without a painter; paint() reads the roles, asks
 * for that layout and draws from back to front: base look, playing fill, red overlay, logo, title,
 * badges, protected mark. Both have to use the same font, title flags and mark, or text would not
 * fit its rectangle. Pen, brush, font and opacity change along the way and are undone by the
 * closing restore().
 */
#include "strip/MediaObjectBarDelegate.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPixmap>

#include "strip/MediaObjectBar.h"

namespace {

const QColor kRecordedOverlay(255, 0, 0, 135);
const QColor kProtectedDisc(0, 0, 0, 50);
constexpr int kDiscRadius = 10;
// Also the margin under a title placed at the bottom of the tile.
constexpr int kBottomMargin = 10;
const QString kProtectedMark = QStringLiteral("$");

} // namespace

MediaObjectBarDelegate::TileLayout MediaObjectBarDelegate::layoutTile(const QRect &tile, const QSize &logo,
                                                                      bool showTitle, const QString &title,
                                                                      const QString &number, const QString &duration,
                                                                      const QFont &font) {
    TileLayout layout;
    const QFontMetrics metrics(font);
    const int x = tile.x(), y = tile.y(), w = tile.width(), h = tile.height();
    const bool hasLogo = !logo.isEmpty();
    const QSize full = hasLogo ? logo : QSize(0, 0);
    layout.logo = QRect(x + w / 2 - full.width() / 2, y + h / 2 - full.height() / 2, std::min(full.width(), w),
                        std::min(full.height(), h));

    if (hasLogo && showTitle) {
        const int areaTop = layout.logo.top() + layout.logo.height();
        const QRect measured = metrics.boundingRect(x, areaTop, w, y + h - areaTop, kTitleFlags, title);
        // Logo and title are centred as one block: in a tile 200 high at y 0, a logo of 100 and a
        // title of 40 give 100 - 70 = 30. With a height of 120 the result is 60 - 70 = -10, so the
        // logo goes to the top edge and the title to the bottom.
        int top = int(y + h / 2 - (full.height() + measured.height()) / 2.0);
        if (top - y <= 0 || h <= full.height() + measured.height()) {
            top = y;
            layout.titleAtBottom = true;
        }
        layout.logo.moveTop(top);
    }

    if (showTitle || !hasLogo) {
        if (hasLogo) {
            QRectF area(x, layout.logo.top() + full.height(), w, 0);
            area.setBottom(y + h);
            if (layout.titleAtBottom) {
                area = metrics.boundingRect(area.toRect(), kTitleFlags, title);
                // setTop() moves only the upper edge; the lower one stays where the measuring put
                // it, and drawText() centres the title between the two.
                area.setTop(y + h - area.height() - kBottomMargin);
            }
            layout.title = area;
        } else {
            // Without a logo the title gets the whole tile even when showTitle is false. With a
            // logo and showTitle false, layout.title stays null and paint() draws no title.
            layout.title = QRectF(tile);
        }
    }

    const int lineHeight = metrics.height();
    const int numberWidth = metrics.horizontalAdvance(number);
    const int durationWidth = metrics.horizontalAdvance(duration);
    // From here on the positions hang on layout.logo, so this must come after moveTop() above.
    layout.number = QRect(layout.logo.left(), layout.logo.top(), numberWidth, lineHeight);
    layout.duration = QRect(layout.logo.left() + layout.logo.width() - durationWidth,
                            layout.logo.top() + layout.logo.height() - lineHeight, durationWidth, lineHeight);
    const int markWidth = metrics.horizontalAdvance(kProtectedMark);
    const int spacing = metrics.lineSpacing();
    layout.protectedMark =
        QRect(layout.logo.left() + layout.logo.width() - markWidth, layout.logo.top(), markWidth, spacing);
    // With a logo whose right edge is at 150 and top at 30, a mark 8 wide and a line spacing of 20
    // give the centre (146, 40); the disc of radius 10 then covers 136 to 156 across.
    layout.protectedCentre =
        QPoint(layout.protectedMark.left() + markWidth / 2, layout.protectedMark.top() + spacing / 2);
    return layout;
}

void MediaObjectBarDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                   const QModelIndex &index) const {
    using Role = MediaObjectBar::ItemRole;
    // A role that was not written reads as its type's default: without PlayableRole the tile is
    // dimmed, without OwnLogoRole a logo is asked for.
    const QString title = index.data(Role::TitleRole).toString();
    const bool showTitle = index.data(Role::ShowTitleRole).toBool();
    const QFont font = index.data(Qt::FontRole).value<QFont>();
    const QBrush text = index.data(Qt::ForegroundRole).value<QBrush>();
    const QBrush background = index.data(Qt::BackgroundRole).value<QBrush>();
    const QPixmap logo = index.data(Role::LogoRole).value<QPixmap>();
    const QString number = QString::number(index.data(Role::PositionRole).toInt());
    const QString duration = index.data(Role::DurationRole).toString();
    const bool clip = index.data(Role::ClipRole).toBool();
    const bool ownLogo = index.data(Role::OwnLogoRole).toBool();
    const bool isProtected = index.data(Role::ProtectedRole).toBool();
    const bool playable = index.data(Role::PlayableRole).toBool();
    const bool playing = index.data(Role::PlayingRole).toBool();
    const bool recorded = index.data(Role::RecordedRole).toBool();
    const QRect tile = option.rect;
    const qreal dimmed = playable ? 1.0 : kDimmedOpacity;

    painter->save();
    QStyledItemDelegate::paint(painter, option, index);
    if (playing) {
        painter->setPen(Qt::NoPen);
        painter->setBrush(background);
        painter->drawRect(tile);
    }
    if (recorded) {
        painter->setPen(Qt::NoPen);
        painter->setBrush(kRecordedOverlay);
        painter->drawRect(tile);
    }

    // The logo may come at the screen's device pixels (the theme's default logos do).
    const TileLayout layout =
        layoutTile(tile, logo.deviceIndependentSize().toSize(), showTitle, title, number, duration, font);
    if (!logo.isNull()) {
        painter->setOpacity(dimmed);
        painter->drawPixmap(layout.logo, logo);
        painter->setOpacity(1.0);
    }
    // Sent in the middle of the paint: a directly connected slot runs before the title and badges
    // are drawn. Their values have been read above.
    if (!ownLogo)
        emit signal_downloadLogo(index.data(Role::IdRole).toInt());
    if (!layout.title.isNull()) {
        painter->setBrush(text);
        painter->setPen(QPen(text, 1.0, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
        painter->setFont(font);
        painter->setOpacity(dimmed);
        painter->drawText(layout.title, kTitleFlags, title);
        painter->setOpacity(1.0);
    }
    if (clip && !showTitle) {
        painter->setFont(font);
        painter->setPen(Qt::white);
        painter->fillRect(layout.number, Qt::black);
        painter->drawText(layout.number, Qt::AlignCenter, number);
        painter->fillRect(layout.duration, Qt::black);
        painter->drawText(layout.duration, Qt::AlignCenter, duration);
    }
    if (isProtected) {
        painter->setFont(font);
        painter->setBrush(kProtectedDisc);
        painter->setPen(Qt::NoPen);
        painter->drawEllipse(layout.protectedCentre, kDiscRadius, kDiscRadius);
        painter->setPen(Qt::white);
        painter->setOpacity(dimmed);
        painter->drawText(layout.protectedMark, Qt::AlignLeft, kProtectedMark);
        painter->setOpacity(1.0);
    }
    painter->restore();
}
