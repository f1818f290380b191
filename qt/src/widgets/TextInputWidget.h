// A one-line editor in a graphics scene that fills its area and takes the keyboard focus. It
// can swallow a number of the next key presses, so that the key that opened a search field is
// not typed into it.
#pragma once

#include <QGraphicsWidget>

class QGraphicsGridLayout;
class QGraphicsProxyWidget;
class QLineEdit;

class TextInputWidget : public QGraphicsWidget {
public:
    explicit TextInputWidget(QGraphicsWidget *parent = nullptr);

    // A count from 0 on replaces the pending count; a negative one is ignored.
    void ignoreInput(int count);
    void forceFocus();
    void reset();
    QString getText() const;
    bool isCursorAtEnd() const;
    void setFont(QFont font);

    QLineEdit *lineEdit() const { return edit_; }
    int ignoreCount() const { return ignoreCount_; }

protected:
    bool eventFilter(QObject *object, QEvent *event) override;
    void resizeEvent(QGraphicsSceneResizeEvent *event) override;

private:
    QGraphicsGridLayout *layout_;
    QGraphicsProxyWidget *proxy_;
    QLineEdit *edit_;
    int margin_ = 0;
    int ignoreCount_ = 0;
};
