// The deferred delivery of a finished gesture that a recogniser's own timer or trigger ends,
// outside the gesture framework's event handling.
#pragma once

class QGesture;
class QObject;

// Delivers a gesture event holding `gesture` to `target` on a later turn of the event loop, as
// long as `context` lives. The framework owns the gesture and may delete it meanwhile: the event
// is only made, and sent, when gesture and target both still exist then.
void postGestureEvent(QObject *context, QGesture *gesture, QObject *target);
