#include "input/DelayedInputHandler.h"

#include <algorithm>
#include <climits>

#include "Utils/UiClock.h"

DelayedInputHandler::DelayedInputHandler(unsigned int timeout, int maxDigits, QObject *parent)
    : QObject(parent),
      timeout_(timeout),
      maxDigits_(maxDigits),
      timer_(new UiTimer(this)) {
    text_.reserve(std::max(maxDigits, 0) + 2);
    timer_->setSingleShot(true);
    connect(timer_, &UiTimer::timeout, this, &DelayedInputHandler::slot_endInput, Qt::QueuedConnection);
}

void DelayedInputHandler::numberInput(unsigned int digit) {
    text_.append(QString::number(digit));
    emit signal_inputtedText(text_);
    timer_->stop();
    timer_->setSingleShot(true);
    timer_->start(text_.size() < maxDigits_ ? int(std::min<unsigned int>(timeout_, INT_MAX)) : 0);
}

void DelayedInputHandler::slot_endInput() {
    if (timer_->isActive())
        return;
    timer_->stop();
    bool ok = false;
    const uint number = text_.toUInt(&ok);
    const uint num = ok ? number : 0;
    emit signal_inputEnded_Number(num);
    emit signal_inputEnded_Index(num == 0 ? 0 : num - 1);
    text_.clear();
}
