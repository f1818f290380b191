// Notifier of channel scans (type 3): the scan's progress as the broadcast plug-in reports it,
// its start and its end, and the countries a scan can be made for. Its emitters run on the GUI
// thread.
#pragma once

#include <string>

#include <QMap>
#include <QString>
#include <QStringList>

#include "bridge/AbstractNotifier.h"

class NtfScan : public AbstractNotifier {
    Q_OBJECT
public:
    explicit NtfScan(QObject *parent = nullptr) : AbstractNotifier(parent) {}

    QString getName() override { return QStringLiteral("NtfScan"); }
    NotifierType getType() override { return SCAN; }

    // Country name to the file name of its flag.
    virtual QMap<QString, QString> getCountriesAndFlags() = 0;
    virtual void setSelectedCountry(std::string country) = 0;
    // `channelCount`: found so far in this scan; `channelList`: the names this report added.
    virtual void outputScanStatus(bool isFinished, bool isSuccessful, quint32 progress, quint32 channelCount,
                                  quint32 frequency, QStringList channelList) {
        emit signal_scanStatusUpdate(isFinished, isSuccessful, progress, channelCount, frequency, channelList);
    }
    virtual void outputScanningStarted() { emit signal_scanningStarted(); }
    virtual void outputScanningStopped() { emit signal_scanningStopped(); }

signals:
    void signal_scanStatusUpdate(bool isFinished, bool isSuccessful, quint32 progress, quint32 channelCount,
                                 quint32 frequency, QStringList channelList);
    void signal_scanningStarted();
    void signal_scanningStopped();
};
