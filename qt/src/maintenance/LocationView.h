// The introduction's page on which the user picks the country whose channel plan the first
// channel search uses, or "Full Scan": an instruction line above a table of flags and country
// names, always with "Full Scan" in the first cell. The arrow keys move the selection with
// wrap-around once a receiver is present; the frame's right button confirms the choice, which
// goes into the scan option and out through signal_start_scan.
#pragma once

#include <QString>

#include "maintenance/ContentPage.h"

class KineticScroller;
class LocationItemDelegate;
class NtfScan;
class Properties;
class QGridLayout;
class QLabel;
class QTableWidget;
class UIOption;

class LocationView : public ContentPage {
    Q_OBJECT
public:
    // The country the channel search uses when nothing else was chosen; also the map's entry
    // that always takes the first cell.
    static const QString FULL_SCAN;

    // Neither the notifier nor the option is owned; either may be null.
    LocationView(NtfScan *scanNotifier, bool receiverPresent, UIOption *scanOption);
    ~LocationView() override;

    // Builds the table anew from the notifier's countries.
    void initLocationTable();
    // Scrolls the selected cell to the centre.
    void moveFocus();
    // Moves the selection by one row or column with wrap-around; filler cells are skipped.
    void handleFocus(int rowStep, int columnStep);
    void handleAction(Action *action) override;
    // The selected country, also written into the scan option; empty when nothing is selected.
    QString getSelectedCountry();
    void rigthButtonAction() override;
    // A receiver is present: the page takes the arrow keys and shows the countries.
    void notifyReceiverStatus(int status);

    QTableWidget *locationTable() const { return _locationTable; }
    QLabel *infoLabel() const { return _infoLabel; }
    int emptyCells() const { return _emptyCells; }
    bool receiverPresent() const { return _receiverPresent; }

signals:
    void signal_start_scan(QString selectedCountry);

private:
    QString labelText() const;

    QTableWidget *_locationTable;
    QLabel *_infoLabel;
    Properties *_properties;
    NtfScan *_scanNotifier;
    QGridLayout *_layout;
    LocationItemDelegate *_delegate;
    KineticScroller *_kineticScroller = nullptr;
    int _selectedRow = 0;
    int _selectedColumn = 0;
    int _emptyCells = 0;
    bool _receiverPresent;
    UIOption *_scanOption;
};
