// Paints the rows of a vertical clip playlist from the item data the playlist widget writes
// (PlaylistWidget::ItemRole): a compact row, a row with a description block, or a large preview
// picture, by view mode; and the special last rows that invite to load more clips or tell that
// all have been downloaded. Its whole look comes from the theme file its owner hands it, read
// by setLookAndFeel, which the owner calls before the first paint. A preview row without its
// picture asks for it by signal at every paint.
#pragma once

#include <array>

#include <QBrush>
#include <QColor>
#include <QPen>
#include <QPixmap>
#include <QRect>

#include "strip/PlaylistDelegate.h"

class Properties;

class ClipItemDelegate : public PlaylistDelegate {
    Q_OBJECT
public:
    // What of a clip row's data its geometry depends on.
    struct ClipRowContent {
        QSize thumbnail; // empty: no thumbnail
        QSize preview;   // empty: no preview picture
        QString count;   // empty: no recommendation count shown
        QString duration;
        QString number;
    };
    // Where each part of a clip row goes, for a row rectangle and the painter's look.
    struct ClipRowLayout {
        QPoint thumbnail;
        // The text area, narrowed to the preview picture in preview mode when there is one.
        QRect text;
        // The size a missing preview picture is asked for at.
        QSize previewRequest;
        QPoint countIcon;
        QRect countText; // null without a count
        QPoint preview;
        QRect topBar, bottomBar; // null outside preview mode
        QPoint playIcon;
        QPoint titleBaseline;
        QPoint uploaderBaseline;
        QPoint description;
        std::array<QPoint, 5> stars;
        QRect duration;
        QRect number;
    };
    struct SpecialRowLayout {
        QPoint icon;
        QRect text; // null: no text
    };

    // Keeps the properties, not owned; reads nothing yet.
    explicit ClipItemDelegate(Properties *properties);
    ~ClipItemDelegate() override;

    // Reads the whole look from the kept properties; the configuration is not used.
    void setLookAndFeel(ThemeConf *conf) override;
    using PlaylistDelegate::paintTextArea;
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;

    ClipRowLayout layoutClipRow(const QRect &row, const ClipRowContent &content) const;
    SpecialRowLayout layoutLoadMore(const QRect &inner) const;
    SpecialRowLayout layoutAllDownloaded(const QRect &inner) const;
    // The area the row's fills cover: the row less the separator line's band at its bottom.
    QRectF fillArea(const QRect &row) const;

    // The duration a row holds as seconds in the compact form; any other value as it reads.
    QString durationText(const QVariant &duration) const;

    // "rgba(r,g,b,a)": each of the first four parts that reads as a decimal number sets its
    // component of an initially invalid colour; each that does not is reported.
    static QColor parseColor(const QString &text);

    QFont nameFont() const { return nameFont_; }
    QFont descriptionFont() const { return descriptionFont_; }
    QFont indicatorFont() const { return indicatorFont_; }
    QPen separatorPen() const { return separatorPen_; }
    int margin() const { return margin_; }

signals:
    void signal_downloadLogo(int clipId, const QSize &previewImage) const;

private:
    void paintClip(QPainter *painter, const QRect &row, const QModelIndex &index) const;
    void paintDownloadMore(QPainter *painter, const QRect &inner) const;
    void paintAllClipsDownloaded(QPainter *painter, const QRect &inner) const;
    // The description block anchored at (x, y), 40 pixels high.
    void paintTextArea(QPainter *painter, const QString &text, int x, int y, int width) const;
    void parseFocusData();
    // Text of the load-more and all-downloaded rows.
    QString loadMoreText() const;
    QString allDownloadedText() const;
    // The theme's icons as the icon tool has them now; those still coming are taken again at the
    // paint they came for.
    void takeIcons() const;

    Properties *properties_;
    mutable QPixmap playIcon_;
    mutable QPixmap recommendationIcon_;
    mutable QPixmap downloadIcon_;
    int iconWidth_ = 32;
    int iconHeight_ = 32;
    QBrush barBrush_{QColor(0, 0, 0, 120)};
    QBrush playingBrush_{Qt::yellow};
    int margin_ = 5;
    int topBorderMargin_ = 2;
    int spacer_ = 10;
    QFont nameFont_;
    QFont descriptionFont_;
    QFont indicatorFont_;
    QColor fontColor_{Qt::red};
    mutable QPixmap filledStar_;
    mutable QPixmap emptyStar_;
    int starHeight_ = 20;
    int barHeight_ = 24;
    QPen separatorPen_{QBrush(Qt::white), 2, Qt::DotLine};
    struct FocusStop {
        double position;
        QColor color;
    };
    std::array<FocusStop, 3> focusStops_{{{0.0, QColor()}, {0.6, QColor()}, {1.0, QColor()}}};
};
