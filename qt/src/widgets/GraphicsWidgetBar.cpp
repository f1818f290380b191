#include "widgets/GraphicsWidgetBar.h"

#include <QGraphicsGridLayout>
#include <QGraphicsSceneResizeEvent>
#include <QPainter>

#include "ThemeReader/Properties.h"
#include "ThemeReader/ThemeHandler.h"
#include "Utils/ScreenGeometryUtils.h"
#include "widgets/Action.h"
#include "widgets/Separator.h"
#include "widgets/ViewFiles.h"

#define VEMO_LOG_SOURCE "src/GraphicsWidgetBar"
#include "Utils/ErrorLog.h"

namespace {
const QString kSeparatorName = QStringLiteral("vemo-graphics-widget-bar-separator");
const QString kSpacerName = QStringLiteral("vemo-graphics-widget-bar-spacer");

QPen barPen(const QColor &colour, qreal width) {
    return QPen(QBrush(colour, Qt::SolidPattern), width, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin);
}

bool isBarOwn(const QGraphicsWidget *widget) {
    return widget->objectName() == kSeparatorName || widget->objectName() == kSpacerName;
}
} // namespace

GraphicsWidgetBar::GraphicsWidgetBar(QGraphicsWidget *parent)
    : BasicBar(parent),
      themeProperties_(ThemeHandler::getInstance()->getPropertiesFile(GWB_PROPERTIES_FILENAME)),
      outerLayout_(new QGraphicsGridLayout),
      innerLayout_(new QGraphicsGridLayout) {
    initLayout();
}

// The layouts belong to the bar once set; the entries are its children.
GraphicsWidgetBar::~GraphicsWidgetBar() = default;

void GraphicsWidgetBar::initLayout() {
    const QSize screen = ScreenGeometryUtils::getScreenSize();
    Properties *p = themeProperties_;
    auto colour = [p](const char *key) {
        return ScreenGeometryUtils::createColorFromRGBAHex(QString::fromStdString(p->getString(key, "00FF00FF")),
                                                           GWB_PROPERTIES_FILENAME + QLatin1Char(':') +
                                                               QLatin1String(key));
    };
    const QColor bottomColour = colour("bottom-separator-line-color");
    const int bottomWidth = p->getInt("bottom-separator-line-width", 2, theme_range::length);
    const QColor separatorColour = colour("button-separator-line-color");
    const qreal separatorLineWidth =
        ScreenGeometryUtils::getWidthFor(p->getInt("button-separator-line-width", 2, theme_range::length));
    const int separatorWidth =
        int(ScreenGeometryUtils::getWidthFor(p->getInt("button-separator-width", 20, theme_range::length)));
    const int separatorHeight =
        int(ScreenGeometryUtils::getHeightFor(p->getInt("button-separator-height", 36, theme_range::length)));
    const qreal left = ScreenGeometryUtils::getWidthFor(p->getInt("margin-left", 0, theme_range::length));
    const qreal top = ScreenGeometryUtils::getHeightFor(p->getInt("margin-top", 0, theme_range::length));
    const qreal right = ScreenGeometryUtils::getWidthFor(p->getInt("margin-right", 0, theme_range::length));
    const qreal bottom = ScreenGeometryUtils::getHeightFor(p->getInt("margin-bottom", 0, theme_range::length));
    const qreal height = ScreenGeometryUtils::getHeightFor(p->getInt("height", 80, theme_range::length));
    barHeight_ = height;

    innerLayout_->setContentsMargins(0, 0, 0, 0);
    innerLayout_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setSeparatorWidth(separatorWidth);
    setSeparatorHeight(separatorHeight);
    setSeparatorPen(barPen(separatorColour, separatorLineWidth));
    setBottomSeparatorLinePen(barPen(bottomColour, bottomWidth));
    innerLayout_->activate();

    outerLayout_->setContentsMargins(left, top, right, bottom);
    outerLayout_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    outerLayout_->setPreferredHeight(height);
    outerLayout_->setSpacing(0);
    outerLayout_->addItem(innerLayout_, 0, 0);
    if (layout() != outerLayout_)
        setLayout(outerLayout_);
    outerLayout_->activate();

    resize(screen.width(), height);
    show();
}

void GraphicsWidgetBar::newRow() {
    outerLayout_->removeItem(innerLayout_);
    delete innerLayout_;
    innerLayout_ = new QGraphicsGridLayout;
}

void GraphicsWidgetBar::append(QGraphicsWidget *widget, Qt::Alignment alignment) {
    entries_.append({widget, alignment});
    innerLayout_->addItem(widget, 0, int(entries_.size()) - 1, alignment);
    widget->setParentItem(this);
}

void GraphicsWidgetBar::addWidget(QGraphicsWidget *widget, Qt::Alignment alignment) {
    if (!widget) {
        VEMO_ERR("addWidget() - invalid widget");
        return;
    }
    dropDeletedEntries();
    if (indexOf(widget) >= 0)
        return;
    append(widget, alignment);
    widget->show();
    innerLayout_->invalidate();
    innerLayout_->activate();
}

void GraphicsWidgetBar::addVSeparator() {
    dropDeletedEntries();
    auto *separator = new Separator(false, separatorPen_.color(), Qt::SolidLine, int(separatorPen_.widthF()));
    separator->setPreferredSize(separatorWidth_, separatorHeight_ - 24);
    separator->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    separator->setObjectName(kSeparatorName);
    separator->setFocusPolicy(Qt::NoFocus);
    append(separator, Qt::AlignCenter);
    innerLayout_->invalidate();
    innerLayout_->activate();
    outerLayout_->activate();
}

void GraphicsWidgetBar::addSpacer() {
    dropDeletedEntries();
    auto *spacer = new QGraphicsWidget;
    spacer->setObjectName(kSpacerName);
    spacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    spacer->setFocusPolicy(Qt::NoFocus);
    append(spacer, Qt::AlignCenter);
    innerLayout_->activate();
    outerLayout_->activate();
}

void GraphicsWidgetBar::removeAll() {
    dropDeletedEntries();
    for (const Entry &e : std::as_const(entries_))
        if (isBarOwn(e.widget))
            delete e.widget.data();
    entries_.clear();
    currentWidget_ = nullptr;
    newRow();
    initLayout();
}

void GraphicsWidgetBar::removeWidget(QGraphicsWidget *widget) {
    dropDeletedEntries();
    const int index = indexOf(widget);
    if (!widget || index < 0)
        return;
    const bool hadFocus = widget->hasFocus() || currentWidget_ == widget;
    entries_.removeAt(index);
    newRow();
    innerLayout_->setContentsMargins(0, 0, 0, 0);
    innerLayout_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    outerLayout_->addItem(innerLayout_, 0, 0);
    for (int column = 0; column < entries_.size(); ++column)
        innerLayout_->addItem(entries_[column].widget, 0, column, entries_[column].alignment);
    widget->clearFocus();
    widget->hide();
    if (currentWidget_ == widget)
        currentWidget_ = nullptr;
    if (hadFocus) {
        // The next focusable entry takes the focus, or else the previous one.
        auto focusable = [](const Entry &e) { return e.widget->focusPolicy() != Qt::NoFocus; };
        for (int i = index; i < entries_.size() && !currentWidget_; ++i)
            if (focusable(entries_[i]))
                setFocusToWidget(entries_[i].widget);
        for (int i = index - 1; i >= 0 && !currentWidget_; --i)
            if (focusable(entries_[i]))
                setFocusToWidget(entries_[i].widget);
    }
    innerLayout_->activate();
    outerLayout_->activate();
}

void GraphicsWidgetBar::dropDeletedEntries() {
    entries_.removeIf([](const Entry &e) { return e.widget.isNull(); });
}

int GraphicsWidgetBar::indexOf(const QGraphicsWidget *widget) const {
    for (int i = 0; i < entries_.size(); ++i)
        if (entries_[i].widget == widget)
            return i;
    return -1;
}

QList<QGraphicsWidget *> GraphicsWidgetBar::entries() const {
    QList<QGraphicsWidget *> list;
    for (const Entry &e : entries_)
        if (e.widget)
            list << e.widget;
    return list;
}

QGraphicsWidget *GraphicsWidgetBar::getFocusedWidget() const {
    for (const Entry &e : entries_)
        if (e.widget && e.widget->hasFocus())
            return e.widget;
    return nullptr;
}

QGraphicsWidget *GraphicsWidgetBar::getInitialWidget() const {
    for (const Entry &e : entries_)
        if (e.widget && e.widget->focusPolicy() != Qt::NoFocus)
            return e.widget;
    return nullptr;
}

void GraphicsWidgetBar::setFocusToWidget(QGraphicsWidget *widget) {
    if (!widget) {
        VEMO_ERR("invalid widget");
        return;
    }
    if (indexOf(widget) < 0) {
        VEMO_ERR("unknown widget");
        return;
    }
    currentWidget_ = widget;
    widget->setFocus(Qt::OtherFocusReason);
}

void GraphicsWidgetBar::resetFocus() {
    for (const Entry &e : std::as_const(entries_))
        if (e.widget)
            e.widget->clearFocus();
    currentWidget_ = nullptr;
}

bool GraphicsWidgetBar::focusNextPrevChild(bool next) {
    dropDeletedEntries();
    currentWidget_ = getFocusedWidget();
    int start = indexOf(currentWidget_);
    if (!currentWidget_) {
        if (entries_.isEmpty())
            return false;
        start = next ? 0 : int(entries_.size()) - 1;
    }
    const int step = next ? 1 : -1;
    for (int i = start + step; i >= 0 && i < entries_.size(); i += step) {
        QGraphicsWidget *candidate = entries_[i].widget;
        if (candidate->focusPolicy() == Qt::NoFocus)
            continue;
        entries_[start].widget->clearFocus();
        currentWidget_ = candidate;
        candidate->setFocus(Qt::TabFocusReason);
        candidate->update();
        updateGeometry();
        return true;
    }
    return false;
}

void GraphicsWidgetBar::handleAction(Action *action) {
    if (!action || action->getSender() == this || !getFocusedWidget())
        return;
    switch (action->getAction()) {
    case Action::RIGHT:
        if (!focusNext() && !entries_.isEmpty())
            setFocusToWidget(entries_.first().widget);
        break;
    case Action::LEFT:
        if (!focusPrevious() && !entries_.isEmpty())
            setFocusToWidget(entries_.last().widget);
        break;
    case Action::UP:
    case Action::DOWN:
        break;
    default:
        return;
    }
    action->setAction(Action::NONE);
}

void GraphicsWidgetBar::resizeEvent(QGraphicsSceneResizeEvent *event) {
    if (event->newSize().height() != barHeight_)
        resize(event->newSize().width(), barHeight_);
    innerLayout_->invalidate();
    innerLayout_->activate();
    outerLayout_->setGeometry(rect());
    outerLayout_->invalidate();
    outerLayout_->activate();
    update();
}

// The line lies inside the bar along its lower edge, in the bar's own coordinates.
void GraphicsWidgetBar::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *) {
    const qreal width = bottomSeparatorLinePen_.widthF();
    painter->setPen(bottomSeparatorLinePen_);
    painter->fillRect(QRectF(0, size().height() - width, size().width(), width),
                      QBrush(bottomSeparatorLinePen_.color(), Qt::SolidPattern));
}
