#define VEMO_LOG_SOURCE "src/IntroFrame"
#include "maintenance/IntroFrame.h"

#include <QFontMetrics>
#include <QGraphicsGridLayout>
#include <QGraphicsLinearLayout>
#include <QGraphicsProxyWidget>
#include <QRegularExpression>
#include <QScrollArea>

#include "ThemeReader/Properties.h"
#include "ThemeReader/ThemeHandler.h"
#include "Utils/ErrorLog.h"
#include "Utils/ScreenGeometryUtils.h"
#include "Utils/ThemeFiles.h"
#include "cards/ViewBarButtonFactory.h"
#include "widgets/Action.h"
#include "widgets/KineticScroller.h"
#include "widgets/Separator.h"
#include "widgets/TextIconButton.h"
#include "widgets/UITextArea.h"

const QString IntroFrame::REGISTRY_ID_EULA = QStringLiteral("application/general/eula-accepted");
const QString IntroFrame::REGISTRY_ID_UUID = QStringLiteral("application/general/uuid");

namespace {
const QColor kOpaqueBlack(0, 0, 0, 255);
const QString kTextItemName = QStringLiteral("vemo-intro-title-widget");
} // namespace

IntroFrame::IntroFrame(QGraphicsObject *parent)
    : View(QStringLiteral("INTRO_VIEW"), parent),
      _properties(ThemeHandler::getInstance()->getPropertiesFile(INTRO_VIEW_PROPERTIES_FILENAME)),
      _titleColor(themeColour("title-text-font-color", "CCCCCC")),
      _titleFont(ScreenGeometryUtils::getFont(
          QString::fromStdString(_properties->getString("title-text-font", "Arial, 32, 1, 0")), true)),
      _unitWidth(ScreenGeometryUtils::getDefaultUnitWidth()),
      _contentWidth(ContentPage::gridContentWidth()) {
    setCacheMode(QGraphicsItem::ItemCoordinateCache);
    setObjectName(QStringLiteral("vemo-intro-view"));
}

// The shown page is the owner's: it leaves the scroll area before that goes with the frame.
IntroFrame::~IntroFrame() {
    if (_scrollArea && _scrollArea->widget()) {
        QWidget *page = _scrollArea->takeWidget();
        page->hide();
    }
}

QColor IntroFrame::themeColour(const char *key, const char *fallback) const {
    return ScreenGeometryUtils::createColorFromRGBHex(QString::fromStdString(_properties->getString(key, fallback)),
                                                      kOpaqueBlack);
}

void IntroFrame::addContent(ContentPage *page) {
    if (!page || _pages.contains(page))
        return;
    _pages.append(page);
    connect(page, &ContentPage::signal_leftButtonState, this, &IntroFrame::slot_leftButtonState);
    connect(page, &ContentPage::signal_rigthButtonState, this, &IntroFrame::slot_rigthButtonState);
}

void IntroFrame::clearAllContents() {
    _pages.clear();
    _shownPage = nullptr;
}

void IntroFrame::showPage(ContentPage *page) {
    if (!page)
        return;
    if (_firstLayout) {
        _shownPage = page;
        initializeLayout();
        return;
    }
    if (_shownPage && _shownPage != page)
        _shownPage->hide();
    _shownPage = page;
    setTitleLayout(page->getTitleText());
    setNavLayout(page->getNameOfLeftButton(), page->getNameOfRigthButton());
    setContentLayout(page);
    _mainLayout->invalidate();
    _mainLayout->activate();
    update();
}

void IntroFrame::initializeLayout() {
    initLayoutDefaults();
    _mainLayout = new QGraphicsGridLayout();
    _navLayout = new QGraphicsGridLayout(_mainLayout);
    _titleLayout = new QGraphicsGridLayout(_mainLayout);
    _contentLayout = new QGraphicsGridLayout(_mainLayout);
    setTitleLayout(_shownPage->getTitleText());
    setNavLayout(_shownPage->getNameOfLeftButton(), _shownPage->getNameOfRigthButton());
    setContentLayout(_shownPage);
    buildLayout();
    _firstLayout = false;
}

void IntroFrame::buildLayout() {
    const QSize screen = ScreenGeometryUtils::getScreenSize();
    setGeometry(0, 0, screen.width(), screen.height());
    Separator *vertical = createSeparator(false);
    vertical->setMaximumWidth(ScreenGeometryUtils::getPixelOverhead() + ScreenGeometryUtils::getSpacerWidth());
    vertical->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::MinimumExpanding);
    Separator *horizontal = createSeparator(true);
    horizontal->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Maximum);
    const int margin = ScreenGeometryUtils::getMarginWidth();
    _mainLayout->setContentsMargins(margin, 24, margin, 4);
    _mainLayout->setPreferredWidth(screen.width());
    _mainLayout->setMaximumWidth(screen.width());
    _mainLayout->addItem(_titleLayout, 0, 0, Qt::AlignLeft);
    _mainLayout->addItem(horizontal, 1, 0, 1, 3, Qt::AlignLeft);
    _mainLayout->addItem(_contentLayout, 2, 0, Qt::AlignLeft);
    _mainLayout->addItem(vertical, 2, 1, 2, 1, Qt::AlignLeft);
    _mainLayout->addItem(_navLayout, 2, 2, Qt::AlignRight);
    setLayout(_mainLayout);
    _mainLayout->invalidate();
    _mainLayout->activate();
    update();
}

Separator *IntroFrame::createSeparator(bool horizontal) {
    auto *separator = new Separator(horizontal, Qt::gray, Qt::SolidLine, 2, this);
    separator->setObjectName(QStringLiteral("vemo-intro-view-separator"));
    separator->setFocusPolicy(Qt::NoFocus);
    return separator;
}

UITextArea *IntroFrame::createUITextArea(const QString &text, const QFont &font, const QColor &colour) {
    auto *area = new UITextArea(this);
    area->setFont(font, colour);
    area->setDocumentMargin(0);
    area->setPlainText(text);
    area->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    area->setPreferredHeight(QFontMetrics(font).height());
    area->setPreferredWidth(_contentWidth);
    area->setObjectName(kTextItemName);
    area->setFocusPolicy(Qt::NoFocus);
    area->setContentsMargins(0, 0, 0, 0);
    area->setVisible(true);
    return area;
}

void IntroFrame::setTitleLayout(const QString &title) {
    if (_firstLayout) {
        _titleArea = createUITextArea(title, _titleFont, _titleColor);
        _titleLayout->addItem(_titleArea, 0, 0);
    }
    _titleArea->setPlainText(title);
}

void IntroFrame::setNavLayout(const QString &leftName, const QString &rightName) {
    if (_firstLayout) {
        _leftButton = ViewBarButtonFactory::getButton(ButtonBase::BUTTON_DIALOG, this);
        _rightButton = ViewBarButtonFactory::getButton(ButtonBase::BUTTON_DIALOG, this);
        _leftButton->setStyleName(QStringLiteral("IntroFrame-leftButton"));
        _rightButton->setStyleName(QStringLiteral("IntroFrame-rightButton"));
        connect(_leftButton, &ButtonBase::clicked, this, &IntroFrame::slot_leftButtonClicked);
        connect(_rightButton, &ButtonBase::clicked, this, &IntroFrame::slot_rightButtonClicked);
        createNavListWidgets(_shownPage->getTitleText());
        _navLayout->setContentsMargins(0, 8, 0, 8);
        _navLayout->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::MinimumExpanding);
        _navLayout->setPreferredWidth(_unitWidth);
        _navLayout->setMinimumWidth(_unitWidth);
        _navLayout->setMaximumWidth(_unitWidth);
        _navLayout->addItem(_navListLayout, 0, 0, 1, 3, Qt::AlignCenter);
        _navLayout->setRowStretchFactor(1, 1);
        _navLayout->addItem(_leftButton, 2, 0, Qt::AlignLeft);
        _navLayout->addItem(_rightButton, 2, 2, Qt::AlignRight);
    } else {
        colourNavList();
    }
    _focusButtons.clear();
    _focusButtonIndex = -1;
    showButton(_leftButton, leftName, _shownPage->getLeftButtonState());
    showButton(_rightButton, rightName, _shownPage->getRigthButtonState());
    if (TextIconButton *button = focusedButton())
        button->setFocus(Qt::TabFocusReason);
}

void IntroFrame::showButton(TextIconButton *button, const QString &name, bool enabled) {
    if (name.isEmpty()) {
        button->setEnabled(false);
        button->setFocusPolicy(Qt::NoFocus);
        button->hide();
        return;
    }
    button->setText(name);
    button->setEnabled(enabled);
    button->setFocusPolicy(Qt::StrongFocus);
    button->show();
    _focusButtons.append(button);
    ++_focusButtonIndex;
}

void IntroFrame::createNavListWidgets(const QString &currentTitle) {
    const QColor normal = themeColour("navlist-text-font-color", "CCCCCC");
    const QColor highlight = themeColour("navlist-hilight-text-font-color", "00FFFF");
    const QFont font = ScreenGeometryUtils::getFont(
        QString::fromStdString(_properties->getString("navlist-text-font", "Arial, 20, 1, 0;")), true);
    _navListLayout = new QGraphicsLinearLayout(Qt::Vertical, _navLayout);
    _navListLayout->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Maximum);
    _navListLayout->setMaximumWidth(_unitWidth);
    _navListLayout->setContentsMargins(0, 0, 0, 0);
    _navListLayout->setSpacing(2);
    // A run of pages under one title makes one entry.
    QString previous;
    for (int i = 0; i < _pages.size(); ++i) {
        const QString title = _pages[i]->getTitleText();
        if (i > 0 && title == previous)
            continue;
        previous = title;
        UITextArea *entry = createUITextArea(title, font, title == currentTitle ? highlight : normal);
        entry->setPreferredHeight(ScreenGeometryUtils::getHeightFor(58));
        entry->setPreferredWidth(_unitWidth);
        _navListLayout->addItem(entry);
        _navListEntries.append(entry);
    }
}

void IntroFrame::colourNavList() {
    const QColor normal = themeColour("navlist-text-font-color", "CCCCCC");
    const QColor highlight = themeColour("navlist-hilight-text-font-color", "00FFFF");
    const QString current = _shownPage->getTitleText();
    for (UITextArea *entry : std::as_const(_navListEntries))
        entry->setDefaultTextColor(entry->getText() == current ? highlight : normal);
}

void IntroFrame::setContentLayout(ContentPage *page) {
    if (_firstLayout) {
        _scrollArea = new QScrollArea();
        _kineticScroller = new KineticScroller(this);
        _contentProxy = new QGraphicsProxyWidget(this);
    }
    page->setContentsMargins(0, 0, 0, 0);
    _contentProxy->setContentsMargins(0, 0, 0, 0);
    _scrollArea->setContentsMargins(0, 0, 0, 0);
    _scrollArea->setObjectName(QStringLiteral("IntroScrollArea"));
    if (QWidget *previous = _scrollArea->takeWidget(); previous && previous != page)
        previous->hide();
    _scrollArea->setWidget(page);
    // The page lies on the frame's background, which the scroll area would paint over.
    page->setAutoFillBackground(false);
    if (_firstLayout) {
        // The page grows to the area and keeps at least the height its document needs.
        _scrollArea->setWidgetResizable(true);
        _scrollArea->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::MinimumExpanding);
        _scrollArea->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        _scrollArea->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        _kineticScroller->setScrollable(_scrollArea);
        _contentProxy->setWidget(_scrollArea);
        _contentLayout->setContentsMargins(0, 0, 0, 0);
        _contentLayout->addItem(_contentProxy, 0, 0);
    }
    _scrollArea->show();
}

bool IntroFrame::handlefocus(int step) {
    if (_focusButtons.isEmpty())
        return false;
    _focusButtonIndex += step;
    bool inRange = true;
    if (_focusButtonIndex < 0) {
        _focusButtonIndex = int(_focusButtons.size()) - 1;
        inRange = false;
    } else if (_focusButtonIndex >= _focusButtons.size()) {
        _focusButtonIndex = 0;
        inRange = false;
    }
    _focusButtons[_focusButtonIndex]->setFocus(Qt::TabFocusReason);
    return inRange;
}

void IntroFrame::handleAction(Action *action) {
    if (!action || !_shownPage)
        return;
    _shownPage->handleAction(action);
    switch (action->getAction()) {
    case Action::BACK:
    case Action::PREV_CHANNEL:
        if (_leftButton && _leftButton->isEnabled())
            slot_leftButtonClicked(true);
        action->setAction(Action::NONE);
        break;
    case Action::NEXT_CHANNEL:
        if (_rightButton && _rightButton->isEnabled())
            slot_rightButtonClicked(true);
        action->setAction(Action::NONE);
        break;
    case Action::UP:
    case Action::LEFT:
    case Action::FOCUS_PREVIOUS:
        handlefocus(-1);
        action->setAction(Action::NONE);
        break;
    case Action::DOWN:
    case Action::RIGHT:
    case Action::FOCUS_NEXT:
        handlefocus(+1);
        action->setAction(Action::NONE);
        break;
    case Action::ENTER:
        if (QGraphicsItem *item = focusItem())
            if (auto *button = qobject_cast<TextIconButton *>(item->toGraphicsObject()))
                button->click();
        break;
    case Action::CLOSE_ZORBI:
    case Action::START_SCAN:
        break;
    default:
        if (!_pages.isEmpty())
            action->setAction(Action::NONE);
        break;
    }
}

// With no page shown (after clearAllContents) a press has nothing to act on.
void IntroFrame::slot_leftButtonClicked(bool) {
    if (!_shownPage)
        return;
    _shownPage->leftButtonAction();
    emit signal_leftButtonClicked();
}

void IntroFrame::slot_rightButtonClicked(bool) {
    if (!_shownPage)
        return;
    _shownPage->rigthButtonAction();
    emit signal_rightButtonClicked();
}

void IntroFrame::slot_leftButtonState(bool isEnabled) {
    if (!_leftButton)
        return;
    _leftButton->setEnabled(isEnabled);
    _leftButton->setFocusPolicy(isEnabled ? Qt::StrongFocus : Qt::NoFocus);
    if (isEnabled && !_focusButtons.contains(_leftButton))
        _focusButtons.prepend(_leftButton);
    else if (!isEnabled)
        _focusButtons.removeAll(_leftButton);
}

void IntroFrame::slot_rigthButtonState(bool isEnabled) {
    if (!_rightButton)
        return;
    _rightButton->setEnabled(isEnabled);
    _rightButton->setFocusPolicy(isEnabled ? Qt::StrongFocus : Qt::NoFocus);
    if (isEnabled && !_focusButtons.contains(_rightButton))
        _focusButtons.append(_rightButton);
    else if (!isEnabled)
        _focusButtons.removeAll(_rightButton);
}

bool IntroFrame::event(QEvent *event) {
    if (event->type() == QEvent::Wheel) {
        event->ignore();
        return false;
    }
    return View::event(event);
}

void IntroFrame::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *) { paintLayoutDefaults(painter); }

QString IntroFrame::introResourcePath() { return ContentPage::introFolder(); }

QPair<QString, QString> IntroFrame::cssResource() {
    const QString name = QStringLiteral("theme.css");
    const std::optional<QByteArray> text =
        theme_files::readRegularFile(introResourcePath() + name, theme_files::maxTextBytes);
    if (!text) {
        VEMO_ERR("couldn't open %s:not a readable regular file", qUtf8Printable(name));
        return {name, QString()};
    }
    return {name, QString::fromUtf8(*text)};
}

QPair<QString, QString> IntroFrame::extractImageResource(const QString &html) {
    static const QRegularExpression image(QStringLiteral(R"re(<img\ssrc="([^"]*)")re"));
    const QRegularExpressionMatch match = image.match(html);
    if (!match.hasMatch())
        return {};
    return {match.captured(1), introResourcePath() + match.captured(1)};
}
