// Activity indicators drawn from numbered elements of a theme SVG sheet: "<name>_0" to
// "<name>_<N-1>" become N frames of a fixed size, rendered once when the wheel is made.
//
// ProgressWheelLogic shows the frame that a value within a range chooses; BusyWheelLogic steps
// through frames 1 to N-1 endlessly, 100 ms each, while started, and rests on frame 0. Both let
// mouse events through to what lies below them. A missing sheet or element leaves its frames
// transparent; the wheel keeps its size.
#pragma once

#include <optional>

#include <QAbstractAnimation>
#include <QList>
#include <QPixmap>
#include <QSize>
#include <QString>
#include <QWidget>

class QVariantAnimation;

class ProgressWheelLogic : public QWidget {
    Q_OBJECT
public:
    // `name` is the object name and the stem of the element ids; `svgFile` is relative to the
    // theme folder; `size` is the fixed size of the wheel and of every frame.
    ProgressWheelLogic(const QString &name, int frameCount, const QString &svgFile, QSize size,
                       QWidget *parent = nullptr);
    ~ProgressWheelLogic() override;

    // Renders the frames from the sheet at `path`.
    static QList<QPixmap> getFrames(const QString &path, const QString &name, int frameCount, QSize size);

    // Takes effect at the next repaint.
    void setRange(int minimum, int maximum);
    // Repaints at once.
    void setProgress(int value);

    // The frame the current value shows; -1 when there are no frames. Equal range ends, or
    // ends the wrong way round, show frame 0.
    int frameIndex() const;
    int frameCount() const { return frameCount_; }
    // The frames as the decoder drew them; transparent ones while they are coming.
    const QList<QPixmap> &frames() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString path_;
    QString stem_;
    QSize frameSize_;
    int frameCount_;
    mutable std::optional<QList<QPixmap>> frames_;
    int minimum_ = 0;
    int maximum_ = 100;
    int value_ = 0;
};

// A widget cannot also be an animation (both are QObjects): the wheel owns a small animation
// that hands its value and state changes to updateCurrentValue and updateState.
class BusyWheelLogic : public ProgressWheelLogic {
public:
    BusyWheelLogic(const QString &name, int frameCount, const QString &svgFile, QSize size,
                   QWidget *parent = nullptr);
    ~BusyWheelLogic() override;

    // Starting a running wheel, or stopping a stopped one, changes nothing. A wheel of fewer
    // than two frames has nothing to step through and does not start.
    void start();
    void stop();
    QVariantAnimation *animation() const;

    // The animation's value, on every tick: the wheel repaints only when the whole step
    // changes, and ignores a value that is no number.
    void updateCurrentValue(const QVariant &value);
    // A stopped wheel shows its resting frame 0.
    void updateState(QAbstractAnimation::State newState, QAbstractAnimation::State oldState);

private:
    class Animation;

    Animation *animation_;
    int lastValue_ = 0;
};
