#include "widgets/ClockWidget.h"

#include <QGraphicsTextItem>
#include <QTextDocument>
#include <QTimer>

#include "Utils/UiClock.h"

namespace {
QString timeText() { return UiClock::now().time().toString(QStringLiteral("h:mm ap")); }
} // namespace

ClockWidget::ClockWidget(QGraphicsWidget *parent)
    : QGraphicsWidget(parent), timer_(new QTimer), text_(new QGraphicsTextItem(this)) {
    text_->setPlainText(timeText());
    setFocusPolicy(Qt::NoFocus);
    connect(timer_, &QTimer::timeout, this, &ClockWidget::slot_updateClock);
}

ClockWidget::~ClockWidget() {
    timer_->stop();
    delete timer_;
    delete text_;
}

void ClockWidget::start() { timer_->start(1000); }

void ClockWidget::stop() { timer_->stop(); }

void ClockWidget::setTextColor(QColor color) { text_->setDefaultTextColor(color); }

void ClockWidget::setFont(QFont font) { text_->setFont(font); }

void ClockWidget::slot_updateClock() {
    text_->document()->clear();
    text_->setPlainText(timeText());
    text_->adjustSize();
    const QRectF g = geometry();
    const QRectF b = text_->boundingRect();
    text_->setPos(int(g.width() / 2 - b.width() / 2), int(g.height() / 2 - b.height() / 2));
}
