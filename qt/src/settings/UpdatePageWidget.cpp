/*
 * Shows the update notifier's state as a button and a text and turns a click into the operation
 * that fits this state. The page holds no state of its own: slot_stateChanged() and the click
 * handler both ask the notifier afresh, and two maps keyed by state supply the wording. Progress
 * reports overwrite the text between state changes. Without a notifier the page still builds, but
 * a click does nothing.
 */
#include "settings/UpdatePageWidget.h"

#include <QGridLayout>
#include <QLabel>
#include <QToolButton>

#include "Utils/ScreenGeometryUtils.h"
#include "widgets/ExtrWidgetFactory.h"

UpdatePageWidget::UpdatePageWidget(NtfUpdate *update, QWidget *parent) : SettingsWidget(parent), _ntfUpdate(update) {
    setObjectName(QStringLiteral("UpdatePageWidget"));
    auto *outer = new QGridLayout();
    auto *inner = new QGridLayout();
    // The maps must be filled before slot_stateChanged() runs at the end of the constructor, or
    // its lookups would find only the fallback texts.
    initTextMaps();
    const QFont font = ScreenGeometryUtils::getFont(settingsString("text-font", "Arial, 15, 0, 0;"), true);
    const QColor colour = settingsColour("text-font-color", "CCCCCC");
    _infoLabel = ExtrWidgetFactory::createTextLabel(tr("update.info.title"), font, colour);
    _updateButton = ExtrWidgetFactory::createToolButton(QString(), QString(), QSize(), QSize());
    ExtrWidgetFactory::setTextOnlyLookAndFeel(_updateButton, QSize());
    _updateButton->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    connect(_updateButton, &QToolButton::clicked, this, &UpdatePageWidget::slot_updateButtonClicked);
    inner->addWidget(_updateButton, 0, 0, Qt::AlignLeft | Qt::AlignVCenter);
    outer->addLayout(inner, 0, 0);
    outer->addWidget(_infoLabel, 0, 1);
    outer->setHorizontalSpacing(30);
    setLayout(outer);
    // Connected only once the label and the button exist, since both slots write to them without a
    // check.
    if (_ntfUpdate) {
        connect(_ntfUpdate, &NtfUpdate::signal_downloadProgress, this, &UpdatePageWidget::slot_downloadProgress);
        connect(_ntfUpdate, &NtfUpdate::signal_stateChanged, this, &UpdatePageWidget::slot_stateChanged);
    }
    // Shows the state the notifier is already in; the signal reports only later changes.
    slot_stateChanged();
    outer->invalidate();
    outer->activate();
    updateGeometry();
}

// A deleted child takes itself out of its parent's list, so the base class does not delete these
// two a second time.
UpdatePageWidget::~UpdatePageWidget() {
    delete _infoLabel;
    delete _updateButton;
}

// The texts are translated once, while the page is built, so a later change of language needs a
// new page. A new notifier state needs an entry in both maps and a decision in
// slot_updateButtonClicked().
void UpdatePageWidget::initTextMaps() {
    _buttonTexts = {{NtfUpdate::IDLE, tr("update.action.check")},
                    {NtfUpdate::CHECKING, tr("update.action.check")},
                    {NtfUpdate::UPDATE_AVAILABLE, tr("update.action.download")},
                    {NtfUpdate::NO_UPDATE, tr("update.action.check")},
                    {NtfUpdate::CHECK_FAILED, tr("update.action.check")},
                    {NtfUpdate::DOWNLOAD_CANCELLED, tr("update.action.download")},
                    {NtfUpdate::DOWNLOADING, tr("update.action.cancel")},
                    {NtfUpdate::CANCELLING, tr("update.info.cancelling")},
                    {NtfUpdate::DOWNLOAD_FAILED, tr("update.action.check")},
                    {NtfUpdate::READY_TO_INSTALL, tr("update.action.install")}};
    _infoTexts = {{NtfUpdate::IDLE, tr("update.info.title")},
                  {NtfUpdate::CHECKING, tr("update.info.checking")},
                  {NtfUpdate::UPDATE_AVAILABLE, tr("update.info.available")},
                  {NtfUpdate::NO_UPDATE, tr("update.info.notavailable")},
                  {NtfUpdate::CHECK_FAILED, tr("update.info.failure")},
                  {NtfUpdate::DOWNLOAD_CANCELLED, tr("update.info.downloadcancelled")},
                  {NtfUpdate::DOWNLOADING, tr("update.info.downloading")},
                  {NtfUpdate::CANCELLING, tr("update.info.cancelling")},
                  {NtfUpdate::DOWNLOAD_FAILED, tr("update.info.downloadfailure")},
                  {NtfUpdate::READY_TO_INSTALL, tr("update.info.updateok")}};
}

void UpdatePageWidget::slot_stateChanged() {
    const int state = _ntfUpdate ? _ntfUpdate->currentState() : -1;
    // In these two states a click has no operation to start, so the button is locked until the
    // next state change.
    _updateButton->setEnabled(state != NtfUpdate::CHECKING && state != NtfUpdate::CANCELLING);
    // A state without an entry falls back to the dots here and to the unknown text below.
    _updateButton->setText(_buttonTexts.value(state, QStringLiteral("...")));
    _infoLabel->setText(_infoTexts.value(state, QStringLiteral("Unknown state...")));
    updateGeometry();
}

void UpdatePageWidget::slot_updateButtonClicked(bool) {
    if (!_ntfUpdate)
        return;
    switch (_ntfUpdate->currentState()) {
    case NtfUpdate::IDLE:
    case NtfUpdate::NO_UPDATE:
    case NtfUpdate::CHECK_FAILED:
    // A failed download starts over with a check, whereas a cancelled one goes straight back to
    // downloading; the button texts in initTextMaps() follow the same split.
    case NtfUpdate::DOWNLOAD_FAILED:
        _ntfUpdate->checkForUpdate();
        break;
    case NtfUpdate::UPDATE_AVAILABLE:
    case NtfUpdate::DOWNLOAD_CANCELLED:
        _ntfUpdate->downloadAvailableUpdate();
        break;
    case NtfUpdate::DOWNLOADING:
        _ntfUpdate->cancelDownload();
        break;
    case NtfUpdate::READY_TO_INSTALL:
        // The notifier hands on only the package whose signature it checked.
        _ntfUpdate->launchInstaller();
        break;
    // Reached for CHECKING and CANCELLING, should a click come through although the button is
    // disabled.
    default:
        break;
    }
    updateGeometry();
}

void UpdatePageWidget::slot_downloadProgress(double downloaded, double total) {
    QString text = tr("update.info.downloading");
    // An unknown total of 0 would divide by zero, so the text then stays without figures. With
    // 26214400 of 52428800 bytes it ends in " (50% / 50.0MB)": the share loaded, then the full
    // size.
    if (total > 0)
        text += QStringLiteral(" (") + QString::number(downloaded / total * 100, 'f', 0) + QStringLiteral("% / ") +
                QString::number(total / 1024 / 1024, 'f', 1) + QStringLiteral("MB)");
    _infoLabel->setText(text);
}
