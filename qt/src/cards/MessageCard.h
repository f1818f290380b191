// A modal question card: header, subheader and message, an OK and a cancel button and an
// icon. exec() is non-zero when the user accepted with OK and 0 when the user cancelled.
//
// So far a plain dialog; the card framework gives it the cards' look.
#pragma once

#include <QDialog>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QString>
#include <QVBoxLayout>

class MessageCard : public QDialog {
    Q_OBJECT
public:
    explicit MessageCard(QWidget *parent = nullptr)
        : QDialog(parent),
          header_(new QLabel(this)),
          subheader_(new QLabel(this)),
          message_(new QLabel(this)),
          buttons_(new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this)) {
        setModal(true);
        auto *layout = new QVBoxLayout(this);
        // The message names recordings and channels as broadcast: never read as markup.
        for (QLabel *label : {header_, subheader_, message_}) {
            label->setTextFormat(Qt::PlainText);
            layout->addWidget(label);
        }
        layout->addWidget(buttons_);
        connect(buttons_, &QDialogButtonBox::accepted, this, &QDialog::accept);
        connect(buttons_, &QDialogButtonBox::rejected, this, &QDialog::reject);
    }

    // An empty button text keeps the button's default text.
    virtual void setContent(QString header, QString subheader, QString message, bool showCancel, bool showOk,
                            bool showIcon, QString cancelText, QString okText) {
        (void)showIcon;
        header_->setText(header);
        subheader_->setText(subheader);
        message_->setText(message);
        QPushButton *cancel = buttons_->button(QDialogButtonBox::Cancel);
        QPushButton *ok = buttons_->button(QDialogButtonBox::Ok);
        cancel->setVisible(showCancel);
        ok->setVisible(showOk);
        if (!cancelText.isEmpty())
            cancel->setText(cancelText);
        if (!okText.isEmpty())
            ok->setText(okText);
    }

private:
    QLabel *header_;
    QLabel *subheader_;
    QLabel *message_;
    QDialogButtonBox *buttons_;
};
