/*
 * Lays out the search screen and turns key actions, wheel turns and taps into focus moves or
 * signals. Where an action goes depends on what has the focus: the text input, another widget of
 * the bar, or a result list in the scroll area. Result lists are made by createPlaylistWidget(),
 * which records them in playlistWidgets_; the lookups by playlist, the updates and the deletion
 * all work from that member. A list has to leave the scroll area's row before it is deleted.
 */
#include "extras/SearchView.h"

#include <QCoreApplication>
#include <QGraphicsGridLayout>
#include <QGraphicsSceneResizeEvent>
#include <QKeyEvent>
#include <QLineEdit>

#include "ThemeReader/Properties.h"
#include "ThemeReader/ThemeHandler.h"
#include "Utils/ScreenGeometryUtils.h"
#include "cards/ViewBarButtonFactory.h"
#include "extras/ViewListKeys.h"
#include "model/ClipObject.h"
#include "model/PlaylistObject.h"
#include "strip/PlaylistWidget.h"
#include "widgets/Action.h"
#include "widgets/ButtonBase.h"
#include "widgets/GraphicsWidgetBar.h"
#include "widgets/ScrollAreaWidget.h"
#include "widgets/TextIconButton.h"
#include "widgets/TextInputWidget.h"
#include "widgets/TitleGraphicsWidget.h"
#include "widgets/WidgetStyle.h"

#define VEMO_LOG_SOURCE "src/SearchView"
#include "Utils/ErrorLog.h"

SearchView::SearchView(QGraphicsObject *parent) : View(QStringLiteral("SEARCH_VIEW"), parent) {
    properties_ = ThemeHandler::getInstance()->getPropertiesFile(QStringLiteral("search.properties"));
    widgetBar_ = new GraphicsWidgetBar(this);
    textInput_ = new TextInputWidget(this);
    mainLayout_ = new QGraphicsGridLayout;
    contentLayout_ = new QGraphicsGridLayout;
    scrollArea_ = new ScrollAreaWidget;
    scrollArea_->configureKineticScroller(
        properties_->getInt("kinetic-scroll-animation-duration", 1000, theme_range::milliseconds),
        properties_->getInt("kinetic-scroll-easing-curve", 0, theme_range::count),
        properties_->getInt("kinetic-scroll-trigger-width", 0, theme_range::length));
    cellHeight_ = properties_->getInt("cell-height-preview-mode", 158, theme_range::length);
    // The painted item is kept in an off-screen pixmap, so a change in what paint() draws shows
    // only after update().
    setCacheMode(QGraphicsItem::ItemCoordinateCache);

    backButton_ = ViewBarButtonFactory::getButton(ButtonBase::BUTTON_BACK, nullptr);
    connect(backButton_, &ButtonBase::clicked, this, &SearchView::slot_backButtonClicked);
    backButton_->show();

    backButton_->setStyleName(QStringLiteral("vemo-search-back-button"));
    widgetBar_->setObjectName(QStringLiteral("vemo-search-graphics-widget-bar"));
    scrollArea_->setObjectName(QStringLiteral("vemo-search-scroll-area-widget"));
    textInput_->setObjectName(QStringLiteral("vemo-search-text-input-widget"));
    setStyleName(textInput_->lineEdit(), QStringLiteral("vemo-search-text-input-widget"));

    viewMode_ = PlaylistDelegate::PreviewMode;
    setObjectName(QStringLiteral("vemo-search-view"));
    // Comes after the widgets, both layouts and the back button exist, since it places all of
    // them.
    initializeLayout();
    setLookAndFeel();
}

SearchView::~SearchView() {
    // The result lists live in the scroll area's row, which goes with the view's children.
    scrollArea_->reset();
    qDeleteAll(playlistWidgets_);
    playlistWidgets_.clear();
}

void SearchView::initializeLayout() {
    initLayoutDefaults();
    const QSize screen = ScreenGeometryUtils::getScreenSize();
    // Can send a resize at once, while the view has no layout yet; resizeEvent() allows for that.
    setGeometry(0, 0, screen.width(), screen.height());
    playlistWidgetWidth_ = ScreenGeometryUtils::getDefaultUnitWidth();

    const int inputWidth = properties_->getInt("text-input-widget-width", 200, theme_range::length);
    const qreal inputHeight = ScreenGeometryUtils::getHeightFor(58);
    textInput_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    textInput_->setPreferredHeight(inputHeight);
    textInput_->setPreferredWidth(inputWidth);
    textInput_->resize(inputWidth, inputHeight);

    widgetBar_->addWidget(createTitleWidget(), Qt::AlignCenter);
    widgetBar_->addWidget(textInput_, Qt::AlignCenter);
    widgetBar_->addSpacer();
    widgetBar_->addVSeparator();
    widgetBar_->addWidget(backButton_, Qt::AlignCenter);

    QGraphicsWidget *leftSpacer = new QGraphicsWidget(this);
    QGraphicsWidget *rightSpacer = new QGraphicsWidget(this);
    // Fixed width with expanding height: the two spacers hold the side margins while the scroll
    // area between them takes the remaining width.
    for (QGraphicsWidget *spacer : {leftSpacer, rightSpacer}) {
        spacer->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
        spacer->setPreferredWidth(ScreenGeometryUtils::getMarginWidth());
    }

    contentLayout_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    contentLayout_->addItem(leftSpacer, 0, 0);
    contentLayout_->addItem(scrollArea_, 0, 1);
    contentLayout_->addItem(rightSpacer, 0, 2);

    mainLayout_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    mainLayout_->setContentsMargins(0, 0, 0, 0);
    mainLayout_->setSpacing(0);
    mainLayout_->addItem(widgetBar_, 0, 0);
    mainLayout_->addItem(contentLayout_, 1, 0);
    mainLayout_->setGeometry(geometry());
    setLayout(mainLayout_);
    mainLayout_->activate();
    update();
}

TitleGraphicsWidget *SearchView::createTitleWidget() {
    const QFont font = ScreenGeometryUtils::getFont(
        QString::fromStdString(properties_->getString("title-text-font", "Arial, 32, 0, 0;")), true);
    const QColor color = ScreenGeometryUtils::createColorFromRGBHex(
        QString::fromStdString(properties_->getString("title-text-font-color", "CCCCCC")), QColor(0, 0, 0, 255));
    auto *title = new TitleGraphicsWidget;
    title->setFont(font);
    title->setTextColor(color);
    title->setText(tr("search.title"));
    title->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    title->setPreferredSize(ScreenGeometryUtils::getWidthFor(110), ScreenGeometryUtils::getHeightFor(58));
    title->setObjectName(QStringLiteral("vemo-search-title-widget"));
    title->setFocusPolicy(Qt::NoFocus);
    return title;
}

void SearchView::setLookAndFeel() {
    textInput_->setFont(ScreenGeometryUtils::getFont(
        QString::fromStdString(properties_->getString("header-font", "Arial, 20, 1, 0;")), true));
}

// May run from setGeometry() in initializeLayout(), before setLayout(), hence the check of
// layout(). mainLayout_ is used without a check, so the constructor has to create it before any
// geometry is set. An empty size is not passed on to the layout.
void SearchView::resizeEvent(QGraphicsSceneResizeEvent *event) {
    const QSizeF size = event->newSize();
    if (layout() && size.width() > 0 && size.height() > 0)
        mainLayout_->setGeometry(QRectF(0, 0, size.width(), size.height()));
    mainLayout_->activate();
    mainLayout_->updateGeometry();
}

void SearchView::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *) { paintLayoutDefaults(painter); }

// A wheel event sends one key to the focused list whatever the size of its delta, as only the sign
// is read: above zero goes up, anything else down. The event still goes on to the base class
// afterwards.
bool SearchView::event(QEvent *event) {
    if (const std::optional<WheelStep> turn = wheelStep(event)) {
        if (turn->delta > 0)
            focusPrevious();
        else
            focusNext();
    }
    return View::event(event);
}

// Both calls are needed because handleAction() asks in two places: inputFocused() looks at the
// input itself, while the left key looks at the bar's focused widget.
void SearchView::setInitialFocus() {
    widgetBar_->setFocusToWidget(textInput_);
    textInput_->forceFocus();
}

bool SearchView::inputFocused() const { return textInput_->hasFocus(); }

// Compares the scroll area's focus widget with the view's own lists, so the result is null when
// nothing there has the focus or when it is some other widget.
PlaylistWidget *SearchView::focusedList() const {
    QWidget *focused = scrollArea_->getFocusWidget();
    for (PlaylistWidget *list : playlistWidgets_)
        if (list == focused)
            return list;
    return nullptr;
}

// Up and down reach a list as key presses, so the list moves its own selection and the view keeps
// no row number.
void SearchView::sendToFocusedList(int key) { sendListKey(scrollArea_->getFocusProxyWidget(), key, "7"); }

void SearchView::focusNext() { sendToFocusedList(Qt::Key_Down); }

void SearchView::focusPrevious() { sendToFocusedList(Qt::Key_Up); }

void SearchView::moveLeft() { scrollArea_->focusPrevious(); }

void SearchView::moveRight() { scrollArea_->focusNext(); }

// Goes through the button, so leaving by key takes the same path as a click: clicked,
// slot_backButtonClicked(), then signal_backButtonClicked().
void SearchView::closeView() { backButton_->click(); }

void SearchView::slot_backButtonClicked(bool) { emit signal_backButtonClicked(); }

// The cast picks the overload of signal_play. An object that is neither clip nor playlist, or
// null, emits nothing.
void SearchView::slot_tapGesture(MediaObject *object) {
    if (auto *clip = qobject_cast<ClipObject *>(object))
        emit signal_play(clip);
    else if (auto *playlist = qobject_cast<PlaylistObject *>(object))
        emit signal_play(playlist);
}

void SearchView::handleAction(Action *action) {
    if (!action || action->getSender() == this)
        return;
    // The input's state and the focused list are read once, before a case moves the focus. The
    // cases test the input first, because the scroll area may still name a focus widget while the
    // user is typing.
    const bool input = inputFocused();
    QWidget *list = scrollArea_->getFocusWidget();
    switch (action->getAction()) {
    case Action::BACK:
        // A held Backspace that empties the input stays in the input; a fresh press leaves.
        if (!input || (textInput_->getText().isEmpty() && !action->getParam().toBool()))
            closeView();
        break;
    case Action::UP:
        if (!input && list) {
            // On row 0, or with no current row (below 0), there is nothing further up, so the
            // focus leaves the row of lists for the text input. From row 3 the list just gets the
            // up key and keeps the focus.
            if (auto *column = qobject_cast<PlaylistWidget *>(list); column && column->getCurrentRow() <= 0) {
                scrollArea_->clearFocus();
                setInitialFocus();
            } else {
                focusPrevious();
            }
        }
        break;
    case Action::DOWN:
        if (!input && list) {
            widgetBar_->resetFocus();
            // From the input, down enters the first list, provided there is one; the bar gives up
            // its focus first. With no results the key is used up and the focus stays in the
            // input.
            focusNext();
        } else if (input && !playlistWidgets_.isEmpty()) {
            widgetBar_->resetFocus();
            scrollArea_->setFocusToWidget(playlistWidgets_.first(), true);
        }
        break;
    case Action::LEFT:
        // While a widget of the bar has the focus the key moves along the bar; otherwise it
        // changes to the neighbouring result list.
        if (widgetBar_->getFocusedWidget())
            widgetBar_->focusPrevious();
        else
            moveLeft();
        break;
    case Action::RIGHT:
        if (input ? textInput_->isCursorAtEnd() : widgetBar_->getFocusedWidget() != nullptr)
            widgetBar_->focusNext();
        else
            moveRight();
        break;
    case Action::ENTER:
        // The order decides: typed text first, then the back button, and the selected clip only if
        // neither has the focus. An empty input starts no search, though the bar has lost its
        // focus by then.
        if (input) {
            widgetBar_->resetFocus();
            const QString text = textInput_->getText();
            if (!text.isEmpty())
                emit signal_newSearch(text);
        } else if (backButton_->hasFocus()) {
            backButton_->click();
        } else if (list) {
            playSelected();
        }
        break;
    case Action::CLOSE_ZORBI:
        // Leaves before the code is set to NONE below, so the caller gets this action back
        // unchanged and can act on it. Codes that merely break, unknown ones included, count as
        // handled.
        return;
    default:
        break;
    }
    action->setAction(Action::NONE);
}

// Makes the list and records it, but does not place it in the row; addPlaylist() does that. Once
// recorded, the list belongs to the view, and reset() or the destructor deletes it. A null
// playlist gives null and records nothing.
PlaylistWidget *SearchView::createPlaylistWidget(PlaylistObject *playlist, int width, int cellHeight) {
    if (!playlist) {
        VEMO_ERR("createPlaylistWidget() - invalid playlist");
        return nullptr;
    }
    auto *list = new PlaylistWidget;
    // Equal minimum and maximum fix the column's width, whatever the row would give it.
    list->setMinimumWidth(width);
    list->setMaximumWidth(width);
    list->setMinimumHeight(scrollArea_->getPreferredWidgetHeight());
    list->setCellHeight(cellHeight);
    list->setPlaylist(playlist);
    playlistWidgets_.append(list);
    list->setViewMode(viewMode_);
    connect(list, &PlaylistWidget::signal_tapGesture, this, &SearchView::slot_tapGesture);
    // Keeps the scroll area's current widget in step when a selection is made inside a list.
    connect(list, &PlaylistWidget::signal_selected, scrollArea_, &ScrollAreaWidget::slot_currentWidgetChanged);
    return list;
}

void SearchView::addPlaylist(PlaylistObject *playlist) {
    if (!playlist) {
        VEMO_ERR("addPlaylist() - invalid playlist");
        return;
    }
    PlaylistWidget *list = createPlaylistWidget(playlist, playlistWidgetWidth_, cellHeight_);
    scrollArea_->addWidget(list);
    // More content is requested before filling, so the list is filled from the playlist as it
    // stands after the request.
    list->tryRequestMoreContent();
    list->populate();
    scrollArea_->update();
    // The focus goes to the first list, not the new one: adding a third column puts it on column
    // one.
    scrollArea_->setFocusToWidget(playlistWidgets_.first(), true);
}

void SearchView::reset() {
    // The row is emptied first, so that it is not left with pointers to lists deleted below.
    scrollArea_->reset();
    // Taken out of the member first: a list's deletion may reach code that walks them.
    const QList<PlaylistWidget *> lists = std::exchange(playlistWidgets_, {});
    qDeleteAll(lists);
}

void SearchView::updatePlaylistWidgets() {
    // Walks a copy, so the loop stays valid if a request for content leads to a list being added
    // to the member. Such a list is not visited in this round.
    for (PlaylistWidget *list : QList<PlaylistWidget *>(playlistWidgets_)) {
        list->tryRequestMoreContent();
        list->populate();
    }
    scrollArea_->update();
}

// Refills from what the playlist already holds, without the request for more that
// updatePlaylistWidgets() makes. The playlist is matched by pointer, and the search ends at the
// first list showing it.
void SearchView::updatePlaylistWidget(PlaylistObject *playlist) {
    if (!playlist)
        return;
    for (PlaylistWidget *list : playlistWidgets_)
        if (list->getPlaylist() == playlist) {
            list->populate();
            return;
        }
}

bool SearchView::containsPlaylist(PlaylistObject *playlist) const {
    if (!playlist)
        return false;
    for (PlaylistWidget *list : playlistWidgets_)
        if (list->getPlaylist() == playlist)
            return true;
    return false;
}

// The role is checked before the lists are searched, so a playlist of another role is ignored even
// while a column shows it.
void SearchView::setPreviewImage(PlaylistObject *playlist, ClipObject *clip) {
    if (!playlist || playlist->getPlaylistRole() != PlaylistObject::ROLE_LAST_SEARCH)
        return;
    for (PlaylistWidget *list : playlistWidgets_)
        if (list->getPlaylist() == playlist) {
            list->setPreviewImage(playlist, clip);
            return;
        }
}

// Does nothing unless one of the result lists has the focus.
void SearchView::playSelected() {
    if (PlaylistWidget *list = focusedList())
        emit signal_play(list->getSelectedClip());
}
