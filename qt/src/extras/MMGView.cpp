/*
 * Builds the catalogue screen twice over: the constructor makes a usable, unthemed layout, and
 * setThemeConf() later refills the top bar and reads the sizes again. setPlaylistGroup() then
 * creates the columns, which share the view's unit width, cell height and view mode, so a change
 * to one of these is pushed to the columns in playlistWidgets_. Focus lives either in the bar or
 * in the scroll area, and the navigation methods ask the bar first to decide which of them a key
 * moves. Clicks, taps and keys end in signals; nothing is played or shown as a card here.
 */
#include "extras/MMGView.h"

#include <QGraphicsGridLayout>
#include <QGraphicsSceneResizeEvent>
#include <QListWidget>
#include <QMouseEvent>
#include <QScrollArea>
#include <QSettings>

#include "ThemeReader/Properties.h"
#include "ThemeReader/ThemeHandler.h"
#include "ThemeReader/VariableHandler.h"
#include "Utils/ScreenGeometryUtils.h"
#include "pictures/PictureStore.h"
#include "pictures/SvgTool.h"
#include "cards/ViewBarButtonFactory.h"
#include "extras/ViewListKeys.h"
#include "model/ClipObject.h"
#include "model/PlaylistGroup.h"
#include "model/PlaylistObject.h"
#include "strip/PlaylistWidget.h"
#include "widgets/ButtonBase.h"
#include "widgets/ClockWidget.h"
#include "widgets/GraphicsWidgetBar.h"
#include "widgets/ScrollAreaWidget.h"
#include "widgets/TextIconButton.h"
#include "widgets/TitleGraphicsWidget.h"
#include "widgets/ViewFiles.h"

#define VEMO_LOG_SOURCE "src/MMGView"
#include "Utils/ErrorLog.h"

// Saving and restoring share this key. Changing its text orphans the stored mode, and
// restoreSettings() then falls back to the preview mode.
const QString MMGView::REGISTRY_ID_VIEW_MODE = QStringLiteral("video-catalog/view-mode");

namespace {

// The key's value, or the fallback text when the theme has none; the bytes are read as UTF-8.
QString text(const Properties *properties, const char *key, const char *fallback) {
    return QString::fromStdString(properties->getString(key, fallback));
}

QColor color(const Properties *properties, const char *key, const char *fallback) {
    return ScreenGeometryUtils::createColorFromRGBHex(text(properties, key, fallback), QColor(0, 0, 0, 255));
}

// The spacers' width: the grid's margin and half of what the units leave over.
int gridMarginWidth() { return ScreenGeometryUtils::getMarginWidth() + ScreenGeometryUtils::getPixelOverhead() / 2; }

} // namespace

// The order matters. The properties are read before the cell heights, and the clock, spacers and
// buttons exist before setLookAndFeel() and createLayout() touch them. The clock and the two
// factory buttons start without a parent, which is why the destructor looks after them.
MMGView::MMGView(QGraphicsObject *parent) : View(QStringLiteral("MIBU_WINDOW_MMG"), parent) {
    properties_ = ThemeHandler::getInstance()->getPropertiesFile(MMG_PROPERTIES_FILENAME);
    clock_ = new ClockWidget;
    topBar_ = new GraphicsWidgetBar(this);
    scrollArea_ = new ScrollAreaWidget;
    rightSpacer_ = new QGraphicsWidget(this);
    leftSpacer_ = new QGraphicsWidget(this);
    // Content may come before the theme configuration: the grid and the theme's defaults give
    // the columns their sizes until it does.
    unitWidth_ = ScreenGeometryUtils::getDefaultUnitWidth();
    // Margin and unit width must be set before createLayout(), which sizes the spacers from the
    // margin.
    marginWidth_ = gridMarginWidth();
    readCellHeights();
    // Matches viewMode_, which starts as the description mode, so columns made before any
    // setViewMode() call get rows of the right height.
    cellHeight_ = descriptionCellHeight_;

    scrollArea_->configureKineticScroller(
        properties_->getInt("kinetic-scroll-animation-duration", 1000, theme_range::milliseconds),
        properties_->getInt("kinetic-scroll-easing-curve", 0, theme_range::count),
        properties_->getInt("kinetic-scroll-trigger-width", 0, theme_range::length));

    searchButton_ = ViewBarButtonFactory::getButton(ButtonBase::BUTTON_SEARCH, nullptr);
    backButton_ = ViewBarButtonFactory::getButton(ButtonBase::BUTTON_BACK, nullptr);
    // Unlike the search and back buttons, this one is a child of the view from the start and is
    // deleted with it.
    viewModeButton_ = new TextIconButton(QStringLiteral("icon_listview"), QStringLiteral("icons/icons.svg"), this);
    viewModeButton_->resize(int(backButton_->size().width()), int(backButton_->size().height()));
    // The cast gives the list's elements one common type, which the braces need to be deduced.
    // With TabFocus a mouse click on a button does not take the keyboard focus.
    for (ButtonBase *button : {static_cast<ButtonBase *>(viewModeButton_), searchButton_, backButton_})
        button->setFocusPolicy(Qt::TabFocus);

    connect(viewModeButton_, &ButtonBase::clicked, this, &MMGView::slot_toggleClipItemViewMode);
    connect(searchButton_, &ButtonBase::clicked, this, &MMGView::slot_searchButtonClicked);
    connect(backButton_, &ButtonBase::clicked, this, &MMGView::slot_backButtonClicked);

    searchButton_->setStyleName(QStringLiteral("vemo-mmg-search-button"));
    backButton_->setStyleName(QStringLiteral("vemo-mmg-back-button"));
    viewModeButton_->setStyleName(QStringLiteral("vemo-mmg-toggle-view-mode-button"));
    clock_->setObjectName(QStringLiteral("vemo-mmg-clock-widget"));
    topBar_->setObjectName(QStringLiteral("vemo-mmg-graphics-widget-bar"));
    scrollArea_->setObjectName(QStringLiteral("vemo-mmg-scroll-area-widget"));
    setObjectName(QStringLiteral("vemo-mmg-view"));

    // Null is fine here: it leaves themeConf_ empty and styles the clock from the properties file
    // alone.
    setLookAndFeel(nullptr);
    createLayout();
    clock_->start();
    setCacheMode(QGraphicsItem::DeviceCoordinateCache);
    scrollArea_->setCacheMode(QGraphicsItem::DeviceCoordinateCache);
}

// The columns go first, while the scroll area and the rest of the scene items still exist. Child
// items are deleted afterwards by the base class.
MMGView::~MMGView() {
    reset();
    // The clock and the factory's buttons are the bar's children once the theme configuration
    // laid the bar out; before that they are ours alone.
    for (QGraphicsItem *item : {static_cast<QGraphicsItem *>(clock_), static_cast<QGraphicsItem *>(searchButton_),
                                static_cast<QGraphicsItem *>(backButton_)})
        if (!item->parentItem())
            delete item;
}

// Reads the three heights but leaves cellHeight_ alone; setViewMode() picks the one in use. After
// a theme change it must therefore run before setViewMode(), as it does in initLayout().
void MMGView::readCellHeights() {
    descriptionCellHeight_ = properties_->getInt("cell-height-description-mode", 108, theme_range::length);
    listCellHeight_ = properties_->getInt("cell-height-list-mode", 50, theme_range::length);
    previewCellHeight_ = properties_->getInt("cell-height-preview-mode", 158, theme_range::length);
}

int MMGView::spacerWidth() const { return int(leftSpacer_->preferredWidth()); }

// A refused null leaves the earlier layout and look in place. The layout comes first and the look
// second, so themeConf_ changes only after the bar has been rebuilt.
void MMGView::setThemeConf(ThemeConf *conf) {
    if (!conf) {
        VEMO_ERR("setTheme() - invalid theme");
        return;
    }
    initLayout(conf);
    setLookAndFeel(conf);
}

// Can run again for each new configuration. It ignores its argument and takes sizes from the
// screen and the properties, ending with setViewMode() once the new heights and icon requests are
// in place.
void MMGView::initLayout(ThemeConf *) {
    const QSize screen = ScreenGeometryUtils::getScreenSize();
    // A changed size reaches resizeEvent(), which already fits the spacers and the columns to the
    // new width.
    setGeometry(0, 0, screen.width(), screen.height());
    readCellHeights();

    const QString iconFile =
        VariableHandler::getInstance()->getVariable(QStringLiteral("MIBU_SYS_VARIABLE_THEME_PATH"), true).toString() +
        QStringLiteral("icons/icons.svg");
    const QSize iconSize(int(ScreenGeometryUtils::getWidthFor(32)), int(ScreenGeometryUtils::getHeightFor(32)));
    // The button shows an icon that came later when it came.
    pictures::keepShown(this, QStringLiteral("view mode icons"), [this, iconFile, iconSize] {
        // The path and size are captured by value because this can run after initLayout() has
        // returned. The icons are stored in members so that setViewMode() can choose among them
        // later.
        SvgTool *svg = SvgTool::getInstance();
        descriptionViewIcon_ = svg->getIcon(iconFile, QStringLiteral("icon_descview"), iconSize);
        listViewIcon_ = svg->getIcon(iconFile, QStringLiteral("icon_listview"), iconSize);
        previewIcon_ = svg->getIcon(iconFile, QStringLiteral("icon_preview"), iconSize);
        if (viewModeButton_)
            viewModeButton_->update();
    });

    clock_->setPreferredWidth(ScreenGeometryUtils::getWidthFor(110));
    clock_->resize(ScreenGeometryUtils::getWidthFor(110), ScreenGeometryUtils::getHeightFor(58));

    marginWidth_ = gridMarginWidth();
    unitWidth_ = ScreenGeometryUtils::getDefaultUnitWidth();
    // Only the width changes here; the height the layout gave the spacers is passed back in.
    sizeSpacers(leftSpacer_->size().height());

    // A second configuration lays the bar out again rather than adding to it.
    topBar_->removeAll();
    // The title is the one bar widget made afresh each time, so the old one has to be deleted,
    // while buttons and clock are used again. It must happen before the new title is added, or the
    // loop would delete that too. childItems() returns a copy, so deleting children during the
    // loop is allowed.
    for (QGraphicsItem *child : topBar_->childItems())
        if (auto *oldTitle = dynamic_cast<TitleGraphicsWidget *>(child))
            delete oldTitle;
    topBar_->addWidget(createTitleWidget(), Qt::AlignCenter);
    topBar_->addSpacer();
    topBar_->addVSeparator();
    topBar_->addWidget(viewModeButton_, Qt::AlignCenter);
    topBar_->addVSeparator();
    topBar_->addWidget(searchButton_, Qt::AlignCenter);
    topBar_->addVSeparator();
    topBar_->addWidget(backButton_, Qt::AlignCenter);
    topBar_->addVSeparator();
    topBar_->addWidget(clock_, Qt::AlignCenter);
    for (ButtonBase *button : {searchButton_, backButton_})
        button->show();

    // Applies the current mode again, not a new one, so that the freshly read cell height and the
    // icons reach the button and the existing columns.
    setViewMode(PlaylistDelegate::PlaylistViewMode(viewMode_));
    resize(screen);
    update();
}

// The preferred width is what the layout goes by, as the spacers' horizontal policy is Fixed. The
// resize makes the width hold at once, without waiting for the next layout pass.
void MMGView::sizeSpacers(qreal height) {
    for (QGraphicsWidget *spacer : {leftSpacer_, rightSpacer_}) {
        spacer->setPreferredWidth(marginWidth_);
        spacer->resize(marginWidth_, height);
    }
}

// Takes a null configuration, as the constructor passes. The clock's font and colour come from the
// properties file, not from the configuration, which is kept for columns created later.
void MMGView::setLookAndFeel(ThemeConf *conf) {
    themeConf_ = conf;
    clock_->setFont(ScreenGeometryUtils::getFont(text(properties_, "time-text-font", ""), true));
    clock_->setTextColor(color(properties_, "time-text-font-color", "CCCCCC"));
}

// Nests two grids: the bar in row 0, and in row 1 a second grid of left spacer, scroll area and
// right spacer. The spacers are fixed in width, so the scroll area takes what remains between the
// margins.
void MMGView::createLayout() {
    initLayoutDefaults();
    mainLayout_ = new QGraphicsGridLayout;
    contentLayout_ = new QGraphicsGridLayout;
    clock_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    for (QGraphicsWidget *spacer : {leftSpacer_, rightSpacer_})
        spacer->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    sizeSpacers(leftSpacer_->size().height());
    contentLayout_->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    contentLayout_->setContentsMargins(0, 0, 0, 0);
    contentLayout_->setSpacing(0);
    contentLayout_->addItem(leftSpacer_, 0, 0);
    contentLayout_->addItem(scrollArea_, 0, 1);
    contentLayout_->addItem(rightSpacer_, 0, 2);
    mainLayout_->setSpacing(0);
    mainLayout_->setContentsMargins(0, 0, 0, 0);
    mainLayout_->addItem(topBar_, 0, 0);
    mainLayout_->addItem(contentLayout_, 1, 0);
    scrollArea_->setContentsMargins(0, 0, 0, 0);
    mainLayout_->setGeometry(geometry());
    // The view takes over the layout here, and the items in it become the view's children. The
    // scroll area was created without a parent and gets its owner this way.
    setLayout(mainLayout_);
    // Lays the items out now instead of at the next layout request, so their sizes are valid when
    // the constructor returns.
    mainLayout_->activate();
    update();
}

// Returns a new title without a parent, so the caller has to place it; initLayout() hands it to
// the bar. The fixed size is the same 110 by 58 theme units that the clock gets.
TitleGraphicsWidget *MMGView::createTitleWidget() {
    auto *title = new TitleGraphicsWidget;
    title->setFont(ScreenGeometryUtils::getFont(text(properties_, "title-text-font", "Arial, 32, 1, 0;"), true));
    title->setTextColor(color(properties_, "title-text-font-color", "CCCCCC"));
    title->setText(tr("videocatalog.title"));
    title->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    title->setPreferredSize(ScreenGeometryUtils::getWidthFor(110), ScreenGeometryUtils::getHeightFor(58));
    title->setObjectName(QStringLiteral("vemo-mmg-title-widget"));
    title->setFocusPolicy(Qt::NoFocus);
    return title;
}

// Deletes the old columns before looking at the group, so a null group simply empties the view.
// Columns follow the group's order.
void MMGView::setPlaylistGroup(PlaylistGroup *group) {
    reset();
    if (!group)
        return;
    for (int i = 0; i < group->getSize(); ++i) {
        PlaylistObject *playlist = group->getPlaylistAt(i);
        if (!playlist)
            continue;
        const int role = playlist->getPlaylistRole();
        // Playlists skipped here have no column, so a later playlistUpdated() or
        // setPlayingObject() for one of them finds no match.
        if (role == PlaylistObject::ROLE_RELATED || role == PlaylistObject::ROLE_SCHEDULED ||
            role == PlaylistObject::ROLE_RECORDINGS)
            continue;
        scrollArea_->addWidget(createPlaylistWidget(playlist));
    }
    // Runs after the loop because the row's limit depends on how many columns there are in the
    // end.
    sizeColumns(size().width());
    scrollArea_->update();
}

// Columns are a unit wide. When there are more than the row shows, the row ends at the right
// edge of the last one it shows whole, so that the next one starts past it instead of showing as a
// cut strip.
void MMGView::sizeColumns(qreal viewWidth) {
    // With a view 1280 wide, a margin of 50 and a unit of 220, 1180 / 220 gives 5 whole columns.
    // Six columns then limit the area to 1100, while five or fewer leave it unlimited. A unit
    // width of 0 yields 0 shown and no limit, which also avoids the division by zero.
    const int shown = unitWidth_ > 0 ? (int(viewWidth) - 2 * marginWidth_) / unitWidth_ : 0;
    scrollArea_->setMaximumWidth(shown > 0 && playlistWidgets_.size() > shown ? shown * unitWidth_ : QWIDGETSIZE_MAX);
    // Equal minimum and maximum pin each column to one unit, whatever its contents ask for.
    // as_const keeps the loop from detaching the list.
    for (PlaylistWidget *column : std::as_const(playlistWidgets_)) {
        column->setMaximumWidth(unitWidth_);
        column->setMinimumWidth(unitWidth_);
        column->resize(unitWidth_, column->height());
    }
    // Comes last, when the limit and the columns' widths are final.
    scrollArea_->updateWidth();
}

// Registers the new column in playlistWidgets_, and reset() deletes it from there. Putting it into
// the scroll area is left to the caller. A null playlist returns null and registers nothing.
PlaylistWidget *MMGView::createPlaylistWidget(PlaylistObject *playlist) {
    if (!playlist) {
        VEMO_ERR("createPlaylistWidget() - invalid playlist");
        return nullptr;
    }
    auto *column = new PlaylistWidget;
    column->setMaximumWidth(unitWidth_);
    column->setMinimumWidth(unitWidth_);
    column->setMinimumHeight(scrollArea_->getPreferredWidgetHeight());
    column->setCellHeight(cellHeight_);
    column->setPlaylist(playlist);
    playlistWidgets_.append(column);
    // Before the first setThemeConf() there is no configuration, and the column keeps its own
    // look.
    if (themeConf_)
        column->setLookAndFeel(themeConf_);
    column->setViewMode(PlaylistDelegate::PlaylistViewMode(viewMode_));
    connect(column, &PlaylistWidget::signal_tapGesture, this, &MMGView::slot_tapGesture);
    connect(column, &PlaylistWidget::signal_tapAndHoldGesture, this, &MMGView::slot_tapAndHoldGesture);
    // Slots run in the order they were connected, so the scroll area hears of a selection before
    // the view moves the focus and hides the card.
    connect(column, &PlaylistWidget::signal_selected, scrollArea_, &ScrollAreaWidget::slot_currentWidgetChanged);
    connect(column, &PlaylistWidget::signal_selected, this, &MMGView::slot_currentWidgetChanged);
    connect(column, &PlaylistWidget::signal_mouseMoved, this, &MMGView::slot_mouseMovedOnPlaylistWidget);
    connect(column, &PlaylistWidget::signal_mousePressed, this, &MMGView::slot_mousePressedOnPlaylistWidget);
    connect(column, &PlaylistWidget::signal_mouseReleased, this, &MMGView::slot_mouseReleasedOnPlaylistWidget);
    return column;
}

// Finds the column by the playlist's address and refills that one column, leaving its neighbours
// alone. The loop ends right after populate(), so it never continues over a list that the refill
// may have changed.
void MMGView::playlistUpdated(PlaylistObject *playlist) {
    if (!playlist) {
        VEMO_ERR("playlistUpdated() - invalid playlist");
        return;
    }
    if (playlist->getPlaylistRole() == PlaylistObject::ROLE_RELATED)
        return;
    for (PlaylistWidget *column : playlistWidgets_)
        if (column->getPlaylist() == playlist) {
            column->populate();
            return;
        }
}

// The scroll area is reset before the columns are deleted, and the playing marker is cleared
// because it points at one of them. Safe to repeat on an empty view.
void MMGView::reset() {
    scrollArea_->reset();
    playingWidget_ = nullptr;
    // Taken out of the member first: a column's deletion may reach code that walks them.
    const QList<PlaylistWidget *> columns = std::exchange(playlistWidgets_, {});
    qDeleteAll(columns);
}

void MMGView::addPlaylistGroup(PlaylistGroup *) { VEMO_ERR("addPlaylistGroup() NOT IMPLEMENTED"); }

void MMGView::removePlaylistGroup(PlaylistGroup *) { VEMO_ERR("removePlaylistGroup() NOT IMPLEMENTED"); }

// A null playlist or clip, or a related playlist, leaves the present marker as it is, because
// these checks come before anything is cleared.
void MMGView::setPlayingObject(PlaylistObject *playlist, ClipObject *clip) {
    if (!playlist) {
        VEMO_ERR("setPlayingObject() - invalid playlist");
        return;
    }
    if (!clip) {
        VEMO_ERR("setPlayingObject() - invalid clip");
        return;
    }
    if (playlist->getPlaylistRole() == PlaylistObject::ROLE_RELATED)
        return;
    // Clearing has to come before the new marker is set. When both clips are in the same column,
    // clearing afterwards would wipe the new marker.
    if (playingWidget_)
        playingWidget_->resetPlayingObject();
    for (PlaylistWidget *column : playlistWidgets_)
        if (column->getPlaylist() == playlist) {
            column->setPlayingObject(clip);
            playingWidget_ = column;
            return;
        }
}

void MMGView::handlePlaybackStop() {
    if (playingWidget_) {
        playingWidget_->resetPlayingObject();
        playingWidget_ = nullptr;
    }
}

// The button announces the mode that the next click brings, not the current one. In description
// mode the rows use the description height, while the button shows the label and icon for preview;
// preview leads to list, and list to description.
void MMGView::setViewMode(PlaylistDelegate::PlaylistViewMode mode) {
    struct Look {
        int cellHeight;
        const char *label;
        const QIcon *icon;
    };
    // Stays empty for a value outside the three modes. Cell height and button then keep their
    // state, while viewMode_ and the columns still take the value.
    std::optional<Look> look;
    switch (mode) {
    case PlaylistDelegate::ListMode:
        // QT_TR_NOOP only marks the text for the translation tools; the tr() call further down
        // translates it.
        look = Look{listCellHeight_, QT_TR_NOOP("videocatalog.viewmode.description"), &descriptionViewIcon_};
        break;
    case PlaylistDelegate::DescriptionMode:
        look = Look{descriptionCellHeight_, QT_TR_NOOP("videocatalog.viewmode.preview"), &previewIcon_};
        break;
    case PlaylistDelegate::PreviewMode:
        look = Look{previewCellHeight_, QT_TR_NOOP("videocatalog.viewmode.list"), &listViewIcon_};
        break;
    }
    if (look) {
        cellHeight_ = look->cellHeight;
        viewModeButton_->setText(tr(look->label));
        viewModeButton_->setIcon(*look->icon);
    }
    viewMode_ = mode;
    // The focus is noted before the columns change their rows and is given back afterwards, since
    // the change may move it.
    QWidget *noted = scrollArea_->getFocusWidget();
    for (PlaylistWidget *column : playlistWidgets_) {
        column->setViewMode(mode);
        column->updateCellHeight(cellHeight_);
    }
    if (noted)
        scrollArea_->setFocusToWidget(noted, false);
}

// The first column works out which mode follows, and setViewMode() spreads it to the others.
// Without columns the click has no effect.
void MMGView::slot_toggleClipItemViewMode(bool) {
    if (playlistWidgets_.isEmpty())
        return;
    PlaylistWidget *first = playlistWidgets_.first();
    first->setNextViewMode();
    setViewMode(first->getViewMode());
}

// Writes nothing itself: the mode goes out as a number under the shared key, for a receiver to
// store.
void MMGView::saveSettings() { emit signal_saveSettings(REGISTRY_ID_VIEW_MODE, viewMode_); }

void MMGView::restoreSettings(QSettings *settings) {
    if (!settings) {
        VEMO_ERR("invalid settings");
        return;
    }
    // The INI store gives text back; what is no number reads 0.
    viewMode_ = settings->value(REGISTRY_ID_VIEW_MODE, PlaylistDelegate::PreviewMode).toInt();
    setViewMode(PlaylistDelegate::PlaylistViewMode(viewMode_));
}

// Unit width and margin are read again first, as both sizing helpers work from them. The new size
// comes from the event, and the bar follows in width only.
void MMGView::resizeEvent(QGraphicsSceneResizeEvent *event) {
    const QSizeF size = event->newSize();
    topBar_->resize(size.width(), topBar_->size().height());
    unitWidth_ = ScreenGeometryUtils::getDefaultUnitWidth();
    marginWidth_ = gridMarginWidth();
    sizeSpacers(size.height());
    sizeColumns(size.width());
    View::resizeEvent(event);
}

void MMGView::paint(QPainter *painter, const QStyleOptionGraphicsItem *, QWidget *) { paintLayoutDefaults(painter); }

// Navigation.

PlaylistWidget *MMGView::focusedColumn() const {
    // Compares addresses, so the result is null when nothing has the focus or when the focused
    // widget is not one of the columns.
    QWidget *focused = scrollArea_->getFocusWidget();
    for (PlaylistWidget *column : playlistWidgets_)
        if (column == focused)
            return column;
    return nullptr;
}

// Accepts only a TextIconButton; null or another bar widget changes nothing. The bar's own record,
// Qt's keyboard focus and the view's flag are set together, and the scroll area gives up its focus
// so that only one side appears active.
void MMGView::focusBarWidget(QGraphicsWidget *widget) {
    auto *button = dynamic_cast<TextIconButton *>(widget);
    if (!button)
        return;
    topBar_->setFocusToWidget(button);
    button->setFocus(Qt::TabFocusReason);
    setFocused(true);
    scrollArea_->clearFocus();
}

// The bar's record must be dropped first, because the navigation methods send keys to the bar as
// long as it names a widget. The column focused earlier is then focused again.
void MMGView::focusColumns() {
    topBar_->resetFocus();
    scrollArea_->setFocus(Qt::OtherFocusReason);
    scrollArea_->setFocusToWidget(scrollArea_->getFocusWidget(), true);
}

// Inside the bar the card stays as it is; moving between columns hides it first, since it belongs
// to the column being left.
void MMGView::moveLeft() {
    if (topBar_->getFocusedWidget()) {
        topBar_->focusPrevious();
        return;
    }
    emit signal_hideCard();
    scrollArea_->focusPrevious();
}

void MMGView::moveRight() {
    if (topBar_->getFocusedWidget()) {
        topBar_->focusNext();
        return;
    }
    emit signal_hideCard();
    scrollArea_->focusNext();
}

void MMGView::focusPrevious() {
    auto *list = qobject_cast<QListWidget *>(scrollArea_->getFocusProxyWidget());
    if (!list)
        return;
    // currentRow() is -1 when the list has no current row, so an empty list hands the focus up to
    // the bar just as row 0 does.
    if (list->currentRow() <= 0 && !topBar_->getFocusedWidget()) {
        focusBarWidget(topBar_->getInitialWidget());
        return;
    }
    sendListKey(list, Qt::Key_Up, "7");
    emit signal_hideCard();
}

// Leaving the bar uses up the key: the first press returns to the columns, and the row moves only
// with the next one.
void MMGView::focusNext() {
    if (topBar_->getFocusedWidget()) {
        focusColumns();
        return;
    }
    if (QWidget *proxy = scrollArea_->getFocusProxyWidget()) {
        sendListKey(proxy, Qt::Key_Down, "7");
        emit signal_hideCard();
    }
}

void MMGView::pageUp() {
    if (QWidget *proxy = scrollArea_->getFocusProxyWidget()) {
        sendListKey(proxy, Qt::Key_PageUp, "6");
        emit signal_hideCard();
    }
}

void MMGView::pageDown() {
    if (QWidget *proxy = scrollArea_->getFocusProxyWidget()) {
        sendListKey(proxy, Qt::Key_PageDown, "7");
        emit signal_hideCard();
    }
}

void MMGView::setInitialFocus() {
    if (!playlistWidgets_.isEmpty())
        scrollArea_->setFocusToWidget(playlistWidgets_.first(), true);
}

// The columns must have the focus back before focusedColumn() is asked which of them should
// restore its selection.
void MMGView::restoreFocus() {
    focusColumns();
    if (PlaylistWidget *column = focusedColumn())
        column->restoreSelection();
}

// A row that cannot be played serves as a request to the column to load more content.
void MMGView::itemSelected() {
    PlaylistWidget *column = focusedColumn();
    if (!column)
        return;
    if (column->playableItemSelected())
        emit signal_play(column->getSelectedClip());
    else
        column->tryRequestMoreContent();
}

// The bar's record alone is not enough; the button must hold the real keyboard focus too,
// otherwise the action goes to the selected row. There a playable item opens its card, whereas
// itemSelected() plays it.
void MMGView::invokeActionOnSelectedItem() {
    auto *button = dynamic_cast<TextIconButton *>(topBar_->getFocusedWidget());
    if (button && button->hasFocus()) {
        button->click();
        // The click may have moved the focus, as switching the mode gives it back to a column, so
        // the button takes it again for the next press.
        focusBarWidget(button);
        return;
    }
    PlaylistWidget *column = focusedColumn();
    if (!column)
        return;
    if (column->playableItemSelected())
        invokeCardOnSelected();
    else
        column->tryRequestMoreContent();
}

void MMGView::invokeCardOnSelected() {
    // Reuses the tap-and-hold path. The empty rectangle does no harm, because that slot works out
    // the position from the column itself.
    if (PlaylistWidget *column = focusedColumn())
        slot_tapAndHoldGesture(column->getPlaylist(), column->getSelectedClip(), QRectF(), column);
}

// Goes through the button, as do the next two methods, so a key takes the same route as a mouse
// click.
void MMGView::toggleView() { viewModeButton_->click(); }

void MMGView::openSearchView() { searchButton_->click(); }

void MMGView::closeView() { backButton_->click(); }

void MMGView::slot_searchButtonClicked(bool) {
    emit signal_hideCard();
    emit signal_searchButtonClicked();
}

void MMGView::slot_backButtonClicked(bool) {
    emit signal_hideCard();
    emit signal_backButtonClicked();
}

// A selection made in a column ends the bar's focus, so the following keys go to the columns.
void MMGView::slot_currentWidgetChanged(QWidget *) {
    topBar_->resetFocus();
    scrollArea_->setFocus(Qt::OtherFocusReason);
    emit signal_hideCard();
}

void MMGView::slot_tapAndHoldGesture(MediaList *list, MediaObject *object, QRectF, PlaylistWidget *column) {
    if (!column)
        return;
    // Turns the column's place in the scrolled row into its visible place. A column at x 660 and
    // 220 wide, scrolled by 440, gives a rectangle from 220 to 440. The left margin is not
    // included; the receiver has to add it.
    const QRectF rect(column->x() - scrollArea_->getHorizontalScrollValue(), column->y(), column->width(),
                      column->height());
    emit signal_showCard(list, object, rect);
}

void MMGView::slot_tapGesture(MediaObject *object) {
    // The end of a swipe plays nothing.
    if (scrollArea_->isScrolling() || scrollArea_->isAboutToScroll())
        return;
    // A null object fails both casts and plays nothing.
    if (auto *clip = qobject_cast<ClipObject *>(object))
        emit signal_play(clip);
    else if (auto *playlist = qobject_cast<PlaylistObject *>(object))
        emit signal_play(playlist);
}

// Hands the column's mouse events to the scroll area, so that a drag beginning on a column can
// scroll the row. sendEvent() delivers at once and leaves ownership of the event with the caller.
void MMGView::forwardMouse(QMouseEvent *event) {
    if (event)
        QCoreApplication::sendEvent(scrollArea_->getScrollArea(), event);
}

void MMGView::slot_mouseMovedOnPlaylistWidget(QMouseEvent *event) { forwardMouse(event); }

void MMGView::slot_mousePressedOnPlaylistWidget(QMouseEvent *event) { forwardMouse(event); }

void MMGView::slot_mouseReleasedOnPlaylistWidget(QMouseEvent *event) { forwardMouse(event); }

// Events that carry no wheel step go to the base class. A wheel step is consumed even where no
// column lies under the pointer.
bool MMGView::event(QEvent *event) {
    const std::optional<WheelStep> step = wheelStep(event);
    if (!step)
        return View::event(event);
    // Wheel steps arrive in two unrelated event classes, so the type must be checked before the
    // cast. The position is then mapped from the view to the scroll area.
    const QPointF at = event->type() == QEvent::GraphicsSceneWheel
                           ? static_cast<QGraphicsSceneWheelEvent *>(event)->pos()
                           : static_cast<QWheelEvent *>(event)->position();
    QWidget *column = scrollArea_->widgetAt(scrollArea_->mapFromItem(this, at).toPoint());
    if (!column)
        return true;
    if (step->orientation == Qt::Vertical) {
        // The column under the pointer gets the focus first, because the key goes to whichever
        // list the scroll area's focus stands for. One event moves one step, however large its
        // delta.
        scrollArea_->setFocusToWidget(column, true);
        const bool up = step->delta > 0;
        sendListKey(scrollArea_->getFocusProxyWidget(), up ? Qt::Key_Up : Qt::Key_Down, up ? "6" : "7");
    } else if (step->delta > 0) {
        scrollArea_->scrollToNextPage();
    } else {
        scrollArea_->scrollToPreviousPage();
    }
    return true;
}
