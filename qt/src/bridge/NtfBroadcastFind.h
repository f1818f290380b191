// Notifier of programme title search (type 18): a search text in, the programmes found out,
// each answer with the text it answers. GUI thread; its users connect both ways queued.
#pragma once

#include <QList>
#include <QString>

#include "bridge/AbstractNotifier.h"
#include "model/ZRProgram.h"

class NtfBroadcastFind : public AbstractNotifier {
    Q_OBJECT
public:
    explicit NtfBroadcastFind(QObject *parent = nullptr) : AbstractNotifier(parent) {}

    QString getName() override { return QStringLiteral("NtfBroadcastFind"); }
    NotifierType getType() override { return BROADCAST_FIND; }

public slots:
    virtual void slot_findPrograms(QString findWords) = 0;

signals:
    // The programmes belong to the channel list.
    void signal_programsFound(QList<ZRProgram *> programs, QString findWords);
};
