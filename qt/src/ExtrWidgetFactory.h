// Makes the standard widgets of the interface with the theme's look; the style sheet reaches
// them by object name.
#pragma once

#include <QSize>
#include <QString>

class QToolButton;

class ExtrWidgetFactory {
public:
    // An empty icon id gives a text-only button of the default minimum size.
    static QToolButton *createToolButton(const QString &iconId, const QString &iconFile, const QSize &iconSize,
                                         QSize minimumSize);
    // Text under the icon; "no_icon" or an empty file shows no icon. An empty minimum size
    // gives 110 × 58, an invalid icon size 32 × 32.
    static void setLookAndFeel(QToolButton *button, const QString &iconId, const QString &iconFile,
                               const QSize &iconSize, QSize minimumSize);
    // An empty minimum size gives 100 × 42.
    static void setTextOnlyLookAndFeel(QToolButton *button, QSize minimumSize);
};
