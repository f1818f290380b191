// The card that tells the user something: a header line an alert icon may precede, a subheader
// line, a message block and a row with an OK and a Cancel button. Each setContent chooses the
// texts, the icon and the buttons anew. OK answers true, Cancel false; with neither button
// shown, a click anywhere on the card reports a click. The card does not grow with its texts:
// message text beyond the block's themed height is cut.
#pragma once

#include <QColor>
#include <QFont>
#include <QString>

#include "cards/CtxAbstractCard.h"

class ButtonBase;
class Properties;
class QGraphicsGridLayout;
class QGraphicsPixmapItem;
class QGraphicsProxyWidget;
class QTextBrowser;
class UITextArea;

class CtxNotificationCard : public CtxAbstractCard {
    Q_OBJECT
public:
    // Takes the parent's present size.
    explicit CtxNotificationCard(QGraphicsWidget *parent = nullptr);
    ~CtxNotificationCard() override;

    // The message block shows markup. Text from outside the program (programme titles, messages
    // of other services, recorder errors) goes through this first: it is then shown character
    // for character and loads nothing.
    static QString messageFromOutsideText(const QString &text);

    // Note the order: Cancel before OK. Empty button texts give the translated defaults.
    void setContent(QString header, QString subheader, QString message, bool showCancel, bool showOk, bool showIcon,
                    QString cancelText, QString okText);

    void createLayout() override;
    // Reads the theme again and places every item in its cell; hides the button row.
    void initializeLayout() override;
    // Runs initializeLayout(), then shows the stored content again.
    void updateContents() override;
    int getCardTypeId() override { return NotificationCardType; }

    ButtonBase *getOkButton() const { return okButton_; }
    ButtonBase *getCancelButton() const { return cancelButton_; }
    UITextArea *getHeaderArea() const { return headerArea_; }
    UITextArea *getSubheaderArea() const { return subheaderArea_; }
    QTextBrowser *getMessageArea() const { return messageArea_; }
    QGraphicsProxyWidget *getMessageBlock() const { return messageProxy_; }
    QGraphicsWidget *getIconWidget() const { return iconWidget_; }
    QGraphicsGridLayout *getHeaderLayout() const { return headerLayout_; }
    QGraphicsWidget *getButtonRow() const { return buttonWidget_; }
    QGraphicsGridLayout *getMainLayout() const { return mainLayout_; }

public slots:
    void slot_okButtonClicked();
    void slot_cancelButtonClicked();

signals:
    void signal_notificationResponse(bool response);
    // A click on a card that shows no button.
    void signal_clicked();

protected:
    void mouseReleaseEvent(QGraphicsSceneMouseEvent *event) override;

private:
    Properties *properties_ = nullptr;
    QGraphicsWidget *contentWidget_ = nullptr;
    QGraphicsGridLayout *mainLayout_ = nullptr;
    QGraphicsWidget *topSpacer_ = nullptr;
    QGraphicsWidget *subSpacer_ = nullptr;
    QGraphicsWidget *fillSpacer_ = nullptr;
    QGraphicsWidget *bottomSpacer_ = nullptr;
    int margin_ = 4;
    // Without a parent until first shown, when the header row takes it.
    QGraphicsWidget *iconWidget_ = nullptr;
    UITextArea *headerArea_ = nullptr;
    QColor headerColor_;
    QFont headerFont_;
    QGraphicsWidget *headerWidget_ = nullptr;
    QGraphicsGridLayout *headerLayout_ = nullptr;
    UITextArea *subheaderArea_ = nullptr;
    QColor subheaderColor_;
    QFont subheaderFont_;
    QTextBrowser *messageArea_ = nullptr;
    QColor messageColor_;
    QFont messageFont_;
    int messageAreaHeight_ = 216;
    QGraphicsProxyWidget *messageProxy_ = nullptr;
    QGraphicsWidget *buttonWidget_ = nullptr;
    QGraphicsGridLayout *buttonLayout_ = nullptr;
    ButtonBase *okButton_ = nullptr;
    ButtonBase *cancelButton_ = nullptr;
    bool iconVisible_ = false;
    QString header_;
    QString subheader_;
    QString message_;
    bool okVisible_ = false;
    bool cancelVisible_ = false;
    QString okText_;
    QString cancelText_;
};
