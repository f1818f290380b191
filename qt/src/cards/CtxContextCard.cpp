#include "cards/CtxContextCard.h"

#include <utility>

#include <QGraphicsSceneWheelEvent>
#include <QTouchEvent>
#include <QWheelEvent>

#include "cards/CtxCrossFadeCard.h"
#include "cards/CtxFlipWidget.h"
#include "cards/CtxScrollingCard.h"

namespace {
constexpr int kFlipDuration = 500;

// A wheel as a graphics item receives it, in the form the view controls take wheels in.
QWheelEvent toWheelEvent(const QGraphicsSceneWheelEvent &event) {
    const QPoint angle = event.orientation() == Qt::Horizontal ? QPoint(event.delta(), 0) : QPoint(0, event.delta());
    return QWheelEvent(event.pos(), event.screenPos(), event.pixelDelta(), angle, event.buttons(), event.modifiers(),
                       event.phase(), event.isInverted());
}
} // namespace

CtxContextCard::CtxContextCard(QGraphicsWidget *parent) : View(QStringLiteral("CtxContextCard"), parent) {
    setFocusPolicy(Qt::NoFocus);
    setAcceptTouchEvents(true);
    flipTransition_ = new CtxFlipWidget(boundingRect(), this);
    flipTransition_->SetFlipAnimation(CtxFlipWidget::FLIP_DEFAULT);
    flipTransition_->SetFlipDuration(kFlipDuration);
    scrollTransition_ = new CtxScrollingCard(this);
    crossFadeTransition_ = new CtxCrossFadeCard(this);
    transitions_ = {{ANIMATION_FLIP, flipTransition_},
                    {ANIMATION_SCROLL, scrollTransition_},
                    {ANIMATION_CROSSFADE, crossFadeTransition_}};
    currentTransition_ = crossFadeTransition_;
    for (const auto &[kind, transition] : transitions_)
        connect(transition, &CtxAbstractCardAnimation::signal_animationFinished, this,
                &CtxContextCard::slot_animationFinished);
    View::hide();
    initLayoutDefaults();
}

// The transitions go first: a side still turning gives its rotation back to the flip.
CtxContextCard::~CtxContextCard() {
    for (auto &[kind, transition] : transitions_)
        delete transition;
}

void CtxContextCard::setCurrentAnimation(Animations kind) {
    const auto found = transitions_.find(kind);
    if (found == transitions_.end())
        return;
    currentTransition_ = found->second;
    currentKind_ = kind;
}

bool CtxContextCard::isRunning() {
    for (const auto &[kind, transition] : transitions_)
        if (transition->isRunning())
            return true;
    return false;
}

void CtxContextCard::setWidgets(QGraphicsWidget *first, QGraphicsWidget *second) {
    const bool running = isRunning();
    const QPointer<QGraphicsWidget> leaving[] = {frontSide_, backSide_};
    assignSides(first, second);
    if (!running || isRunning())
        return;
    // The transition stopped here ends as if it had run out; a hide leaves the container hidden.
    if (hideOnFinish_) {
        hideOnFinish_ = false;
        for (QGraphicsWidget *side : leaving)
            if (side)
                side->hide();
        View::hide();
    }
    endTransition();
}

void CtxContextCard::assignSides(QGraphicsWidget *first, QGraphicsWidget *second) {
    if (first) {
        frontSide_ = first;
        first->update();
    }
    if (second) {
        backSide_ = second;
        second->update();
    }
    update();
    if (!animationsEnabled_) {
        // Shown at once, the first argument is the side made visible.
        frontSide_ = second;
        backSide_ = first;
    }
    if (!frontSide_ || !backSide_)
        return;
    for (const auto &[kind, transition] : transitions_) {
        if (animationsEnabled_)
            transition->setWidgets(frontSide_, backSide_);
        if (transition->pos() != pos())
            transition->setPos(pos());
        if (transition->size() != size())
            transition->resize(size());
    }
    frontSide_->setPos(0, 0);
    backSide_->setPos(0, 0);
    backSide_->setOpacity(1);
    frontSide_->setOpacity(1);
    currentTransition_->setWidgets(frontSide_, backSide_);
}

bool CtxContextCard::animate(Animations kind, ANIMATION_DIRECTION direction) {
    if (animationsEnabled_ && kind != ANIMATION_NONE) {
        if (isRunning()) {
            pending_ = {Request::Show, direction, kind};
            return false;
        }
        setCurrentAnimation(kind);
        hideOnFinish_ = false;
        currentTransition_->animate(direction);
        return true;
    }
    if (frontSide_)
        frontSide_->update();
    if (backSide_) {
        backSide_->update();
        backSide_->show();
    }
    update();
    return true;
}

bool CtxContextCard::animatedHide(Animations kind, ANIMATION_DIRECTION direction) {
    if (animationsEnabled_ && kind != ANIMATION_NONE) {
        if (isRunning()) {
            pending_ = {Request::Hide, direction, kind};
            return false;
        }
        // The side that was brought in is the one taken out.
        assignSides(backSide_, frontSide_);
        hideOnFinish_ = true;
        setCurrentAnimation(kind);
        currentTransition_->animate(direction);
        return true;
    }
    View::hide();
    update();
    emit signal_visibilityChanged();
    return true;
}

void CtxContextCard::completeHide() {
    assignSides(backSide_, frontSide_);
    hideOnFinish_ = false;
    for (QGraphicsWidget *side : {backSide_.data(), frontSide_.data()}) {
        if (side) {
            side->update();
            side->hide();
        }
    }
    View::hide();
    update();
}

void CtxContextCard::slot_animationFinished() {
    if (hideOnFinish_)
        completeHide();
    endTransition();
}

// The held request is taken out before anyone hears of the end: a listener that asks for a
// transition itself neither loses it nor has it replaced.
void CtxContextCard::endTransition() {
    const Pending held = std::exchange(pending_, {});
    emit signal_animationFinished();
    if (held.request == Request::Hide) {
        animatedHide(held.animation, held.direction);
    } else if (held.request == Request::Show) {
        // A hide that ran meanwhile hid the container its owner had shown for this request.
        View::show();
        animate(held.animation, held.direction);
    }
}

bool CtxContextCard::event(QEvent *event) {
    switch (event->type()) {
    case QEvent::Wheel:
        emit signal_wheelEvent(static_cast<QWheelEvent *>(event), this);
        event->accept();
        return true;
    case QEvent::GraphicsSceneWheel: {
        QWheelEvent wheel = toWheelEvent(*static_cast<QGraphicsSceneWheelEvent *>(event));
        emit signal_wheelEvent(&wheel, this);
        event->accept();
        return true;
    }
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
        emit signal_touchEvent(static_cast<QTouchEvent *>(event), this);
        event->accept();
        return true;
    default:
        return View::event(event);
    }
}
