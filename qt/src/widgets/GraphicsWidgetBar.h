// A one-row bar of graphics widgets (buttons, labels, input fields) with vertical separators
// and stretching spacers between them and a line along its lower edge. Keyboard focus moves
// along the row and wraps at its ends. Entries are held by guarded pointers: an entry its
// owner deletes simply drops out of the row.
#pragma once

#include <QList>
#include <QPen>
#include <QPointer>

#include "widgets/BasicBar.h"

class Action;
class Properties;
class QGraphicsGridLayout;

class GraphicsWidgetBar : public BasicBar {
    Q_OBJECT
public:
    explicit GraphicsWidgetBar(QGraphicsWidget *parent = nullptr);
    ~GraphicsWidgetBar() override;

    void paint(QPainter *painter, const QStyleOptionGraphicsItem *option, QWidget *widget) override;

    // The bar becomes the widget's parent; a widget already in the row is left where it is.
    void addWidget(QGraphicsWidget *widget, Qt::Alignment alignment = Qt::Alignment());
    void addVSeparator();
    void addSpacer();
    // Deletes the bar's own separators and spacers; the callers' widgets stay its children,
    // out of the row, for their owners to add again or delete.
    void removeAll();
    // Takes a caller's widget out of the row (it stays the bar's child, hidden); a focused
    // widget hands the focus to its neighbour.
    void removeWidget(QGraphicsWidget *widget);

    bool focusNext() { return focusNextPrevChild(true); }
    bool focusPrevious() { return focusNextPrevChild(false); }
    QGraphicsWidget *getFocusedWidget() const;
    QGraphicsWidget *getInitialWidget() const;
    void setFocusToWidget(QGraphicsWidget *widget);
    void resetFocus();
    // Left and right move the focus along the row, wrapping at the ends; up and down stop at
    // the bar. Only while one of its entries has the focus.
    void handleAction(Action *action);

    void setSeparatorWidth(int width) { separatorWidth_ = width; }
    void setSeparatorHeight(int height) { separatorHeight_ = height; }
    void setSeparatorPen(const QPen &pen) { separatorPen_ = pen; }
    void setBottomSeparatorLinePen(const QPen &pen) { bottomSeparatorLinePen_ = pen; }

    QList<QGraphicsWidget *> entries() const;
    QGraphicsGridLayout *rowLayout() const { return innerLayout_; }

protected:
    bool focusNextPrevChild(bool next) override;
    void resizeEvent(QGraphicsSceneResizeEvent *event) override;

private:
    struct Entry {
        QPointer<QGraphicsWidget> widget;
        Qt::Alignment alignment;
    };

    void initLayout();
    // Replaces the row's layout by a new, empty one, not yet in the bar's layout.
    void newRow();
    void append(QGraphicsWidget *widget, Qt::Alignment alignment);
    // Forgets the entries their owners deleted.
    void dropDeletedEntries();
    int indexOf(const QGraphicsWidget *widget) const;

    Properties *themeProperties_ = nullptr;
    QGraphicsGridLayout *outerLayout_ = nullptr;
    QGraphicsGridLayout *innerLayout_ = nullptr;
    QList<Entry> entries_;
    QPointer<QGraphicsWidget> currentWidget_;
    QPen separatorPen_;
    QPen bottomSeparatorLinePen_;
    int separatorHeight_ = 0;
    int separatorWidth_ = 0;
    // The theme's height, which a resize never changes.
    qreal barHeight_ = 0;
};
