// Rich text that sizes the area to its document: shrink-wraps to the text's width on request,
// grows in height up to the maximum height and clips its children once it reaches it.
// The text is rendered as HTML: callers escape outside text (QString::toHtmlEscaped) first.
#pragma once

#include <QGraphicsWidget>

class QGraphicsTextItem;
class QTextDocument;

class TextArea : public QGraphicsWidget {
    Q_OBJECT
public:
    explicit TextArea(QGraphicsWidget *parent = nullptr);

    void setText(const QString &html);
    QString getText() const { return text_; }
    void setFont(const QFont &font);
    void setFont(const QFont &font, const QColor &colour);
    void setFont(const QString &family, int pixelSize, const QColor &colour, bool bold);
    void setDefaultTextColor(const QColor &colour);
    // A negative width turns wrapping off.
    void setTextWidth(int width);
    void setMaximumHeight(double height);
    // Only Qt::AlignVCenter and Qt::AlignBottom, exactly, move the text.
    void setVAlign(int alignment) { vAlign_ = alignment; }
    void adjustSize(bool shrinkToText);

    QFont font() const;
    QTextDocument *document() const;
    QGraphicsTextItem *getTextItem() const { return textItem_; }

    void paint(QPainter *, const QStyleOptionGraphicsItem *, QWidget *) override {}

protected:
    void resizeEvent(QGraphicsSceneResizeEvent *event) override;
    void mousePressEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent *event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;

private:
    QGraphicsTextItem *textItem_;
    QString text_;
    int vAlign_ = Qt::AlignTop;
};
