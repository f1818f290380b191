#include "widgets/IndicatorAreaLogic.h"

#include <QHBoxLayout>
#include <QToolButton>

#include "Utils/ScreenGeometryUtils.h"
#include "widgets/ExtrWidgetFactory.h"
#include "widgets/ProgressBarLogic.h"
#include "widgets/WidgetStyle.h"

namespace {
constexpr int kFirstOrange = 25;
constexpr int kFirstGreen = 50;

double w(double value) { return ScreenGeometryUtils::getWidthFor(value); }
double h(double value) { return ScreenGeometryUtils::getHeightFor(value); }

// Six segments of seven pixels with a pixel either side.
QSize barSize() { return QSize(int((w(7) + w(1) * 2) * 6), int(h(6))); }
QSize buttonSize() { return QSize(int(w(32)), int(h(32))); }
QSize areaMinimum() { return QSize(int(w(32) + (w(7) + w(1) * 2) * 6), int(h(32))); }
} // namespace

IndicatorAreaLogic::IndicatorAreaLogic(const QString &iconName, const QString &svgFile, QWidget *parent)
    : QWidget(parent), layout_(new QHBoxLayout),
      iconButton_(ExtrWidgetFactory::createToolButton(iconName, svgFile, QSize(-1, -1), QSize())),
      bar_(new ProgressBarLogic(this)) {
    iconButton_->setFocusPolicy(Qt::NoFocus);
    setFocusPolicy(Qt::NoFocus);
    setObjectName(iconName);
    setPalette(QPalette(QColor(0, 0, 0, 0)));
    setMinimumSize(areaMinimum());
    setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Fixed);
    layout_->setContentsMargins(0, 0, 0, 0);
    layout_->setSpacing(0);
    iconButton_->setMinimumSize(buttonSize());
    iconButton_->setContentsMargins(0, 0, 0, 0);
    bar_->setMinimumSize(barSize());
    bar_->setMaximumSize(barSize());
    layout_->addWidget(iconButton_, 0, Qt::AlignLeft | Qt::AlignVCenter);
    layout_->addWidget(bar_, 1, Qt::AlignCenter);
    setLayout(layout_);
    relayout();
    layout_->update();
}

IndicatorAreaLogic::~IndicatorAreaLogic() {
    delete iconButton_;
    delete errorButton_;
}

void IndicatorAreaLogic::setErrorText(const QString &text) {
    QToolButton *button =
        ExtrWidgetFactory::createToolButton(QStringLiteral("icon_nosignal"), QStringLiteral("icons/icons.svg"),
                                            QSize(-1, -1), QSize());
    button->setFocusPolicy(Qt::NoFocus);
    button->setText(text);
    button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    button->setMinimumSize(buttonSize());
    button->setContentsMargins(0, 0, 0, 0);
    button->hide();
    QToolButton *previous = errorButton_;
    errorButton_ = button;
    if (!previous)
        return;
    // Only a shown error button is in the layout.
    if (layout_->indexOf(previous) >= 0) {
        delete layout_->replaceWidget(previous, button);
        button->show();
        relayout();
    }
    delete previous;
}

void IndicatorAreaLogic::setValue(int value) {
    if (value < 0 && errorButton_ && errorButton_->isHidden()) {
        layout_->removeWidget(iconButton_);
        layout_->removeWidget(bar_);
        iconButton_->hide();
        bar_->hide();
        layout_->addWidget(errorButton_, 0, Qt::AlignLeft | Qt::AlignVCenter);
        errorButton_->show();
        relayout();
        return;
    }
    if (value >= 0 && errorButton_ && !errorButton_->isHidden()) {
        layout_->removeWidget(errorButton_);
        errorButton_->hide();
        bar_->show();
        iconButton_->show();
        layout_->addWidget(iconButton_, 0, Qt::AlignLeft | Qt::AlignVCenter);
        layout_->addWidget(bar_, 1, Qt::AlignCenter);
    }
    relayout();
    bar_->setValue(value);
    const char *colour = value >= kFirstGreen ? "Green" : value >= kFirstOrange ? "Orange" : "Red";
    setStyleName(bar_, QStringLiteral("IndicatorAreaLogic-") + QLatin1String(colour));
}

void IndicatorAreaLogic::relayout() {
    layout_->invalidate();
    layout_->activate();
}
