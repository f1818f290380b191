// The heading of a vertical list: a bold one-line title cut with an ellipsis to the free width,
// a busy wheel at its right end while the list loads, and a separator line along the bottom.
// The owner sets font and colours.
#pragma once

#include <QColor>
#include <QFont>
#include <QPen>
#include <QPixmap>
#include <QString>
#include <QWidget>

class BusyWheelLogic;

class TitleWidget : public QWidget {
    Q_OBJECT
public:
    explicit TitleWidget(QWidget *parent = nullptr);
    ~TitleWidget() override;

    // Painted at the next repaint. The cut leaves room for the wheel, loading or not.
    void setTitle(QString title);
    // Always bold; the title is cut again at the next resize, setTitle or showLoading.
    void setTitleFont(QFont font);
    void setTitleColor(QColor color) { titleColor_ = color; }
    void setSeparatorColor(QColor color) { separatorPen_.setColor(color); }
    void showLoading(bool loading);
    void setId(int id) { id_ = id; }
    void setImage(QPixmap image) { image_ = image; }

    int getId() const { return id_; }
    QPixmap getImage() const { return image_; }
    QString getTitle() const { return title_; }
    QString shownTitle() const { return shownTitle_; }
    bool isLoading() const { return loading_; }
    BusyWheelLogic *busyWheel() const { return busyWheel_; }

signals:
    void signal_mouseReleased(QMouseEvent *event);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void cutTitle(bool roomForWheel);

    int id_ = -1;
    QPen separatorPen_;
    QPixmap image_;
    QString title_;
    QString shownTitle_;
    QColor titleColor_;
    QFont titleFont_;
    int titleHeight_ = 0;
    bool loading_ = false;
    BusyWheelLogic *busyWheel_;
};
