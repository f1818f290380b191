// Notifier of the receiver's statistics and the broadcast plug-in's state (type 1). Both
// emitters run on the engine thread that reports: the views receive the signals queued. The
// stored state starts at 0, the engine's state before its first change.
#pragma once

#include <atomic>

#include "bridge/AbstractNotifier.h"

class NtfBroadcastStatistics : public AbstractNotifier {
    Q_OBJECT
public:
    explicit NtfBroadcastStatistics(QObject *parent = nullptr) : AbstractNotifier(parent) {}

    // Spelt so by its readers.
    QString getName() override { return QStringLiteral("NtfBroadCastStatistics"); }
    NotifierType getType() override { return BROADCAST_STATISTICS; }

    virtual void outputStatistics(quint32 frequency, quint32 bandwidth, bool isSignalLocked, quint32 signalQuality,
                                  quint32 batteryLevel) {
        emit signal_statisticsUpdate(frequency, bandwidth, isSignalLocked, signalQuality, batteryLevel);
    }
    virtual void outputPluginStatusChange(int status) {
        pluginStatus_ = status;
        emit signal_pluginStatusChange(status);
    }
    virtual int getPluginStatus() { return pluginStatus_; }

signals:
    void signal_statisticsUpdate(quint32 frequency, quint32 bandwidth, bool isSignalLocked, quint32 signalQuality,
                                 quint32 batteryLevel);
    void signal_pluginStatusChange(int status);

private:
    std::atomic<int> pluginStatus_{0};
};
