#define VEMO_LOG_SOURCE "src/ProgramProgressWidget.cpp"
#include "widgets/ProgramProgressWidget.h"

#include <QTime>
#include <QVBoxLayout>

#include "ThemeReader/Properties.h"
#include "Utils/ErrorLog.h"
#include "Utils/ScreenGeometryUtils.h"
#include "widgets/ProgramTimes.h"
#include "widgets/ProgressInfoAreaLogic.h"

namespace {
// The media model's shared hour format: no leading zero.
const QString kHourFormat = QStringLiteral("H:mm");

QString themeString(Properties *properties, const char *key, const char *fallback) {
    return properties ? QString::fromStdString(properties->getString(key, fallback)) : QString::fromLatin1(fallback);
}
} // namespace

ProgramProgressWidget::ProgramProgressWidget(Properties *properties, QWidget *parent)
    : QWidget(parent), properties_(properties), monitor_(new ProgramProgressMonitor),
      area_(new ProgressInfoAreaLogic(QStringLiteral("progress"))) {
    connect(monitor_, &ProgramProgressMonitor::signal_programProgress, this,
            &ProgramProgressWidget::slot_programProgress);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(area_);
    setLookAndFeel();
}

ProgramProgressWidget::~ProgramProgressWidget() {
    delete monitor_;
    monitor_ = nullptr;
    delete area_;
    area_ = nullptr;
}

void ProgramProgressWidget::setLookAndFeel() {
    auto font = [this](const char *key, const char *fallback) {
        return ScreenGeometryUtils::getFont(themeString(properties_, key, fallback), true);
    };
    auto colour = [this](const char *key, const char *fallback) {
        return ScreenGeometryUtils::createColorFromRGBHex(themeString(properties_, key, fallback), QColor(0, 0, 0, 255));
    };
    currentFont_ = font("progress-area-current-font", "Arial, 13, 0, 0;");
    timeUntilFont_ = font("progress-area-time-until-font", "Arial, 15, 0, 0;");
    currentColor_ = colour("progress-area-current-font-color", "E6E6E6");
    timeUntilColor_ = colour("progress-area-time-until-font-color", "666666");
    area_->setFont(currentFont_, currentColor_);
    setMaximumHeight(area_->height());
}

void ProgramProgressWidget::monitorProgram(ProgramTimes *program) {
    program_ = program;
    monitor_->monitorProgram(program);
}

void ProgramProgressWidget::reset() {
    monitor_->reset();
    program_ = nullptr;
}

QString ProgramProgressWidget::getTimeText(ProgramTimes *program) const {
    if (!program) {
        VEMO_ERR("getTimeText() - invalid program");
        return QString();
    }
    const QTime start = program->getStartTime();
    const QTime end = program->getEndTime();
    // Both are times of day: a programme past midnight wraps, and 24 hours count as none.
    int seconds = start.secsTo(end);
    if (seconds < 0)
        seconds += 24 * 3600;
    const QTime duration = QTime(0, 0).addSecs(seconds);
    QString text = start.toString(kHourFormat) + QStringLiteral(" - ") + end.toString(kHourFormat) + QStringLiteral(" (");
    if (duration.hour() > 0)
        text += QString::number(duration.hour()) + tr("program.info.progress.hour") + QLatin1Char(' ');
    if (duration.minute() > 0)
        text += QString::number(duration.minute()) + tr("program.info.progress.minute");
    // The blank parts hours from minutes: without minutes it would stand before the bracket.
    if (text.endsWith(QLatin1Char(' ')))
        text.chop(1);
    return text + QLatin1Char(')');
}

void ProgramProgressWidget::slot_programProgress(ProgramTimes *program,
                                                 ProgramProgressMonitor::ProgramProgress progress, int seconds,
                                                 int percent) {
    if (!program || program != program_)
        return;
    switch (progress) {
    case ProgramProgressMonitor::Ended:
        area_->setFont(timeUntilFont_, timeUntilColor_);
        area_->setEnded();
        break;
    case ProgramProgressMonitor::Running:
        area_->setFont(currentFont_, currentColor_);
        area_->setTime(seconds, percent);
        break;
    case ProgramProgressMonitor::Upcoming:
        area_->setFont(timeUntilFont_, timeUntilColor_);
        area_->setTime(seconds, -1);
        break;
    }
}
