// A thin, text-less progress bar of fixed size whose look comes from the style sheet, selected
// by its object name ("ProgressBarLogic" unless an owner renames it).
#pragma once

#include <QProgressBar>

class ProgressBarLogic : public QProgressBar {
    Q_OBJECT
public:
    explicit ProgressBarLogic(QWidget *parent = nullptr);
    // Gives the bar a new style-sheet name and applies the style sheet's rules for it at once:
    // Qt does not re-polish a widget whose object name changes.
    void rename(const QString &objectName);
};
