// Makes the themed text-and-icon buttons of the whole interface by their kind: the translated
// label, the icon from the theme's icon sheet, the font and size of "buttonbase.properties",
// and the kind stored in the button. A button made without a parent comes back hidden and
// belongs to the caller; with one, its parent owns it.
#pragma once

#include <QObject>
#include <QSize>
#include <QString>

#include "widgets/ButtonBase.h"

class QGraphicsWidget;
class TextIconButton;

class ViewBarButtonFactory : public QObject {
    Q_OBJECT
public:
    // Kinds 1 to 39. Any other kind (40 included, which its callers build themselves) is logged
    // and gives a button labelled "BUTTON" that keeps the kind asked for.
    static TextIconButton *getButton(ButtonBase::ButtonType type, QGraphicsWidget *parent);
    // A button of the themed size with this icon of the sheet and this label, used unchanged.
    static TextIconButton *getTextIconButton(ButtonBase::ButtonType type, QString iconId, QString text,
                                             QGraphicsWidget *parent);
    // The same at a size of the caller's.
    static TextIconButton *getTextIconButton(ButtonBase::ButtonType type, QString iconId, QString text, QSize iconSize,
                                             QSize widgetSize, QGraphicsWidget *parent);
};
