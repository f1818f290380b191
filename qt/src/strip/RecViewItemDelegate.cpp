#include "strip/RecViewItemDelegate.h"

#include <cmath>

#include <QFontMetrics>
#include <QPainter>
#include <QPixmap>

#include "ThemeReader/Properties.h"
#include "ThemeReader/VariableHandler.h"
#include "Utils/ScreenGeometryUtils.h"
#include "pictures/SvgTool.h"
#include "strip/RecCellRoles.h"
#include "widgets/ThemeValues.h"

namespace {

constexpr double kContentLeft = 7;
constexpr double kContentTop = 8;
constexpr double kContentRight = 6;
constexpr double kContentBottom = 3;
constexpr double kColumnWidth = 55;
constexpr double kLogoSide = 32;
constexpr double kDescriptionBase = 94;

// A rectangle from (left, top) to (right, bottom) with its corners cut to whole pixels.
QRectF whole(double left, double top, double right, double bottom) {
    return QRectF(QPointF(std::trunc(left), std::trunc(top)), QPointF(std::trunc(right), std::trunc(bottom)));
}

QRectF wholeSized(double left, double top, double width, double height) {
    return whole(left, top, left + width, top + height);
}

// Drawn unscaled, centred in `area` with each half-difference cut to whole pixels.
void drawCentred(QPainter *painter, const QRectF &area, const QPixmap &icon) {
    if (icon.isNull())
        return;
    const QSizeF size = icon.deviceIndependentSize();
    const double x = area.left() + std::trunc((area.width() - size.width()) / 2);
    const double y = area.top() + std::trunc((area.height() - size.height()) / 2);
    painter->drawPixmap(QPointF(std::trunc(x), std::trunc(y)), icon);
}

} // namespace

// The item data of one cell, read once per paint.
struct RecViewItemDelegate::Cell {
    explicit Cell(const QModelIndex &index)
        : logo(index.data(RecCellLogoRole).value<QPixmap>()),
          duration(index.data(RecCellDurationRole).toUInt()),
          id(index.data(RecCellIdRole).toString()),
          title(index.data(RecCellTitleRole).toString()),
          description(index.data(RecCellDescriptionRole).toString()),
          start(index.data(RecCellStartTimeRole).toString()),
          date(index.data(RecCellDateRole).toString()),
          end(index.data(RecCellEndTimeRole).toString()),
          highlight(index.data(RecCellTitleHighlightRole).toInt() != 0),
          blocked(index.data(RecCellParentalBlockedRole).toInt() != 0),
          selected(index.data(RecCellSelectedRole).toInt() != 0),
          focused(index.data(RecCellFocusedRole).toInt() != 0),
          noLeftLine(index.data(RecCellNoLeftLineRole).toInt() != 0),
          noRightLine(index.data(RecCellNoRightLineRole).toInt() != 0),
          scheduling(index.data(RecCellSchedulingRole).toInt() != 0),
          active(index.data(RecCellActiveRecordingRole).toInt() != 0) {}

    bool empty() const { return id.isEmpty(); }

    QPixmap logo;
    unsigned int duration;
    QString id, title, description, start, date, end;
    bool highlight, blocked, selected, focused, noLeftLine, noRightLine, scheduling, active;
};

RecViewItemDelegate::CellLayout RecViewItemDelegate::layoutCell(const QRect &r, int h, const Metrics &m) {
    CellLayout l;
    l.content = QRectF(QPointF(r.left() + kContentLeft, r.top() + kContentTop),
                       QPointF(r.right() - kContentRight, r.bottom() - kContentBottom));
    l.background = QRectF(QPointF(r.left() + 2, r.top() + 2), QPointF(r.right() - 1, r.bottom() - 1));
    l.timeColumn = QRectF(l.content.left(), l.content.top(), kColumnWidth, l.content.height());
    l.leftColumn = whole(l.background.left(), l.content.top(), l.content.left() + kColumnWidth, l.content.bottom());
    l.logo =
        QRectF(l.leftColumn.left() + (l.leftColumn.width() - kLogoSide) / 2, l.leftColumn.top(), kLogoSide, kLogoSide);
    l.title = whole(l.leftColumn.right() + m.cellSpacing, l.leftColumn.top(), l.content.right() - m.rightMargin,
                    l.leftColumn.top() + h);
    l.description = QRectF(l.title.left(), l.title.bottom() + m.cellSpacing, l.title.width(), kDescriptionBase - h);
    const double lineTop = l.description.bottom() + m.textGap;
    // The date takes the left column's width: under the logo alone a day's date does not fit.
    l.date = wholeSized(l.leftColumn.left(), lineTop, l.leftColumn.width(), h);
    l.time = wholeSized(l.description.left(), lineTop, l.description.width(), h);
    l.band = QRectF(l.background.left(), l.background.top(), l.background.width(), m.indicatorHeight);
    l.lockArea = whole(l.content.left() - m.leftMargin, l.title.bottom() + 2, l.content.right() - m.rightMargin,
                       l.content.bottom() - m.bottomMargin);
    l.blockedDate = QRectF(l.logo.left(), lineTop, l.description.left() - l.logo.left(), h);
    return l;
}

RecViewItemDelegate::RecViewItemDelegate(Properties *properties) : PlaylistDelegate(nullptr), properties_(properties) {
    initLayout();
}

RecViewItemDelegate::~RecViewItemDelegate() = default;

void RecViewItemDelegate::initLayout() {
    const ThemeValues theme(properties_);
    const auto font = [&](const char *key) { return theme.font(key, "Arial, 6, 1, 0;"); };

    metrics_.leftMargin = int(theme.width("area-left-margin-width", 5));
    metrics_.rightMargin = int(theme.width("area-right-margin-width", 5));
    metrics_.bottomMargin = int(theme.height("area-bottom-margin-height", 2));
    metrics_.cellSpacing = int(theme.height("area-cell-spacing", 2));
    metrics_.indicatorHeight = int(theme.width("indicator-cell-height", 8));
    metrics_.textGap = 10;
    hiliteColor_ = ScreenGeometryUtils::createColorFromRGBAHex(theme.text("hilite-color", "FFFFFFFF"),
                                                               QStringLiteral("hilite-color"));
    selectedColor_ = theme.color("selected-color", "FFFFFFFF");
    verticalLineColor_ = theme.color("vertical-line-color", "808080ff");
    horizontalLineColor_ = theme.color("horizontal-line-color", "939393ff");
    horizontalLineHalfWidth_ = int(theme.height("horizontal-line-width", 2)) / 2;
    verticalLineHalfWidth_ = int(theme.height("vertical-line-width", 2)) / 2;
    titleFont_ = font("title-text-font");
    titleColor_ = theme.color("title-text-font-color", "FF0000");
    timeFont_ = font("time-text-font");
    timeColor_ = theme.color("time-text-font-color", "FF0000");
    descriptionFont_ = font("description-text-font");
    descriptionColor_ = theme.color("description-text-font-color", "FF0000");
    dateFont_ = font("date-text-font");
    dateColor_ = theme.color("date-text-font-color", "FF0000");
    drawHorizontalLineToEmptyCell_ = theme.number("draw-horizontal-line-to-empty-cell", 1, theme_range::flag) != 0;
    iconFile_ =
        VariableHandler::getInstance()->getVariable(QStringLiteral("MIBU_SYS_VARIABLE_THEME_PATH"), true).toString() +
        QStringLiteral("icons/icons.svg");
}

void RecViewItemDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const {
    const pictures::Asking asking = askingFor(option);
    const Cell cell(index);
    const CellLayout layout = layoutFor(option.rect);
    if (cell.blocked) {
        paintParentalBlockedLayout(painter, cell, layout);
        paintLines(painter, cell, option.rect);
        return;
    }
    paintFills(painter, cell, layout);
    if (cell.active) {
        painter->setPen(selectedColor_);
        painter->setBrush(selectedColor_);
        painter->drawRect(layout.band);
        drawCentred(painter, layout.timeColumn,
                    SvgTool::getInstance()->loadIconFromSvg(iconFile_, QStringLiteral("icon_record")));
    }
    if (!cell.logo.size().isEmpty())
        painter->drawPixmap(layout.logo.topLeft(), cell.logo);
    paintTitle(painter, cell.title, cell.highlight ? hiliteColor_ : titleColor_, layout);
    if (getViewMode() != ListMode) {
        painter->setPen(descriptionColor_);
        painter->setFont(descriptionFont_);
        paintTextArea(painter, layout.description, cell.description, descriptionFont_);
        if (!cell.empty()) {
            painter->setFont(dateFont_);
            painter->setPen(dateColor_);
            painter->drawText(layout.date, Qt::AlignCenter, cell.date);
            paintTime(painter, cell, layout.time, QStringLiteral(" - "));
        }
    }
    paintLines(painter, cell, option.rect);
}

void RecViewItemDelegate::paintParentalBlockedLayout(QPainter *painter, const Cell &cell,
                                                     const CellLayout &layout) const {
    const QString title = tr("parentalcontrol.info.title");
    paintFills(painter, cell, layout);
    if (!cell.logo.size().isEmpty())
        painter->drawPixmap(layout.logo.topLeft(), cell.logo);
    paintTitle(painter, title, QColor(100, 100, 100), layout);
    if (getViewMode() == ListMode)
        return;
    drawCentred(painter, layout.lockArea,
                SvgTool::getInstance()->loadIconFromSvg(iconFile_, QStringLiteral("icon_lock")));
    if (cell.empty())
        return;
    painter->setFont(dateFont_);
    painter->setPen(dateColor_);
    painter->drawText(layout.blockedDate, Qt::AlignLeft | Qt::AlignVCenter, cell.date);
    paintTime(painter, cell, layout.time, QStringLiteral("-"));
}

void RecViewItemDelegate::paintFills(QPainter *painter, const Cell &cell, const CellLayout &layout) const {
    // Selection is drawn second, so it wins over focus.
    for (const auto &[on, color] : {std::pair{cell.focused, hiliteColor_}, std::pair{cell.selected, selectedColor_}}) {
        if (!on)
            continue;
        painter->setPen(Qt::NoPen);
        painter->setBrush(color);
        painter->drawRect(layout.background);
    }
}

void RecViewItemDelegate::paintTitle(QPainter *painter, const QString &text, const QColor &color,
                                     const CellLayout &layout) const {
    const QFontMetrics metrics(titleFont_);
    painter->setFont(titleFont_);
    painter->setPen(color);
    painter->drawText(layout.title.bottomLeft(), metrics.elidedText(text, Qt::ElideRight, int(layout.title.width())));
}

void RecViewItemDelegate::paintTime(QPainter *painter, const Cell &cell, const QRectF &rect,
                                    const QString &dash) const {
    const QString duration = formatDurationText(cell.duration);
    const QString text =
        cell.scheduling ? cell.start + dash + cell.end + QStringLiteral(" (") + duration + QLatin1Char(')') : duration;
    painter->setFont(timeFont_);
    painter->setPen(timeColor_);
    painter->drawText(rect, Qt::AlignRight | Qt::AlignVCenter, text);
}

void RecViewItemDelegate::paintLines(QPainter *painter, const Cell &cell, const QRect &r) const {
    const QPen vertical(QBrush(verticalLineColor_), verticalLineHalfWidth_, Qt::SolidLine);
    const QPen horizontal(QBrush(horizontalLineColor_), horizontalLineHalfWidth_, Qt::SolidLine);
    if (!cell.noLeftLine) {
        painter->setPen(vertical);
        const QPoint shift(verticalLineHalfWidth_ - 1, 0);
        painter->drawLine(r.topLeft() + shift, r.bottomLeft() + shift);
    }
    if (!cell.noRightLine) {
        painter->setPen(vertical);
        painter->drawLine(r.topRight(), r.bottomRight());
    }
    if (cell.empty() && !drawHorizontalLineToEmptyCell_)
        return;
    painter->setPen(horizontal);
    const QPoint shift(0, horizontalLineHalfWidth_ - 1);
    painter->drawLine(r.topLeft() + shift, r.topRight() + shift);
    painter->drawLine(r.bottomLeft(), r.bottomRight());
}
