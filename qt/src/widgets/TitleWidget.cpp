#include "widgets/TitleWidget.h"

#include <QFontMetricsF>
#include <QPainter>

#include "widgets/ProgressWheelLogic.h"

namespace {
constexpr int kMargin = 5;
constexpr int kWheelSize = 32;
} // namespace

TitleWidget::TitleWidget(QWidget *parent)
    : QWidget(parent), separatorPen_(QBrush(Qt::white), 2, Qt::SolidLine),
      titleHeight_(int(QFontMetricsF(titleFont_).height())),
      busyWheel_(new BusyWheelLogic(QStringLiteral("icon_endless_progresswheel"), 13, QStringLiteral("icons/icons.svg"),
                                    QSize(kWheelSize, kWheelSize), this)) {
    busyWheel_->hide();
}

TitleWidget::~TitleWidget() { delete busyWheel_; }

void TitleWidget::cutTitle(bool roomForWheel) {
    int free = width() - 2 * kMargin;
    if (roomForWheel)
        free -= busyWheel_->width();
    shownTitle_ = QFontMetrics(titleFont_).elidedText(title_, Qt::ElideRight, free);
}

void TitleWidget::setTitle(QString title) {
    title_ = title;
    cutTitle(true);
}

void TitleWidget::setTitleFont(QFont font) {
    font.setBold(true);
    titleFont_ = font;
    titleHeight_ = int(QFontMetricsF(titleFont_).height());
}

void TitleWidget::showLoading(bool loading) {
    loading_ = loading;
    if (loading) {
        busyWheel_->show();
        busyWheel_->start();
    } else {
        busyWheel_->hide();
        busyWheel_->stop();
    }
    cutTitle(loading_);
    update();
}

void TitleWidget::paintEvent(QPaintEvent *) {
    QPainter painter(this);
    painter.setFont(titleFont_);
    painter.setPen(titleColor_);
    const int advance = QFontMetrics(titleFont_).horizontalAdvance(shownTitle_);
    painter.drawText(QRect(2 * kMargin, (height() - titleHeight_) / 2, advance, titleHeight_),
                     Qt::AlignLeft | Qt::AlignVCenter, shownTitle_);
    if (loading_)
        busyWheel_->move(width() - kMargin - busyWheel_->width(), (height() - busyWheel_->height()) / 2);
    painter.setPen(separatorPen_);
    painter.drawLine(0, height() - 2, width(), height() - 2);
}

void TitleWidget::resizeEvent(QResizeEvent *event) {
    cutTitle(loading_);
    QWidget::resizeEvent(event);
}

void TitleWidget::mouseReleaseEvent(QMouseEvent *event) {
    emit signal_mouseReleased(event);
    QWidget::mouseReleaseEvent(event);
}
