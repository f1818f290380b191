#include "widgets/ProgressWheelLogic.h"

#include <QPainter>
#include <QVariantAnimation>

#include <QGuiApplication>

#include "ThemeReader/VariableHandler.h"
#include "pictures/PictureStore.h"
#include "pictures/SvgTool.h"

namespace {
constexpr int kStepMs = 100;
} // namespace

ProgressWheelLogic::ProgressWheelLogic(const QString &name, int frameCount, const QString &svgFile, QSize size,
                                       QWidget *parent)
    : QWidget(parent),
      stem_(name),
      frameSize_(size) {
    setObjectName(name);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setFixedSize(size);
    setPalette(QPalette(QColor(0, 0, 0, 0)));
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    const QString theme =
        VariableHandler::getInstance()->getVariable(QStringLiteral("MIBU_SYS_VARIABLE_THEME_PATH"), true).toString();
    path_ = theme + svgFile;
    frameCount_ = path_.isEmpty() ? 0 : qMax(0, frameCount);
}

ProgressWheelLogic::~ProgressWheelLogic() = default;

QList<QPixmap> ProgressWheelLogic::getFrames(const QString &path, const QString &name, int frameCount, QSize size) {
    QList<QPixmap> frames;
    if (path.isEmpty())
        return frames;
    for (int i = 0; i < frameCount; ++i) {
        // The element's bounds stretched over the whole frame, as the decoder drew it.
        const QPixmap frame =
            SvgTool::getInstance()->elementPixmap(path, name + QStringLiteral("_%1").arg(i, 0, 10), QSizeF(size));
        const qreal ratio = qGuiApp ? qGuiApp->devicePixelRatio() : 1.0;
        frames.append(frame.isNull() ? pictures::transparent((QSizeF(size) * ratio).toSize(), ratio) : frame);
    }
    return frames;
}

const QList<QPixmap> &ProgressWheelLogic::frames() const {
    if (!frames_) {
        // Frames that come later are shown at the next repaint.
        auto *wheel = const_cast<ProgressWheelLogic *>(this);
        const pictures::Asking asking(wheel, QStringLiteral("frames"), [wheel] {
            wheel->frames_.reset();
            wheel->update();
        });
        frames_ = getFrames(path_, stem_, frameCount_, frameSize_);
    }
    return *frames_;
}

void ProgressWheelLogic::setRange(int minimum, int maximum) {
    minimum_ = minimum;
    maximum_ = maximum;
}

void ProgressWheelLogic::setProgress(int value) {
    value_ = value;
    repaint();
}

int ProgressWheelLogic::frameIndex() const {
    const int count = frameCount_;
    if (count < 1)
        return -1;
    if (maximum_ <= minimum_)
        return 0;
    const int value = qBound(minimum_, value_, maximum_);
    const double share = double(value - minimum_) / double(maximum_ - minimum_);
    return qBound(0, int(double(count - 1) * share), count - 1);
}

void ProgressWheelLogic::paintEvent(QPaintEvent *) {
    const int index = frameIndex();
    if (index < 0)
        return;
    QPainter painter(this);
    painter.drawPixmap(0, 0, frames().at(index));
}

class BusyWheelLogic::Animation : public QVariantAnimation {
public:
    Animation(int frameCount, BusyWheelLogic *wheel) : QVariantAnimation(wheel) {
        setStartValue(1);
        setEndValue(frameCount);
        setLoopCount(-1);
        setDuration(qMax(0, frameCount * kStepMs - kStepMs));
        // Setting the values above already reports one: the wheel rests on frame 0 until started.
        wheel_ = wheel;
    }

protected:
    void updateCurrentValue(const QVariant &value) override {
        if (wheel_)
            wheel_->updateCurrentValue(value);
    }
    void updateState(State newState, State oldState) override {
        QVariantAnimation::updateState(newState, oldState);
        if (wheel_)
            wheel_->updateState(newState, oldState);
    }

private:
    BusyWheelLogic *wheel_ = nullptr;
};

BusyWheelLogic::BusyWheelLogic(const QString &name, int frameCount, const QString &svgFile, QSize size, QWidget *parent)
    : ProgressWheelLogic(name, frameCount, svgFile, size, parent) {
    setRange(0, frameCount - 1);
    animation_ = new Animation(frameCount, this);
}

// Deleted here rather than by QWidget, which would do it after the wheel's own members are gone.
BusyWheelLogic::~BusyWheelLogic() { delete animation_; }

QVariantAnimation *BusyWheelLogic::animation() const { return animation_; }

void BusyWheelLogic::start() {
    if (frameCount() < 2 || animation_->state() == QAbstractAnimation::Running)
        return;
    animation_->start(QAbstractAnimation::KeepWhenStopped);
}

void BusyWheelLogic::stop() {
    if (animation_->state() == QAbstractAnimation::Running)
        animation_->stop();
}

void BusyWheelLogic::updateCurrentValue(const QVariant &value) {
    bool ok = false;
    const int step = value.toInt(&ok);
    if (!ok || step == lastValue_)
        return;
    lastValue_ = step;
    setProgress(step);
}

void BusyWheelLogic::updateState(QAbstractAnimation::State newState, QAbstractAnimation::State) {
    if (newState == QAbstractAnimation::Stopped)
        setProgress(0);
}
