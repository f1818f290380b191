#include "widgets/WidgetStyle.h"

#include <QStyle>
#include <QWidget>

void setStyleName(QWidget *widget, const QString &objectName) {
    if (objectName == widget->objectName())
        return;
    widget->setObjectName(objectName);
    widget->style()->unpolish(widget);
    widget->style()->polish(widget);
    widget->update();
}
