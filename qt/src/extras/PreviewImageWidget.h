// The picture of a programme or clip on the extras pages: centred on a background of the border
// colour, with a play symbol over it that grows while the pointer is over the widget, and a thin
// rounded outline while there is no picture. A mouse release on it is a click.
//
// The picture given is kept as it came, and every size change scales that original again into
// the widget less the border on each side, so shrinking and growing loses no detail.
#pragma once

#include <QColor>
#include <QPixmap>
#include <QWidget>

class Properties;
class QEnterEvent;

class PreviewImageWidget : public QWidget {
    Q_OBJECT
public:
    explicit PreviewImageWidget(QWidget *parent = nullptr);

    // A null picture is ignored: the former one stays.
    void setPixmap(const QPixmap &image);
    void setBorderWidth(int width);
    void setBorderColor(const QColor &colour) { borderColor_ = colour; }
    void reset();
    // The border and the fixed size the extras theme gives the picture of an extras page.
    void applyPageTheme(const Properties *properties);
    void showPlayIcon(bool shown) { playIconShown_ = shown; }

    // The picture as painted, already scaled; null while there is none.
    const QPixmap &shownPixmap() const { return pixmap_; }
    const QPixmap &playIcon() const { return playIcon_; }
    QColor borderColor() const { return borderColor_; }
    int borderWidth() const { return borderWidth_; }
    bool isPlayIconShown() const { return playIconShown_; }

signals:
    void signal_clicked();

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void rescale();

    QPixmap original_;
    QPixmap pixmap_;
    QPixmap playIcon_;
    QPixmap playIconLarge_;
    QPixmap currentPlayIcon_;
    QColor borderColor_ = Qt::white;
    bool playIconShown_ = true;
    int borderWidth_ = 8;
};
