// Dragging selected text out of a text edit runs QDrag::exec: an event loop of its own until the
// drop, in which a key, a signal or another program's message would run inside whatever step the
// press began in. A text edit given here starts no drag: a press inside its selection starts a
// new selection, as a press anywhere else does. Its text can still be selected and copied.
#pragma once

class QTextEdit;

void refuseTextDrags(QTextEdit *edit);
