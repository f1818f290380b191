// A thin, text-less progress bar of fixed size whose look comes from the style sheet, selected
// by its object name ("ProgressBarLogic" unless an owner renames it with setStyleName).
#pragma once

#include <QProgressBar>

class ProgressBarLogic : public QProgressBar {
    Q_OBJECT
public:
    explicit ProgressBarLogic(QWidget *parent = nullptr);
};
