// A straight line, horizontal or vertical, through the middle of the widget; layouts give it
// its length.
#pragma once

#include <QGraphicsWidget>
#include <QPen>

class QGraphicsLineItem;

class Separator : public QGraphicsWidget {
    Q_OBJECT
public:
    explicit Separator(bool horizontal, QGraphicsItem *parent = nullptr);
    // Asks its layout for width × width.
    Separator(bool horizontal, QColor colour, Qt::PenStyle style, int width, QGraphicsItem *parent = nullptr);

    // The setters apply the pen at once; the line moves to its new centre at the next resize.
    void setLinePen(const QPen &pen);
    void setLineWidth(int width);
    void setLineStyle(Qt::PenStyle style);
    void setLineColor(const QColor &colour);
    void updateLayout();

    QGraphicsLineItem *lineItem() const { return line_; }

protected:
    void resizeEvent(QGraphicsSceneResizeEvent *event) override;

private:
    void applyPen();

    QGraphicsLineItem *line_;
    QPen pen_;
    bool horizontal_;
};
