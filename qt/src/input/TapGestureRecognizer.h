// Recognises a tap: a mouse press followed by its release with no move in between (Qt turns an
// unhandled touch into mouse events too). A view registers it with
// QGestureRecognizer::registerRecognizer, which takes it over, and grabs the type returned. The
// release triggers the tap and is consumed. Beside that, a gesture's trigger signal delivers it,
// finished, on a later turn of the event loop (only if it still exists then).
#pragma once

#include <QGestureRecognizer>
#include <QObject>

class TapGesture;

class TapGestureRecognizer : public QObject, public QGestureRecognizer {
    Q_OBJECT
public:
    TapGestureRecognizer() = default;

    // Lets a target widget take touch events.
    QGesture *create(QObject *target) override;
    Result recognize(QGesture *gesture, QObject *watched, QEvent *event) override;
    void reset(QGesture *gesture) override;

public slots:
    void slot_triggerTapGesture(TapGesture *gesture);
};
