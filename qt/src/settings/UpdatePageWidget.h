// The content of the software-update tab: one button and one text that show the update
// notifier's state and call the notifier's operation for it (check, download, cancel,
// install), and the download's progress. The state machine, and the checks that a package is
// signed and unchanged, are the notifier's.
#pragma once

#include <QMap>

#include "bridge/NtfUpdate.h"
#include "settings/SettingsWidget.h"

class QGridLayout;
class QLabel;
class QToolButton;

class UpdatePageWidget : public SettingsWidget {
    Q_OBJECT
public:
    explicit UpdatePageWidget(NtfUpdate *update, QWidget *parent = nullptr);
    ~UpdatePageWidget() override;

    // The page edits no option.
    void initialize(UIOption *) override {}
    void applyValue() override {}
    void restore() override {}

    QLabel *infoLabel() const { return _infoLabel; }
    QToolButton *updateButton() const { return _updateButton; }

public slots:
    void slot_stateChanged();
    void slot_updateButtonClicked(bool checked);
    void slot_downloadProgress(double downloaded, double total);

private:
    void initTextMaps();

    QMap<int, QString> _buttonTexts;
    QMap<int, QString> _infoTexts;
    QLabel *_infoLabel;
    QToolButton *_updateButton;
    NtfUpdate *_ntfUpdate;
};
