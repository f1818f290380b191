/*
 * Paints one program cell of a guide from the data roles of its model index. initLayout() turns
 * the theme into fonts, colors and lengths once, at construction, and the paint methods work from
 * those fields. paint() copies the roles into a Cell and draws in layers: fills, indication strip,
 * time, icon and date, title, description, and last the prime time marks and grid lines. A blocked
 * cell leaves early for paintParentalBlockedLayout(), which shares the fills, strip and lines but
 * shows a notice instead of title and description.
 */
#include "guide/ESGProgramItemDelegate.h"

#include <QCoreApplication>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QTextLayout>

#include "ThemeReader/Properties.h"
#include "ThemeReader/VariableHandler.h"
#include "Utils/ScreenGeometryUtils.h"
#include "pictures/SvgTool.h"
#include "guide/ESGRoles.h"

using namespace ESGRoles;

namespace {

// Width of the column for time, date and icon. It is used as it stands, while the theme lengths
// pass through ScreenGeometryUtils.
constexpr double kTimeColumnWidth = 55;

// Finds the matches without regard to case and returns them as format ranges for a QTextLayout.
// The search resumes one character after each hit, so overlapping matches count too: "ana" in
// "banana" is found at 1 and 3. An elidedLength of -1 means the text is shown uncut; otherwise it
// is the length of the elided text, ellipsis included, while text is still the full one.
QList<QTextLayout::FormatRange> highlightRanges(const QString &text, const QString &highlight, const QFont &font,
                                                int elidedLength = -1) {
    QList<QTextLayout::FormatRange> ranges;
    if (highlight.isEmpty())
        return ranges;
    QTextCharFormat format;
    format.setFont(font);
    format.setForeground(Qt::black);
    format.setBackground(Qt::yellow);
    for (qsizetype at = text.indexOf(highlight, 0, Qt::CaseInsensitive); at >= 0;
         at = text.indexOf(highlight, at + 1, Qt::CaseInsensitive)) {
        // With 10 visible characters and a match of 4 at position 7, the end 11 lies past 10, so
        // the one character at 9, the ellipsis, is marked. Later matches start further right and
        // would end past the cut as well, so the search stops.
        if (elidedLength >= 0 && at + highlight.size() > elidedLength) {
            // Cut off by the elision, in whole or in part: the ellipsis stands for it.
            if (elidedLength > 0)
                ranges.append({elidedLength - 1, 1, format});
            break;
        }
        ranges.append({int(at), int(highlight.size()), format});
    }
    return ranges;
}

} // namespace

// Snapshot of one index's roles, so the paint helpers need no model access. A rating of -1 means
// that the model gave none.
struct ESGProgramItemDelegate::Cell {
    bool empty = true;
    QString title, description, startTime, futureDate, primeText, findText;
    int indication = 0, rating = -1;
    bool selected = false, focused = false, onAir = false, topPrime = false, bottomPrime = false;
    bool firstColumn = false, lastColumn = false, findMatch = false, blocked = false;
};

ESGProgramItemDelegate::ESGProgramItemDelegate(QObject *parent, Properties *theme)
    : PlaylistDelegate(parent),
      parent_(parent),
      theme_(theme) {
    initLayout();
}

ESGProgramItemDelegate::~ESGProgramItemDelegate() = default;

void ESGProgramItemDelegate::initLayout() {
    iconsFile_ =
        VariableHandler::getInstance()->getVariable(QStringLiteral("MIBU_SYS_VARIABLE_THEME_PATH"), true).toString() +
        QStringLiteral("icons/icons.svg");
    // Stands in for a missing theme, so the lambdas below need no null check. They hold p by
    // reference and must not outlive this method.
    const Properties empty{QString()};
    const Properties &p = theme_ ? *theme_ : empty;
    const auto width = [&p](const char *key, int fallback) {
        return ScreenGeometryUtils::getWidthFor(p.getInt(key, fallback, theme_range::length));
    };
    const auto height = [&p](const char *key, int fallback) {
        return ScreenGeometryUtils::getHeightFor(p.getInt(key, fallback, theme_range::length));
    };
    const auto rgba = [&p](const char *key, const char *fallback) {
        return ScreenGeometryUtils::createColorFromRGBAHex(QString::fromStdString(p.getString(key, fallback)),
                                                           QString::fromLatin1(key));
    };
    const auto rgb = [&p](const char *key, const char *fallback) {
        return ScreenGeometryUtils::createColorFromRGBHex(QString::fromStdString(p.getString(key, fallback)),
                                                          QColor(Qt::black));
    };
    const auto font = [&p](const char *key, const char *fallback) {
        return ScreenGeometryUtils::getFont(QString::fromStdString(p.getString(key, fallback)), true);
    };
    leftMargin_ = width("program-item-area-left-margin-width", 5);
    topMargin_ = height("program-item-area-top-margin-height", 2);
    rightMargin_ = width("program-item-area-right-margin-width", 5);
    bottomMargin_ = height("program-item-area-bottom-margin-height", 2);
    spacing_ = height("program-item-area-cell-spacing", 2);
    stripHeight_ = width("indicator-cell-height", 8);
    focusColor_ = rgba("hilite-color", "FFFFFFFF");
    selectedColor_ = rgba("selected-color", "4c8aa5ff");
    findMatchColor_ = rgb("preselected-color", "808080ff");
    verticalLineColor_ = rgb("program-item-vertical-line-color", "808080ff");
    horizontalLineColor_ = rgb("program-item-horizontal-line-color", "939393ff");
    primeLineColor_ = rgb("program-item-primetime-line-color", "FFFFFFFF");
    // The pens are integer halves of the scaled lengths: 4 gives 2, 3 gives 1, and 1 gives 0,
    // which QPen draws as a cosmetic line one pixel wide. A cell draws its own top and bottom
    // edge, so the border between two stacked cells gets a stroke from both.
    horizontalPen_ = int(height("program-item-horizontal-line-width", 2)) / 2;
    verticalPen_ = int(height("program-item-vertical-line-width", 2)) / 2;
    primePen_ = int(height("program-item-primetime-line-width", 4)) / 2;
    nameFont_ = font("program-name-text-font", "Arial, 15, 1, 0;");
    nameColor_ = rgb("program-name-font-color", "FFFFFF");
    timeFont_ = font("program-time-text-font", "Arial, 15, 1, 0;");
    timeColor_ = rgb("program-time-font-color", "FFFFFF");
    descriptionFont_ = font("program-description-text-font", "Arial, 15, 1, 0;");
    descriptionColor_ = rgb("program-description-font-color", "FFFFFF");
    dateFont_ = font("future-programs-date-text-font", "Arial, 13, 0, 0;");
    dateColor_ = rgb("future-programs-date-font-color", "888888");
    primeFont_ = font("program-item-primetime-text-font", "Arial, 15, 0, 0;");
    primeColor_ = rgb("program-item-primetime-font-color", "888888FF");
    bubbleWidth_ = width("program-item-primetime-bubble-width", 64);
    bubbleHeight_ = height("program-item-primetime-bubble-height", 18);
    arrowWidth_ = width("program-item-primetime-arrow-width", 20);
    // Half the arrow, because a cell draws the part on its own side of the prime time line and the
    // neighbor adds the other.
    arrowHalfHeight_ = height("program-item-primetime-arrow-height", 20) / 2.0;
    emptyCellLines_ = p.getInt("program-item-draw-horizontal-line-to-empty-cell", 1, theme_range::flag) != 0;
}

// A rating of 16 is appended as " (16)". Zero counts as a rating and is shown; a negative value
// leaves the notice alone. If no translation is installed, translate() returns the key itself.
QString ESGProgramItemDelegate::blockedTitle(int rating) {
    const QString notice = QCoreApplication::translate("ESGProgramItemDelegate", "parentalcontrol.info.title");
    return rating >= 0 ? notice + QStringLiteral(" (") + QString::number(rating) + QLatin1Char(')') : notice;
}

// A role without data gives an invalid QVariant, which reads as an empty text or as 0, so missing
// flags are false.
ESGProgramItemDelegate::Cell ESGProgramItemDelegate::readCell(const QModelIndex &index) const {
    Cell cell;
    const auto text = [&index](int role) { return index.data(role).toString(); };
    const auto flag = [&index](int role) { return index.data(role).toInt() != 0; };
    cell.empty = text(ProgramIdRole).isEmpty();
    cell.title = text(ProgramTitleRole);
    cell.description = text(ProgramDescriptionRole);
    cell.startTime = text(StartTimeTextRole);
    cell.futureDate = text(FutureDateTextRole);
    cell.primeText = text(PrimeTimeTextRole);
    cell.findText = text(FindTextRole);
    cell.indication = index.data(IndicationStateRole).toInt();
    // An invalid QVariant would convert to 0, which is a rating of its own here, so validity is
    // tested first.
    cell.rating = index.data(ParentalRatingRole).isValid() ? index.data(ParentalRatingRole).toInt() : -1;
    cell.selected = flag(ProgramSelectedRole);
    cell.focused = flag(FocusedRole);
    cell.onAir = flag(OnAirRole);
    cell.topPrime = flag(TopPrimeRole);
    cell.bottomPrime = flag(BottomPrimeRole);
    cell.firstColumn = flag(FirstVisibleColumnRole);
    cell.lastColumn = flag(LastVisibleColumnRole);
    cell.findMatch = flag(CurrentFindMatchRole);
    cell.blocked = flag(ParentalBlockedRole);
    return cell;
}

// The fills are not exclusive. They are painted over each other, the find match on top, and a
// color with alpha lets the one below show through.
void ESGProgramItemDelegate::paintFills(QPainter *painter, const QRectF &fill, const Cell &cell) const {
    const auto fillWith = [&](const QColor &color) { painter->fillRect(fill, color); };
    if (cell.focused)
        fillWith(focusColor_);
    if (cell.selected)
        fillWith(selectedColor_);
    if (cell.findMatch)
        fillWith(findMatchColor_);
}

// Draws the strip itself but returns the icon, since the two layouts place it differently. A null
// pixmap means there is nothing to draw: no indication, list mode, or no known bit.
QPixmap ESGProgramItemDelegate::paintIndication(QPainter *painter, const QRectF &strip, const Cell &cell) const {
    if (cell.indication <= 0)
        return {};
    static const char *const kIcons[] = {"icon_watch", "icon_recommend", "icon_record", "icon_remind", "icon_favorite"};
    const char *chosen = nullptr;
    // The loop does not stop at a hit, so the highest set bit wins: 5 has bits 0 and 2 and gives
    // "icon_record". A value of 32 still gets the strip but no icon.
    for (int bit = 0; bit < 5; ++bit)
        if (cell.indication & (1 << bit))
            chosen = kIcons[bit];
    painter->setPen(selectedColor_);
    painter->setBrush(selectedColor_);
    painter->drawRect(strip);
    if (!chosen || getViewMode() == ListMode)
        return {};
    return SvgTool::getInstance()->loadIconFromSvg(iconsFile_, QString::fromLatin1(chosen));
}

// A running program is written in the selection color, except on a selected cell, where the title
// would have the color of its own background.
QColor ESGProgramItemDelegate::titleColor(const Cell &cell) const {
    return cell.onAir && !cell.selected ? selectedColor_ : nameColor_;
}

// Draws the title on one line, with the bottom of the box as the baseline. The first match is
// searched in the full title, not in the elided text, so a match hidden by the elision can still
// be shown on the ellipsis. In "Evening News Today", "news" is found at 8, and the title is drawn
// as "Evening ", the marked "News" and " Today".
void ESGProgramItemDelegate::paintTitle(QPainter *painter, const QRect &box, const Cell &cell) const {
    const QFontMetricsF metrics(nameFont_);
    const QString elided = metrics.elidedText(cell.title, Qt::ElideRight, int(box.width()));
    const QColor color = titleColor(cell);
    painter->setFont(nameFont_);
    painter->setPen(color);
    QPointF origin(box.left(), box.bottom());
    const qsizetype found = cell.findText.isEmpty() ? -1 : cell.title.indexOf(cell.findText, 0, Qt::CaseInsensitive);
    if (found < 0) {
        painter->drawText(origin, elided);
        return;
    }
    const qsizetype n = cell.findText.size();
    const qsizetype m = elided.size();
    const QString before = elided.left(found);
    painter->drawText(origin, before);
    origin.rx() += metrics.horizontalAdvance(before);
    // Background first, or it would cover the text. The pen is left black, so the title color has
    // to be set again before more text is drawn.
    const auto mark = [&](const QString &text) {
        if (text.isEmpty())
            return;
        painter->fillRect(metrics.boundingRect(text).translated(origin), Qt::yellow);
        painter->setPen(Qt::black);
        painter->drawText(origin, text);
    };
    const QString marked = elided.mid(found, n);
    mark(marked);
    // If "Evening News Today" is cut to "Evening N…", the match ends at 12 but only 10 characters
    // are visible. "N…" is already marked, and the ellipsis is marked once more at its own
    // position. That second step matters when the match starts past the cut and the marked part is
    // empty.
    if (found + n > m) {
        // The match runs past the visible text: the ellipsis stands for it.
        origin.setX(box.left() + metrics.horizontalAdvance(elided.left(m - 1)));
        mark(elided.right(1));
        painter->setPen(color);
        return;
    }
    painter->setPen(color);
    origin.rx() += metrics.horizontalAdvance(marked);
    painter->drawText(origin, elided.mid(found + n));
}

// Wraps the text at words and puts what does not fit into one last, elided line. The color of
// unmarked text is the painter's current pen, so the caller has to set it first.
void ESGProgramItemDelegate::paintTextArea(QPainter *painter, const QRectF &rect, const QString &text, QFont font,
                                           const QString &highlight) const {
    const int width = int(rect.width());
    const int height = int(rect.height());
    const QFontMetricsF metrics(font);
    const int leading = int(metrics.leading());

    QTextLayout layout(text, font);
    layout.setFormats(highlightRanges(text, highlight, font));
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    QString rest;
    double y = 0;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        y += leading;
        line.setPosition(QPointF(0, y));
        y += metrics.height();
        // Stops while there is still room for one more line. With height 100, lines of 20 and no
        // leading, y = 60 goes on because 60 + 40 is not above 100; y = 80 stops, and the rest is
        // drawn from 80 to 100. The test follows the placing of a line, so even a very low box
        // gets its first line.
        if (y + 2 * metrics.lineSpacing() > height) {
            rest = text.mid(line.textStart() + line.textLength());
            break;
        }
    }
    layout.endLayout();
    layout.draw(painter, rect.topLeft());

    // If the whole text fitted, rest is empty and this adds nothing visible.
    const QString elided = metrics.elidedText(rest, Qt::ElideRight, width);
    QTextLayout last(elided, font);
    // The matches are searched in the uncut rest, with the elided length as the limit, so that a
    // match lost to the elision marks the ellipsis.
    last.setFormats(highlightRanges(rest, highlight, font, int(elided.size())));
    last.beginLayout();
    QTextLine line = last.createLine();
    if (line.isValid()) {
        line.setLineWidth(width);
        line.setPosition(QPointF(0, leading));
    }
    last.endLayout();
    last.draw(painter, QPointF(int(rect.x()), int(rect.y() + y)));
}

void ESGProgramItemDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                   const QModelIndex &index) const {
    // Lives until paint() returns and so spans the icon loads below, the blocked branch included.
    const pictures::Asking asking = askingFor(option);
    const Cell cell = readCell(index);
    if (cell.blocked) {
        paintParentalBlockedLayout(painter, option, index);
        return;
    }
    const QRect c = option.rect;
    // For a cell of 200 x 80 at the origin, fill is 196 x 76 at (2, 2) and inner is 186 x 72 at
    // (7, 4). The time column then ends at 62, and with a spacing of 2 and a right margin of 5 the
    // title runs from 64 to 188.
    const QRectF fill(c.x() + 2, c.y() + 2, c.width() - 4, c.height() - 4);
    const QRectF inner(c.x() + 7, c.y() + 4, c.width() - 14, c.height() - 8);
    const QRectF column(inner.x(), inner.y(), kTimeColumnWidth, inner.height());
    // Needs a font sized in pixels, since QFont::pixelSize() gives -1 for one set in points.
    const double boxHeight = timeFont_.pixelSize() + 2;
    const QRectF timeBox(column.x(), column.y() + spacing_, kTimeColumnWidth, boxHeight);
    const QRectF dateBox(inner.x(), timeBox.bottom() + spacing_, kTimeColumnWidth, boxHeight);
    // paintTitle() uses the bottom of this box as the baseline, so the height counts from the
    // column's top: with a 15 pixel font and the column at 4, the baseline is at 19.
    const QRect titleBox(QPoint(int(column.right() + spacing_), int(column.y() + spacing_)),
                         QPoint(int(inner.right() - rightMargin_), int(column.y() + nameFont_.pixelSize())));
    const QRect descriptionBox(QPoint(titleBox.x(), int(titleBox.bottom() + 2)),
                               QPoint(int(inner.right() - rightMargin_), int(inner.bottom() - bottomMargin_)));

    paintFills(painter, fill, cell);
    const QPixmap icon = paintIndication(painter, QRectF(fill.x(), fill.y(), fill.width(), stripHeight_), cell);
    painter->setPen(timeColor_);
    painter->setFont(timeFont_);
    painter->drawText(timeBox, Qt::AlignCenter, cell.startTime);
    // The device-independent size keeps the icon centered on high-density screens: 64 pixels at
    // ratio 2 count as 32, so the left edge lies (55 - 32) / 2 = 11.5 into the column.
    if (!icon.isNull())
        painter->drawPixmap(QPoint(int(column.x() + (kTimeColumnWidth - icon.deviceIndependentSize().width()) / 2.0),
                                   int(column.y() + (column.height() - icon.deviceIndependentSize().height()) / 2.0)),
                            icon);
    if (!cell.futureDate.isEmpty()) {
        painter->setPen(dateColor_);
        painter->setFont(dateFont_);
        painter->drawText(dateBox, Qt::AlignCenter, cell.futureDate);
    }
    paintTitle(painter, titleBox, cell);
    if (getViewMode() != ListMode) {
        painter->setPen(descriptionColor_);
        QString description = cell.description;
        // QTextLayout does not break lines at '\n'; a space keeps the words apart and gives the
        // word wrap a place to break.
        description.replace(QLatin1Char('\n'), QLatin1Char(' '));
        paintTextArea(painter, descriptionBox, description, descriptionFont_, cell.findText);
    }
    // Comes last so that the marks and grid lines lie over the fills and texts at the cell's edge.
    paintPrimesAndLines(painter, c, cell);
}

// Reads the index itself and arranges the cell differently from paint(): the strip is inset by the
// margins, the time stands below it, and the icon is centered in the space under the time. The
// program's own title and description are not drawn.
void ESGProgramItemDelegate::paintParentalBlockedLayout(QPainter *painter, const QStyleOptionViewItem &option,
                                                        const QModelIndex &index) const {
    const Cell cell = readCell(index);
    const QRect c = option.rect;
    const QRectF fill(c.x() + 2, c.y() + 2, c.width() - 4, c.height() - 4);
    const QRectF inner(c.x() + 7, c.y() + 4, c.width() - 14, c.height() - 8);
    const double boxHeight = timeFont_.pixelSize() + 2;
    const QRectF strip(inner.x() + leftMargin_, inner.y() + topMargin_, inner.width() - leftMargin_ - rightMargin_,
                       stripHeight_);
    const QRectF timeBox(inner.x() + leftMargin_, strip.bottom() + spacing_, kTimeColumnWidth, boxHeight);
    const QRectF dateBox(inner.x() + leftMargin_, timeBox.bottom() + spacing_, kTimeColumnWidth, boxHeight);
    const QRectF iconArea(timeBox.x(), timeBox.bottom(), kTimeColumnWidth,
                          inner.bottom() - timeBox.bottom() - bottomMargin_);
    // Two lines high for the notice. With a 15 pixel font the box is about 33 high; at a line
    // height of 17, paintTextArea() stops after the first line, as 17 + 34 is above 33, and elides
    // the rest into the second.
    const QRect titleBox(QPoint(int(timeBox.right() + spacing_), int(timeBox.y())),
                         QPoint(int(inner.right() - rightMargin_), int(timeBox.y() + 2 * nameFont_.pixelSize() + 2)));
    const QRect lockArea(QPoint(int(inner.x() - leftMargin_), int(titleBox.bottom() + 2)),
                         QPoint(int(inner.right() - rightMargin_), int(inner.bottom() - bottomMargin_)));

    paintFills(painter, fill, cell);
    const QPixmap icon = paintIndication(painter, strip, cell);
    painter->setPen(QColor(100, 100, 100));
    painter->setFont(timeFont_);
    painter->drawText(timeBox.bottomLeft(), cell.startTime);
    if (!icon.isNull())
        painter->drawPixmap(QPoint(int(iconArea.x() + (kTimeColumnWidth - icon.deviceIndependentSize().width()) / 2.0),
                                   int(iconArea.y() + (iconArea.height() - icon.deviceIndependentSize().height()) / 2.0)),
                            icon);
    if (!cell.futureDate.isEmpty()) {
        painter->setPen(dateColor_);
        painter->setFont(dateFont_);
        painter->drawText(dateBox.bottomLeft(), cell.futureDate);
    }
    // paintTextArea() sets no pen, so the title color has to be in place before the call. The
    // empty highlight leaves the notice unmarked.
    painter->setPen(titleColor(cell));
    painter->setFont(nameFont_);
    paintTextArea(painter, titleBox, blockedTitle(cell.rating), nameFont_, QString());
    if (getViewMode() != ListMode) {
        const QPixmap lock = SvgTool::getInstance()->loadIconFromSvg(iconsFile_, QStringLiteral("icon_lock"));
        if (!lock.isNull())
            painter->drawPixmap(QPoint(int(lockArea.x() + int((lockArea.width() - lock.deviceIndependentSize().width()) / 2.0)),
                                       int(lockArea.y() + int((lockArea.height() - lock.deviceIndependentSize().height()) / 2.0))),
                                lock);
    }
    paintPrimesAndLines(painter, c, cell);
}

// Draws the prime time marks first and the grid lines over them. The painter is not saved or
// restored, so each step sets the pen it needs and the last one stays in force for the caller.
void ESGProgramItemDelegate::paintPrimesAndLines(QPainter *painter, const QRect &c, const Cell &cell) const {
    const int aw = int(arrowWidth_), ah = int(arrowHalfHeight_), bw = int(bubbleWidth_), bh = int(bubbleHeight_);
    painter->setPen(Qt::white);
    painter->setBrush(Qt::white);
    // A triangle with its right angle in the upper right corner. Together with the mirrored one
    // that the cell above draws for its bottomPrime, it forms an arrow pointing left, centered on
    // the border between the two.
    if (cell.topPrime && cell.lastColumn) {
        const QRect a(c.right() - aw, c.y(), aw, ah);
        const QPointF points[] = {QPointF(a.left(), a.top() - 1), QPointF(a.left() + aw, a.top() - 1),
                                  QPointF(a.left() + aw, a.top() + ah - 1)};
        painter->drawPolygon(points, 3, Qt::OddEvenFill);
    }
    if (cell.bottomPrime && cell.lastColumn) {
        const QRect b(c.right() - aw, c.bottom() - ah, aw, ah);
        const QPointF points[] = {QPointF(b.left() + aw, b.top() + 1), QPointF(b.left() + aw, b.top() + ah + 1),
                                  QPointF(b.left(), b.top() + ah + 1)};
        painter->drawPolygon(points, 3, Qt::OddEvenFill);
    }
    // The text bubble hangs on bottomPrime alone, so the cell below the line does not draw it
    // again. In RelativeSize mode the radii are percentages of half the sides: a 64 x 18 bubble
    // gets corners of 9.6 by 2.7.
    if (cell.bottomPrime && cell.firstColumn) {
        const QRectF bubble(c.x(), c.bottom() - bubbleHeight_, bw, bh);
        painter->drawRoundedRect(bubble, 30, 30, Qt::RelativeSize);
        painter->setPen(primeColor_);
        painter->setFont(primeFont_);
        painter->drawText(bubble, Qt::AlignCenter, cell.primeText);
    }

    const QPen vertical(verticalLineColor_, verticalPen_, Qt::SolidLine);
    const QPen horizontal(horizontalLineColor_, horizontalPen_, Qt::SolidLine);
    const QPen prime(primeLineColor_, primePen_, Qt::DotLine);
    painter->setBrush(Qt::NoBrush);
    // The outer edges of the visible grid stay open: the first column has no left line and the
    // last no right line.
    if (!cell.firstColumn) {
        painter->setPen(vertical);
        painter->drawLine(c.topLeft() + QPoint(verticalPen_ - 1, 0), c.bottomLeft() + QPoint(verticalPen_ - 1, 0));
    }
    if (!cell.lastColumn) {
        painter->setPen(vertical);
        painter->drawLine(c.topRight(), c.bottomRight());
    }
    // The theme can switch off the plain lines of cells without a program id. A prime time line
    // replaces the plain one on its edge and is drawn for empty cells too, so it is not
    // interrupted by gaps in the schedule.
    const bool lines = !cell.empty || emptyCellLines_;
    if (cell.topPrime) {
        painter->setPen(prime);
        painter->drawLine(c.topLeft() + QPoint(0, primePen_ - 1), c.topRight() + QPoint(0, primePen_ - 1));
    } else if (lines) {
        painter->setPen(horizontal);
        painter->drawLine(c.topLeft(), c.topRight() + QPoint(0, horizontalPen_ - 1));
    }
    if (cell.bottomPrime) {
        painter->setPen(prime);
        painter->drawLine(c.bottomLeft(), c.bottomRight());
    } else if (lines) {
        painter->setPen(horizontal);
        painter->drawLine(c.bottomLeft(), c.bottomRight());
    }
}
