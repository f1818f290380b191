#include "recordings/RecViewHeaderSection.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>

#include "ThemeReader/Properties.h"
#include "model/MediaListGroup.h"
#include "widgets/ThemeValues.h"

RecViewHeaderSection::RecViewHeaderSection(Properties *properties, MediaListGroup *group)
    : QHeaderView(Qt::Horizontal),
      group_(group),
      properties_(properties) {
    for (const QString &key : titleKeys())
        titleTexts_ << tr(qPrintable(key));
    initLayout();
}

RecViewHeaderSection::~RecViewHeaderSection() = default;

const QStringList &RecViewHeaderSection::titleKeys() {
    static const QStringList keys = {
        QStringLiteral("recordings.playlist.today"),           QStringLiteral("recordings.playlist.tomorrow"),
        QStringLiteral("schedulings.playlist.monday"),         QStringLiteral("schedulings.playlist.tuesday"),
        QStringLiteral("schedulings.playlist.wednesday"),      QStringLiteral("schedulings.playlist.thursday"),
        QStringLiteral("schedulings.playlist.friday"),         QStringLiteral("schedulings.playlist.saturday"),
        QStringLiteral("schedulings.playlist.sunday"),         QStringLiteral("schedulings.playlist.all"),
        QStringLiteral("recordings.playlist.weeks.this"),      QStringLiteral("recordings.playlist.weeks.one"),
        QStringLiteral("recordings.playlist.weeks.two"),       QStringLiteral("recordings.playlist.weeks.three"),
        QStringLiteral("recordings.playlist.weeks.four"),      QStringLiteral("recordings.playlist.weeks.five"),
        QStringLiteral("recordings.playlist.month.january"),   QStringLiteral("recordings.playlist.month.february"),
        QStringLiteral("recordings.playlist.month.march"),     QStringLiteral("recordings.playlist.month.april"),
        QStringLiteral("recordings.playlist.month.may"),       QStringLiteral("recordings.playlist.month.june"),
        QStringLiteral("recordings.playlist.month.july"),      QStringLiteral("recordings.playlist.month.august"),
        QStringLiteral("recordings.playlist.month.september"), QStringLiteral("recordings.playlist.month.october"),
        QStringLiteral("recordings.playlist.month.november"),  QStringLiteral("recordings.playlist.month.december"),
        QStringLiteral("recordings.playlist.older"),           QStringLiteral("recordings.playlist.all"),
    };
    return keys;
}

void RecViewHeaderSection::initLayout() {
    const ThemeValues theme(properties_);
    titleFont_ = theme.font("table-title-text-font", "Arial, 20, 0, 0;");
    titleColor_ = theme.color("table-title-text-font-color", "E6E6E6");
    lineColor_ = theme.color("table-title-area-horizontal-line-color", "FFFFFF");
    lineWidth_ = theme.height("table-title-area-horizontal-line-width", 1);
    leftMargin_ = theme.width("left-margin", 5);
    topMargin_ = theme.height("top-margin", 2);
    rightMargin_ = theme.width("right-margin", 5);
    bottomMargin_ = theme.height("bottom-margin", 2);
    setClickable(true);
}

void RecViewHeaderSection::setMediaListGroup(MediaListGroup *group) {
    group_ = group;
    if (group)
        initLayout();
}

QString RecViewHeaderSection::getTitleText(const QString &title) const {
    const qsizetype position = titleKeys().indexOf(title);
    return position < 0 ? title : titleTexts_.at(position);
}

QRectF RecViewHeaderSection::titleRect(const QRect &section) const {
    return QRectF(section.left() + leftMargin_, section.top() + topMargin_,
                  section.width() - (leftMargin_ + rightMargin_), section.height() - (topMargin_ + bottomMargin_));
}

void RecViewHeaderSection::mouseReleaseEvent(QMouseEvent *event) {
    emit sectionClicked(logicalIndexAt(event->position().toPoint()));
}

void RecViewHeaderSection::paintSection(QPainter *painter, const QRect &rect, int logicalIndex) const {
    if (!group_)
        return;
    MediaList *list = group_->getMediaListAt(logicalIndex);
    if (!list)
        return;
    const QRectF title = titleRect(rect);
    const QString text =
        QFontMetrics(titleFont_).elidedText(getTitleText(list->getTitle()), Qt::ElideRight, int(title.width()));
    painter->setFont(titleFont_);
    painter->setPen(titleColor_);
    painter->drawText(title, Qt::AlignVCenter | Qt::TextSingleLine, text);
    painter->setPen(QPen(QBrush(lineColor_), int(lineWidth_), Qt::SolidLine));
    painter->drawLine(rect.bottomLeft(), rect.bottomRight());
}
