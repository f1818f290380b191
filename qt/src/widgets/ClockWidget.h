// The current local time ("1:05 pm") centred in its area, rewritten once a second while it runs.
// The time comes from the interface's clock. The owner sets font and colour.
#pragma once

#include <QColor>
#include <QFont>
#include <QGraphicsWidget>

class QGraphicsTextItem;
class QTimer;

class ClockWidget : public QGraphicsWidget {
    Q_OBJECT
public:
    explicit ClockWidget(QGraphicsWidget *parent = nullptr);
    ~ClockWidget() override;

    void start();
    void stop();
    void setTextColor(QColor color);
    // Centred again at the next tick.
    void setFont(QFont font);

    QGraphicsTextItem *textItem() const { return text_; }
    QTimer *timer() const { return timer_; }

public slots:
    void slot_updateClock();

private:
    QTimer *timer_;
    QGraphicsTextItem *text_;
};
