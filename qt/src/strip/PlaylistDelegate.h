// The common base of the painters of playlist rows and of the guide's and recordings' cells: the
// view mode of the list they paint, a compact duration text, a block of wrapped text that ends in
// one elided line, and the theme hook the owning widget calls once it has set the painter up. It
// paints nothing of its own.
#pragma once

#include <QFont>
#include <QStringList>
#include <QStyledItemDelegate>
#include <QTextLayout>
#include <QTextOption>

#include "pictures/PictureStore.h"

class ThemeConf;

class PlaylistDelegate : public QStyledItemDelegate {
public:
    enum PlaylistViewMode : qint32 {
        ListMode = 0,
        DescriptionMode = 1,
        PreviewMode = 2,
    };

    // Wrapped lines of a text up to the first whose bottom comes within one font height of the
    // height given, then one line holding the rest of the text, elided at its right end.
    class TextBlock {
    public:
        TextBlock(const QString &text, const QFont &font, int width, int height, const QTextOption &option);
        QStringList lines() const;
        QString rest() const { return rest_; }
        // The height of the wrapped lines' bounding rectangle, in whole pixels: where the last
        // line starts below the origin.
        int wrappedHeight() const { return int(wrapped_.boundingRect().height()); }
        // With the painter's pen; nothing is clipped.
        void draw(QPainter *painter, QPointF origin) const;

    private:
        QString text_;
        QTextLayout wrapped_;
        QString rest_;
        QTextLayout last_;
    };

    explicit PlaylistDelegate(QObject *parent = nullptr);
    ~PlaylistDelegate() override;

    // The text block of `text` in `font` inside `rect`, at its top-left corner.
    virtual void paintTextArea(QPainter *painter, const QRectF &rect, const QString &text, QFont font) const;
    virtual PlaylistViewMode getViewMode() const;
    // Stored as given, unchecked; the owner repaints.
    virtual void setViewMode(PlaylistViewMode mode);
    // 0 to 1, 1 to 2, anything else to 0.
    virtual void setNextViewMode();
    // Modulo one day: "1h 1min", "2h", "2min 5sec", "3min", "0sec".
    virtual QString formatDurationText(unsigned int seconds) const;
    // Painters that take a look from the theme override it; the base ignores it.
    virtual void setLookAndFeel(ThemeConf *conf);

protected:
    // While it lives, a picture a row asks for as it paints that has not come yet repaints the
    // view the row is painted in once it came.
    pictures::Asking askingFor(const QStyleOptionViewItem &option) const;

private:
    PlaylistViewMode viewMode_ = DescriptionMode;
};
