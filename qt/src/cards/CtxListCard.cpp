#include "cards/CtxListCard.h"

#include <QGraphicsGridLayout>
#include <QGraphicsProxyWidget>
#include <QLabel>
#include <QListWidget>

#include "ThemeReader/Properties.h"
#include "ThemeReader/ThemeHandler.h"
#include "ThemeReader/VariableHandler.h"
#include "Utils/ScreenGeometryUtils.h"
#include "pictures/PictureStore.h"
#include "pictures/SvgTool.h"
#include "cards/ViewBarButtonFactory.h"
#include "widgets/Action.h"
#include "widgets/KineticScroller.h"
#include "widgets/TextIconButton.h"
#include "widgets/UITextArea.h"
#include "widgets/ZRGraphicsWidget.h"

namespace {
constexpr int kArrowSize = 17;
constexpr int kRowHeight = 44;

QString prefixed(const char *prefix, const char *suffix) { return QLatin1String(prefix) + QLatin1String(suffix); }

// An arrow row the grid does not hold: its fillers and icon belong to nobody else.
void discardLooseRow(QGraphicsGridLayout *row) {
    if (!row || row->parentLayoutItem())
        return;
    QList<QGraphicsLayoutItem *> items;
    for (int i = 0; i < row->count(); ++i)
        items << row->itemAt(i);
    delete row;
    for (QGraphicsLayoutItem *item : items)
        delete item->graphicsItem();
}
} // namespace

CtxListCard::CtxListCard(const ListCardVariant &variant, QGraphicsWidget *parent)
    : CtxAbstractCard(parent),
      variant_(variant),
      properties_(ThemeHandler::getInstance()->getPropertiesFile(QStringLiteral("ctxrelatedcontentcard.properties"))) {
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    if (parent) {
        resize(parent->size());
        // A grid on the card itself would shrink it to the grid's own size.
        if (variant_.layoutOnCard)
            setPreferredSize(parent->size());
    }
    if (variant_.deleteOnClose)
        setAttribute(Qt::WA_DeleteOnClose);
}

CtxListCard::~CtxListCard() {
    // Rows first: the items of a card may still hold downloads that report to them.
    if (list_)
        list_->clear();
    discardLooseRow(upArrow_);
    discardLooseRow(downArrow_);
}

void CtxListCard::build() {
    createLayout();
    initializeLayout();
    setCacheMode(ScreenGeometryUtils::getItemsCacheMode(), QSize());
}

QString CtxListCard::themeFolder() {
    return VariableHandler::getInstance()->getVariable(QStringLiteral("MIBU_SYS_VARIABLE_THEME_PATH"), true).toString();
}

QGraphicsGridLayout *CtxListCard::createArrowSpacerLayout(const QString &iconFile, const QString &iconName) const {
    const QSize arrow(kArrowSize, kArrowSize);
    auto *label = new QLabel;
    label->setObjectName(prefixed(variant_.namePrefix, "-IconWidget"));
    pictures::keepShown(label, QStringLiteral("arrow"), [label, file = themeFolder() + iconFile, iconName, arrow] {
        label->setPixmap(SvgTool::getInstance()->getIconPixmap(file, iconName, arrow));
    });
    label->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);

    auto *iconProxy = new QGraphicsProxyWidget;
    iconProxy->setWidget(label);
    iconProxy->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Fixed);
    iconProxy->setPreferredHeight(kArrowSize);
    iconProxy->resize(size().width(), kArrowSize);

    auto filler = [] {
        auto *widget = new QGraphicsWidget;
        widget->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Fixed);
        widget->setPreferredHeight(kArrowSize);
        return widget;
    };
    auto *row = new QGraphicsGridLayout;
    row->addItem(filler(), 0, 0, Qt::AlignTop | Qt::AlignHCenter);
    row->addItem(iconProxy, 0, 1, Qt::AlignJustify);
    row->addItem(filler(), 0, 2, Qt::AlignTop | Qt::AlignHCenter);
    row->setHorizontalSpacing(70);
    row->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::MinimumExpanding);
    return row;
}

void CtxListCard::createLayout() {
    listProxy_ = new QGraphicsProxyWidget(this);
    mainLayout_ = new QGraphicsGridLayout;

    list_ = new QListWidget;
    list_->setObjectName(prefixed(variant_.namePrefix, "-ListWidget"));
    scroller_ = new KineticScroller(this);
    scroller_->setScrollable(list_);

    container_ = new ZRGraphicsWidget(this);
    container_->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Fixed);

    auto button = [this](const char *label) {
        TextIconButton *made = variant_.factoryButtons
                                   ? ViewBarButtonFactory::getButton(ButtonBase::BUTTON_DIALOG, this)
                                   : new TextIconButton(QString(), QString(), this);
        made->setText(metaObject()->tr(label, nullptr));
        made->show();
        return made;
    };
    okButton_ = button(variant_.okLabel);
    backButton_ = button(variant_.backLabel);
    okButton_->setVisible(variant_.okShown);

    upArrow_ = createArrowSpacerLayout(QLatin1String(variant_.arrowSheet), QStringLiteral("icon_arrow_up"));
    downArrow_ = createArrowSpacerLayout(QLatin1String(variant_.arrowSheet), QStringLiteral("icon_arrow_down"));

    topSpacer_ = new QGraphicsWidget(this);
    header_ = createHeader();
}

QGraphicsLayoutItem *CtxListCard::createHeader() {
    headerArea_ = new UITextArea(this);
    subheaderArea_ = new UITextArea(this);
    subheaderArea_->hide();
    return headerArea_;
}

void CtxListCard::styleHeader() {
    if (!headerArea_)
        return;
    headerArea_->setFont(headerFont_, headerColour_);
    const QFont subheaderFont = ScreenGeometryUtils::getFont(
        QString::fromStdString(properties_->getString("subheader-font", "Arial, 18, 0, 0;")), true);
    const QColor subheaderColour = ScreenGeometryUtils::createColorFromRGBHex(
        QString::fromStdString(properties_->getString("subheader-font-color", "E6E6E6")), QColor(0, 0, 0));
    subheaderArea_->setFont(subheaderFont, subheaderColour);
}

void CtxListCard::initializeLayout() {
    const int buttonWidth = static_cast<int>(ScreenGeometryUtils::getWidthFor(100));
    const int buttonHeight = static_cast<int>(ScreenGeometryUtils::getHeightFor(42));
    const QFont buttonFont = ScreenGeometryUtils::getFont(
        QString::fromStdString(properties_->getString("button-text-font", "Arial,15,0,0")), true);
    for (TextIconButton *button : {okButton_, backButton_}) {
        button->setFont(buttonFont);
        button->setStyleName(prefixed(variant_.namePrefix, "-Button"));
        button->resize(buttonWidth, buttonHeight);
    }

    mainLayout_->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::MinimumExpanding);
    if (variant_.layoutWidthIsCardWidth)
        mainLayout_->setPreferredWidth(size().width());

    topSpacer_->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Fixed);
    topSpacer_->setPreferredHeight(static_cast<int>(
        ScreenGeometryUtils::getHeightFor(properties_->getInt("top-spacer-size", 13, theme_range::length))));

    headerFont_ = ScreenGeometryUtils::getFont(
        QString::fromStdString(properties_->getString("header-font", variant_.headerFontDefault)), true);
    headerFont_.setBold(true);
    headerColour_ = ScreenGeometryUtils::createColorFromRGBHex(
        QString::fromStdString(properties_->getString("header-font-color", variant_.headerColourDefault)),
        QColor(0, 0, 0));
    styleHeader();

    list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list_->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    list_->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    list_->setAutoScroll(false);
    list_->setIconSize(QSize(40, 40));
    if (variant_.listWithoutFocus) {
        list_->setTabKeyNavigation(false);
        list_->setFocusPolicy(Qt::NoFocus);
    }

    listProxy_->setSizePolicy(QSizePolicy::MinimumExpanding, QSizePolicy::Fixed);
    listProxy_->setPreferredHeight(variant_.listHeight);
    if (variant_.listWidthLimited) {
        // As wide as the card allows: the grid's columns hold fixed buttons and would keep a
        // list of its own preferred width narrow.
        qreal left = 0, top = 0, right = 0, bottom = 0;
        mainLayout_->getContentsMargins(&left, &top, &right, &bottom);
        const qreal width = size().width() - left - right;
        if (width > 0) {
            listProxy_->setMaximumWidth(width);
            listProxy_->setPreferredWidth(width);
        }
    }

    const int rowHeight = static_cast<int>(
        ScreenGeometryUtils::getHeightFor(properties_->getInt("button-height", 42, theme_range::length)));
    for (TextIconButton *button : {okButton_, backButton_}) {
        button->setPreferredHeight(rowHeight);
        button->setMinimumHeight(rowHeight);
    }
    if (listProxy_->widget() != list_)
        listProxy_->setWidget(list_);

    placeRows();

    mainLayout_->setGeometry(QRectF(QPointF(0, 0), size()));
    if (variant_.layoutOnCard) {
        if (layout() != mainLayout_)
            setLayout(mainLayout_);
    } else {
        if (container_->layout() != mainLayout_)
            container_->setLayout(mainLayout_);
        container_->setGeometry(QRectF(QPointF(0, 0), size()));
        container_->resize(size());
    }
    mainLayout_->setHorizontalSpacing(32);

    // Unique connections: a layout built again never doubles them.
    connect(okButton_, &ButtonBase::clicked, this, &CtxListCard::slot_okButtonClicked, Qt::UniqueConnection);
    connect(backButton_, &ButtonBase::clicked, this, &CtxListCard::slot_cancelButtonClicked, Qt::UniqueConnection);
    connect(list_, &QListWidget::itemClicked, this, &CtxListCard::itemClicked, Qt::UniqueConnection);

    if (variant_.layoutOnCard) {
        mainLayout_->invalidate();
        mainLayout_->activate();
    }
    finishLayout();
}

void CtxListCard::placeRows() {
    while (mainLayout_->count() > 0)
        mainLayout_->removeAt(0);
    const Qt::Alignment alignment = Qt::AlignTop | Qt::AlignHCenter;
    int row = 0;
    auto place = [&](QGraphicsLayoutItem *item) { mainLayout_->addItem(item, row++, 0, 1, 2, alignment); };
    place(topSpacer_);
    place(header_);
    if (variant_.arrowsPlaced)
        place(upArrow_);
    place(listProxy_);
    if (variant_.arrowsPlaced)
        place(downArrow_);
    mainLayout_->addItem(okButton_, row, 0, alignment);
    mainLayout_->addItem(backButton_, row, 1, alignment);
}

int CtxListCard::rowOf(const QGraphicsLayoutItem *item) const {
    for (int row = 0; row < mainLayout_->rowCount(); ++row)
        for (int column = 0; column < mainLayout_->columnCount(); ++column)
            if (mainLayout_->itemAt(row, column) == item)
                return row;
    return -1;
}

void CtxListCard::updateContents() {
    initializeLayout();
    update();
}

void CtxListCard::handleAction(Action *action) {
    if (!action || action->getSender() == this)
        return;
    switch (action->getAction()) {
    case Action::BACK:
        backButton_->click();
        break;
    case Action::UP:
        if (list_->currentRow() > 0)
            list_->setCurrentRow(list_->currentRow() - 1);
        break;
    case Action::DOWN:
        if (list_->currentRow() < list_->count() - 1)
            list_->setCurrentRow(list_->currentRow() + 1);
        break;
    case Action::ENTER:
        okButton_->click();
        break;
    default:
        return;
    }
    action->setAction(Action::NONE);
}

void CtxListCard::reset() { list_->clear(); }

void CtxListCard::styleRow(QListWidgetItem *row, bool boldFont, bool withSize) const {
    QFont font = ScreenGeometryUtils::getFont(
        QString::fromStdString(properties_->getString("item-font", "Arial, 15, 0, 0;")), true);
    if (boldFont)
        font.setBold(true);
    row->setFont(font);
    row->setForeground(QBrush(ScreenGeometryUtils::createColorFromRGBHex(
        QString::fromStdString(properties_->getString("item-font-color", "CCCCCC")), QColor(0, 0, 0))));
    if (withSize)
        row->setSizeHint(QSize(list_->width(), kRowHeight));
}
