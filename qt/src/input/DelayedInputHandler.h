// Collects the digits of a channel number typed one at a time. Every digit announces the digits
// so far and restarts a time-out; the entry ends when the time-out passes without a further
// digit, or at once when the maximum count of digits is reached, and announces the number.
// GUI thread only; the time-out runs on the interface's clock.
#pragma once

#include <QObject>
#include <QString>

class UiTimer;

class DelayedInputHandler : public QObject {
    Q_OBJECT
public:
    // `timeout` in milliseconds; the entry ends once the text holds `maxDigits` characters.
    DelayedInputHandler(unsigned int timeout, int maxDigits, QObject *parent = nullptr);

    // Applies from the next digit on.
    void setInputTimeout(unsigned int timeout) { timeout_ = timeout; }
    // Appends the value's decimal digits (all of them for a value above 9).
    void numberInput(unsigned int digit);

signals:
    void signal_inputtedText(QString text);
    // 0 for text that is no number or too large for 32 bits.
    void signal_inputEnded_Number(uint num);
    // The number minus 1, or 0 for the number 0.
    void signal_inputEnded_Index(uint idx);

public slots:
    // Reached through a queued connection, so after any digit already queued: an entry that a
    // digit restarted meanwhile stays open.
    void slot_endInput();

private:
    unsigned int timeout_;
    int maxDigits_;
    UiTimer *timer_;
    QString text_;
};
