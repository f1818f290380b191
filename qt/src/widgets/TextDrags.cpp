#include "widgets/TextDrags.h"

#include <QMouseEvent>
#include <QTextCursor>
#include <QTextEdit>

namespace {

// The text control takes a left press inside the selection (without Shift alone, which extends
// it) as the start of a drag; with the selection gone first, the press places the cursor.
class DragRefusal : public QObject {
public:
    explicit DragRefusal(QTextEdit *edit) : QObject(edit), edit_(edit) {}

    bool eventFilter(QObject *, QEvent *event) override {
        if (event->type() != QEvent::MouseButtonPress)
            return false;
        const auto *press = static_cast<QMouseEvent *>(event);
        if (press->button() != Qt::LeftButton || press->modifiers() == Qt::ShiftModifier)
            return false;
        QTextCursor cursor = edit_->textCursor();
        if (cursor.hasSelection()) {
            cursor.clearSelection();
            edit_->setTextCursor(cursor);
        }
        return false;
    }

private:
    QTextEdit *edit_;
};

} // namespace

void refuseTextDrags(QTextEdit *edit) { edit->viewport()->installEventFilter(new DragRefusal(edit)); }
