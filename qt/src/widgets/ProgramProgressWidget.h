// Where one broadcast programme stands: while it is on air a bar of the elapsed share with the
// remaining time, before its start only the time until it starts. Also formats a programme's
// time line ("20:15 - 21:45 (1h 30min)") for its user's label. The look comes from the
// Properties file given at construction, which must outlive the widget.
#pragma once

#include <QColor>
#include <QFont>
#include <QWidget>

#include "widgets/ProgramProgressMonitor.h"

class Properties;
class ProgressInfoAreaLogic;
class ProgramTimes;

class ProgramProgressWidget : public QWidget {
    Q_OBJECT
public:
    explicit ProgramProgressWidget(Properties *properties, QWidget *parent = nullptr);
    ~ProgramProgressWidget() override;

    void setLookAndFeel();
    // The programme must stay valid until the next reset. Reports for any other programme are
    // ignored; the first report comes a second later.
    void monitorProgram(ProgramTimes *program);
    // The area keeps what it shows.
    void reset();
    // Start, end and duration; null gives an empty text and an error line.
    QString getTimeText(ProgramTimes *program) const;

    ProgressInfoAreaLogic *area() const { return area_; }
    ProgramProgressMonitor *monitor() const { return monitor_; }

public slots:
    void slot_programProgress(ProgramTimes *program, ProgramProgressMonitor::ProgramProgress progress, int seconds,
                              int percent);

private:
    Properties *properties_;
    ProgramTimes *program_ = nullptr;
    ProgramProgressMonitor *monitor_;
    ProgressInfoAreaLogic *area_;
    QFont currentFont_;
    QColor currentColor_;
    QColor timeUntilColor_;
    QFont timeUntilFont_;
};
