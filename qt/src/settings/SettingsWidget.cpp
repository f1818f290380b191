/*
 * Reads the settings theme, builds option rows from it and runs the tab pages that hold them. A
 * derived editor hands its control to initializeBaseLayout(), which needs the option set
 * beforehand, frames the control and ends in the virtual restore(). From then on the row's height
 * follows its description: a resize gives the browser its new width, fitDescription() measures the
 * text there, and relayout() reports a changed height to the layout above. A page offers an action
 * to its visible editors first and then reads the code they left, so NONE marks an action as used
 * up.
 */
#include "settings/SettingsWidget.h"

#include <cmath>
#include <memory>

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QResizeEvent>
#include <QScrollBar>
#include <QTextDocument>
#include <QVBoxLayout>

#include "ThemeReader/Properties.h"
#include "ThemeReader/ThemeHandler.h"
#include "Utils/ScreenGeometryUtils.h"
#include "bridge/UIOption.h"
#include "widgets/Action.h"
#include "widgets/ExtrWidgetFactory.h"
#include "widgets/ZRTextBrowser.h"

Properties *settingsProperties() { return ThemeHandler::getInstance()->getPropertiesFile(SETTINGS_VIEW_PROPERTIES_FILENAME); }

QString settingsString(const char *key, const char *fallback) {
    return QString::fromStdString(settingsProperties()->getString(key, fallback));
}

// Two defaults work here: a key missing from the theme yields the caller's `fallback` text, and
// only a text that cannot be parsed yields the black.
QColor settingsColour(const char *key, const char *fallback) {
    return ScreenGeometryUtils::createColorFromRGBHex(settingsString(key, fallback), QColor(0, 0, 0, 255));
}

SettingsBasicWidget::SettingsBasicWidget(QWidget *parent) : SettingsWidget(parent) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    setContentsMargins(0, 10, 0, 10);
}

// The option must be set before this runs, because without one the row gets no layout, no
// description and no restore(). Call it once per row, since Qt refuses a second layout on the same
// widget.
void SettingsBasicWidget::initializeBaseLayout(QWidget *editor) {
    UIOption *option = getOption();
    if (!option)
        return;
    setFocusProxy(editor);

    const QFont titleFont = ScreenGeometryUtils::getFont(settingsString("text-font", "Arial, 18, 1, 0;"), true);
    const QColor titleColour = settingsColour("text-font-color", "CCCCCC");
    const QFont descriptionFont =
        ScreenGeometryUtils::getFont(settingsString("description-font", "Arial, 15, 0, 0;"), true);
    const QColor descriptionColour = settingsColour("text-font-color", "CCCCCC");

    QPalette titlePalette(titleColour);
    titlePalette.setBrush(QPalette::Active, QPalette::WindowText, titleColour);
    titlePalette.setBrush(QPalette::Inactive, QPalette::WindowText, titleColour);
    QPalette descriptionPalette(descriptionColour);
    descriptionPalette.setBrush(QPalette::Active, QPalette::Text, descriptionColour);
    for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        descriptionPalette.setBrush(group, QPalette::WindowText, descriptionColour);

    auto *title = new QLabel(option->getName(), this);
    title->setFont(titleFont);
    title->setPalette(titlePalette);

    auto *container = new QWidget(this);
    container->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    container->setContentsMargins(0, 0, 0, 0);
    auto *containerLayout = new QGridLayout(container);
    containerLayout->setContentsMargins(0, 0, 0, 0);
    containerLayout->setSpacing(0);
    containerLayout->setColumnStretch(0, 1);
    containerLayout->setRowStretch(0, 1);

    _description = new ZRTextBrowser(this);
    _description->setScaleMode(ZRTextBrowser::FitWidth);
    _description->setMinimumWidth(ScreenGeometryUtils::getDefaultUnitWidth());
    _description->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    _description->verticalScrollBar()->setObjectName(QStringLiteral("SettingsBasicWidget-Description-VScroll"));
    _description->horizontalScrollBar()->setObjectName(QStringLiteral("SettingsBasicWidget-Description-HScroll"));
    _description->verticalScrollBar()->setContextMenuPolicy(Qt::PreventContextMenu);
    _description->horizontalScrollBar()->setContextMenuPolicy(Qt::PreventContextMenu);
    _description->setText(option->getDescription());
    _description->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Preferred);
    _description->setFont(descriptionFont);
    _description->setPalette(descriptionPalette);
    _description->setTextColor(descriptionColour);
    _description->setContentsMargins(0, 0, 0, 0);
    // The layout makes `container` the browser's parent in place of the row; resizeEvent() relies
    // on this when it takes the parent's size for the description.
    containerLayout->addWidget(_description, 0, 0);

    auto *textGrid = new QGridLayout();
    textGrid->setContentsMargins(0, 0, 0, 0);
    textGrid->setSpacing(0);
    textGrid->addWidget(title, 0, 0, Qt::AlignLeft | Qt::AlignTop);
    textGrid->addWidget(container, 1, 0, Qt::AlignLeft | Qt::AlignTop);

    auto *rowGrid = new QGridLayout();
    rowGrid->setContentsMargins(0, 0, 0, 0);
    rowGrid->setSpacing(0);
    rowGrid->addLayout(textGrid, 0, 0, Qt::AlignLeft | Qt::AlignTop);
    auto *spacer = new QWidget(this);
    spacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    rowGrid->addWidget(spacer, 0, 1, Qt::AlignCenter);
    rowGrid->addWidget(editor, 0, 2, Qt::AlignRight | Qt::AlignVCenter);
    // The spacer's column takes the spare width, which keeps the text at the left edge and the
    // editor at the right one.
    rowGrid->setColumnStretch(1, 2);

    auto *box = new QVBoxLayout();
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(0);
    box->addLayout(rowGrid, 1);
    box->addWidget(ExtrWidgetFactory::createHSeparator(this));
    setLayout(box);
    // Lays the row out now instead of at the next event, so that the container already has a size
    // when the description copies it below.
    box->invalidate();
    box->activate();

    _description->resize(container->size());
    fitDescription();
    box->activate();
    // Runs the derived editor's version, so whatever that version touches must exist before the
    // editor calls this method.
    restore();
}

// A text browser asks for a fixed box taller than most descriptions, which would make every row
// that tall: the description is capped at the height of its text at the width it has now,
// measured on a copy (the browser's own document follows the viewport, which a hidden browser
// resizes only once it is shown).
void SettingsBasicWidget::fitDescription() {
    // The copy asks its parent, the browser's document, for what the page names.
    const std::unique_ptr<QTextDocument> text(_description->document()->clone(_description->document()));
    // The width inside the frame is the one the text wraps at, so the frame is added back to the
    // height: a text 41.2 high with a frame of 1 gives 42 + 2 = 44.
    text->setTextWidth(_description->contentsRect().width());
    const int height = int(std::ceil(text->size().height())) + 2 * _description->frameWidth();
    // The maximum height doubles as the record of the last fit. Stopping when it is unchanged also
    // ends the cycle in which relayout() resizes the row and resizeEvent() calls back here.
    if (height == _description->maximumHeight())
        return;
    _description->setMaximumHeight(height);
    relayout(layout());
}

// Invalidating drops the cached size hints, without which activate() could keep the old geometry;
// updateGeometry() then makes the parent's layout ask this row for its size again.
void SettingsBasicWidget::relayout(QLayout *layout) {
    if (layout) {
        layout->invalidate();
        layout->activate();
    }
    updateGeometry();
}

void SettingsBasicWidget::resizeEvent(QResizeEvent *event) {
    SettingsWidget::resizeEvent(event);
    // A resize can arrive before initializeBaseLayout() has made the description, or on a row that
    // has no option and never gets one.
    if (_description && _description->parentWidget()) {
        _description->resize(_description->parentWidget()->size());
        fitDescription();
    }
}

SettingsPage::SettingsPage(QWidget *parent) : QWidget(parent) { setFocusPolicy(Qt::NoFocus); }

namespace {

// The page's children that take the focus by tab, in the order of the focus chain.
QList<QWidget *> focusableChildren(QWidget *page) {
    QList<QWidget *> children;
    // Qt's focus chain is a ring through the whole window, so the walk ends on coming back to the
    // page and has to skip widgets that lie outside it.
    for (QWidget *w = page->nextInFocusChain(); w && w != page; w = w->nextInFocusChain()) {
        // Visibility is judged relative to the page, so a hidden page still lists the children
        // that would show with it.
        if (page->isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus) && w->isVisibleTo(page) &&
            w->isEnabled() && !children.contains(w))
            children.append(w);
        if (children.size() > 1000)
            break;
    }
    return children;
}

} // namespace

bool SettingsPage::moveFocus(bool next) {
    const QList<QWidget *> children = focusableChildren(this);
    int index = -1;
    for (int i = 0; i < children.size(); ++i)
        if (children[i]->hasFocus())
            index = i;
    // Down enters the page at its first child; up from outside leaves the focus to the screen.
    const int target = index < 0 ? (next ? 0 : -1) : index + (next ? 1 : -1);
    // With three children, next from index 2 gives 3 and previous from index 0 gives -1; both fail
    // and leave the focus where it is. An empty page fails in either direction.
    if (target < 0 || target >= children.size())
        return false;
    // The reason matters to the receiver: a line edit entered by a tab reason selects its whole
    // text.
    children[target]->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    return true;
}

void SettingsPage::handleAction(Action *action) {
    for (SettingsWidget *widget : _widgets)
        if (widget->isVisible())
            widget->handleAction(action);
    if (!isVisible())
        return;
    // Read only after the editors had their turn: if one of them set NONE, neither branch below
    // matches and the focus stays put.
    const Action::Actions code = action->getAction();
    if (code == Action::LEFT || code == Action::RIGHT) {
        // The arrows move the cursor of a line edit; they must not switch the tab under it.
        for (QLineEdit *edit : findChildren<QLineEdit *>())
            if (edit->hasFocus())
                action->setAction(Action::NONE);
        return;
    }
    // When no move is possible the focus is cleared, so moveFocus() finds no focused child next
    // time and a later down starts again at the first one.
    if (code == Action::UP || code == Action::FOCUS_PREVIOUS || code == Action::DOWN || code == Action::FOCUS_NEXT) {
        if (moveFocus(code == Action::DOWN || code == Action::FOCUS_NEXT))
            action->setAction(Action::NONE);
        else
            for (QWidget *child : focusableChildren(this))
                if (child->hasFocus())
                    child->clearFocus();
    }
}
