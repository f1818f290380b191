// A one-line text in a graphics scene, centred in the space right of a left margin; the layout
// is asked for at least the text's size. The owner sets font and colour.
#pragma once

#include <QColor>
#include <QFont>
#include <QGraphicsWidget>

class QGraphicsTextItem;

class TitleGraphicsWidget : public QGraphicsWidget {
public:
    explicit TitleGraphicsWidget(QGraphicsWidget *parent = nullptr);
    ~TitleGraphicsWidget() override;

    // The minimum size becomes the text's size (the margin not included).
    void setText(QString text);
    // The text moves at the next resize.
    void setLeftMargin(int margin);
    void setTextColor(QColor color);
    // The minimum size follows at the next setText.
    void setFont(QFont font);

    QGraphicsTextItem *textItem() const { return text_; }

protected:
    void resizeEvent(QGraphicsSceneResizeEvent *event) override;

private:
    QGraphicsTextItem *text_;
    int leftMargin_ = 10;
};
