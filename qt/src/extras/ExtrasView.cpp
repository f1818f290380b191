/*
 * Lays out one screen from two nested grids: a row of margin, tabs and margin, and under it a band
 * with no height until addBottomMarginWidget() gives it one. A mouse click, closeView() and Enter
 * on the focused button all end in a click of the close button, so the owner gets one signal for
 * closing. Tab calls go straight to the tab widget, whose page changes come back through
 * slot_pageChanged().
 */
#include "extras/ExtrasView.h"

#include <QGraphicsGridLayout>
#include <QGraphicsSceneResizeEvent>
#include <QToolButton>

#include "Utils/ScreenGeometryUtils.h"
#include "extras/ExtrTheme.h"
#include "widgets/Action.h"
#include "widgets/ExtrWidgetFactory.h"
#include "widgets/TabGraphicsWidget.h"

ExtrasView::ExtrasView(Properties *properties, QGraphicsObject *parent)
    : View(QStringLiteral("EXTRAS_VIEW"), parent),
      properties_(properties),
      layout_(new QGraphicsGridLayout),
      tabWidget_(new TabGraphicsWidget(properties)),
      bottomSpacer_(new QGraphicsWidget(this)),
      leftSpacer_(new QGraphicsWidget(this)),
      rightSpacer_(new QGraphicsWidget(this)),
      closeButton_(ExtrWidgetFactory::createToolButton(QStringLiteral("icon_exit"), QStringLiteral("icons/icons.svg"),
                                                       QSize(), QSize())) {
    connect(closeButton_, &QToolButton::clicked, this, &ExtrasView::slot_closeButtonClicked);
    connect(tabWidget_, &TabGraphicsWidget::signal_pageChanged, this, &ExtrasView::slot_pageChanged);
    initLayoutDefaults();
    const QSize screen = ScreenGeometryUtils::getScreenSize();
    // Setting the geometry can send a resize event at once, and resizeEvent() uses the spacers and
    // the tab widget, so they have to exist by now.
    setGeometry(0, 0, screen.width(), screen.height());

    const int margin = ScreenGeometryUtils::getMarginWidth();
    for (QGraphicsWidget *side : {rightSpacer_, leftSpacer_}) {
        side->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
        side->setPreferredWidth(margin);
    }
    bottomSpacer_->resize(geometry().width(), 0);

    auto *tabRow = new QGraphicsGridLayout;
    tabRow->setContentsMargins(0, 0, 0, 0);
    tabRow->setSpacing(0);
    tabRow->addItem(leftSpacer_, 0, 0);
    tabRow->addItem(tabWidget_, 0, 1);
    tabRow->addItem(rightSpacer_, 0, 2);
    tabRow->activate();

    layout_->setContentsMargins(0, 0, 0, 0);
    layout_->setSpacing(0);
    layout_->addItem(tabRow, 0, 0);
    layout_->addItem(bottomSpacer_, 1, 0);
    layout_->setGeometry(geometry());
    setLayout(layout_);

    setLookAndFeel();
    tabWidget_->setCornerWidget(closeButton_);
    layout_->activate();
    update();
    setCacheMode(QGraphicsItem::ItemCoordinateCache);
}

void ExtrasView::setLookAndFeel() {
    closeButton_->setFont(extr_theme::font(properties_, "button-text-font", "Arial, 10, 1, 0;"));
    closeButton_->setText(tr("button.close"));
}

void ExtrasView::addTab(const QString &title, QWidget *page) { tabWidget_->addTab(title, page); }

void ExtrasView::removeTab(QWidget *page) { tabWidget_->removeTab(page); }

void ExtrasView::setPage(QWidget *page) { tabWidget_->setFocusToWidget(page); }

QWidget *ExtrasView::getCurrentPage() const { return tabWidget_->getCurrentPage(); }

int ExtrasView::getPageWidth() const { return tabWidget_->getPageWidth(); }

int ExtrasView::getPageHeight() const { return tabWidget_->getPageHeight(); }

void ExtrasView::prevPage() { tabWidget_->focusPrevious(); }

void ExtrasView::nextPage() { tabWidget_->focusNext(); }

void ExtrasView::focusCurrent() { tabWidget_->focusCurrent(); }

// Clicks the button instead of emitting the signal, so a disabled button blocks this way out too.
void ExtrasView::closeView() { closeButton_->click(); }

void ExtrasView::releasePages() { tabWidget_->reset(); }

// Null and the view's own actions return untouched; others end as Action::NONE, whether or not the
// view was closed.
void ExtrasView::handleAction(Action *action) {
    if (!action || action->getSender() == this)
        return;
    if (action->getAction() == Action::ENTER && closeButton_->hasFocus())
        closeView();
    action->setAction(Action::NONE);
}

void ExtrasView::addBottomMarginWidget(int height) {
    // A band of exactly that height: the layout gives the rest to the tabs.
    bottomSpacer_->setMinimumHeight(height);
    bottomSpacer_->setMaximumHeight(height);
    bottomSpacer_->resize(geometry().width(), height);
    // The tabs get what the band leaves: a view 1080 high with a band of 110 gives 970. The height
    // is read back from the spacer, which is why that is resized first.
    tabWidget_->resize(geometry().width(), geometry().height() - bottomSpacer_->geometry().height());
    layout_->invalidate();
    layout_->activate();
}

void ExtrasView::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *) { paintLayoutDefaults(painter); }

void ExtrasView::resizeEvent(QGraphicsSceneResizeEvent *event) {
    // The halving is integer division: a margin of 40 and an overhead of 5 give 42 a side, so in a
    // view 1920 wide the tabs get 1920 - 84 = 1836.
    const int side = ScreenGeometryUtils::getMarginWidth() + ScreenGeometryUtils::getPixelOverhead() / 2;
    const QSizeF size = event->newSize();
    leftSpacer_->setPreferredWidth(side);
    rightSpacer_->setPreferredWidth(side);
    rightSpacer_->resize(side, size.height());
    leftSpacer_->resize(side, size.height());
    tabWidget_->resize(size.width() - rightSpacer_->geometry().width() - leftSpacer_->geometry().width(),
                       size.height() - bottomSpacer_->geometry().height());
}

void ExtrasView::slot_closeButtonClicked(bool) { emit signal_closeButtonClicked(); }

void ExtrasView::slot_pageChanged(QWidget *page) {
    // The view is cached in item coordinates, so its background is painted anew only after an
    // update().
    update();
    emit signal_pageChanged(page);
}
