#include "widgets/ProgressInfoAreaLogic.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QResizeEvent>

#include "widgets/ProgressBarLogic.h"
#include "widgets/WidgetStyle.h"

namespace {
constexpr int kSpacing = 4;
constexpr int kCornerRadius = 8;
constexpr int kFirstCriticalPercent = 91;
// The starts-in text, on a panel of the default text colour.
const QColor kStartsInTextColour(0, 0, 0, 255);
} // namespace

ProgressInfoAreaLogic::ProgressInfoAreaLogic(const QString &name, QWidget *parent)
    : QWidget(parent), layout_(new QHBoxLayout), bar_(new ProgressBarLogic(this)), label_(new QLabel(this)) {
    setFocusPolicy(Qt::NoFocus);
    setStyleName(bar_, QStringLiteral("ProgressInfoAreaLogic-Normal"));
    label_->setFocusPolicy(Qt::NoFocus);
    label_->setObjectName(QStringLiteral("ProgressInfoAreaLogic-StartsInLabel"));
    setObjectName(name);
    setPalette(QPalette(QColor(0, 0, 0, 0)));

    layout_->setSpacing(kSpacing);
    bar_->setValue(0);
    setContentsMargins(0, 0, 0, 0);
    bar_->setContentsMargins(0, 0, 0, 0);
    layout_->addWidget(bar_, 0, Qt::AlignLeft | Qt::AlignVCenter);
    layout_->addWidget(label_, 0, Qt::AlignCenter);
    setLayout(layout_);
    layout_->setContentsMargins(0, 0, 0, 0);

    bar_->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Maximum);
    label_->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Maximum);
    setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::MinimumExpanding);
    relayout();
}

QString ProgressInfoAreaLogic::getTimeString(int seconds) {
    if (seconds < 0)
        return {};
    const int days = seconds / 86400;
    int rest = seconds - days * 86400;
    const int hours = rest / 3600;
    rest -= hours * 3600;
    const int minutes = rest / 60;
    const QString h = tr("program.info.starts.hours%n", "", hours);
    const QString m = tr("program.info.starts.minutes%n", "", minutes);
    if (days > 0)
        return tr("program.info.starts.days%n", "", days) + QLatin1Char(' ') + h + QLatin1Char(' ') + m;
    return h + QLatin1Char(' ') + m;
}

void ProgressInfoAreaLogic::setTime(int seconds, int percent) {
    const QString time = getTimeString(seconds);
    if (percent < 0) {
        showWithoutBar(tr("program.info.startsin") + time);
        return;
    }
    bar_->setValue(percent);
    setStyleName(bar_, percent >= kFirstCriticalPercent ? QStringLiteral("ProgressInfoAreaLogic-Critical")
                                                  : QStringLiteral("ProgressInfoAreaLogic-Normal"));
    if (layout_->indexOf(bar_) < 0)
        layout_->insertWidget(0, bar_);
    bar_->show();
    setText(time);
    label_->setBackgroundRole(QPalette::Window);
    label_->setForegroundRole(QPalette::WindowText);
    label_->setAutoFillBackground(false);
    startsInMode_ = false;
    showTextColour();
    relayout();
    update();
}

void ProgressInfoAreaLogic::setEnded() { showWithoutBar(tr("program.info.ended")); }

void ProgressInfoAreaLogic::showWithoutBar(const QString &text) {
    bar_->hide();
    layout_->removeWidget(bar_);
    setText(text);
    label_->adjustSize();
    label_->setForegroundRole(QPalette::Text);
    startsInMode_ = true;
    showTextColour();
    label_->show();
    relayout();
    update();
}

void ProgressInfoAreaLogic::setValue(int percent) { bar_->setValue(percent); }

void ProgressInfoAreaLogic::setText(const QString &text) {
    const int width = label_->fontMetrics().horizontalAdvance(text);
    label_->setMaximumWidth(width);
    label_->setMinimumWidth(width);
    label_->setText(text);
}

void ProgressInfoAreaLogic::setDefaultTextColor(const QColor &color) {
    QPalette palette = label_->palette();
    palette.setColor(QPalette::WindowText, color);
    textColor_ = color;
    palette.setColor(QPalette::Text, kStartsInTextColour);
    label_->setPalette(palette);
    showTextColour();
    update();
}

// A colour the application's style sheet gives the label would win over its palette; a sheet of
// the label's own keeps the colour of the mode shown.
void ProgressInfoAreaLogic::showTextColour() {
    const QColor colour = startsInMode_ ? kStartsInTextColour : textColor_;
    label_->setStyleSheet(QStringLiteral("color: rgba(%1, %2, %3, %4);")
                              .arg(colour.red())
                              .arg(colour.green())
                              .arg(colour.blue())
                              .arg(colour.alpha()));
}

void ProgressInfoAreaLogic::setFont(const QFont &font) { label_->setFont(font); }

void ProgressInfoAreaLogic::setFont(const QFont &font, const QColor &color) {
    setFont(font);
    setDefaultTextColor(color);
}

void ProgressInfoAreaLogic::paintEvent(QPaintEvent *) {
    if (!startsInMode_)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(textColor_);
    painter.setBrush(textColor_);
    painter.drawRoundedRect(QRect(0, 0, width(), height()), kCornerRadius, kCornerRadius, Qt::AbsoluteSize);
}

void ProgressInfoAreaLogic::resizeEvent(QResizeEvent *event) {
    setMinimumWidth(event->size().width());
    setMinimumHeight(event->size().height());
    QWidget::resizeEvent(event);
}

void ProgressInfoAreaLogic::relayout() {
    layout_->invalidate();
    layout_->activate();
    layout_->update();
}
