// Plain text in a clipping container that a one-cell grid places; the holder's layout gives the
// area its size, the text wraps at the container's width.
#pragma once

#include <QGraphicsWidget>

class QGraphicsGridLayout;
class QGraphicsTextItem;

class UITextArea : public QGraphicsWidget {
    Q_OBJECT
public:
    explicit UITextArea(QGraphicsObject *parent = nullptr);

    void setPlainText(const QString &text);
    // Markup is shown as it stands.
    void setText(const QString &text);
    QString getText() const { return text_; }
    void setFont(const QFont &font);
    void setFont(const QFont &font, const QColor &colour);
    void setDefaultTextColor(const QColor &colour);
    void setDocumentMargin(int margin);
    // Places the container in the grid cell.
    void setAlignment(Qt::Alignment alignment);
    void paintBoundaries(QPainter *painter, const QColor &colour, QRectF rect, const QString &text, bool fill);

    QGraphicsWidget *container() const { return container_; }
    QGraphicsTextItem *textItem() const { return textItem_; }

    void paint(QPainter *, const QStyleOptionGraphicsItem *, QWidget *) override {}

public slots:
    void resizeEvent(QGraphicsSceneResizeEvent *event) override;

private:
    void relayout();

    QGraphicsGridLayout *grid_;
    QGraphicsTextItem *textItem_;
    QGraphicsWidget *container_;
    QString text_;
};
