// A level from 0 to 100 as an icon and a short bar that the style sheet colours by the bar's
// name: "IndicatorAreaLogic-Red" up to 24, "-Orange" up to 49, "-Green" above. Given an error
// text, a negative level shows a single no-signal button with that text instead.
#pragma once

#include <QWidget>

class QHBoxLayout;
class QToolButton;
class ProgressBarLogic;

class IndicatorAreaLogic : public QWidget {
    Q_OBJECT
public:
    // `iconName` is the icon's element id in `svgFile` (relative to the theme folder) and the
    // area's object name.
    IndicatorAreaLogic(const QString &iconName, const QString &svgFile, QWidget *parent = nullptr);
    ~IndicatorAreaLogic() override;

    // A second call replaces the first error button, also while it is shown.
    void setErrorText(const QString &text);
    void setValue(int value);

    QToolButton *iconButton() const { return iconButton_; }
    QToolButton *errorButton() const { return errorButton_; }
    ProgressBarLogic *bar() const { return bar_; }
    QHBoxLayout *boxLayout() const { return layout_; }

private:
    void relayout();

    QHBoxLayout *layout_;
    QToolButton *iconButton_;
    QToolButton *errorButton_ = nullptr;
    ProgressBarLogic *bar_;
};
