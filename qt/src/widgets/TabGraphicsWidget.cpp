#include "widgets/TabGraphicsWidget.h"

#include <algorithm>

#include <QGraphicsGridLayout>
#include <QGraphicsProxyWidget>
#include <QGraphicsSceneResizeEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include "ThemeReader/Properties.h"
#include "Utils/ScreenGeometryUtils.h"
#include "widgets/ExtrWidgetFactory.h"
#include "widgets/KineticScroller.h"

#define VEMO_LOG_SOURCE "src/TabGraphicsWidget.cpp"
#include "Utils/ErrorLog.h"

TabGraphicsWidget::TabGraphicsWidget(Properties *properties, QGraphicsWidget *parent)
    : QGraphicsWidget(parent, Qt::WindowFlags()),
      properties_(properties) {
    setFocusPolicy(Qt::NoFocus);
    pageScroller_ = new KineticScroller(this);
    if (properties_) {
        tabTitleWidth_ = properties_->getInt("tab-title-width", 210, theme_range::length);
        tabTitleHeight_ = properties_->getInt("tab-title-height", 58, theme_range::length);
    }

    headerRow_ = new QHBoxLayout;
    gridLayout_ = new QGraphicsGridLayout;
    headerProxy_ = new QGraphicsProxyWidget(this);
    pageProxy_ = new QGraphicsProxyWidget(this);
    titleList_ = new ZRListWidget;
    titleList_->setObjectName(QStringLiteral("TabGraphicsWidget-TabTitleListWidget"));
    titleList_->installEventFilter(this);
    pageScrollArea_ = new QScrollArea;
    pageScrollArea_->setObjectName(QStringLiteral("TabGraphicsWidget-PageScrollArea"));
    headerWidget_ = new QWidget;
    headerWidget_->setObjectName(QStringLiteral("TabGraphicsWidget-HeaderWidget"));
    headerSeparator_ = ExtrWidgetFactory::createHSeparator(headerWidget_);

    headerRow_->addWidget(titleList_, 0);
    auto *column = new QVBoxLayout;
    column->setContentsMargins(0, 10, 0, 10);
    column->addLayout(headerRow_);
    column->addWidget(headerSeparator_);
    headerWidget_->setLayout(column);
    headerProxy_->setWidget(headerWidget_);
    pageProxy_->setWidget(pageScrollArea_);
    // The titles, the corner widget and the pages take the focus through their proxies.
    headerProxy_->setFocusPolicy(Qt::StrongFocus);
    pageProxy_->setFocusPolicy(Qt::StrongFocus);

    pageProxy_->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Expanding);
    pageProxy_->setContentsMargins(0, 0, 0, 0);
    pageScroller_->setScrollable(pageScrollArea_);
    // The title list hands its presses to the widget instead of selecting by itself.
    connect(titleList_, &ZRListWidget::signal_mousePressed, this, &TabGraphicsWidget::slot_mouseReleased);
    pageScrollArea_->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Expanding);
    pageScrollArea_->setWidgetResizable(false);
    pageScrollArea_->setContentsMargins(0, 0, 0, 0);

    gridLayout_->setContentsMargins(0, 0, 0, 0);
    gridLayout_->setSpacing(0);
    gridLayout_->addItem(headerProxy_, 0, 0, Qt::AlignTop | Qt::AlignHCenter);
    gridLayout_->addItem(pageProxy_, 1, 0, Qt::AlignTop | Qt::AlignHCenter);
    setLayout(gridLayout_);
    gridLayout_->invalidate();
    gridLayout_->activate();
    setLookAndFeel();
}

// The scrollers let go of their areas before the proxies delete them, and with them the page on
// show.
TabGraphicsWidget::~TabGraphicsWidget() {
    delete pageScroller_;
    delete titleScroller_;
}

void TabGraphicsWidget::setLookAndFeel() {
    titleList_->setFlow(QListView::LeftToRight);
    titleList_->setMaximumHeight(tabTitleHeight_);
    titleList_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    titleList_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    titleList_->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    titleList_->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    titleList_->setAutoScroll(false);
    delete titleScroller_;
    titleScroller_ = new KineticScroller(this);
    titleScroller_->setScrollable(titleList_);
    pageScrollArea_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    pageScroller_->setScrollable(pageScrollArea_);
}

void TabGraphicsWidget::dropDeletedPages() {
    pages_.removeIf([](const QPointer<QWidget> &p) { return p.isNull(); });
    titles_.removeIf([](const QHash<QString, QPointer<QWidget>>::iterator it) { return it.value().isNull(); });
}

void TabGraphicsWidget::addTab(const QString &title, QWidget *page) {
    if (!page)
        return;
    dropDeletedPages();
    page->updateGeometry();
    titles_.insert(title, page);
    pages_.append(page);
    const QFont font = ScreenGeometryUtils::getFont(
        QString::fromStdString(properties_ ? properties_->getString("tab-title-font", "Arial, 15, 0, 0;")
                                           : std::string("Arial, 15, 0, 0;")),
        true);
    auto *item = new QListWidgetItem(title, titleList_);
    item->setData(TitleRole, title);
    item->setFont(font);
    fitTitles();
    page->setContentsMargins(0, 0, 0, 0);
    page->updateGeometry();
    if (titles_.size() == 1)
        slot_setPage(title);
    pageScrollArea_->updateGeometry();
    updateGeometry();
    update();
}

void TabGraphicsWidget::removeTab(QWidget *page) {
    if (!page) {
        VEMO_ERR("removeTab() - invalid page");
        return;
    }
    if (page == cornerWidget_) {
        VEMO_ERR("removeTab() - page widget is corner widget. Use removeCornerWidget() instead.");
        return;
    }
    dropDeletedPages();
    const int index = int(pages_.indexOf(page));
    if (index < 0)
        return;
    pages_.removeAt(index);
    const auto bound = std::find_if(titles_.cbegin(), titles_.cend(), [page](const QPointer<QWidget> &p) { return p == page; });
    if (bound == titles_.cend())
        return;
    const QString title = bound.key();
    titles_.remove(title);
    for (int i = 0; i < titleList_->count(); ++i) {
        if (titleList_->item(i)->data(TitleRole).toString() == title)
            delete titleList_->takeItem(i);
    }
    fitTitles();
}

// On a header too narrow for every title at the theme's width, the titles share it so that all
// of them show; the list elides a title longer than its share.
void TabGraphicsWidget::fitTitles() {
    const int count = titleList_->count();
    if (count == 0)
        return;
    const int width = std::min(tabTitleWidth_, titleList_->contentsRect().width() / count);
    for (int i = 0; i < count; ++i)
        titleList_->item(i)->setSizeHint(QSize(width, tabTitleHeight_));
}

bool TabGraphicsWidget::eventFilter(QObject *watched, QEvent *event) {
    if (watched == titleList_ && event->type() == QEvent::Resize)
        fitTitles();
    return QGraphicsWidget::eventFilter(watched, event);
}

void TabGraphicsWidget::reset() {
    pageScrollArea_->takeWidget();
    titleList_->clear();
    titles_.clear();
    pages_.clear();
    currentPage_ = nullptr;
}

void TabGraphicsWidget::setCornerWidget(QWidget *widget) {
    if (!widget)
        return;
    headerRow_->insertWidget(headerRow_->count(), widget, 0);
    widget->show();
    cornerWidget_ = widget;
}

void TabGraphicsWidget::removeCornerWidget() {
    QWidget *corner = cornerWidget_;
    if (!corner)
        return;
    const bool hadFocus = corner->hasFocus();
    cornerWidget_ = nullptr;
    headerRow_->removeWidget(corner);
    corner->hide();
    corner->setParent(nullptr);
    if (hadFocus)
        focusCurrent();
}

void TabGraphicsWidget::setPage(QWidget *page) {
    if (!page) {
        VEMO_ERR("invalid page");
        return;
    }
    if (page == cornerWidget_) {
        VEMO_ERR("Can't set cornerWidget as page!");
        return;
    }
    if (currentPage_)
        currentPage_->hide();
    pageScroller_->stop();
    currentPage_ = page;
    pageScrollArea_->takeWidget();
    // The scroll area would fill the page with its palette's window colour, over the theme's
    // transparent page area: the page keeps the background it had.
    const bool fills = page->autoFillBackground();
    pageScrollArea_->setWidget(page);
    page->setAutoFillBackground(fills);
    page->show();

    pageScrollArea_->updateGeometry();
    pageScrollArea_->viewport()->update();
    pageScrollArea_->setUpdatesEnabled(true);
    pageScrollArea_->ensureWidgetVisible(page, 50, 50);
    pageScrollArea_->setWidgetResizable(true);
    updateGeometry();
    update();

    if (cornerWidget_ && cornerWidget_->hasFocus())
        cornerWidget_->clearFocus();
    if (!titleList_->hasFocus())
        titleList_->setFocus();
    page->setFocus(Qt::OtherFocusReason);

    // One title is highlighted: the current page's.
    const QString title = titles_.key(page);
    titleList_->clearSelection();
    for (int i = 0; i < titleList_->count(); ++i)
        if (titleList_->item(i)->text() == title)
            titleList_->item(i)->setSelected(true);
    emit signal_pageChanged(page);
}

void TabGraphicsWidget::slot_setPage(const QString &title) {
    QWidget *page = titles_.value(title);
    if (!page)
        return;
    setPage(page);
    pageScrollArea_->updateGeometry();
    update();
    if (pageScrollArea_->viewport())
        pageScrollArea_->viewport()->update();
}

void TabGraphicsWidget::slot_mouseReleased(QMouseEvent *event) {
    if (!event || event->button() != Qt::LeftButton)
        return;
    QListWidgetItem *item = titleList_->itemAt(event->position().toPoint());
    if (!item)
        return;
    titleList_->setCurrentItem(item);
    setPage(titles_.value(item->data(TitleRole).toString()));
}

bool TabGraphicsWidget::cornerHasFocus() const { return cornerWidget_ && cornerWidget_->hasFocus(); }

int TabGraphicsWidget::currentIndex() const {
    if (cornerHasFocus())
        return int(pages_.size());
    return currentPage_ ? int(pages_.indexOf(currentPage_)) : -1;
}

QWidget *TabGraphicsWidget::pageAt(int index) const {
    return index >= 0 && index < pages_.size() ? pages_[index].data() : nullptr;
}

void TabGraphicsWidget::focusNext() {
    dropDeletedPages();
    if (cornerHasFocus())
        return;
    if (QWidget *next = pageAt(currentIndex() + 1))
        setPage(next);
    else
        focusCornerWidget();
}

void TabGraphicsWidget::focusPrevious() {
    dropDeletedPages();
    if (pages_.isEmpty())
        return;
    const int index = currentIndex();
    setPage(index - 1 >= 0 ? pages_[index - 1] : pages_.first());
}

// While the corner widget has the focus it keeps it.
void TabGraphicsWidget::focusCurrent() {
    dropDeletedPages();
    if (cornerHasFocus() || pages_.isEmpty())
        return;
    const int index = currentIndex();
    setPage(index >= 0 ? pages_[index] : pages_.first());
}

void TabGraphicsWidget::focusCornerWidget() {
    if (!cornerWidget_)
        return;
    titleList_->clearSelection();
    titleList_->clearFocus();
    cornerWidget_->setFocus(Qt::TabFocusReason);
}

void TabGraphicsWidget::setFocusToWidget(QWidget *widget) {
    dropDeletedPages();
    if (!widget || !pages_.contains(widget))
        return;
    if (widget == cornerWidget_)
        focusCornerWidget();
    else
        setPage(widget);
}

bool TabGraphicsWidget::hasFocus() const { return titleList_->hasFocus(); }

int TabGraphicsWidget::getPageWidth() const { return int(pageProxy_->geometry().width()); }

int TabGraphicsWidget::getPageHeight() const { return int(geometry().height() - headerProxy_->geometry().height()); }

void TabGraphicsWidget::resizeEvent(QGraphicsSceneResizeEvent *event) {
    dropDeletedPages();
    const qreal h = event->newSize().height() - headerProxy_->geometry().height();
    pageScrollArea_->resize(int(event->newSize().width()), int(h));
    for (const QPointer<QWidget> &page : std::as_const(pages_)) {
        if (page == cornerWidget_)
            continue;
        if (page->minimumSizeHint().width() < pageScrollArea_->width())
            page->resize(pageScrollArea_->width() - pageScrollArea_->horizontalScrollBar()->width(), page->height());
        pageScrollArea_->updateGeometry();
    }
    QGraphicsWidget::resizeEvent(event);
}
