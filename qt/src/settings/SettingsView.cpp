/*
 * Builds the settings screen out of pages of editors and turns button presses and key actions into
 * calls on them. Each page goes through newPage(), which records it in _pages and adds its tab;
 * option editors are also kept in _widgets, the list that OK, restore() and reset() walk. A key
 * action is offered to the visible page first, and what the page leaves moves the focus among the
 * buttons or switches tabs. Storing and leaving are only signalled, for the owner of the screen to
 * carry out.
 */
#include "settings/SettingsView.h"

#include <QGraphicsGridLayout>
#include <QGraphicsSceneResizeEvent>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

#include "ThemeReader/ThemeHandler.h"
#include "Utils/ScreenGeometryUtils.h"
#include "bridge/NtfReceiver.h"
#include "bridge/UIOptionList.h"
#include "cards/ViewBarButtonFactory.h"
#include "settings/ReceiverWidget.h"
#include "settings/SettingsAboutPage.h"
#include "settings/SettingsScanConfigurationWidget.h"
#include "settings/SettingsWidgetFactory.h"
#include "settings/UpdatePageWidget.h"
#include "settings/WifiReceiverWidget.h"
#include "widgets/Action.h"
#include "widgets/ExtrWidgetFactory.h"
#include "widgets/GraphicsWidgetBar.h"
#include "widgets/KineticScroller.h"
#include "widgets/TabGraphicsWidget.h"
#include "widgets/TextIconButton.h"
#include "widgets/TitleGraphicsWidget.h"

namespace {

// Must stay below -1: focusNextButton(false) adds one before its range check, so -99 becomes -98
// and is refused, whereas -1 would become 0 and focus the OK button.
constexpr int kNoButton = -99;

} // namespace

SettingsView::SettingsView(QGraphicsObject *parent)
    : View(QStringLiteral("SETTINGS_VIEW"), parent),
      _properties(settingsProperties()),
      _bar(new GraphicsWidgetBar(this)),
      _tabs(new TabGraphicsWidget(_properties, this)),
      _cancelButton(ViewBarButtonFactory::getButton(ButtonBase::BUTTON_CANCEL, nullptr)),
      _okButton(ViewBarButtonFactory::getButton(ButtonBase::BUTTON_OK, nullptr)) {
    connect(_cancelButton, &ButtonBase::clicked, this, &SettingsView::slot_cancelButtonClicked);
    connect(_okButton, &ButtonBase::clicked, this, &SettingsView::slot_okButtonPressed);
    _cancelButton->setStyleName(QStringLiteral("vemo-settings-back-button"));
    _okButton->setStyleName(QStringLiteral("vemo-settings-apply-button"));
    _bar->setObjectName(QStringLiteral("vemo-settings-graphics-widget-bar"));
    _tabs->setObjectName(QStringLiteral("vemo-settings-tab-graphics-widget"));
    // This is the focus order, the same as in the bar: index 0 is OK and index 1 is cancel.
    _buttons << _okButton << _cancelButton;
    setCacheMode(QGraphicsItem::ItemCoordinateCache);
    initializeLayout();
}

SettingsView::~SettingsView() {
    // The editors have to go before the pages that are their parents: a page deletes its child
    // widgets, so in the other order reset() would delete the editors a second time.
    reset();
    // The tab pages are the screen's: the tab widget only shows them.
    qDeleteAll(_pages);
    _pages.clear();
    // Both widgets sit in the layout of a page and were deleted with it, so the pointers are only
    // cleared.
    _updateWidget = nullptr;
    _receiverWidget = nullptr;
    delete _okButton;
    delete _cancelButton;
}

void SettingsView::initializeLayout() {
    initLayoutDefaults();
    _mainLayout = new QGraphicsGridLayout();
    _contentLayout = new QGraphicsGridLayout();
    const QSize screen = ScreenGeometryUtils::getScreenSize();
    setGeometry(0, 0, screen.width(), screen.height());
    for (ButtonBase *button : _buttons)
        button->setFocusPolicy(Qt::ClickFocus);

    _bar->addWidget(createTitleWidget(), Qt::AlignCenter);
    _bar->addSpacer();
    _bar->addVSeparator();
    _bar->addWidget(_okButton, Qt::AlignCenter);
    _bar->addVSeparator();
    _bar->addWidget(_cancelButton, Qt::AlignCenter);
    _okButton->show();
    _cancelButton->show();

    auto margin = [this] {
        auto *spacer = new QGraphicsWidget(this);
        spacer->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
        spacer->setPreferredWidth(ScreenGeometryUtils::getMarginWidth());
        return spacer;
    };
    _tabs->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::MinimumExpanding);
    _contentLayout->setSpacing(0);
    _contentLayout->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    _contentLayout->setContentsMargins(0, 0, 0, 0);
    _contentLayout->addItem(margin(), 0, 0);
    _contentLayout->addItem(_tabs, 0, 1);
    _contentLayout->addItem(margin(), 0, 2);

    _mainLayout->setSpacing(0);
    _mainLayout->setContentsMargins(0, 0, 0, 0);
    _mainLayout->addItem(_bar, 0, 0);
    _mainLayout->addItem(_contentLayout, 1, 0);
    _mainLayout->setGeometry(QRectF(0, 0, screen.width(), screen.height()));
    setLayout(_mainLayout);
    _mainLayout->invalidate();
    _mainLayout->activate();
    update();
}

TitleGraphicsWidget *SettingsView::createTitleWidget() {
    auto *title = new TitleGraphicsWidget();
    title->setFont(ScreenGeometryUtils::getFont(settingsString("title-text-font", "Arial, 32, 0, 0;"), true));
    title->setLeftMargin(ScreenGeometryUtils::getMarginWidth());
    title->setTextColor(settingsColour("title-text-font-color", "CCCCCC"));
    title->setText(tr("settings.title"));
    title->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    title->setPreferredHeight(ScreenGeometryUtils::getHeightFor(58));
    title->setObjectName(QStringLiteral("vemo-settings-title-widget"));
    title->setFocusPolicy(Qt::NoFocus);
    return title;
}

// Setting the layout makes the page the parent of the widgets in it, so callers can create them
// without one. The page itself is owned through _pages until the destructor.
SettingsPage *SettingsView::newPage(const QString &title, QLayout *layout, SettingsPage *page) {
    if (!page)
        page = new SettingsPage();
    _pages.append(page);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Preferred);
    page->setObjectName(QStringLiteral("SettingsView-PageTab"));
    page->setLayout(layout);
    layout->invalidate();
    layout->activate();
    _tabs->addTab(title, page);
    _tabs->update();
    return page;
}

void SettingsView::createOptionPage(int category, UIOptionList *list) {
    if (category < 1 || !list)
        return;
    auto *outer = new QVBoxLayout();
    outer->setSpacing(0);
    outer->setContentsMargins(0, 0, 0, 0);
    // Null only for an empty list, where the loop body that uses it never runs. Such a category
    // still gets a tab, holding just the stretch.
    QVBoxLayout *inner = list->getOptions().isEmpty() ? nullptr : new QVBoxLayout();
    auto *page = new SettingsPage();
    for (UIOption *option : list->getOptions()) {
        SettingsWidget *editor = SettingsWidgetFactory::createSettingsWidget(option, page);
        if (!editor)
            continue;
        _widgets.append(editor);
        inner->addWidget(editor);
        page->addWidget(editor);
        if (auto *scan = qobject_cast<SettingsScanConfigurationWidget *>(editor)) {
            // The editor takes the notifier held at this moment, and the view's own setter does
            // not reach existing editors, so setScanNotifier() has to come before the option
            // pages.
            scan->setScanNotifier(_scanNotifier);
            connect(scan, &SettingsScanConfigurationWidget::signal_scanButtonPressed, this,
                    &SettingsView::slot_scanButtonClicked);
        }
        editor->update();
    }
    if (inner) {
        inner->setContentsMargins(0, 0, 0, 0);
        inner->setSpacing(0);
        outer->addLayout(inner);
    }
    // The rows count as growing (their row grid has a stretch), so the page's spare height goes
    // to this stretch only when it has a factor of its own.
    outer->addStretch(1);
    newPage(UIOptionList::getCategoryString(category), outer, page);
}

void SettingsView::setAboutPage(QString version) {
    _versionString = version;
    auto *about = new SettingsAboutPage(version);
    about->initializeLayout();
    auto *layout = new QVBoxLayout();
    layout->addWidget(about);
    newPage(tr("About"), layout);
}

void SettingsView::setUpdateNotifier(NtfUpdate *notifier) {
    if (_updateWidget || !notifier)
        return;
    _updateWidget = new UpdatePageWidget(notifier);
    auto *layout = new QVBoxLayout();
    layout->addWidget(_updateWidget);
    layout->addWidget(ExtrWidgetFactory::createHSeparator(_updateWidget));
    layout->addStretch();
    newPage(tr("settings.tab.update"), layout);
}

void SettingsView::setReceiverNotifier(NtfReceiver *notifier) {
    if (_receiverWidget || !notifier)
        return;
    // The answer picks both the widget class and the tab title. The receiver widget is not entered
    // in _widgets, so OK, restore() and reset() pass it by; it lives as long as its page.
    const bool network = notifier->isWifiManagedModeSupported();
    if (network)
        _receiverWidget = new WifiReceiverWidget(notifier, false);
    else
        _receiverWidget = new ReceiverWidget(notifier, false);
    auto *layout = new QVBoxLayout();
    layout->addWidget(_receiverWidget);
    layout->addStretch();
    newPage(network ? tr("settings.tab.wifireceiver") : tr("settings.tab.receiver"), layout);
}

void SettingsView::restore() {
    for (SettingsWidget *widget : _widgets)
        widget->restore();
}

void SettingsView::closeView() { _cancelButton->click(); }

void SettingsView::applyChanges() { _okButton->click(); }

void SettingsView::prevPage() { _tabs->focusPrevious(); }

void SettingsView::nextPage() { _tabs->focusNext(); }

int SettingsView::getFocusedButton() {
    for (int i = 0; i < _buttons.size(); ++i)
        if (_buttons[i]->hasFocus())
            return i;
    return kNoButton;
}

// wrap matters only when no button has the focus: with it the search starts past the end, so 2
// becomes 1 and cancel is focused; without it the call fails. From cancel the step leads to OK,
// and from OK to -1, which returns false instead of going round.
bool SettingsView::focusPrevButton(bool wrap) {
    int i = getFocusedButton();
    if (i < 0 && wrap)
        i = _buttons.size();
    else if (i < 0)
        return false;
    --i;
    if (i < 0 || i >= _buttons.size())
        return false;
    _buttons[i]->setFocus(Qt::TabFocusReason);
    return true;
}

// With no button focused, wrap enters the row at OK, and without it the range check fails. From OK
// (0) the step leads to cancel (1), and from cancel to 2, which is out of range.
bool SettingsView::focusNextButton(bool wrap) {
    int i = getFocusedButton();
    if (i < 0 && wrap)
        i = 0;
    else
        ++i;
    if (i < 0 || i >= _buttons.size())
        return false;
    _buttons[i]->setFocus(Qt::TabFocusReason);
    return true;
}

SettingsPage *SettingsView::visiblePage() const {
    for (SettingsPage *page : _pages)
        if (page->isVisible())
            return page;
    return nullptr;
}

void SettingsView::handleAction(Action *action) {
    SettingsPage *page = visiblePage();
    if (page)
        page->handleAction(action);
    // The code is read after the page has had the action, so one that was set to NONE there moves
    // nothing here.
    switch (action->getAction()) {
    case Action::UP:
    case Action::FOCUS_PREVIOUS:
        if (page) {
            if (focusPrevButton(true))
                action->setAction(Action::NONE);
            else
                page->setFocus();
        }
        break;
    // As long as the page leaves DOWN as it is, presses go from no button to OK, then to cancel,
    // and the third gives the focus back to the page. That third action keeps its code for the
    // caller.
    case Action::DOWN:
    case Action::FOCUS_NEXT:
        if (page) {
            if (focusNextButton(true))
                action->setAction(Action::NONE);
            else
                page->setFocus();
        }
        break;
    // Without wrap, LEFT and RIGHT cannot enter the button row: they move between OK and cancel
    // when one of them has the focus, and otherwise, or past the end of the row, they switch the
    // tab.
    case Action::LEFT:
        if (focusPrevButton(false))
            action->setAction(Action::NONE);
        else
            prevPage();
        break;
    case Action::RIGHT:
        if (focusNextButton(false))
            action->setAction(Action::NONE);
        else
            nextPage();
        break;
    case Action::ENTER:
        if (const int i = getFocusedButton(); i >= 0) {
            _buttons[i]->click();
            action->setAction(Action::NONE);
        }
        break;
    default:
        break;
    }
    // With the focus in the receiver widget, BACK is swallowed only during editing, so that it
    // does not close the screen then. CLOSE_ZORBI passes as well, and every other code becomes
    // NONE, volume and channel actions included.
    if (_receiverWidget && _receiverWidget->hasFocus()) {
        const Action::Actions code = action->getAction();
        if (code == Action::BACK) {
            if (_receiverWidget->editing())
                action->setAction(Action::NONE);
        } else if (code != Action::CLOSE_ZORBI) {
            action->setAction(Action::NONE);
        }
    }
}

void SettingsView::reset() {
    _tabs->reset();
    qDeleteAll(_widgets);
    _widgets.clear();
}

QWidget *SettingsView::createTestPage() {
    auto *page = new QWidget;
    auto *layout = new QVBoxLayout(page);
    auto *area = new QScrollArea;
    auto *content = new QWidget;
    auto *list = new QVBoxLayout(content);
    for (int i = 0; i < 100; ++i)
        list->addWidget(new QLabel(QStringLiteral("test-%1").arg(i)));
    // The labels are in place before this call, because the scroll area sizes the content from its
    // size hint here.
    area->setWidget(content);
    auto *scroller = new KineticScroller(area);
    scroller->setScrollable(area);
    layout->addWidget(area);
    return page;
}

void SettingsView::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *) {
    paintLayoutDefaults(painter);
}

void SettingsView::resizeEvent(QGraphicsSceneResizeEvent *event) {
    View::resizeEvent(event);
    const QSizeF size = event->newSize();
    _bar->resize(size.width(), _bar->size().height());
    _tabs->resize(size.width(), size.height() - _bar->size().height());
}

// The order matters: the editors write their values first, so that the save covers them, and the
// back signal comes last, because its receiver restores the editors from the stored values and
// would otherwise wipe the edits.
void SettingsView::slot_okButtonPressed(bool) {
    for (SettingsWidget *widget : _widgets)
        widget->applyValue();
    emit signal_saveSettings();
    emit signal_backButtonClicked();
}

void SettingsView::slot_cancelButtonClicked(bool) { emit signal_backButtonClicked(); }

void SettingsView::slot_scanButtonClicked(bool) { emit signal_scanButtonClicked(); }

void SettingsView::slot_saveSettings(QString key, QVariant value) { emit signal_saveSettings(key, value); }
