/*
 * Holds what the row painters share. TextBlock does the text work in its constructor, laying out
 * the wrapped lines and then one elided line with the remainder, so that draw() only places the
 * two layouts under each other; paintTextArea() builds such a block for a single drawing. The view
 * mode is plain state behind its getter and setters, and askingFor() ties a picture request to a
 * repaint of the view.
 */
#include "strip/PlaylistDelegate.h"

#include <QAbstractItemView>
#include <QFontMetrics>
#include <QPainter>
#include <QPointer>

PlaylistDelegate::TextBlock::TextBlock(const QString &text, const QFont &font, int width, int height,
                                       const QTextOption &option)
    : text_(text),
      wrapped_(text, font) {
    const QFontMetrics metrics(font);
    const int leading = metrics.leading();
    const int fontHeight = metrics.height();
    wrapped_.setTextOption(option);
    wrapped_.beginLayout();
    qreal y = 0;
    for (QTextLine line = wrapped_.createLine(); line.isValid(); line = wrapped_.createLine()) {
        line.setLineWidth(width);
        y += leading;
        line.setPosition(QPointF(0, y));
        y += line.height();
        // Tested after the line is placed, so even a very low block gets its first line. With
        // height 100, font height 20 and lines of 20, y reaches 80 at the fourth line, 80 >= 80
        // stops the loop and the rest goes into a fifth. A text that ends earlier leaves rest_
        // empty.
        if (y >= height - fontHeight) {
            rest_ = metrics.elidedText(text.mid(line.textStart() + line.textLength()), Qt::ElideRight, width);
            break;
        }
    }
    wrapped_.endLayout();

    last_.setText(rest_);
    last_.setFont(font);
    last_.beginLayout();
    QTextLine line = last_.createLine();
    if (line.isValid()) {
        line.setLineWidth(width);
        line.setPosition(QPointF(0, leading));
    }
    last_.endLayout();
}

QStringList PlaylistDelegate::TextBlock::lines() const {
    QStringList found;
    for (int i = 0; i < wrapped_.lineCount(); ++i) {
        const QTextLine line = wrapped_.lineAt(i);
        found.append(text_.mid(line.textStart(), line.textLength()));
    }
    return found;
}

void PlaylistDelegate::TextBlock::draw(QPainter *painter, QPointF origin) const {
    wrapped_.draw(painter, origin);
    last_.draw(painter, origin + QPointF(0, wrappedHeight()));
}

PlaylistDelegate::PlaylistDelegate(QObject *parent) : QStyledItemDelegate(parent) {}

pictures::Asking PlaylistDelegate::askingFor(const QStyleOptionViewItem &option) const {
    // A QPointer, since the view may be destroyed before the picture comes; then nothing is
    // repainted. An item view draws its rows in its viewport, so that is what has to be updated.
    return pictures::Asking(const_cast<PlaylistDelegate *>(this), QStringLiteral("pictures"),
                            [view = QPointer<QWidget>(const_cast<QWidget *>(option.widget))] {
                                if (auto *items = qobject_cast<QAbstractItemView *>(view.data()))
                                    items->viewport()->update();
                                else if (view)
                                    view->update();
                            });
}

PlaylistDelegate::~PlaylistDelegate() = default;

void PlaylistDelegate::paintTextArea(QPainter *painter, const QRectF &rect, const QString &text, QFont font) const {
    TextBlock(text, font, int(rect.width()), int(rect.height()), QTextOption()).draw(painter, rect.topLeft());
}

PlaylistDelegate::PlaylistViewMode PlaylistDelegate::getViewMode() const { return viewMode_; }

void PlaylistDelegate::setViewMode(PlaylistViewMode mode) { viewMode_ = mode; }

void PlaylistDelegate::setNextViewMode() {
    switch (viewMode_) {
    case ListMode:
        viewMode_ = DescriptionMode;
        break;
    case DescriptionMode:
        viewMode_ = PreviewMode;
        break;
    default:
        viewMode_ = ListMode;
    }
}

QString PlaylistDelegate::formatDurationText(unsigned int seconds) const {
    // 86400 itself gives "0sec" and 90000 gives "1h". From an hour up the seconds are dropped:
    // 3725 becomes "1h 2min".
    const unsigned int rest = seconds % 86400;
    const unsigned int hours = rest / 3600;
    const unsigned int minutes = rest % 3600 / 60;
    const unsigned int secs = rest % 60;
    if (hours > 0)
        return minutes > 0 ? QStringLiteral("%1h %2min").arg(hours).arg(minutes) : QStringLiteral("%1h").arg(hours);
    if (minutes > 0)
        return secs > 0 ? QStringLiteral("%1min %2sec").arg(minutes).arg(secs) : QStringLiteral("%1min").arg(minutes);
    return QStringLiteral("%1sec").arg(secs);
}

void PlaylistDelegate::setLookAndFeel(ThemeConf *) {}
