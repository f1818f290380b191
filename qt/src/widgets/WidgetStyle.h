// Style-sheet names of widgets that change with their state.
#pragma once

#include <QString>

class QWidget;

// Gives the widget a new object name and applies the style sheet's rules for it at once: Qt
// does not re-polish a widget whose object name changes.
void setStyleName(QWidget *widget, const QString &objectName);
