#include "strip/ClipItemDelegate.h"

#include <QFontMetrics>
#include <QLinearGradient>
#include <QPainter>

#include "ThemeReader/Properties.h"
#include "ThemeReader/VariableHandler.h"
#include "Utils/ScreenGeometryUtils.h"
#include "pictures/PictureStore.h"
#include "pictures/SvgTool.h"
#include "strip/PlaylistWidget.h"

#define VEMO_LOG_SOURCE "src/ClipItemDelegate"
#include "Utils/ErrorLog.h"

namespace {

constexpr int kDescriptionHeight = 40;
const char *const kDefaultFont = "Arial, 20, 0, 0;";

QString iconSheet() {
    return VariableHandler::getInstance()
               ->getVariable(QStringLiteral("MIBU_SYS_VARIABLE_THEME_PATH"), true)
               .toString() +
           QStringLiteral("icons/icons.svg");
}

QString text(const QModelIndex &index, int role) { return index.data(role).toString(); }

} // namespace

ClipItemDelegate::ClipItemDelegate(Properties *properties) : PlaylistDelegate(nullptr), properties_(properties) {}

ClipItemDelegate::~ClipItemDelegate() = default;

void ClipItemDelegate::setLookAndFeel(ThemeConf *) {
    if (!properties_)
        return;
    const Properties &p = *properties_;
    iconWidth_ = p.getInt("clip-icon-width", 32, theme_range::length);
    iconHeight_ = p.getInt("clip-icon-height", 32, theme_range::length);
    margin_ = p.getInt("clip-margin", 5, theme_range::length);
    topBorderMargin_ = p.getInt("clip-top-border-margin", 2, theme_range::length);
    spacer_ = p.getInt("clip-spacer", 10, theme_range::length);
    starHeight_ = p.getInt("clip-star-height", 20, theme_range::length);


    barHeight_ = p.getInt("clip-transparent-bar-height", 24, theme_range::length);
    const auto font = [&p](const char *key) {
        return ScreenGeometryUtils::getFont(QString::fromStdString(p.getString(key, kDefaultFont)), true);
    };
    nameFont_ = font("clip-name-text-font");
    descriptionFont_ = font("clip-description-text-font");
    indicatorFont_ = font("clip-indicator-text-font");
    fontColor_ = ScreenGeometryUtils::createColorFromRGBHex(
        QString::fromStdString(p.getString("clip-font-color", "FFFFFF")), QColor(0, 0, 0));
    playingBrush_ = QBrush(ScreenGeometryUtils::createColorFromRGBAHex(
        QString::fromStdString(p.getString("item-playing-bg-color", "4C8AA57D")),
        QStringLiteral("item-playing-bg-color")));

    takeIcons();

    separatorPen_ =
        QPen(QBrush(ScreenGeometryUtils::createColorFromRGBHex(
                 QString::fromStdString(p.getString("top-bottom-separator-line-color", "cecece")), QColor(0, 0, 0))),
             2, Qt::DotLine);
    barBrush_ = QBrush(QColor(0, 0, 0, 120));
    parseFocusData();
}

void ClipItemDelegate::takeIcons() const {
    const QString sheet = iconSheet();
    SvgTool *svg = SvgTool::getInstance();
    recommendationIcon_ = svg->loadIconFromSvg(sheet, QStringLiteral("icon_recommend"));
    playIcon_ = svg->loadIconFromSvg(sheet, QStringLiteral("icon_youtube_play"));
    downloadIcon_ = svg->loadIconFromSvg(sheet, QStringLiteral("icon_download_big"));
    const QSize star(starHeight_, starHeight_);
    filledStar_ = svg->getIconPixmap(sheet, QStringLiteral("icon_rated_star_filled"), star);
    emptyStar_ = svg->getIconPixmap(sheet, QStringLiteral("icon_rated_star_empty"), star);
}

void ClipItemDelegate::parseFocusData() {
    static const char *const keys[3][2] = {
        {"clip-focus-background-color1-start", "clip-focus-background-color1"},
        {"clip-focus-background-color2-start", "clip-focus-background-color2"},
        {"clip-focus-background-color3-start", "clip-focus-background-color3"},
    };
    static constexpr double fallbacks[3] = {0.0, 0.6, 1.0};
    static const char *const positions[3] = {"0.0", "0.6", "1.0"};
    static const char *const colours[3] = {"rgba(76,138,165,255)", "rgba(10, 20, 30, 50)", "rgba(10, 20, 30, 50)"};
    for (int i = 0; i < 3; ++i) {
        bool ok = false;
        const double position = QString::fromStdString(properties_->getString(keys[i][0], positions[i])).toDouble(&ok);
        focusStops_[i] = {ok ? position : fallbacks[i],
                          parseColor(QString::fromStdString(properties_->getString(keys[i][1], colours[i])))};
    }
}

QColor ClipItemDelegate::parseColor(const QString &text) {
    QColor color;
    QString stripped = text;
    stripped.remove(QStringLiteral("rgba(")).remove(QLatin1Char(')'));
    const QStringList parts = stripped.split(QLatin1Char(','));
    void (QColor::*const setters[4])(int) = {&QColor::setRed, &QColor::setGreen, &QColor::setBlue, &QColor::setAlpha};
    for (int i = 0; i < std::min<qsizetype>(parts.size(), 4); ++i) {
        bool ok = false;
        const int value = parts[i].toInt(&ok, 10);
        if (ok)
            (color.*setters[i])(value);
        else
            VEMO_ERR("parseColor() - failed to parse color: \"%s\" \"%s\"", qUtf8Printable(text),
                     qUtf8Printable(parts[i]));
    }
    return color;
}

QRectF ClipItemDelegate::fillArea(const QRect &row) const {
    QRectF area(row);
    area.setHeight(row.height() - 2 * separatorPen_.width());
    return area;
}

ClipItemDelegate::ClipRowLayout ClipItemDelegate::layoutClipRow(const QRect &row, const ClipRowContent &content) const {
    ClipRowLayout layout;
    const int pen = separatorPen_.width();
    const QSize thumbnail = content.thumbnail.isEmpty() ? QSize(iconWidth_, iconHeight_) : content.thumbnail;
    const int x0 = row.x() + margin_;
    layout.thumbnail = QPoint(x0, row.y() + margin_);

    int tx = x0 + thumbnail.width() + spacer_;
    int tw = row.width() - thumbnail.width() - 2 * margin_ - spacer_;
    const int th = row.height() - 2 * topBorderMargin_ - 2 * pen;
    const int ty = row.y() + pen + topBorderMargin_;

    const QFontMetrics name(nameFont_);
    const PlaylistViewMode mode = getViewMode();
    if (!content.count.isEmpty()) {
        const QSize icon = recommendationIcon_.deviceIndependentSize().toSize();
        if (mode == ListMode) {
            layout.countIcon = QPoint(row.x() + row.width() - icon.width(),
                                      row.y() + (row.height() - icon.height() - name.height()) / 2);
            tw -= icon.width();
        } else {
            layout.countIcon = QPoint(x0 + (thumbnail.width() - icon.width()) / 2,
                                      row.y() + thumbnail.height() + spacer_ + topBorderMargin_);
        }
        const int width = name.horizontalAdvance(content.count);
        layout.countText = QRect(layout.countIcon.x() + (icon.width() - width) / 2,
                                 layout.countIcon.y() + icon.height(), width, name.height());
    }

    layout.previewRequest = QSize(tw, th);
    if (mode == PreviewMode) {
        if (!content.preview.isEmpty()) {
            const int d = (tw - content.preview.width()) / 2;
            tx += d;
            tw -= 2 * d;
            layout.preview = QPoint(tx, ty);
            layout.topBar = QRect(tx, ty, tw, barHeight_);
            layout.bottomBar = QRect(tx, ty + th - barHeight_, tw, barHeight_);
        }
        const QSize play = playIcon_.deviceIndependentSize().toSize();
        layout.playIcon = QPoint(tx + (tw - play.width()) / 2, ty + (th - play.height()) / 2);
    }
    layout.text = QRect(tx, ty, tw, th);

    const QFontMetrics description(descriptionFont_);
    layout.titleBaseline = QPoint(tx, row.y() + name.height() + topBorderMargin_);
    layout.uploaderBaseline = QPoint(tx, layout.titleBaseline.y() + description.height());
    layout.description = QPoint(tx, layout.uploaderBaseline.y() + topBorderMargin_);

    const int barTop = row.y() + pen + topBorderMargin_ + th - barHeight_;
    for (int i = 0; i < 5; ++i)
        layout.stars[i] = QPoint(tx + i * starHeight_, barTop + (barHeight_ - starHeight_) / 2);
    const int durationWidth = description.horizontalAdvance(content.duration);
    layout.duration = QRect(tx + tw - durationWidth, barTop + (barHeight_ - description.height()) / 2, durationWidth,
                            description.height());

    const QFontMetrics indicator(indicatorFont_);
    const int numberWidth = indicator.horizontalAdvance(content.number);
    layout.number =
        QRect(x0 + (thumbnail.width() - numberWidth) / 2,
              row.y() + row.height() - topBorderMargin_ + pen - indicator.height(), numberWidth, indicator.height());
    return layout;
}

ClipItemDelegate::SpecialRowLayout ClipItemDelegate::layoutLoadMore(const QRect &inner) const {
    SpecialRowLayout layout;
    const int pen = separatorPen_.width();
    const QFontMetrics metrics(descriptionFont_);
    const QString label = loadMoreText();
    const QSize icon = downloadIcon_.deviceIndependentSize().toSize();
    const int x = inner.x() + (inner.width() - icon.width()) / 2;
    if (getViewMode() == ListMode) {
        layout.icon = QPoint(x, inner.y() + (inner.height() - icon.height()) / 2 - pen);
        return layout;
    }
    layout.icon = QPoint(x, inner.y() + (inner.height() - (icon.height() + spacer_ + metrics.height())) / 2 - pen);
    const int width = metrics.horizontalAdvance(label);
    layout.text = QRect(inner.x() + (inner.width() - width) / 2, layout.icon.y() + icon.height() + spacer_, width,
                        metrics.height());
    return layout;
}

ClipItemDelegate::SpecialRowLayout ClipItemDelegate::layoutAllDownloaded(const QRect &inner) const {
    const QFontMetrics metrics(descriptionFont_);
    const int width = metrics.horizontalAdvance(allDownloadedText());
    return {QPoint(), QRect(inner.x() + (inner.width() - width) / 2,
                            inner.y() + (inner.height() - metrics.height()) / 2, width, metrics.height())};
}

QString ClipItemDelegate::durationText(const QVariant &duration) const {
    bool seconds = false;
    const unsigned int value = duration.toUInt(&seconds);
    return seconds ? formatDurationText(value) : duration.toString();
}

QString ClipItemDelegate::loadMoreText() const { return tr("clip.tap.info"); }

QString ClipItemDelegate::allDownloadedText() const { return tr("clip.nomore.info"); }

void ClipItemDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const {
    {
        const pictures::Asking asking = askingFor(option);
        takeIcons();
    }
    const QRect row = option.rect;
    const int pen = separatorPen_.width();
    painter->save();
    const QRectF fill = fillArea(row);
    if (index.data(PlaylistWidget::PlayingRole).toBool())
        painter->fillRect(fill, playingBrush_);
    if (option.state & QStyle::State_Selected) {
        QLinearGradient gradient(row.bottomLeft(), row.topRight());
        for (const FocusStop &stop : focusStops_)
            gradient.setColorAt(stop.position, stop.color);
        painter->fillRect(fill, gradient);
    }
    const QRect inner = row.adjusted(margin_, margin_, -margin_, -margin_);
    if (index.data(PlaylistWidget::LoadMoreRole).toBool())
        paintDownloadMore(painter, inner);
    else if (index.data(PlaylistWidget::AllDownloadedRole).toBool())
        paintAllClipsDownloaded(painter, inner);
    else
        paintClip(painter, row, index);
    painter->setPen(separatorPen_);
    const int y = row.y() + row.height() - pen;
    painter->drawLine(QPoint(row.left(), y), QPoint(row.x() + row.width(), y));
    painter->restore();
}

void ClipItemDelegate::paintClip(QPainter *painter, const QRect &row, const QModelIndex &index) const {
    const QPixmap thumbnail = index.data(PlaylistWidget::ThumbnailRole).value<QPixmap>();
    const QPixmap preview = index.data(PlaylistWidget::PreviewRole).value<QPixmap>();
    const int count = index.data(PlaylistWidget::RecommendationCountRole).toInt();
    // The favourites' thumbnail comes at the screen's device pixels; the row is laid out in the
    // interface's.
    ClipRowContent content{thumbnail.deviceIndependentSize().toSize(), preview.deviceIndependentSize().toSize(),
                           count > 0 ? QString::number(count) : QString(),
                           durationText(index.data(PlaylistWidget::DurationRole)),
                           QString::number(index.data(PlaylistWidget::PositionRole).toInt())};
    const ClipRowLayout layout = layoutClipRow(row, content);

    if (!thumbnail.isNull())
        painter->drawPixmap(layout.thumbnail, thumbnail);
    painter->setFont(nameFont_);
    painter->setPen(fontColor_);
    if (!content.count.isEmpty()) {
        if (!recommendationIcon_.isNull())
            painter->drawPixmap(layout.countIcon, recommendationIcon_);
        painter->drawText(layout.countText, Qt::AlignCenter, content.count);
    }

    const PlaylistViewMode mode = getViewMode();
    if (mode == PreviewMode) {
        if (!preview.isNull()) {
            painter->drawPixmap(layout.preview, preview);
            painter->fillRect(layout.topBar, barBrush_);
            painter->fillRect(layout.bottomBar, barBrush_);
        } else {
            emit signal_downloadLogo(index.data(PlaylistWidget::IdRole).toInt(), layout.previewRequest);
        }
        painter->drawPixmap(layout.playIcon, playIcon_);
    }

    const int tw = layout.text.width();
    painter->drawText(layout.titleBaseline,
                      QFontMetrics(nameFont_).elidedText(text(index, PlaylistWidget::TitleRole), Qt::ElideRight, tw));
    if (mode == ListMode || mode == DescriptionMode) {
        painter->setFont(descriptionFont_);
        painter->drawText(
            layout.uploaderBaseline,
            QFontMetrics(descriptionFont_).elidedText(text(index, PlaylistWidget::UploaderRole), Qt::ElideRight, tw));
    }
    if (mode == DescriptionMode)
        paintTextArea(painter, text(index, PlaylistWidget::DescriptionRole), layout.description.x(),
                      layout.description.y(), tw);

    const int filled = index.data(PlaylistWidget::StarsRole).toInt();
    for (int i = 0; i < 5; ++i) {
        const QPixmap &star = i < filled ? filledStar_ : emptyStar_;
        if (!star.isNull())
            painter->drawPixmap(layout.stars[i], star);
    }
    painter->setFont(descriptionFont_);
    painter->drawText(layout.duration, Qt::AlignCenter, content.duration);
    painter->setFont(indicatorFont_);
    painter->drawText(layout.number, Qt::AlignCenter, content.number);
}

void ClipItemDelegate::paintTextArea(QPainter *painter, const QString &text, int x, int y, int width) const {
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    TextBlock(text, descriptionFont_, width, kDescriptionHeight, option).draw(painter, QPointF(x, y));
}

void ClipItemDelegate::paintDownloadMore(QPainter *painter, const QRect &inner) const {
    const SpecialRowLayout layout = layoutLoadMore(inner);
    painter->drawPixmap(layout.icon, downloadIcon_);
    if (layout.text.isNull())
        return;
    painter->setFont(descriptionFont_);
    painter->setPen(fontColor_);
    painter->drawText(layout.text, Qt::AlignCenter, loadMoreText());
}

void ClipItemDelegate::paintAllClipsDownloaded(QPainter *painter, const QRect &inner) const {
    painter->setFont(descriptionFont_);
    painter->setPen(fontColor_);
    painter->drawText(layoutAllDownloaded(inner).text, Qt::AlignCenter, allDownloadedText());
}
