// The frame of the cards that show a vertical list: a top spacer, a header, an up-arrow row, the
// list, a down-arrow row and a row of two buttons (OK on the left, back on the right), laid out
// in one grid and themed from "ctxrelatedcontentcard.properties". The user walks the list with
// up and down, confirms with enter and leaves with back. What differs between the cards is data
// (ListCardVariant); each card adds its header, its rows and what its buttons do.
#pragma once

#include <QColor>
#include <QFont>

#include "cards/CtxAbstractCard.h"

class KineticScroller;
class Properties;
class QGraphicsGridLayout;
class QGraphicsLayoutItem;
class QGraphicsProxyWidget;
class QListWidget;
class QListWidgetItem;
class TextIconButton;
class UITextArea;
class ZRGraphicsWidget;

struct ListCardVariant {
    // Object names are this followed by "-ListWidget", "-Button", "-IconWidget".
    const char *namePrefix;
    int typeId;
    // Relative to the theme folder.
    const char *arrowSheet;
    bool arrowsPlaced;
    // Buttons from the button factory (a themed text button) or plain text buttons.
    bool factoryButtons;
    const char *okLabel;
    bool okShown;
    const char *backLabel;
    int listHeight;
    // The list is no wider than the card.
    bool listWidthLimited;
    // The list never takes the keyboard focus; up, down and enter reach it as actions only.
    bool listWithoutFocus;
    bool layoutWidthIsCardWidth;
    // The grid lays out the card itself rather than a container on it.
    bool layoutOnCard;
    bool deleteOnClose;
    // The header text area and its subheader (both cards that show a text header).
    bool textHeader;
    const char *headerFontDefault;
    const char *headerColourDefault;
};

class CtxListCard : public CtxAbstractCard {
    Q_OBJECT
public:
    ~CtxListCard() override;

    void createLayout() override;
    // Applies the theme and builds the grid again; it may run any number of times.
    void initializeLayout() override;
    // initializeLayout() again, then a repaint.
    void updateContents() override;
    int getCardTypeId() override { return variant_.typeId; }
    // Up and down move the current row within the list, enter clicks OK (also while it is
    // hidden), back clicks back; each is consumed. Actions of the card's own and other codes are
    // left to its controller.
    void handleAction(Action *action) override;
    // Empties the list.
    virtual void reset();

    // A row of the arrow icon centred between two fillers, 17 pixels high.
    QGraphicsGridLayout *createArrowSpacerLayout(const QString &iconFile, const QString &iconName) const;

    QListWidget *getList() const { return list_; }
    TextIconButton *getOkButton() const { return okButton_; }
    TextIconButton *getBackButton() const { return backButton_; }
    QGraphicsProxyWidget *getListProxy() const { return listProxy_; }
    QGraphicsGridLayout *getMainLayout() const { return mainLayout_; }
    UITextArea *getHeaderArea() const { return headerArea_; }
    UITextArea *getSubheaderArea() const { return subheaderArea_; }
    QFont getHeaderFont() const { return headerFont_; }
    QColor getHeaderColor() const { return headerColour_; }
    // Places of the frame's rows in the grid, -1 for one not placed.
    int rowOf(const QGraphicsLayoutItem *item) const;
    QGraphicsGridLayout *getUpArrowRow() const { return upArrow_; }
    QGraphicsGridLayout *getDownArrowRow() const { return downArrow_; }

public slots:
    virtual void slot_okButtonClicked(bool checked) = 0;
    virtual void slot_cancelButtonClicked(bool checked) = 0;

signals:
    void signal_cancelButtonClicked();

protected:
    // The concrete card's constructor calls build() once its own members are set.
    CtxListCard(const ListCardVariant &variant, QGraphicsWidget *parent);
    void build();

    // The list's itemClicked.
    virtual void itemClicked(QListWidgetItem *item) = 0;
    // The header row; the text header unless a card has its own.
    virtual QGraphicsLayoutItem *createHeader();
    virtual void styleHeader();
    // The card's own steps after the grid is built.
    virtual void finishLayout() {}

    // A row's look, read from the theme for each row: font and text colour; with `withSize` also
    // the list's present width by 44.
    void styleRow(QListWidgetItem *row, bool boldFont, bool withSize) const;
    // The theme folder as the variable store holds it.
    static QString themeFolder();
    Properties *properties() const { return properties_; }

private:
    void placeRows();

    const ListCardVariant &variant_;
    Properties *properties_;
    QGraphicsGridLayout *mainLayout_ = nullptr;
    ZRGraphicsWidget *container_ = nullptr;
    QListWidget *list_ = nullptr;
    KineticScroller *scroller_ = nullptr;
    QGraphicsProxyWidget *listProxy_ = nullptr;
    TextIconButton *okButton_ = nullptr;
    TextIconButton *backButton_ = nullptr;
    QGraphicsWidget *topSpacer_ = nullptr;
    QGraphicsGridLayout *upArrow_ = nullptr;
    QGraphicsGridLayout *downArrow_ = nullptr;
    bool arrowsInGrid_ = false;
    QGraphicsLayoutItem *header_ = nullptr;
    UITextArea *headerArea_ = nullptr;
    UITextArea *subheaderArea_ = nullptr;
    QFont headerFont_;
    QColor headerColour_;
};
