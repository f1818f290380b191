// The card on which the user picks the network receiver to watch among those found on the local
// network: a header that tells how many were found, one row per name, Select (shown once a row
// was clicked) and Cancel.
#pragma once

#include <QString>
#include <QStringList>

#include "cards/CtxListCard.h"

class CtxWifiReceiverCard : public CtxListCard {
    Q_OBJECT
public:
    explicit CtxWifiReceiverCard(QGraphicsWidget *parent = nullptr);

    // Replaces the rows with the names, in their order, as they come. The choice goes with the
    // old rows: Select is hidden again until a new row is clicked.
    void setReceiverNames(QStringList names);
    // The name of the row clicked last; empty when none was clicked since the last fill.
    QString chosenName() const { return chosen_; }

public slots:
    // Emits the chosen name; nothing without one.
    void slot_okButtonClicked(bool checked) override;
    void slot_cancelButtonClicked(bool checked) override;
    void slot_receiverItemClicked(QListWidgetItem *item);

signals:
    void signal_receiverSelected(QString receiverName);

protected:
    void itemClicked(QListWidgetItem *item) override { slot_receiverItemClicked(item); }

private:
    QString chosen_;
    bool hasChoice_ = false;
};
