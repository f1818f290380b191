// Synthesised input for the user-interface tests: widget mouse events, graphics-scene mouse
// events, wheel turns and touch swipes, all delivered through the application so that event
// filters see them; and a probe that tells whether an event got past the filters.
#pragma once

#include <functional>

#include <QEvent>
#include <QHash>
#include <QObject>
#include <QPoint>
#include <QPointF>

class QPointingDevice;
class QTextEdit;
class QWidget;

namespace vemo_test {

// A widget mouse event at `pos`, taken as both the receiver's and the screen position.
void sendMouse(QObject *target, QEvent::Type type, QPointF pos, Qt::MouseButton button = Qt::LeftButton,
               Qt::MouseButtons buttons = Qt::LeftButton);
// The usual sequence of one left-button drag: a press, a move with the button held, a release.
void press(QObject *target, QPointF pos, Qt::MouseButton button = Qt::LeftButton);
void moveTo(QObject *target, QPointF pos, Qt::MouseButtons buttons = Qt::LeftButton);
void release(QObject *target, QPointF pos, Qt::MouseButton button = Qt::LeftButton);

// A graphics-scene mouse event at `pos` in the receiver's item coordinates.
void sendSceneMouse(QObject *target, QEvent::Type type, QPointF pos, Qt::MouseButton button = Qt::LeftButton,
                    Qt::MouseButtons buttons = Qt::LeftButton);

// A wheel turn: `angle` in eighths of a degree (120 is one notch), x for a horizontal wheel.
void sendWheel(QObject *target, QPoint angle, QPointF pos = QPointF(10, 10));

// The process's touch screen, made on the first call.
QPointingDevice *touchScreen();
// One finger pressed at `from`, moved to `to` and lifted there, on a shown widget (its own
// coordinates). Qt turns touches that no widget accepts into mouse events.
void touchSwipe(QWidget *widget, QPoint from, QPoint to);

// Runs `call` and tells whether an event loop ran inside it (a dialog's exec, a drag). One that
// does is ended, a modal dialog closed and a drag cancelled with Esc, so that the call returns
// and the test fails rather than waits.
bool eventLoopRanDuring(const std::function<void()> &call);

// Drags a text edit's text: selects all of it, presses on it with the left button, moves well
// past the drag distance with the button held and lets go. True when that began a drag (whose
// exec runs an event loop of its own until the drop; the offscreen platform's returns at once).
bool dragSelectedText(QTextEdit *edit);

// Counts the events of each type that reach its object after every filter installed after it:
// install it first, then the filter under test.
class EventProbe : public QObject {
public:
    explicit EventProbe(QObject *watched);
    int count(QEvent::Type type) const { return counts_.value(type); }
    void clear() { counts_.clear(); }
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QHash<int, int> counts_;
};

} // namespace vemo_test
