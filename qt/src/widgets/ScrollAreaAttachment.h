// The scroll area a scroller works on. The scroller filters the events of the area and of its
// viewport; attaching it to another area takes its filters off the earlier one, and an area or
// viewport deleted before the scroller is simply gone (a scroller that is the area's child is
// deleted while the area is torn down, after the viewport).
#pragma once

#include <QAbstractScrollArea>
#include <QPointer>

class ScrollAreaAttachment {
public:
    // Null: nothing.
    void attach(QAbstractScrollArea *area, QObject *filter) {
        if (!area)
            return;
        if (area_ != area)
            removeFilter(filter);
        area->installEventFilter(filter);
        area->viewport()->installEventFilter(filter);
        area_ = area;
        viewport_ = area->viewport();
    }
    // Takes the filter off whatever of the area still exists; the area stays remembered.
    void removeFilter(QObject *filter) const {
        if (area_)
            area_->removeEventFilter(filter);
        if (viewport_)
            viewport_->removeEventFilter(filter);
    }
    // False until attached, and once the area is deleted. Safe while the area is torn down.
    bool isAttached() const { return !area_.isNull(); }
    // Null until attached, and once the area is deleted.
    QAbstractScrollArea *area() const { return static_cast<QAbstractScrollArea *>(area_.data()); }

private:
    // Kept as plain widgets: while the area is torn down it is no longer a scroll area.
    QPointer<QWidget> area_;
    QPointer<QWidget> viewport_;
};
