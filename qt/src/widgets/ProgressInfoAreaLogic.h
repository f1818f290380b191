// How far a broadcast programme has run: a thin bar with the elapsed percentage and the
// remaining time as translated days, hours and minutes. Before the programme starts the bar
// goes and a translated "starts in" text with the time until the start is shown on a rounded
// background; once it has ended, a translated "ended" text stands there alone. From 91 % on the
// bar is named "ProgressInfoAreaLogic-Critical" (else "-Normal") for the style sheet; the label
// is always "ProgressInfoAreaLogic-StartsInLabel".
#pragma once

#include <QColor>
#include <QWidget>

class QHBoxLayout;
class QLabel;
class ProgressBarLogic;

class ProgressInfoAreaLogic : public QWidget {
    Q_OBJECT
public:
    explicit ProgressInfoAreaLogic(const QString &name, QWidget *parent = nullptr);

    // A percent from 0 on is the elapsed share of a running programme and `seconds` its
    // remaining time; a negative percent means the programme starts in `seconds`.
    void setTime(int seconds, int percent);
    // A programme that is over: no bar, and the translated "ended" text where "starts in" stands.
    void setEnded();
    // The bar's value only; names and mode stay.
    void setValue(int percent);
    // Fixes the label's width to the text's width in the current font.
    void setText(const QString &text);
    // The time's colour in progress mode and the starts-in background; starts-in text is black.
    void setDefaultTextColor(const QColor &color);
    void setFont(const QFont &font);
    void setFont(const QFont &font, const QColor &color);
    // Days (when any), hours and minutes, translated; empty for a negative time.
    static QString getTimeString(int seconds);

    ProgressBarLogic *bar() const { return bar_; }
    QLabel *label() const { return label_; }
    QHBoxLayout *boxLayout() const { return layout_; }
    bool isStartsInMode() const { return startsInMode_; }

protected:
    void paintEvent(QPaintEvent *event) override;
    // The area never shrinks below the largest size it has had.
    void resizeEvent(QResizeEvent *event) override;

private:
    void relayout();
    void showTextColour();
    // The bar goes, and `text` stands alone on the rounded background.
    void showWithoutBar(const QString &text);

    QHBoxLayout *layout_;
    ProgressBarLogic *bar_;
    QLabel *label_;
    bool startsInMode_ = false;
    QColor textColor_{0, 0, 0, 255};
};
